// Component lookups on an object, up its parents, down its children and over the whole World.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/SceneTestSupport.h"

namespace enginetest {
namespace {

using engine::SceneObject;

// A Probe subtype: lookups for Probe find it too.
class LoudProbe : public Probe {};

// The tree has four components that count as a Probe, two of them in the inactive branch under
// Right. Each lookup can therefore be checked twice: by default it sees TopProbe and Left, and
// with true it also sees Right and Deep.
class ComponentLookupTest : public WorldTest {
protected:
    // The JSON below names LoudProbe as a component type, so it has to be registered before that
    // text is compiled.
    void RegisterTypes(engine::TypeRegistry& registry) override { registry.Register<LoudProbe>("LoudProbe"); }

    // Top (Probe "TopProbe") / Middle (no probe) / { Left (Probe), Right (inactive, LoudProbe) / Deep (Probe) }
    void SetUp() override {
        // The base set-up comes first because the next statement already uses the World.
        WorldTest::SetUp();
        m_top = &World().Instantiate(*Compile(R"({
          "name": "Top", "components": [{"type": "Probe", "label": "TopProbe"}],
          "children": [{"name": "Middle", "children": [
            {"name": "Left", "components": [{"type": "Probe"}]},
            {"name": "Right", "active": false, "components": [{"type": "LoudProbe"}],
             "children": [{"name": "Deep", "components": [{"type": "Probe"}]}]}]}]})"));
    }
    // The path starts below Top and leaves Top's own name out. The result of Find is dereferenced
    // unchecked, so the path must exist.
    SceneObject& At(const std::string& path) { return m_top->GetTransform().Find(path)->GetSceneObject(); }
    // Keeps the order of the lookup, so comparing labels checks the visiting order as well as the
    // set. A Probe given no label answers with its object's name.
    static std::vector<std::string> Labels(const std::vector<Probe*>& probes) {
        std::vector<std::string> out;
        for (Probe* p : probes) out.push_back(p->Label());
        return out;
    }

    SceneObject* m_top = nullptr;
};

TEST_F(ComponentLookupTest, InParentLooksAtItselfThenUpward) {
    // Middle has no Probe of its own, which makes the next line prove the step upward.
    EXPECT_EQ(At("Middle").GetComponent<Probe>(), nullptr);
    EXPECT_EQ(At("Middle").GetComponentInParent<Probe>()->Label(), "TopProbe");
    EXPECT_EQ(At("Middle/Left").GetComponentInParent<Probe>()->Label(), "Left");
    // Deep is inactive (its parent Right is): active-only lookups skip the inactive part of the chain.
    EXPECT_EQ(At("Middle/Right/Deep").GetComponentInParent<LoudProbe>(), nullptr);
    // With true the search starts at Deep, whose plain Probe does not match, and goes on to the
    // LoudProbe on Right.
    EXPECT_NE(At("Middle/Right/Deep").GetComponentInParent<LoudProbe>(true), nullptr);
    EXPECT_EQ(At("Middle/Right/Deep").GetComponentInParent<Probe>(true)->Label(), "Deep");
}

TEST_F(ComponentLookupTest, InChildrenLooksAtItselfThenDepthFirstInSiblingOrder) {
    EXPECT_EQ(m_top->GetComponentInChildren<Probe>()->Label(), "TopProbe");
    EXPECT_EQ(At("Middle").GetComponentInChildren<Probe>()->Label(), "Left");
    // The only LoudProbe below Middle sits on the inactive Right.
    EXPECT_EQ(At("Middle").GetComponentInChildren<LoudProbe>(), nullptr);
    EXPECT_NE(At("Middle").GetComponentInChildren<LoudProbe>(true), nullptr);
    EXPECT_EQ(Labels(m_top->GetComponentsInChildren<Probe>()), (std::vector<std::string>{"TopProbe", "Left"}));
    EXPECT_EQ(Labels(m_top->GetComponentsInChildren<Probe>(true)),
              (std::vector<std::string>{"TopProbe", "Left", "Right", "Deep"}));
    // Moving Right to the front moves its whole branch: the walk now visits Right and Deep before
    // it reaches Left.
    At("Middle/Right").GetTransform().SetAsFirstSibling();
    EXPECT_EQ(Labels(m_top->GetComponentsInChildren<Probe>(true)),
              (std::vector<std::string>{"TopProbe", "Right", "Deep", "Left"}));
}

TEST_F(ComponentLookupTest, AComponentLooksAroundItsOwnObject) {
    Probe& left = *At("Middle/Left").GetComponent<Probe>();
    EXPECT_EQ(left.GetComponent<Probe>(), &left);
    EXPECT_EQ(left.GetComponentInParent<Probe>(), &left);
    EXPECT_EQ(left.GetComponentInChildren<Probe>(), &left);
    // Matching works from subtype to base only: a plain Probe is not found as a LoudProbe.
    EXPECT_EQ(left.GetComponent<LoudProbe>(), nullptr);
}

TEST_F(ComponentLookupTest, WorldLookupsFindActiveObjectsUnlessAskedForAll) {
    EXPECT_EQ(World().FindComponent<LoudProbe>(), nullptr);
    EXPECT_NE(World().FindComponent<LoudProbe>(true), nullptr);
    EXPECT_EQ(World().FindComponents<Probe>().size(), 2u);
    // The LoudProbe on Right counts as a Probe, which with TopProbe, Left and Deep makes four.
    EXPECT_EQ(World().FindComponents<Probe>(true).size(), 4u);
    EXPECT_EQ(World().FindObject("Left"), &At("Middle/Left"));
    EXPECT_EQ(World().FindObject("Deep"), nullptr);
    // Deep's own flag was on all along, so switching on its parent is enough to make it findable.
    At("Middle/Right").SetActive(true);
    EXPECT_EQ(World().FindObject("Deep"), &At("Middle/Right/Deep"));
    EXPECT_NE(World().FindComponent<LoudProbe>(), nullptr);
}

TEST_F(ComponentLookupTest, FindOrCreateMakesOneInstanceThatSurvivesSceneLoads) {
    // The way a manager singleton finds its component, or makes an object for it.
    auto findOrCreate = [this]() -> LoudProbe& {
        // Asks for inactive ones too; otherwise a switched-off manager would be missed and a
        // second one made.
        if (LoudProbe* found = World().FindComponent<LoudProbe>(true)) return *found;
        SceneObject& o = World().CreateObject("Manager");
        // Comes before AddComponent, which runs OnCreate and OnEnable at once on an active object:
        // those handlers then run on an object that is already kept.
        World().KeepAcrossSceneLoads(o);
        return *o.AddComponent<LoudProbe>();
    };
    // The tree holds a LoudProbe that findOrCreate would return instead of making one. Destroy
    // takes effect at the end of a frame, hence the Tick.
    World().Destroy(*m_top);
    World().Tick(FRAME);
    LoudProbe& first = findOrCreate();
    // The second call has to take the search branch and return the same component.
    EXPECT_EQ(&findOrCreate(), &first);
    World().Scenes().LoadBuildList(FixtureAssets());
    World().Scenes().LoadSingle("Beta");
    World().RunFrames(2);
    EXPECT_EQ(&findOrCreate(), &first);
    EXPECT_EQ(first.GetSceneObject().GetScene(), &World().Scenes().PersistentScene());
}

}  // namespace
}  // namespace enginetest
