// Destruction: deferred to the end of the frame, after a delay in game time, cascading to
// children, immediate removal of one component, and a singleton that removes its own duplicate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/SceneTestSupport.h"
#include "support/CasePrinting.h"

namespace enginetest {
namespace {

using Lines = std::vector<std::string>;
using engine::Ref;
using engine::SceneObject;

// Checks what is torn down, when and in which order, by comparing the handler log and seeing which
// Refs have turned false. Destroy is a request that World::Tick carries out at the end of the
// frame or after a delay, while DestroyImmediate acts before it returns. Tests therefore hold Refs
// to what they destroy, and clear or take the log just before the part they measure. The tree
// below serves the tests on order and on handlers that interfere; Singleton serves those on
// components that remove themselves during OnCreate.
const char* const kDestructionTree = R"({
  "name": "Root", "components": [{"type": "Probe"}],
  "children": [
    {"name": "A", "components": [{"type": "Probe"}],
     "children": [{"name": "A1", "components": [{"type": "Probe"}]}]},
    {"name": "B", "components": [{"type": "Probe"}]}
  ]
})";

// The first instance wins; any later one removes itself at once from inside its own OnCreate, the
// way a manager singleton drops the duplicate that came with a second copy of its scene.
class Singleton : public engine::Component {
public:
    // One static Ref is shared by all Singletons and outlives each test. It is returned by
    // reference so that OnCreate can assign it and SetUp can reset it; it reads as false once its
    // component is gone.
    static Ref<Singleton>& Instance() {
        static Ref<Singleton> s_instance;
        return s_instance;
    }
    void OnCreate() override {
        // The first half lets a new component take over when the earlier instance has been
        // destroyed, as the Ref is then false.
        if (Instance() && Instance().Get() != this) {
            CallLog::Add(Name() + ":duplicate");
            GetWorld().DestroyImmediate(*this);
            // Without this return the component just removed would go on to make itself the
            // instance. Since it never gets as far as being enabled, its log shows OnDestroyed but
            // neither OnEnable nor OnDisable.
            return;
        }
        Instance() = this;
        CallLog::Add(Name() + ":instance");
    }
    // The extra "Singleton." keeps these lines apart from those of a Probe on the same object,
    // which logs under the same name, as in "Manager:OnUpdate".
    void OnEnable() override { CallLog::Add(Name() + ":Singleton.OnEnable"); }
    void OnUpdate() override { CallLog::Add(Name() + ":Singleton.OnUpdate"); }
    void OnDisable() override { CallLog::Add(Name() + ":Singleton.OnDisable"); }
    void OnDestroyed() override { CallLog::Add(Name() + ":Singleton.OnDestroyed"); }
};

class DestructionTest : public WorldTest {
protected:
    void SetUp() override {
        // The static Ref would otherwise carry over from one test to the next in the same process.
        Singleton::Instance().Reset();
        WorldTest::SetUp();
    }
    // Makes the type name known to the object descriptions, so that {"type": "Singleton"} can be
    // instantiated.
    void RegisterTypes(engine::TypeRegistry& registry) override { registry.Register<Singleton>("Singleton"); }

    // The path is relative to root, such as "A/A1". The result of Find is used directly, so the
    // path has to exist.
    SceneObject& Child(SceneObject& root, const std::string& path) { return root.GetTransform().Find(path)->GetSceneObject(); }
};

TEST_F(DestructionTest, ADestroyedObjectStaysUsableUntilTheEndOfTheFrame) {
    Probe& victim = MakeProbe("Victim");
    Ref<SceneObject> object(&victim.GetSceneObject());
    Ref<Probe> component(&victim);
    // Gets the first frame out of the way, so the log compared below holds a plain frame with no
    // OnFirstFrame.
    World().Tick(FRAME);
    bool usableInLateUpdate = false;
    Probe::SetHook("Victim", "OnUpdate", [&](Probe& p) { p.GetWorld().Destroy(p.GetSceneObject()); });
    Probe::SetHook("Victim", "OnLateUpdate", [&](Probe& p) {
        // Runs one stage after the request: the object is marked, yet its component, name and both
        // Refs must still work.
        usableInLateUpdate = p.GetSceneObject().IsDestroyRequested() && p.GetComponent<Probe>() == &p &&
                             p.Name() == "Victim" && object && component;
    });
    CallLog::Clear();
    World().Tick(FRAME);
    EXPECT_TRUE(usableInLateUpdate);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_EQ(World().ObjectCount(), 0u);
    EXPECT_EQ(CallLog::Take(), (Lines{"Victim:OnPhysicsStep", "Victim:OnUpdate", "Victim:OnLateUpdate",
                                      "Victim:OnDisable", "Victim:OnDestroyed"}));
    // One more frame shows that nothing of the victim is still on the frame lists.
    World().Tick(FRAME);
    EXPECT_TRUE(CallLog::Lines().empty());
}

