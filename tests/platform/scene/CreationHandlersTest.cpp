// Creation and enable handlers: inside the copy call, in tree order, and for objects created
// inactive only when they are first activated.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/SceneTestSupport.h"

namespace enginetest {
namespace {

using Lines = std::vector<std::string>;

// Four objects with five Probes. Those without a label log under their object's name; A carries a
// second one, labelled A2, whose count of 7 shows whether fields are set in time.
const char* const kTree = R"({
  "name": "Root", "components": [{"type": "Probe"}],
  "children": [
    {"name": "A", "components": [{"type": "Probe"}, {"type": "Probe", "label": "A2", "count": 7}],
     "children": [{"name": "A1", "components": [{"type": "Probe"}]}]},
    {"name": "B", "components": [{"type": "Probe"}]}
  ]
})";

// Hidden is switched off by its own flag, while Inner is switched on but sits below it. The tests
// use this difference between an object's own flag and its effective state.
const char* const kHiddenBranch = R"({
  "name": "Root", "components": [{"type": "Probe"}],
  "children": [
    {"name": "Hidden", "active": false, "components": [{"type": "Probe"}],
     "children": [{"name": "Inner", "components": [{"type": "Probe"}]}]}
  ]
})";

class CreationHandlersTest : public WorldTest {};

TEST_F(CreationHandlersTest, CopyRunsCreateAndEnableOfTheWholeTreeInTreeOrderBeforeReturning) {
    auto tree = Compile(kTree);
    // Inside OnCreate every object of the copy exists and every field is configured.
    int countSeenInCreate = -1;
    // Both values start out wrong, so a hook that never ran would fail the checks below.
    bool leafExistedAtRootCreate = false;
    Probe::SetHook("A2", "OnCreate", [&](Probe& p) { countSeenInCreate = p.m_count; });
    // Root's handler is the first to run. If it already finds A1 with its Probe, the whole copy
    // was built before any handler started.
    Probe::SetHook("Root", "OnCreate", [&](Probe& p) {
        engine::Transform* leaf = p.GetTransform().Find("A/A1");
        leafExistedAtRootCreate = leaf && leaf->GetSceneObject().GetComponent<Probe>();
    });

    // The hooks have to be set before this call, since the creation handlers run inside it.
    engine::SceneObject& root = World().Instantiate(*tree);

    // Each component gets its create and enable as a pair before the next one starts. Components
    // of one object go in their listed order (A, then A2), and a child (A1) goes before its
    // parent's next sibling (B).
    EXPECT_EQ(CallLog::Take(), (Lines{"Root:OnCreate", "Root:OnEnable", "A:OnCreate", "A:OnEnable", "A2:OnCreate",
                                      "A2:OnEnable", "A1:OnCreate", "A1:OnEnable", "B:OnCreate", "B:OnEnable"}));
    EXPECT_EQ(countSeenInCreate, 7);
    EXPECT_TRUE(leafExistedAtRootCreate);
    EXPECT_EQ(root.Name(), "Root");
    // Four, not five: A2 is a component on A and not an object.
    EXPECT_EQ(World().ObjectCount(), 4u);
}

TEST_F(CreationHandlersTest, EachCopyRunsItsOwnHandlers) {
    // One compiled tree serves both copies, so copying must not use it up: 2 times 4 objects.
    auto tree = Compile(kTree);
    World().Instantiate(*tree);
    World().Instantiate(*tree);
    EXPECT_EQ(CallLog::Count("A1:OnCreate"), 2);
    EXPECT_EQ(World().ObjectCount(), 8u);
}

