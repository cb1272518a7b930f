/*
 * Exercises an object pool in a small test world that knows two component types. The fixture
 * compiles one Coin template and makes two parents, Idle at (10, 0, 0) and Board at (0, 5, 0), and
 * each test builds its own pools from them. Copies wait switched off under Idle, go out through
 * GetElement and come back through ReturnElement. Because both parents stand away from the origin,
 * keeping a copy's local placement gives other numbers than keeping its world placement, which is
 * how the tests tell the two apart.
 */
#include "motion/Pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/scene/World.h"
#include "support/TestWorld.h"

namespace motiontest {
namespace {

using engine::Vector3;
using ZDGameplay::Pool;

// The pooled component; counts its enable and disable handlers.
class Token : public engine::Component {
public:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    int enables = 0;
    int disables = 0;
};
// Lets the refusal test compile a valid template that has no Token.
class Other : public engine::Component {};

class PoolTest : public ::testing::Test {
protected:
    // The types are registered while m_test is built, before the body compiles a template that
    // names Token.
    PoolTest()
        : m_test({.types = [](engine::TypeRegistry& registry) {
              registry.Register<Token>("Token");
              registry.Register<Other>("Other");
          }}) {
        m_template = m_test.Compile(R"({"name": "Coin", "position": [1, 2, 3], "components": [{"type": "Token"}]})", "Coin");
        m_parent = &World().CreateObject("Idle");
        m_parent->GetTransform().SetPosition(Vector3{10, 0, 0});
        m_elsewhere = &World().CreateObject("Board");
        m_elsewhere->GetTransform().SetPosition(Vector3{0, 5, 0});
    }

    engine::World& World() { return m_test.World(); }
    engine::Transform* Idle() { return &m_parent->GetTransform(); }
    engine::Transform* Board() { return &m_elsewhere->GetTransform(); }