TEST_F(DestructionTest, LookupsSkipAnObjectWhoseDestructionIsRequested) {
    Probe& p = MakeProbe("Victim");
    World().Destroy(p.GetSceneObject());
    // No frame has run since the request, so the object still exists; the lookups must skip it
    // because of the mark alone.
    EXPECT_EQ(World().FindObject("Victim"), nullptr);
    EXPECT_EQ(World().FindComponent<Probe>(), nullptr);
    EXPECT_TRUE(World().FindComponents<Probe>(true).empty());
}

struct DelayCase {
    const char* name;
    float timeScale;
    int framesAlive;  // frames of 1/60 s after which the object still exists
    int framesGone;   // frames after which it is gone
};
using testsupport::PrintTo;  // rows print their name in listings

class DelayedDestructionTest : public DestructionTest, public ::testing::WithParamInterface<DelayCase> {};

// Checks both sides of the limit: alive after framesAlive frames, gone after framesGone. Only the
// difference is run the second time, so the total is exactly framesGone.
TEST_P(DelayedDestructionTest, ADelayIsCountedInGameTime) {
    const DelayCase& c = GetParam();
    World().GetTime().SetTimeScale(c.timeScale);
    Ref<SceneObject> o(&MakeProbe("Fuse").GetSceneObject());
    World().Destroy(*o, 0.5f);
    World().RunFrames(c.framesAlive);
    EXPECT_TRUE(o) << "destroyed too early";
    EXPECT_EQ(CallLog::Count("Fuse:OnDestroyed"), 0);
    World().RunFrames(c.framesGone - c.framesAlive);
    EXPECT_FALSE(o) << "not destroyed after " << c.framesGone << " frames";
    EXPECT_EQ(CallLog::Count("Fuse:OnDestroyed"), 1);
}

