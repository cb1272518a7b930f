/*
 * Exercises a singleton component that has one instance in each World: which component becomes the
 * instance, when Init runs, and what later copies, scene changes, destruction and quitting do to
 * it. Each test starts in a new World with the CoreBoot scene active, and TestManager counts its
 * Init calls in a static that outlives the Worlds. Tests that destroy the instance run a frame
 * before they ask for it again. The last test uses CoroutineHelper, reached through Instance as
 * well, to keep a routine running over a scene load.
 */
#include "core/Utils/MonoSingleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Utils/CoroutineHelper.h"
#include "platform/scene/SceneManager.h"
#include "support/TestWorld.h"

namespace coretest {

// A manager as the game writes one; counts its Init calls (set to 0 by each test).
class TestManager : public ZDCore::Utils::MonoSingleton<TestManager> {
public:
    // NewWorld leaves this count alone, so a test that changes Worlds sees the sum over both.
    static inline int s_inits = 0;
    // Shows which copy a test has got: the first one in the TwoManagers scene carries "first".
    std::string m_label;

    static void Describe(engine::ComponentType<TestManager>& t) { t.Field("label", &TestManager::m_label); }

protected:
    void Init() override { ++s_inits; }
};

// Inherits the singleton of TestManager and has none of its own, so an object of this type fills
// the place that TestManager::Instance() answers from.
class DerivedTestManager : public TestManager {};

namespace {

using ZDCore::Utils::CoroutineHelper;

class MonoSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestManager::s_inits = 0;
        NewWorld();
    }
    void TearDown() override { m_test.reset(); }

    // Replaces the World by a new one, as the next run of the game has, on the core fixtures.
    void NewWorld() {
        // The old World must be gone before the next is built; the assignment below would
        // otherwise construct the new one first and have two alive at once.
        m_test.reset();
        std::string assets = testsupport::Fixtures("../core/fixtures/assets");
        m_test = std::make_unique<testsupport::TestWorld>(testsupport::TestWorldOptions{
            .assetRoot = assets,
            .types = [](engine::TypeRegistry& registry) { registry.Register<TestManager>("TestManager"); },
            .engineTypes = false});
        World().Scenes().LoadBuildList(assets);
        World().Scenes().SetActiveScene(World().Scenes().LoadNow("CoreBoot"));
    }

    engine::World& World() { return m_test->World(); }

    std::unique_ptr<testsupport::TestWorld> m_test;
};

TEST_F(MonoSingletonTest, InstanceCreatesOneObjectNamedAfterTheTypeAndInitsItOnce) {
    size_t before = World().ObjectCount();
    TestManager* manager = TestManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Name(), "coretest::TestManager");
    EXPECT_EQ(World().ObjectCount(), before + 1);
    EXPECT_EQ(TestManager::s_inits, 1);
    EXPECT_EQ(TestManager::Instance(), manager);
    // Touch on a live instance must neither run Init again nor create an object.
    manager->Touch();
    EXPECT_EQ(TestManager::s_inits, 1);
    EXPECT_EQ(World().ObjectCount(), before + 1);
}

TEST_F(MonoSingletonTest, TheInstanceSurvivesASceneChange) {
    TestManager* manager = TestManager::Instance();
    // The Ref can tell whether the component was destroyed, which the raw pointer cannot.
    engine::Ref<TestManager> ref(manager);
    auto load = World().Scenes().LoadSingle("Plain");
    World().RunFrames(3);
    // Without this check the test could pass merely because the old scene had not been replaced
    // yet.
    ASSERT_TRUE(load->IsDone());
    EXPECT_FALSE(World().Scenes().IsLoaded("CoreBoot"));  // the old scene is gone
    EXPECT_TRUE(ref.IsAlive());
    EXPECT_EQ(TestManager::Instance(), manager);
    EXPECT_EQ(TestManager::s_inits, 1);
}

TEST_F(MonoSingletonTest, ASceneWithTwoCopiesKeepsTheFirstAndTheSecondRemovesOnlyItsComponent) {
    World().Scenes().LoadNow("TwoManagers");
    engine::SceneObject* first = World().FindObject("FirstManager");
    engine::SceneObject* second = World().FindObject("SecondManager");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);  // the copy's object stays
    EXPECT_NE(first->GetComponent<TestManager>(), nullptr);
    EXPECT_EQ(second->GetComponent<TestManager>(), nullptr);
    EXPECT_TRUE(second->Components().empty());
    EXPECT_EQ(TestManager::Instance(), first->GetComponent<TestManager>());
    EXPECT_EQ(TestManager::Instance()->m_label, "first");
    EXPECT_EQ(TestManager::s_inits, 1);
}

TEST_F(MonoSingletonTest, ACopyAddedInCodeRemovesItselfAtOnce) {
    TestManager* manager = TestManager::Instance();
    engine::SceneObject& other = World().CreateObject("Other");
    // The result is not kept, because the component has already removed itself when the call
    // returns; the next line checks this before any frame runs.
    other.AddComponent<TestManager>();
    EXPECT_EQ(other.GetComponent<TestManager>(), nullptr);
    EXPECT_EQ(TestManager::Instance(), manager);
    // Gives a delayed destruction the time to happen: only the component may go, not its object.
    World().RunFrames(1);
    EXPECT_NE(World().FindObject("Other"), nullptr);
}