TEST_F(CreationHandlersTest, AnObjectCreatedInactiveRunsCreateOnceWhenFirstActivated) {
    engine::SceneObject& root = World().Instantiate(*Compile(kHiddenBranch));
    engine::SceneObject& hidden = root.GetTransform().Find("Hidden")->GetSceneObject();
    engine::SceneObject& inner = hidden.GetTransform().Find("Inner")->GetSceneObject();
    // Only Root has run. Hidden is off itself and Inner is held back by it, although Inner's own
    // flag is on.
    EXPECT_EQ(CallLog::Take(), (Lines{"Root:OnCreate", "Root:OnEnable"}));
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_TRUE(inner.ActiveSelf());
    EXPECT_FALSE(inner.ActiveInHierarchy());
    // Passing frames must not create anything in the inactive branch.
    World().RunFrames(2);
    EXPECT_TRUE(CallLog::Of("Hidden").empty());
    // Drops the lines Root logged in those frames, so that the next Take holds only the
    // activation.
    CallLog::Clear();

    hidden.SetActive(true);
    EXPECT_EQ(CallLog::Take(), (Lines{"Hidden:OnCreate", "Hidden:OnEnable", "Inner:OnCreate", "Inner:OnEnable"}));
    hidden.SetActive(false);
    // Disabling also goes from parent to child, inside the SetActive call.
    EXPECT_EQ(CallLog::Take(), (Lines{"Hidden:OnDisable", "Inner:OnDisable"}));
    hidden.SetActive(true);
    EXPECT_EQ(CallLog::Take(), (Lines{"Hidden:OnEnable", "Inner:OnEnable"}));
    // Off and on within one frame is not merged into nothing: both handlers run for both objects.
    hidden.SetActive(false);
    hidden.SetActive(true);
    EXPECT_EQ(CallLog::Take(), (Lines{"Hidden:OnDisable", "Inner:OnDisable", "Hidden:OnEnable", "Inner:OnEnable"}));
}

TEST_F(CreationHandlersTest, ActivatingUnderAnInactiveParentWaitsForTheParent) {
    engine::SceneObject& root = World().Instantiate(*Compile(kHiddenBranch));
    engine::SceneObject& hidden = root.GetTransform().Find("Hidden")->GetSceneObject();
    // Root was created while active, so this logs an OnDisable, which the next line clears away.
    root.SetActive(false);
    CallLog::Clear();
    hidden.SetActive(true);  // still inside an inactive root
    EXPECT_TRUE(CallLog::Lines().empty());
    EXPECT_FALSE(hidden.ActiveInHierarchy());
    root.SetActive(true);
    // Root was created earlier and is only enabled again. Hidden and Inner were never active
    // before, so this is where their OnCreate comes, right before OnEnable.
    EXPECT_EQ(CallLog::Take(), (Lines{"Root:OnEnable", "Hidden:OnCreate", "Hidden:OnEnable", "Inner:OnCreate",
                                      "Inner:OnEnable"}));
}

TEST_F(CreationHandlersTest, ACopyUnderAnInactiveParentIsCreatedWhenTheParentActivates) {
    engine::SceneObject& holder = World().CreateObject("Holder");
    holder.SetActive(false);
    // The parent is passed to the copy call itself. A copy made without it would be active at once
    // and would run its handlers before it could be moved under the holder.
    World().Instantiate(*Compile(kTree), &holder.GetTransform());
    EXPECT_TRUE(CallLog::Lines().empty());
    // One call on the holder creates and enables the whole copy, checked at its root and at its
    // last child.
    holder.SetActive(true);
    EXPECT_EQ(CallLog::Count("Root:OnCreate"), 1);
    EXPECT_EQ(CallLog::Count("B:OnEnable"), 1);
}

TEST_F(CreationHandlersTest, AComponentDisabledInTheTemplateIsCreatedButNotEnabled) {
    engine::SceneObject& o = World().Instantiate(*Compile(
        R"({"name": "Lamp", "components": [{"type": "Probe", "enabled": false}]})"));
    // The enabled flag holds back OnEnable only; creation depends on the object being active.
    EXPECT_EQ(CallLog::Take(), (Lines{"Lamp:OnCreate"}));
    Probe* p = o.GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->Enabled());
    // A disabled component gets no first frame and no updates.
    World().Tick(FRAME);
    EXPECT_TRUE(CallLog::Lines().empty());
    p->SetEnabled(true);
    World().Tick(FRAME);
    // OnEnable comes from SetEnabled itself and the rest from the frame after it, where the
    // first-frame handler runs ahead of that frame's update.
    EXPECT_EQ(CallLog::Take(), (Lines{"Lamp:OnEnable", "Lamp:OnFirstFrame", "Lamp:OnUpdate", "Lamp:OnLateUpdate"}));
}