// The delay of 0.5 s is 30 frames of 1/60 s at normal speed. At double speed each frame counts
// 1/30 s, which makes 15 frames, and at half speed 1/120 s, which makes 60.
INSTANTIATE_TEST_SUITE_P(Scales, DelayedDestructionTest,
                         ::testing::Values(DelayCase{"NormalSpeed", 1.0f, 29, 30},
                                           DelayCase{"DoubleSpeed", 2.0f, 14, 15},
                                           DelayCase{"HalfSpeed", 0.5f, 59, 60}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(DestructionTest, ADelayedDestructionWaitsWhileGameTimeIsPaused) {
    Ref<SceneObject> o(&MakeProbe("Fuse").GetSceneObject());
    World().Destroy(*o, 0.5f);
    World().RunFrames(10);
    World().GetTime().SetTimeScale(0);
    // Ten seconds of real time, twenty times the delay, must not count while the time scale is 0.
    World().RunFrames(600);
    EXPECT_TRUE(o);
    World().GetTime().SetTimeScale(1);
    // The 10 frames before the pause and these 19 make 29, one short of the 30 that 0.5 s needs;
    // the next single frame completes it.
    World().RunFrames(19);
    EXPECT_TRUE(o);
    World().RunFrames(1);
    EXPECT_FALSE(o);
}

TEST_F(DestructionTest, AZeroDelayDestroysAtTheEndOfThisFrame) {
    Ref<SceneObject> o(&MakeProbe("Now").GetSceneObject());
    // A delay of zero marks the object at once, like a plain Destroy, but still leaves the removal
    // to the end of the frame.
    World().Destroy(*o, 0.0f);
    EXPECT_TRUE(o->IsDestroyRequested());
    World().Tick(FRAME);
    EXPECT_FALSE(o);
}

TEST_F(DestructionTest, DestroyingAnObjectDestroysItsChildrenWithEachHandlerOnce) {
    SceneObject& root = World().Instantiate(*Compile(kDestructionTree));
    std::vector<Ref<SceneObject>> all{&root, &Child(root, "A"), &Child(root, "A/A1"), &Child(root, "B")};
    CallLog::Clear();
    World().Destroy(Child(root, "A/A1"));  // twice over: alone and with its root
    World().Destroy(root);
    World().Destroy(root);
    World().Tick(FRAME);
    for (auto& r : all) EXPECT_FALSE(r);
    EXPECT_EQ(World().ObjectCount(), 0u);
    // The frame also logs first frames and updates, so just the two teardown handlers are kept for
    // comparison.
    Lines teardown;
    for (const auto& l : CallLog::Lines())
        if (l.find("OnDisable") != std::string::npos || l.find("OnDestroyed") != std::string::npos) teardown.push_back(l);
    // A1 went first on its own; then disable handlers parent first, destruction handlers children first.
    EXPECT_EQ(teardown, (Lines{"A1:OnDisable", "A1:OnDestroyed", "Root:OnDisable", "A:OnDisable", "B:OnDisable",
                               "B:OnDestroyed", "A:OnDestroyed", "Root:OnDestroyed"}));
}

// With a single request the whole tree goes as one. Disabling walks it depth first, Root, A, A1,
// B, and the destruction handlers run in exactly the reverse order.
TEST_F(DestructionTest, ParentFirstDisableAndChildrenFirstDestroyOfAWholeTree) {
    SceneObject& root = World().Instantiate(*Compile(kDestructionTree));
    CallLog::Clear();
    World().Destroy(root);
    World().Tick(FRAME);
    Lines teardown;
    for (const auto& l : CallLog::Lines())
        if (l.find("OnDisable") != std::string::npos || l.find("OnDestroyed") != std::string::npos) teardown.push_back(l);
    EXPECT_EQ(teardown, (Lines{"Root:OnDisable", "A:OnDisable", "A1:OnDisable", "B:OnDisable", "B:OnDestroyed",
                               "A1:OnDestroyed", "A:OnDestroyed", "Root:OnDestroyed"}));
}

TEST_F(DestructionTest, AnInactiveChildIsDestroyedWithoutADisableHandler) {
    SceneObject& root = World().Instantiate(*Compile(kDestructionTree));
    // OnDisable runs here, inside SetActive, and is wiped by the Clear below. The teardown then
    // finds B already disabled and must not run it again.
    Child(root, "B").SetActive(false);
    CallLog::Clear();
    World().Destroy(root);
    World().Tick(FRAME);
    EXPECT_EQ(CallLog::Of("B"), (Lines{"B:OnDestroyed"}));
}

TEST_F(DestructionTest, AHandlerMayDestroyAnotherObjectDuringDestruction) {
    SceneObject& root = World().Instantiate(*Compile(kDestructionTree));
    Ref<SceneObject> other(&MakeProbe("Other").GetSceneObject());
    Ref<SceneObject> parentOfAll(&World().CreateObject("Level"));
    // Puts the tree under Level, so that B's handler can ask for the destruction of a parent while
    // its child is being torn down.
    root.GetTransform().SetParent(&parentOfAll->GetTransform());
    // A1 takes an unrelated object with it, and asks again for its own tree, which is already going.
    Probe::SetHook("A1", "OnDestroyed", [&](Probe& p) {
        p.GetWorld().Destroy(*other);
        // Root has to be found under Level here even though its teardown has begun; children go
        // first, so its own OnDestroyed is yet to come.
        p.GetWorld().Destroy(Child(*parentOfAll, "Root"));
    });
    // B's disable handler destroys the parent of the tree being destroyed.
    Probe::SetHook("B", "OnDisable", [&](Probe& p) { p.GetWorld().Destroy(*parentOfAll); });
    // Root is the one object requested from outside. Level and Other are requested by handlers
    // during the teardown and must still go within the same Tick.
    World().Destroy(root);
    World().Tick(FRAME);
    EXPECT_FALSE(other);
    EXPECT_FALSE(parentOfAll);
    EXPECT_EQ(World().ObjectCount(), 0u);
    // The requests overlap, so a count of 2 would mean an object was torn down twice, and 0 that a
    // handler was skipped.
    for (const char* label : {"Root", "A", "A1", "B", "Other"}) {
        EXPECT_EQ(CallLog::Count(std::string(label) + ":OnDisable"), 1) << label;
        EXPECT_EQ(CallLog::Count(std::string(label) + ":OnDestroyed"), 1) << label;
    }
}

TEST_F(DestructionTest, ChildrenAddedByAHandlerDuringDestructionGoWithTheTree) {
    SceneObject& root = World().Instantiate(*Compile(kDestructionTree));
    std::vector<Ref<SceneObject>> late;
    // A's handler runs while the teardown is walking the tree, before A1 has had its turn, so A's
    // child list changes in the middle of the walk.
    Probe::SetHook("A", "OnDisable", [&](Probe& p) {
        for (const char* name : {"Late1", "Late2", "Late3"})
            late.emplace_back(&MakeProbe(name, &p.GetTransform()).GetSceneObject());
        // The first one goes in front of A1, so that the new children are not just appended.
        late.front()->GetTransform().SetAsFirstSibling();
    });
    World().Destroy(root);
    World().Tick(FRAME);
    // Three entries show that the hook ran exactly once; without it the loop below would have
    // nothing to check.
    ASSERT_EQ(late.size(), 3u);
    for (auto& r : late) EXPECT_FALSE(r);
    EXPECT_EQ(World().ObjectCount(), 0u);
    for (const char* label : {"Late1", "Late2", "Late3"})
        EXPECT_EQ(CallLog::Count(std::string(label) + ":OnDestroyed"), 1) << label;
}

TEST_F(DestructionTest, DestroyImmediateRemovesOneComponentAtOnce) {
    SceneObject& o = World().CreateObject("Holder");
    Probe* first = o.AddComponent<Probe>();
    first->m_label = "First";
    Probe* second = o.AddComponent<Probe>();
    second->m_label = "Second";
    Ref<Probe> gone(first);
    World().Tick(FRAME);
    CallLog::Clear();

    World().DestroyImmediate(*first);
    // No Tick lies between the removal and this check, so both handlers must have run inside
    // DestroyImmediate.
    EXPECT_EQ(CallLog::Take(), (Lines{"First:OnDisable", "First:OnDestroyed"}));
    EXPECT_FALSE(gone);
    EXPECT_EQ(o.GetComponent<Probe>(), second);
    EXPECT_EQ(o.GetComponents<Probe>().size(), 1u);
    // Components() does not count the transform, so the second Probe is the single entry left.
    EXPECT_EQ(o.Components().size(), 1u);

    World().RunFrames(2);
    EXPECT_TRUE(CallLog::Of("First").empty());
    EXPECT_EQ(CallLog::Count("Second:OnUpdate"), 2);
    EXPECT_EQ(World().ObjectCount(), 1u);
}

TEST_F(DestructionTest, DestroyOfOneComponentHidesItAtOnceAndRemovesItAtTheEndOfTheFrame) {
    Probe& p = MakeProbe("Holder");
    Ref<Probe> ref(&p);
    World().Tick(FRAME);
    CallLog::Clear();
    World().Destroy(p);
    // Lookups on the object skip the component as soon as it is requested, while the Ref stays
    // true until the frame ends.
    EXPECT_EQ(p.GetSceneObject().GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(ref);
    World().Tick(FRAME);
    EXPECT_FALSE(ref);
    EXPECT_EQ(CallLog::Count("Holder:OnDisable"), 1);
    EXPECT_EQ(CallLog::Count("Holder:OnDestroyed"), 1);
    // Removing a component leaves its object in the world.
    EXPECT_EQ(World().ObjectCount(), 1u);
}

TEST_F(DestructionTest, ASingletonThatRemovesItsDuplicateInsideOnCreateLeavesTheRestOfTheCopy) {
    auto manager = Compile(R"({"name": "Manager", "components": [{"type": "Singleton"}, {"type": "Probe"}]})");
    SceneObject& first = World().Instantiate(*manager);
    SceneObject& second = World().Instantiate(*manager);
    // Each component is created and enabled before the next one on the object has its turn. In the
    // second copy the Singleton logs "duplicate" and OnDestroyed, and the Probe after it must
    // still be created and enabled although the component list shrank during the walk.
    EXPECT_EQ(CallLog::Take(), (Lines{"Manager:instance", "Manager:Singleton.OnEnable", "Manager:OnCreate",
                                      "Manager:OnEnable", "Manager:duplicate", "Manager:Singleton.OnDestroyed",
                                      "Manager:OnCreate", "Manager:OnEnable"}));
    EXPECT_EQ(Singleton::Instance().Get(), first.GetComponent<Singleton>());
    EXPECT_EQ(second.GetComponent<Singleton>(), nullptr);
    ASSERT_NE(second.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(World().FindComponents<Singleton>().size(), 1u);

    World().RunFrames(3);
    EXPECT_EQ(CallLog::Count("Manager:Singleton.OnUpdate"), 3);
    // Both copies log as "Manager": two Probes over three frames give 6 updates, while the one
    // remaining Singleton gives 3.
    EXPECT_EQ(CallLog::Count("Manager:OnUpdate"), 6);
    World().Destroy(first);
    World().Tick(FRAME);
    EXPECT_FALSE(Singleton::Instance());
    // The duplicate's OnDestroyed went out with the Take above, so this one belongs to the first
    // copy.
    EXPECT_EQ(CallLog::Count("Manager:Singleton.OnDestroyed"), 1);
}

TEST_F(DestructionTest, ASingletonAddedByCodeMayRemoveItselfInsideOnCreate) {
    World().CreateObject("First").AddComponent<Singleton>();
    SceneObject& second = World().CreateObject("Second");
    second.AddComponent<Singleton>();  // removed before AddComponent returns
    EXPECT_EQ(second.GetComponent<Singleton>(), nullptr);
    EXPECT_TRUE(second.Components().empty());
    World().RunFrames(2);
    EXPECT_EQ(CallLog::Count("Second:Singleton.OnUpdate"), 0);
    EXPECT_EQ(CallLog::Count("First:Singleton.OnUpdate"), 2);
    // An object left with no components can still be destroyed; First is the one that remains.
    World().Destroy(second);
    World().Tick(FRAME);
    EXPECT_EQ(World().ObjectCount(), 1u);
}

TEST_F(DestructionTest, ASingletonDuplicateInAnInactiveBranchGoesWhenTheBranchActivates) {
    World().CreateObject("Keeper").AddComponent<Singleton>();
    SceneObject& root = World().Instantiate(*Compile(R"({"name": "Screen", "children": [
        {"name": "Late", "active": false, "components": [{"type": "Singleton"}]}]})"));
    SceneObject& late = Child(root, "Late");
    // On an inactive object OnCreate has not run, so the duplicate has had no chance to notice the
    // first instance.
    EXPECT_NE(late.GetComponent<Singleton>(), nullptr);
    // Activation runs OnCreate within this call, and the duplicate is gone by the time it returns,
    // before any frame.
    late.SetActive(true);
    EXPECT_EQ(late.GetComponent<Singleton>(), nullptr);
    EXPECT_EQ(CallLog::Of("Late"), (Lines{"Late:duplicate", "Late:Singleton.OnDestroyed"}));
    World().Tick(FRAME);
}

TEST_F(DestructionTest, DestroyingTheWorldRunsEveryTeardownHandlerOnce) {
    World().Instantiate(*Compile(kDestructionTree));
    CallLog::Clear();
    // Ends the world with no Destroy request and no frame run. The Probes were enabled on
    // creation, so each is still due its OnDisable as well as OnDestroyed.
    EndWorld();
    for (const char* label : {"Root", "A", "A1", "B"}) {
        EXPECT_EQ(CallLog::Count(std::string(label) + ":OnDisable"), 1) << label;
        EXPECT_EQ(CallLog::Count(std::string(label) + ":OnDestroyed"), 1) << label;
    }
}

}  // namespace
}  // namespace enginetest