TEST_F(MonoSingletonTest, InitRunsOnceInAWorldAlsoWhenALaterInstanceReplacesADestroyedOne) {
    engine::Ref<TestManager> first(TestManager::Instance());
    World().Destroy(first->GetSceneObject());
    World().RunFrames(1);
    ASSERT_FALSE(first);
    TestManager* second = TestManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Name(), "coretest::TestManager");
    EXPECT_EQ(TestManager::Instance(), second);
    // The replacement did not run Init, so whatever Init sets up on the component itself is not
    // set up again for a later instance.
    EXPECT_EQ(TestManager::s_inits, 1);
}

TEST_F(MonoSingletonTest, ANewWorldStartsWithoutTheInstanceOfTheOldOne) {
    // Marks the old instance, so that a manager carried into the new World would show by its
    // label.
    TestManager::Instance()->m_label = "old";
    NewWorld();
    World().Scenes().LoadNow("TwoManagers");
    TestManager* manager = TestManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Name(), "FirstManager");  // found in the new World's scene, not carried over
    EXPECT_EQ(manager->m_label, "first");
    EXPECT_EQ(TestManager::s_inits, 2);          // once in each World
}

TEST_F(MonoSingletonTest, InstanceTakesAnActiveComponentAndIgnoresInactiveOnes) {
    // A component on an inactive object is not found; it meets the creation rule on activation.
    engine::SceneObject& holder = World().CreateObject("Holder");
    // Switched off before the component is added, so that the component is not active for a moment
    // and taken as the instance.
    holder.SetActive(false);
    holder.AddComponent<TestManager>();
    TestManager* created = TestManager::Instance();
    EXPECT_NE(&created->GetSceneObject(), &holder);
    holder.SetActive(true);  // a second copy now: it removes itself
    EXPECT_EQ(holder.GetComponent<TestManager>(), nullptr);

    // With the instance gone, a component activated later becomes the instance; none is created.
    engine::SceneObject& later = World().CreateObject("Later");
    later.SetActive(false);
    TestManager* waiting = later.AddComponent<TestManager>();
    World().Destroy(created->GetSceneObject());
    World().RunFrames(1);
    later.SetActive(true);
    // Counted after the activation, so an equal count shows that Instance found the waiting
    // component and created nothing.
    size_t before = World().ObjectCount();
    EXPECT_EQ(TestManager::Instance(), waiting);
    EXPECT_EQ(World().ObjectCount(), before);
    // The one Init belongs to the created manager; the component that took over later did not run
    // it.
    EXPECT_EQ(TestManager::s_inits, 1);
}

TEST_F(MonoSingletonTest, AfterTheApplicationQuitsInstanceReturnsNone) {
    TestManager* manager = TestManager::Instance();
    World().Application().RaiseQuit();
    EXPECT_EQ(TestManager::Instance(), manager);  // a live instance is still answered
    World().Destroy(manager->GetSceneObject());
    World().RunFrames(1);
    size_t before = World().ObjectCount();
    // Once the application has quit, a missing instance is no longer created, so callers that run
    // during shutdown must expect null.
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(World().ObjectCount(), before);
}

TEST_F(MonoSingletonTest, QuittingWithoutAnInstanceAlsoCreatesNone) {
    // No call to Instance comes before the quit, so this holds even when the singleton was never
    // used.
    World().Application().RaiseQuit();
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(TestManager::s_inits, 0);
}

TEST_F(MonoSingletonTest, GetTypedInstanceCreatesTheDerivedType) {
    // No instance exists yet, so the requested type is the one created. It becomes the instance
    // for the base type too, and its object is named after the base.
    DerivedTestManager* derived = TestManager::GetTypedInstance<DerivedTestManager>();
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(TestManager::Instance(), derived);
    EXPECT_EQ(derived->Name(), "coretest::TestManager");

    NewWorld();
    TestManager::Instance();
    // An existing instance of the base type is neither replaced nor joined by a second one, so the
    // result can be null.
    EXPECT_EQ(TestManager::GetTypedInstance<DerivedTestManager>(), nullptr);  // the instance is not one
}

TEST_F(MonoSingletonTest, CoroutineHelperRunsRoutinesForPlainObjectsAcrossSceneLoads) {
    int steps = 0;
    // The counter is a parameter and not a capture: a coroutine keeps copies of its parameters in
    // its own frame, while captures stay in the lambda object and are gone if that ends first.
    auto counting = [](int* counter) -> engine::Routine {
        for (;;) {
            ++*counter;
            co_await engine::NextFrame{};
        }
    };
    engine::RoutineId id = CoroutineHelper::Instance()->Run(counting(&steps));
    EXPECT_EQ(steps, 1);  // ran up to its first wait
    World().Scenes().LoadSingle("Plain");
    World().RunFrames(3);
    // One step at the start and one in each of the three frames, the scene change included: 1 + 3
    // = 4.
    EXPECT_EQ(steps, 4);
    CoroutineHelper::Instance()->Stop(id);
    World().RunFrames(2);
    EXPECT_EQ(steps, 4);
}

}  // namespace
}  // namespace coretest