    testsupport::TestWorld m_test;
    std::shared_ptr<const engine::Template> m_template;
    // Both objects belong to the world in m_test; these are plain pointers to them.
    engine::SceneObject* m_parent = nullptr;
    engine::SceneObject* m_elsewhere = nullptr;
};

TEST_F(PoolTest, InitialCopiesWaitInactiveUnderTheDefaultParentWithTheirTemplatePlacement) {
    Pool<Token> pool(false, m_template, 3, Idle());
    EXPECT_EQ(pool.QueuedCount(), 3u);
    ASSERT_EQ(Idle()->ChildCount(), 3);
    for (engine::Transform* child : Idle()->Children()) {
        EXPECT_EQ(child->GetSceneObject().Name(), "Coin");  // no suffix
        EXPECT_FALSE(child->GetSceneObject().ActiveSelf());
        EXPECT_EQ(child->LocalPosition(), (Vector3{1, 2, 3}));  // local, not world, placement kept
    }
    // A negative count acts as zero: the three children seen below are still the first pool's.
    Pool<Token> none(false, m_template, -2, Idle());
    EXPECT_EQ(none.QueuedCount(), 0u);
    EXPECT_EQ(Idle()->ChildCount(), 3);
}

TEST_F(PoolTest, AFixedPoolOfThreeHandsOutThreeThenNoneAndReusesWhatComesBack) {
    Pool<Token> pool(false, m_template, 3, Idle());
    // A set, so a copy handed out twice would leave fewer than three entries.
    std::set<Token*> out;
    for (int i = 0; i < 3; ++i) {
        Token* t = pool.GetElement();
        ASSERT_NE(t, nullptr) << i;
        EXPECT_TRUE(t->GetSceneObject().ActiveSelf());
        out.insert(t);
    }
    EXPECT_EQ(out.size(), 3u);
    EXPECT_EQ(pool.GetElement(), nullptr);

    // The queue is empty here, so whichever copy goes back must be the next one out.
    Token* back = *out.begin();
    pool.ReturnElement(back);
    EXPECT_FALSE(back->GetSceneObject().ActiveSelf());
    EXPECT_EQ(pool.GetElement(), back);
    EXPECT_EQ(pool.GetElement(), nullptr);
    EXPECT_EQ(World().FindComponents<Token>(true).size(), 3u);  // nothing new was made
}

TEST_F(PoolTest, CopiesGoUnderTheParentAskedForOrTheDefaultOne) {
    Pool<Token> pool(false, m_template, 2, Idle());
    Token* toDefault = pool.GetElement(nullptr);
    EXPECT_EQ(toDefault->GetTransform().Parent(), Idle());
    // With false the local placement stays, so under Board the copy stands at (1, 7, 3) in the
    // world.
    Token* toBoard = pool.GetElement(Board(), false);
    EXPECT_EQ(toBoard->GetTransform().Parent(), Board());
    EXPECT_EQ(toBoard->GetTransform().LocalPosition(), (Vector3{1, 2, 3}));  // local placement kept

    // Taking back keeps the world placement.
    const Vector3 world = toBoard->GetTransform().Position();
    // The world position (1, 7, 3) is kept, so the local one under Idle becomes (-9, 7, 3) and no
    // longer matches the template's.
    pool.ReturnElement(toBoard);
    EXPECT_EQ(toBoard->GetTransform().Parent(), Idle());
    EXPECT_EQ(toBoard->GetTransform().Position(), world);
    EXPECT_THROW(pool.ReturnElement(nullptr), std::invalid_argument);
}

TEST_F(PoolTest, ADynamicPoolMakesACopyWhenNoneIsIdle) {
    Pool<Token> pool(true, m_template, 1, Idle());
    Token* first = pool.GetElement();
    // The one idle copy is already out, so this call has to make a new one.
    Token* second = pool.GetElement(Board(), true);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Name(), "Coin");
    EXPECT_EQ(second->GetTransform().Parent(), Board());
    // A copy that had kept its local placement would stand at (1, 7, 3) under Board or (11, 2, 3)
    // under Idle.
    EXPECT_EQ(second->GetTransform().Position(), (Vector3{1, 2, 3}));  // world placement kept throughout
    EXPECT_TRUE(second->GetSceneObject().ActiveInHierarchy());
    // One enable in all: a new copy must not be switched on, off and on again on its way out.
    EXPECT_EQ(second->enables, 1);
}

TEST_F(PoolTest, ClearDestroysTheIdleCopiesOnlyAndDestroyedIdleCopiesAreSkipped) {
    Pool<Token> pool(false, m_template, 3, Idle());
    Token* out = pool.GetElement(Board());
    pool.Clear();
    EXPECT_EQ(pool.QueuedCount(), 0u);
    // The children are counted after a frame, once the requested destroys have been carried out.
    World().Tick(1.0f / 60);
    EXPECT_EQ(Idle()->ChildCount(), 0);
    ASSERT_EQ(World().FindComponents<Token>(true).size(), 1u);
    EXPECT_EQ(World().FindComponents<Token>(true).front(), out);

    Pool<Token> other(false, m_template, 2, Idle());
    // Idle had no children left, so child 0 belongs to the new pool. No frame runs before
    // GetElement, so the pool has to notice the pending destroy itself.
    World().Destroy(Idle()->GetChild(0)->GetSceneObject());
    Token* survivor = other.GetElement();
    ASSERT_NE(survivor, nullptr);
    EXPECT_FALSE(survivor->GetSceneObject().IsDestroyRequested());
    EXPECT_EQ(other.GetElement(), nullptr);
}

TEST_F(PoolTest, ATemplateWithoutThePooledComponentIsRefused) {
    auto wrong = World().Templates().CompileText(R"({"name": "Rock", "components": [{"type": "Other"}]})", "Rock", false);
    EXPECT_THROW(Pool<Token>(false, wrong, 1, Idle()), std::invalid_argument);
    // The refusal leaves no half-made copy behind under the default parent.
    EXPECT_EQ(Idle()->ChildCount(), 0);
}

}  // namespace
}  // namespace motiontest
