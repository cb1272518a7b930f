// The frame loop: every stage of World::Tick in its documented order, fixed physics steps, first
// frames, and who takes part in a frame.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/SceneTestSupport.h"
#include "support/CasePrinting.h"

namespace enginetest {
namespace {

using Lines = std::vector<std::string>;

// Checks which handlers World::Tick runs, in which order and for whom, by letting components, a
// system and a routine write to one shared log. Tests usually run a first frame or clear the log
// before the frame they compare, because creation and first frames log lines of their own. Hooks
// on a Probe let a test act from inside a chosen stage, and the Time object supplies the scale and
// the fixed step. The routine here waits before it logs, so starting it adds no line, and it takes
// its label by value because it outlives the call.
engine::Routine LogEveryFrame(std::string label) {
    for (;;) {
        co_await engine::NextFrame{};
        CallLog::Add(label + ":routine");
    }
}

class FrameOrderTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Needs the world that the base SetUp makes. This system writes the "system:" lines, which
        // mark the stages between the component handlers.
        World().AddSystem<SystemProbe>();
    }
};

TEST_F(FrameOrderTest, OneFrameRunsEveryStageInTheDocumentedOrder) {
    // Gives the scene manager its list of scenes, so that "Beta" can be loaded by name below.
    World().Scenes().LoadBuildList(FixtureAssets());
    Probe& old = MakeProbe("Old");
    engine::Ref<engine::SceneObject> doomed(&MakeProbe("Doomed").GetSceneObject());
    World().Tick(FRAME);  // Old and Doomed have had their first frame

    // Enabled before the next Tick creates BetaRoot, so New comes first wherever both appear.
    // Neither gets a physics step in that frame, as that stage runs before the first frames.
    MakeProbe("New");
    old.StartRoutine(LogEveryFrame("Old"));
    // Only a request: the scene's objects are created at the start of the next Tick, after the log
    // has been cleared.
    World().Scenes().LoadAdditive("Beta");
    // Requested in one of the last stages, the destruction must still be carried out at the end of
    // the same frame.
    Probe::SetHook("Old", "OnLateUpdate", [&](Probe&) { World().Destroy(*doomed); });
    CallLog::Clear();

    World().Tick(FRAME);
    EXPECT_EQ(CallLog::Take(), (Lines{
                                   "BetaRoot:OnCreate",  // 1. scene loads requested earlier
                                   "BetaRoot:OnEnable",
                                   "system:OnInput",      // 2. input
                                   "Old:OnPhysicsStep",   // 3. physics step handlers, then the step
                                   "Doomed:OnPhysicsStep",
                                   "system:OnFixedStep",
                                   "New:OnFirstFrame",    // 4. first frames, in enable order
                                   "BetaRoot:OnFirstFrame",
                                   "Old:OnUpdate",        // 5. per-frame handlers
                                   "Doomed:OnUpdate",
                                   "New:OnUpdate",
                                   "BetaRoot:OnUpdate",
                                   "Old:routine",         // 6. frame routines
                                   "system:OnAnimate",    // 7. animators
                                   "Old:OnLateUpdate",    // 8. after all per-frame work
                                   "Doomed:OnLateUpdate",
                                   "New:OnLateUpdate",
                                   "BetaRoot:OnLateUpdate",
                                   "system:OnRender",     // 9. rendering
                                   "Doomed:OnDisable",    // 10. end-of-frame destruction
                                   "Doomed:OnDestroyed",
                                   "system:OnEndOfFrame",
                               }));
    EXPECT_FALSE(doomed);
}

struct StepCase {
    const char* name;
    float delta;
    float timeScale;
    int frames;
    int expectedSteps;
};
using testsupport::PrintTo;  // rows print their name in listings

class PhysicsStepCountTest : public FrameOrderTest, public ::testing::WithParamInterface<StepCase> {};

// Counts the component's handler and the system's step separately; the two must agree, as each
// fixed step runs the handlers first and then the system.
TEST_P(PhysicsStepCountTest, FixedStepsFollowTheElapsedGameTime) {
    const StepCase& c = GetParam();
    MakeProbe("Body");
    World().Tick(FRAME);  // Body's first frame: it takes part in physics from now on
    World().GetTime().SetTimeScale(c.timeScale);
    CallLog::Clear();
    World().RunFrames(c.frames, c.delta);
    EXPECT_EQ(CallLog::Count("Body:OnPhysicsStep"), c.expectedSteps);
    EXPECT_EQ(CallLog::Count("system:OnFixedStep"), c.expectedSteps);
}