TEST_F(CreationHandlersTest, CopyPlacesTheRootAtTheGivenPoseUnderTheParent) {
    Probe& level = MakeProbe("Level");
    level.GetTransform().SetPosition({10, 0, 0});
    // Making the Probe logged its own creation. Without this the check on Level's lines below
    // would see more than the one about its children.
    CallLog::Clear();
    engine::Quaternion turn = engine::Quaternion::Euler(0, 90, 0);
    // The pose is in world space, not relative to the parent: with Level at x = 10, a world x of 1
    // becomes a local x of 1 - 10 = -9.
    engine::SceneObject& crate = World().Instantiate(engine::TemplateRef("Prefabs/Crate"), {1, 2, 3}, turn,
                                                     &level.GetTransform());
    EXPECT_EQ(crate.GetTransform().Parent(), &level.GetTransform());
    EXPECT_TRUE(engine::Vector3::Approximately(crate.GetTransform().Position(), {1, 2, 3}));
    EXPECT_TRUE(engine::Vector3::Approximately(crate.GetTransform().LocalPosition(), {-9, 2, 3}));
    EXPECT_LT(engine::Quaternion::Angle(crate.GetTransform().Rotation(), turn), 0.01f);
    // The template's own scale and child offset stay: the lid sits 0.5 * 2 above the crate.
    engine::Transform* lid = crate.GetTransform().Find("Lid");
    ASSERT_NE(lid, nullptr);
    // The crate stands at y = 2 and the scaled offset adds 1. The turn is about the y axis, so it
    // does not move the lid sideways.
    EXPECT_TRUE(engine::Vector3::Approximately(lid->Position(), {1, 3, 3}));
    // The parent is told about its children once for the whole copy, and not again for the lid,
    // which is a child of the crate.
    EXPECT_EQ(CallLog::Of("Level"), (Lines{"Level:OnTransformChildrenChanged"}));
    EXPECT_EQ(CallLog::Of("Crate"), (Lines{"Crate:OnCreate", "Crate:OnEnable"}));
    EXPECT_EQ(CallLog::Of("Lid"), (Lines{"Lid:OnCreate", "Lid:OnEnable"}));
}

TEST_F(CreationHandlersTest, AddComponentOnAnActiveObjectRunsCreateAndEnableAtOnce) {
    engine::SceneObject& o = World().CreateObject("Late");
    // Both handlers have run by the time the pointer is returned.
    Probe* p = o.AddComponent<Probe>();
    EXPECT_EQ(CallLog::Take(), (Lines{"Late:OnCreate", "Late:OnEnable"}));
    EXPECT_EQ(o.GetComponent<Probe>(), p);

    engine::SceneObject& off = World().CreateObject("Off");
    // Switched off before the component is added, so that creation waits for the activation below.
    off.SetActive(false);
    off.AddComponent<Probe>();
    EXPECT_TRUE(CallLog::Lines().empty());
    off.SetActive(true);
    EXPECT_EQ(CallLog::Take(), (Lines{"Off:OnCreate", "Off:OnEnable"}));
}

TEST_F(CreationHandlersTest, AHandlerThatDeactivatesALaterObjectOfTheCopyStopsItsCreation) {
    // Root's OnCreate switches B off before B's turn: B waits for its own activation.
    Probe::SetHook("Root", "OnCreate", [](Probe& p) { p.GetTransform().Find("B")->GetSceneObject().SetActive(false); });
    engine::SceneObject& root = World().Instantiate(*Compile(kTree));
    // An object's active state is looked at when its turn comes, not once for the whole tree at
    // the start of the copy.
    EXPECT_TRUE(CallLog::Of("B").empty());
    root.GetTransform().Find("B")->GetSceneObject().SetActive(true);
    // Nothing was lost by the delay: B still gets OnCreate once, followed by OnEnable.
    EXPECT_EQ(CallLog::Of("B"), (Lines{"B:OnCreate", "B:OnEnable"}));
}

}  // namespace
}  // namespace enginetest
