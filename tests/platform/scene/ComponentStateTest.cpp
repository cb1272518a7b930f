// The component lifecycle as one state: each way through it, the state it ends in and the
// handlers that ran on the way (and no others).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/SceneTestSupport.h"
#include "support/CasePrinting.h"

namespace enginetest {
namespace {

using engine::ComponentState;
using Lines = std::vector<std::string>;

// A Probe "P" on an object "Holder", active unless the case starts it inactive; `steps` then act
// on it (frames run through World().Tick).
struct StateCase {
    // Also becomes the last part of the test's name, so it has to be unique in the list and made
    // of letters, digits or underscores.
    const char* name;
    bool startInactive;
    std::function<void(engine::World&, Probe&)> steps;
    ComponentState state;
    Lines handlers;  // P's, from the start, without the per-frame ones
};
using testsupport::PrintTo;  // rows print their name in listings

void Frame(engine::World& w) { w.Tick(FRAME); }

class ComponentStateTest : public WorldTest, public ::testing::WithParamInterface<StateCase> {};

// Builds the holder and its Probe, lets the case act on them, then compares the final state and
// the filtered log. The Probe is still read after cases that destroy it, so a destroyed component
// must stay readable until the check is done.
TEST_P(ComponentStateTest, EndsInItsStateHavingRunOnlyItsHandlers) {
    const StateCase& c = GetParam();
    engine::SceneObject& holder = World().CreateObject("Holder");
    // Has to come before AddComponent: on an object that is still active, OnCreate and OnEnable
    // would run at once and the inactive cases would not start from Attached.
    if (c.startInactive) holder.SetActive(false);
    Probe& p = *holder.AddComponent<Probe>();
    p.m_label = "P";
    c.steps(World(), p);
    EXPECT_EQ(p.State(), c.state);
    Lines handlers;
    // The per-frame handlers are dropped because their number depends on how many frames a case
    // runs. OnFirstFrame stays, as whether it ran, and how often, is part of what the cases check.
    for (const std::string& line : CallLog::Of("P"))
        if (line != "P:OnUpdate" && line != "P:OnLateUpdate" && line != "P:OnPhysicsStep") handlers.push_back(line);
    EXPECT_EQ(handlers, c.handlers);
}

// An AddComponent on an active object runs OnCreate and OnEnable at once; the label is set
// afterwards, so those two log under the object's name and the cases count from there.
INSTANTIATE_TEST_SUITE_P(
    Ways, ComponentStateTest,
    ::testing::Values(
        StateCase{"AddedToAnActiveObjectItWaitsForItsFirstFrame", false, [](engine::World&, Probe&) {},
                  ComponentState::Starting, {}},
        StateCase{"ItsFirstFrameComesInTheNextFrame", false, [](engine::World& w, Probe&) { Frame(w); },
                  ComponentState::Running, {"P:OnFirstFrame"}},
        StateCase{"DisabledBeforeItsFirstFrameItHasNone", false,
                  [](engine::World& w, Probe& p) {
                      // Without a first frame behind it, a disabled component falls back to
                      // Created; Stopped is the result once it has been Running.
                      p.SetEnabled(false);
                      Frame(w);
                  },
                  ComponentState::Created, {"P:OnDisable"}},
        StateCase{"DisabledAndEnabledAgainBeforeItsFirstFrameItHasOne", false,
                  [](engine::World& w, Probe& p) {
                      p.SetEnabled(false);
                      p.SetEnabled(true);
                      Frame(w);
                      // The second frame would show a repeated OnFirstFrame if enabling had queued
                      // the component twice.
                      Frame(w);
                  },
                  ComponentState::Running, {"P:OnDisable", "P:OnEnable", "P:OnFirstFrame"}},
        StateCase{"DisabledWhileRunningItStops", false,
                  [](engine::World& w, Probe& p) {
                      // This frame takes the component from Starting to Running, so that the
                      // disabling below leads to Stopped.
                      Frame(w);
                      p.SetEnabled(false);
                      Frame(w);
                  },
                  ComponentState::Stopped, {"P:OnFirstFrame", "P:OnDisable"}},
        StateCase{"EnabledAgainItRunsWithoutASecondFirstFrame", false,
                  [](engine::World& w, Probe& p) {
                      Frame(w);
                      p.SetEnabled(false);
                      p.SetEnabled(true);
                      // The frame after enabling again is where a second OnFirstFrame would
                      // appear; the component goes straight back to Running.
                      Frame(w);
                  },
                  ComponentState::Running, {"P:OnFirstFrame", "P:OnDisable", "P:OnEnable"}},
        StateCase{"ItsObjectDeactivatedItStops", false,
                  [](engine::World& w, Probe& p) {
                      Frame(w);
                      // No frame follows, so the expected OnDisable and the Stopped state must
                      // come from within SetActive. The component's own enabled setting is not
                      // touched here.
                      p.GetSceneObject().SetActive(false);
                  },
                  ComponentState::Stopped, {"P:OnFirstFrame", "P:OnDisable"}},
        StateCase{"OnAnInactiveObjectNoHandlerRuns", true, [](engine::World& w, Probe&) { Frame(w); },
                  ComponentState::Attached, {}},
        StateCase{"ItsObjectActivatedItIsCreatedAndEnabled", true,
                  [](engine::World&, Probe& p) { p.GetSceneObject().SetActive(true); }, ComponentState::Starting,
                  {"P:OnCreate", "P:OnEnable"}},
        StateCase{"DisabledWhileItsObjectIsInactiveItIsCreatedOnly", true,
                  [](engine::World&, Probe& p) {
                      // Logs nothing, since the component has not been created yet. The setting is
                      // remembered, though: activating the object then runs OnCreate without
                      // OnEnable and ends in Created, where the case before ends in Starting.
                      p.SetEnabled(false);
                      p.GetSceneObject().SetActive(true);
                  },
                  ComponentState::Created, {"P:OnCreate"}},
        StateCase{"DestroyedWhileRunningItIsDisabledFirst", false,
                  [](engine::World& w, Probe& p) {
                      Frame(w);
                      // The component is still enabled here, so removal itself runs OnDisable
                      // before OnDestroyed.
                      w.DestroyImmediate(p);
                  },
                  ComponentState::Destroyed, {"P:OnFirstFrame", "P:OnDisable", "P:OnDestroyed"}},
        StateCase{"DestroyedWhileDisabledOnlyOnDestroyedRuns", false,
                  [](engine::World& w, Probe& p) {
                      // The OnDisable in the expected list comes from this call. The removal that
                      // follows finds the component already disabled and adds OnDestroyed alone.
                      p.SetEnabled(false);
                      w.DestroyImmediate(p);
                  },
                  ComponentState::Destroyed, {"P:OnDisable", "P:OnDestroyed"}},
        StateCase{"DestroyedBeforeItWasCreatedNoHandlerRuns", true,
                  [](engine::World& w, Probe& p) { w.DestroyImmediate(p); }, ComponentState::Destroyed, {}},
        StateCase{"DestroyedItStaysDestroyedWhenEnabledAgain", false,
                  [](engine::World& w, Probe& p) {
                      // OnDisable runs here although there was no first frame, because the
                      // component had been enabled. The two calls below must then add no handler
                      // and leave the state as it is.
                      w.DestroyImmediate(p);
                      p.SetEnabled(false);
                      p.SetEnabled(true);
                  },
                  ComponentState::Destroyed, {"P:OnDisable", "P:OnDestroyed"}}),
    [](const ::testing::TestParamInfo<StateCase>& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
}  // namespace enginetest