// With a step of 1/60 s, ten frames of 1/30 s hold 1/3 s and give 20 steps, and ten of 1/120 s
// give 5. The 2 s stall is cut to 1/3 s, hence 20 steps and not 120.
INSTANTIATE_TEST_SUITE_P(
    Frames, PhysicsStepCountTest,
    ::testing::Values(StepCase{"OneStepPerSixtiethFrame", FRAME, 1, 10, 10},
                      StepCase{"TwoStepsForAThirtiethFrame", 1.0f / 30.0f, 1, 10, 20},
                      StepCase{"HalfFramesStepEveryOtherFrame", 1.0f / 120.0f, 1, 10, 5},
                      StepCase{"DoubleSpeedStepsTwice", FRAME, 2, 10, 20},
                      StepCase{"PausedTimeNeverSteps", FRAME, 0, 10, 0},
                      StepCase{"LongStallIsCappedAtAThirdOfASecond", 2.0f, 1, 1, 20}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(FrameOrderTest, DuringAPhysicsStepDeltaTimeIsTheFixedStep) {
    World().GetTime().SetFixedDeltaTime(0.02f);
    Probe& body = MakeProbe("Body");
    // A frame of 1/60 s is shorter than the 0.02 s step, so no step runs and its time is carried
    // over to the next frame.
    World().Tick(FRAME);
    std::vector<float> seen;
    Probe::SetHook("Body", "OnPhysicsStep", [&](Probe& p) {
        EXPECT_TRUE(p.GetWorld().GetTime().InFixedStep());
        seen.push_back(p.GetWorld().GetTime().DeltaTime());
    });
    // A negative start value makes the check below fail if the hook never runs.
    float updateDelta = -1;
    Probe::SetHook("Body", "OnUpdate", [&](Probe& p) { updateDelta = p.GetWorld().GetTime().DeltaTime(); });
    World().Tick(0.05f);
    // The 1/60 s left over from the first frame and 0.05 s make three steps of 0.02 s.
    EXPECT_EQ(seen, (std::vector<float>{0.02f, 0.02f, 0.02f}));
    // Once the steps are done, DeltaTime must go back to the length of the frame, about 0.0067 s
    // of which stays over for the next one.
    EXPECT_FLOAT_EQ(updateDelta, 0.05f);
    EXPECT_FALSE(body.GetWorld().GetTime().InFixedStep());
}

TEST_F(FrameOrderTest, FirstFrameRunsOnceInTheFrameAfterEnablingAndBeforeTheFirstUpdate) {
    MakeProbe("Fresh");
    EXPECT_EQ(CallLog::Take(), (Lines{"Fresh:OnCreate", "Fresh:OnEnable"}));
    World().RunFrames(3);
    Lines calls = CallLog::Of("Fresh");
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "Fresh:OnFirstFrame");
    // No physics step comes before these two: in its first frame a component has not yet joined
    // that stage.
    EXPECT_EQ(calls[1], "Fresh:OnUpdate");
    EXPECT_EQ(CallLog::Count("Fresh:OnFirstFrame"), 1);
    EXPECT_EQ(CallLog::Count("Fresh:OnUpdate"), 3);
    EXPECT_EQ(CallLog::Count("Fresh:OnLateUpdate"), 3);
}

TEST_F(FrameOrderTest, ADisabledComponentWaitsForItsFirstFrameUntilEnabled) {
    Probe& p = MakeProbe("Sleeper");
    p.SetEnabled(false);
    World().RunFrames(3);
    EXPECT_EQ(CallLog::Of("Sleeper"), (Lines{"Sleeper:OnCreate", "Sleeper:OnEnable", "Sleeper:OnDisable"}));
    CallLog::Clear();
    p.SetEnabled(true);
    // The first of the two frames has no OnPhysicsStep, because that stage is over before
    // OnFirstFrame runs; the second has one.
    World().RunFrames(2);
    EXPECT_EQ(CallLog::Of("Sleeper"), (Lines{"Sleeper:OnEnable", "Sleeper:OnFirstFrame", "Sleeper:OnUpdate",
                                      "Sleeper:OnLateUpdate", "Sleeper:OnPhysicsStep", "Sleeper:OnUpdate",
                                      "Sleeper:OnLateUpdate"}));
}

TEST_F(FrameOrderTest, DisabledComponentsAndInactiveObjectsGetNoFrameCalls) {
    Probe& off = MakeProbe("Off");
    // SetActive logs an OnDisable for Hidden, as SetEnabled does for Off, so the log is cleared
    // after both calls.
    MakeProbe("Hidden").GetSceneObject().SetActive(false);
    off.SetEnabled(false);
    CallLog::Clear();
    World().RunFrames(3);
    EXPECT_TRUE(CallLog::Of("Off").empty());
    EXPECT_TRUE(CallLog::Of("Hidden").empty());
}

TEST_F(FrameOrderTest, ObjectsCreatedDuringAStageJoinFromTheNextFrame) {
    MakeProbe("Spawner");
    World().Tick(FRAME);
    bool spawned = false;
    Probe::SetHook("Spawner", "OnUpdate", [&](Probe&) {
        // The hook runs in each later update too, so the flag keeps it to a single spawn.
        if (spawned) return;
        spawned = true;
        // OnCreate and OnEnable run inside this call, in the middle of the update stage. The new
        // object gets no OnLateUpdate in this frame, though that stage is still to come; its
        // OnFirstFrame follows in the next.
        MakeProbe("Spawned");
    });
    CallLog::Clear();
    World().Tick(FRAME);
    EXPECT_EQ(CallLog::Take(), (Lines{"system:OnInput", "Spawner:OnPhysicsStep", "system:OnFixedStep",
                                      "Spawner:OnUpdate", "Spawned:OnCreate", "Spawned:OnEnable",
                                      "system:OnAnimate", "Spawner:OnLateUpdate", "system:OnRender",
                                      "system:OnEndOfFrame"}));
    World().Tick(FRAME);
    EXPECT_EQ(CallLog::Of("Spawned"), (Lines{"Spawned:OnFirstFrame", "Spawned:OnUpdate", "Spawned:OnLateUpdate"}));
}

TEST_F(FrameOrderTest, AFailingHandlerIsLoggedWithItsObjectAndTheFrameGoesOn) {
    engine::SceneObject& parent = World().CreateObject("Level");
    // The parent is there for the log context: the error must carry the full path "Level/Faulty",
    // not just the object's name.
    MakeProbe("Faulty", &parent.GetTransform());
    MakeProbe("Healthy");
    Probe::SetHook("Faulty", "OnUpdate", [](Probe&) { throw std::runtime_error("boom"); });
    World().Tick(FRAME);
    EXPECT_EQ(World().HandlerErrorCount(), 1);
    EXPECT_EQ(CallLog::Count("Healthy:OnUpdate"), 1);
    // The failure ends that one call; the component stays enabled and gets its later stages in the
    // same frame.
    EXPECT_EQ(CallLog::Count("Faulty:OnLateUpdate"), 1);
    ASSERT_FALSE(Log().Lines().empty());
    EXPECT_EQ(Log().Lines().back().level, engine::LogLevel::Error);
    EXPECT_NE(Log().Lines().back().message.find("OnUpdate of Probe failed: boom"), std::string::npos)
        << Log().Lines().back().message;
    EXPECT_EQ(Log().Lines().back().context, "Level/Faulty");
    EXPECT_EQ(Log().Lines().back().frame, 1);

    World().SetRethrowHandlerErrors(true);
    // The hook is still set, so the second frame throws again, and this time the exception leaves
    // Tick.
    EXPECT_THROW(World().Tick(FRAME), std::runtime_error);
}

TEST_F(FrameOrderTest, TimeAdvancesOncePerFrame) {
    engine::Time& time = World().GetTime();
    time.SetTimeScale(0.5f);
    // Four frames of 0.25 s make 1.0 s of real time and, at half speed, 0.5 s of game time in
    // deltas of 0.125 s. These values are exact in binary, so the sums carry no rounding error.
    World().RunFrames(4, 0.25f);
    EXPECT_EQ(time.FrameCount(), 4);
    EXPECT_DOUBLE_EQ(time.RealTimeSinceStartup(), 1.0);
    EXPECT_DOUBLE_EQ(time.GameTime(), 0.5);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.25f);
}

}  // namespace
}  // namespace enginetest
