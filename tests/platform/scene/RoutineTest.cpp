// Frame routines: the waits, nesting, stopping, and stopping by destruction and deactivation
// without running the code after the wait.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/SceneTestSupport.h"
#include "support/CasePrinting.h"

namespace enginetest {
namespace {

using engine::Routine;

// What a routine did and in which frame. Shared with the routine by pointer so that the record
// outlives it.
struct Trace {
    // Marks in the order they were made, each with the frame count at that moment.
    std::vector<std::pair<std::string, long>> marks;
    // Reads the frame from the current World, so it may be called only while one exists.
    void Mark(const std::string& what) { marks.emplace_back(what, engine::World::Current().GetTime().FrameCount()); }
    // Frame of the first mark `what`, -1 when it never happened.
    long FrameOf(const std::string& what) const {
        for (const auto& [m, f] : marks)
            if (m == what) return f;
        // Frame 0 is a real answer, for what happens before the first tick, so -1 stands for
        // "never" and Has tests for >= 0.
        return -1;
    }
    bool Has(const std::string& what) const { return FrameOf(what) >= 0; }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& m : marks) out.push_back(m.first);
        return out;
    }
};
using TracePtr = std::shared_ptr<Trace>;

// The trace is taken by value: parameters are kept in the coroutine's frame, so it stays alive
// across the wait. A reference could dangle by the time the routine resumes.
Routine WaitGame(TracePtr t, double seconds) {
    t->Mark("start");
    co_await engine::WaitForSeconds{seconds};
    t->Mark("done");
}

// Counts real time, which goes on during a pause and at any time scale.
Routine WaitReal(TracePtr t, double seconds) {
    t->Mark("start");
    co_await engine::WaitForRealSeconds{seconds};
    t->Mark("done");
}

// Counts real time too, ignoring the time scale, but stands still during a pause.
Routine WaitUnpausedReal(TracePtr t, double seconds) {
    t->Mark("start");
    co_await engine::WaitForUnpausedRealSeconds{seconds};
    t->Mark("done");
}

// Leaves one "frame" mark for each wait. "done" falls in the same frame as the last of them,
// because no wait lies between the two.
Routine NextFrames(TracePtr t, int count) {
    t->Mark("start");
    for (int i = 0; i < count; ++i) {
        co_await engine::NextFrame{};
        t->Mark("frame");
    }
    t->Mark("done");
}

// The flag lives in the routine's parameters; the temporary lambda only holds a pointer to it.
Routine Until(TracePtr t, std::shared_ptr<bool> flag) {
    t->Mark("start");
    co_await engine::WaitUntil{[raw = flag.get()] { return *raw; }};
    t->Mark("done");
}

// A condition that owns what it reads must be named before the co_await.
Routine UntilOwning(TracePtr t, std::shared_ptr<bool> flag) {
    t->Mark("start");
    // Forty characters do not fit the usual inline buffer of std::string, so the condition owns
    // heap memory as well as a share of the flag. Testing name in the condition reads that memory
    // on each check.
    auto ready = [flag, name = std::string(40, 'x')] { return *flag && !name.empty(); };
    co_await engine::WaitUntil{ready};
    t->Mark("done");
}

// Has a wait of each sort, so that a test can see the outer routine held over several resumptions:
// with 0.1 s being 6 frames, a start in frame 0 gives marks in frames 0, 1 and 7.
Routine Inner(TracePtr t) {
    t->Mark("inner start");
    co_await engine::NextFrame{};
    t->Mark("inner middle");
    co_await engine::WaitForSeconds{0.1};
    t->Mark("inner end");
}

Routine Outer(TracePtr t) {
    t->Mark("outer start");
    // Inner starts within this same step, and "outer end" follows in the very frame in which Inner
    // ends.
    co_await Inner(t);
    t->Mark("outer end");
    co_await engine::NextFrame{};
    t->Mark("outer last");
}

Routine SwitchOwnObjectOff(TracePtr t, engine::SceneObject& self) {
    t->Mark("start");
    co_await engine::NextFrame{};
    self.SetActive(false);
    t->Mark("after switching off");  // the step that switched it off runs to its end
    co_await engine::NextFrame{};
    t->Mark("done");
}

Routine RemoveOwnComponent(TracePtr t, engine::Component& self) {
    t->Mark("start");
    co_await engine::NextFrame{};
    // Destroys the component that runs this routine, so self must not be used from here on. The
    // trace is still good because the coroutine's own frame holds it.
    self.GetWorld().DestroyImmediate(self);
    t->Mark("after removal");
    co_await engine::NextFrame{};
    t->Mark("done");
}

Routine Throws(TracePtr t) {
    t->Mark("start");
    // With the wait first, the exception comes out while the scheduler resumes the routine, not
    // inside StartRoutine.
    co_await engine::NextFrame{};
    throw std::runtime_error("fuse wet");
}

Routine Spawner(TracePtr t, engine::Component& self) {
    co_await engine::NextFrame{};
    // The new routine runs up to its first wait inside this call, so its "start" mark comes before
    // "spawned".
    self.StartRoutine(NextFrames(t, 1));
    t->Mark("spawned");
}

class RoutineTest : public WorldTest {
protected:
    TracePtr NewTrace() { return std::make_shared<Trace>(); }
};

enum class WaitKind { Game, Real, UnpausedReal };

// One clock under one time scale and pause setting, with the frame in which a half-second wait
// must end.
struct TimeCase {
    const char* name;
    WaitKind kind;
    float timeScale;
    bool paused;
    long expectedFrame;  // -1: never within 120 frames
};

// Not a coroutine itself: it has no co_await and simply hands back the routine of the chosen kind,
// so no extra nesting changes the timing.
Routine Wait(WaitKind kind, TracePtr t, double seconds) {
    switch (kind) {
        case WaitKind::Game: return WaitGame(std::move(t), seconds);
        case WaitKind::Real: return WaitReal(std::move(t), seconds);
        case WaitKind::UnpausedReal: return WaitUnpausedReal(std::move(t), seconds);
    }
    // Reached only with a value outside the enum; it returns an empty routine.
    return {};
}

class RoutineTimeTest : public RoutineTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(RoutineTimeTest, HalfASecondWaitEndsInTheFrameItsClockReachesIt) {
    const TimeCase& c = GetParam();
    World().GetTime().SetTimeScale(c.timeScale);
    World().GetTime().SetPaused(c.paused);
    Probe& p = MakeProbe("Runner");
    auto t = NewTrace();
    p.StartRoutine(Wait(c.kind, t, 0.5));
    EXPECT_EQ(t->FrameOf("start"), 0);  // runs up to its first wait at once
    // The slowest wait that does end takes 60 frames, so 120 leave a clear margin before a wait is
    // taken to be endless.
    World().RunFrames(120);
    EXPECT_EQ(t->FrameOf("done"), c.expectedFrame);
    // A wait whose clock stands still is not dropped: its routine remains counted.
    EXPECT_EQ(World().RoutineCount(), c.expectedFrame < 0 ? 1u : 0u);
}

// Half a second is 30 frames at normal speed. Game time divides that by the scale: 30 / 2 = 15 and
// 30 / 0.5 = 60, while scale 0 or a pause stops it. The two real clocks stay at 30 for any scale
// and differ only in the paused rows.
INSTANTIATE_TEST_SUITE_P(Clocks, RoutineTimeTest,
                         ::testing::Values(TimeCase{"GameTimeAtNormalSpeed", WaitKind::Game, 1, false, 30},
                                           TimeCase{"GameTimeAtDoubleSpeed", WaitKind::Game, 2, false, 15},
                                           TimeCase{"GameTimeAtHalfSpeed", WaitKind::Game, 0.5f, false, 60},
                                           TimeCase{"GameTimeAtScaleZeroNeverEnds", WaitKind::Game, 0, false, -1},
                                           TimeCase{"GameTimeWhilePausedNeverEnds", WaitKind::Game, 1, true, -1},
                                           TimeCase{"RealTimeAtNormalSpeed", WaitKind::Real, 1, false, 30},
                                           TimeCase{"RealTimeIgnoresDoubleSpeed", WaitKind::Real, 2, false, 30},
                                           TimeCase{"RealTimeRunsAtScaleZero", WaitKind::Real, 0, false, 30},
                                           TimeCase{"RealTimeRunsWhilePaused", WaitKind::Real, 1, true, 30},
                                           TimeCase{"UnpausedRealTimeIgnoresDoubleSpeed", WaitKind::UnpausedReal, 2, false, 30},
                                           TimeCase{"UnpausedRealTimeRunsAtScaleZero", WaitKind::UnpausedReal, 0, false, 30},
                                           TimeCase{"UnpausedRealTimeWhilePausedNeverEnds", WaitKind::UnpausedReal, 1, true, -1}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(RoutineTest, AGameTimeWaitResumesCountingWhenTheGameUnpauses) {
    Probe& p = MakeProbe("Runner");
    auto t = NewTrace();
    p.StartRoutine(WaitGame(t, 0.5));
    World().RunFrames(10);
    World().GetTime().SetTimeScale(0);
    // Far longer than the wait itself, so if the stopped clock still counted, the wait would end
    // here.
    World().RunFrames(300);
    EXPECT_FALSE(t->Has("done"));
    World().GetTime().SetTimeScale(1);
    World().RunFrames(20);
    // Ten frames counted before the stop and twenty after it make up the 30; with the 300 in
    // between, the wait ends in frame 330.
    EXPECT_EQ(t->FrameOf("done"), 330);
}

// A pause holds the game's waits (game time and unpaused real time) where they stood, frame for
// frame, and leaves real-time waits running.
TEST_F(RoutineTest, APauseHoldsTheGamesWaitsWhereTheyStood) {
    Probe& p = MakeProbe("Runner");
    auto game = NewTrace(), unpaused = NewTrace(), real = NewTrace();
    p.StartRoutine(WaitGame(game, 0.5));
    p.StartRoutine(WaitUnpausedReal(unpaused, 0.5));
    // One second is 60 frames, so this wait begins before the pause at frame 10 and has to end in
    // the middle of it.
    p.StartRoutine(WaitReal(real, 1.0));
    World().RunFrames(10);
    World().GetTime().SetPaused(true);
    World().RunFrames(300);
    EXPECT_FALSE(game->Has("done"));
    EXPECT_FALSE(unpaused->Has("done"));
    EXPECT_EQ(real->FrameOf("done"), 60);
    // Game time stood still for all 300 paused frames and still shows the ten played before them.
    EXPECT_NEAR(World().GetTime().GameTime(), 10 * FRAME, 1e-6);
    World().GetTime().SetPaused(false);
    World().RunFrames(20);
    EXPECT_EQ(game->FrameOf("done"), 330);
    EXPECT_EQ(unpaused->FrameOf("done"), 330);
}

TEST_F(RoutineTest, NextFrameResumesInTheFollowingFramesRoutinePhase) {
    Probe& p = MakeProbe("Runner");
    // Two frames go first so that the tick below is frame 3, the one the hook looks for.
    World().RunFrames(2);
    auto fromUpdate = NewTrace();
    auto between = NewTrace();
    Probe::SetHook("Runner", "OnUpdate", [&](Probe& self) {
        if (self.GetWorld().GetTime().FrameCount() == 3) self.StartRoutine(NextFrames(fromUpdate, 3));
    });
    World().Tick(FRAME);  // frame 3: started inside OnUpdate, before the routine phase
    p.StartRoutine(NextFrames(between, 2));  // between frames 3 and 4
    World().RunFrames(5);
    // Though started ahead of frame 3's routine phase, the routine is not resumed in it: its first
    // "frame" mark is in frame 4. The one started after the tick gets the same first frame.
    EXPECT_EQ(fromUpdate->marks, (std::vector<std::pair<std::string, long>>{
                                     {"start", 3}, {"frame", 4}, {"frame", 5}, {"frame", 6}, {"done", 6}}));
    EXPECT_EQ(between->marks, (std::vector<std::pair<std::string, long>>{
                                  {"start", 3}, {"frame", 4}, {"frame", 5}, {"done", 5}}));
}

TEST_F(RoutineTest, WaitUntilResumesInTheFrameTheConditionHoldsAndNotBeforeTheNextFrame) {
    Probe& p = MakeProbe("Runner");
    auto flag = std::make_shared<bool>(false);
    auto t = NewTrace();
    p.StartRoutine(Until(t, flag));
    World().RunFrames(4);
    EXPECT_FALSE(t->Has("done"));
    // OnUpdate comes before the routine phase, so the flag set in frame 5 ends the wait in frame 5
    // and not one later.
    Probe::SetHook("Runner", "OnUpdate", [flag](Probe&) { *flag = true; });  // same frame, before routines
    World().Tick(FRAME);
    EXPECT_EQ(t->FrameOf("done"), 5);

    auto already = NewTrace();
    p.StartRoutine(Until(already, flag));  // true at once: still waits for the next frame
    EXPECT_FALSE(already->Has("done"));
    World().Tick(FRAME);
    EXPECT_EQ(already->FrameOf("done"), 6);
}

TEST_F(RoutineTest, AConditionThatOwnsItsStateReleasesItOnce) {
    Probe& p = MakeProbe("Runner");
    auto flag = std::make_shared<bool>(false);
    auto t = NewTrace();
    p.StartRoutine(UntilOwning(t, flag));
    // The condition is checked and found false several times first, so it has to survive repeated
    // calls.
    World().RunFrames(3);
    *flag = true;
    World().Tick(FRAME);
    EXPECT_EQ(t->FrameOf("done"), 4);
    EXPECT_EQ(World().RoutineCount(), 0u);
    // Only the test's own pointer is left. A count above 1 would mean that the routine's parameter
    // or a copy of the condition had not been destroyed.
    EXPECT_EQ(flag.use_count(), 1);
}

TEST_F(RoutineTest, ANestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    Probe& p = MakeProbe("Runner");
    auto t = NewTrace();
    p.StartRoutine(Outer(t));
    World().RunFrames(12);
    // Inner waits one frame and then 6 more for its 0.1 s, ending in frame 1 + 6 = 7. Outer goes
    // on in that same frame and needs a new one only for its own wait.
    EXPECT_EQ(t->marks, (std::vector<std::pair<std::string, long>>{{"outer start", 0},
                                                                   {"inner start", 0},
                                                                   {"inner middle", 1},
                                                                   {"inner end", 7},
                                                                   {"outer end", 7},
                                                                   {"outer last", 8}}));
    EXPECT_EQ(World().RoutineCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatRoutineWithoutRunningItsRest) {
    Probe& p = MakeProbe("Runner");
    auto stopped = NewTrace();
    auto kept = NewTrace();
    engine::RoutineId id = p.StartRoutine(WaitGame(stopped, 0.1));
    p.StartRoutine(WaitGame(kept, 0.1));
    // Zero is what StartRoutine returns when it refuses, so a started routine must have another
    // id.
    EXPECT_NE(id, 0u);
    EXPECT_EQ(World().RoutineCount(), 2u);
    // Two frames are well short of the 6 that 0.1 s takes, so both routines are still waiting when
    // one is stopped.
    World().RunFrames(2);
    p.StopRoutine(id);
    World().RunFrames(10);
    EXPECT_FALSE(stopped->Has("done"));
    EXPECT_TRUE(kept->Has("done"));
    EXPECT_EQ(World().RoutineCount(), 0u);
}

TEST_F(RoutineTest, StopAllRoutinesEndsTheComponentsRoutinesOnly) {
    Probe& p = MakeProbe("Runner");
    Probe& other = MakeProbe("Other");
    auto a = NewTrace(), b = NewTrace(), c = NewTrace();
    p.StartRoutine(NextFrames(a, 2));
    p.StartRoutine(Outer(b));
    other.StartRoutine(NextFrames(c, 2));
    p.StopAllRoutines();
    World().RunFrames(10);
    EXPECT_EQ(a->Names(), (std::vector<std::string>{"start"}));
    // Stopping the outer routine also ends the one it waits for, so neither gets past its start.
    EXPECT_EQ(b->Names(), (std::vector<std::string>{"outer start", "inner start"}));
    EXPECT_TRUE(c->Has("done"));
}

// One way to stop the routines of a component. A plain function pointer is enough, as the rows'
// lambdas capture nothing.
struct StopCase {
    const char* name;
    void (*stop)(Probe& owner);
};
using testsupport::PrintTo;  // rows print their name in listings

class RoutineStopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStopTest, TheCodeAfterTheWaitNeverRuns) {
    // The parent is there for the rows that stop the routines by destroying or deactivating it.
    engine::SceneObject& parent = World().CreateObject("Parent");
    Probe& p = MakeProbe("Runner", &parent.GetTransform());
    auto game = NewTrace(), real = NewTrace(), nested = NewTrace(), frames = NewTrace();
    // Four routines in different kinds of wait, so that each way of stopping is tried against a
    // clock, a nested routine and a plain frame wait.
    p.StartRoutine(WaitGame(game, 0.5));
    p.StartRoutine(WaitReal(real, 0.5));
    p.StartRoutine(Outer(nested));
    p.StartRoutine(NextFrames(frames, 100));
    World().RunFrames(3);
    GetParam().stop(p);
    // Without the stop both half-second waits would end in frame 30, well inside these frames. The
    // component may be gone by now, so p is not used again.
    World().RunFrames(60);
    EXPECT_FALSE(game->Has("done"));
    EXPECT_FALSE(real->Has("done"));
    EXPECT_FALSE(nested->Has("inner end"));
    EXPECT_FALSE(nested->Has("outer end"));
    EXPECT_EQ(frames->FrameOf("done"), -1);
    // The start and three frames make four marks. The fifth allows for Destroy, which takes effect
    // at the end of a frame and so lets one more step run.
    EXPECT_LE(frames->marks.size(), 5u);  // start plus the frames before the stop
    EXPECT_EQ(World().RoutineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineStopTest,
    ::testing::Values(
        StopCase{"DestroyObject", [](Probe& p) { p.GetWorld().Destroy(p.GetSceneObject()); }},
        StopCase{"DestroyParent",
                 [](Probe& p) { p.GetWorld().Destroy(p.GetTransform().Parent()->GetSceneObject()); }},
        StopCase{"DestroyComponent", [](Probe& p) { p.GetWorld().Destroy(p); }},
        StopCase{"DestroyComponentImmediately", [](Probe& p) { p.GetWorld().DestroyImmediate(p); }},
        StopCase{"DeactivateObject", [](Probe& p) { p.GetSceneObject().SetActive(false); }},
        StopCase{"DeactivateParent", [](Probe& p) { p.GetTransform().Parent()->GetSceneObject().SetActive(false); }},
        StopCase{"DeactivateAndReactivate",
                 [](Probe& p) {
                     // Off and on again with no frame between: the routines must stop at once, and
                     // activating the object must not bring them back.
                     p.GetSceneObject().SetActive(false);
                     p.GetSceneObject().SetActive(true);
                 }},
        StopCase{"MoveUnderAnInactiveParent",
                 [](Probe& p) {
                     engine::SceneObject& shelf = p.GetWorld().CreateObject("Shelf");
                     // The shelf is switched off before the move, so it is the change of parent
                     // that makes the object inactive.
                     shelf.SetActive(false);
                     p.GetTransform().SetParent(&shelf.GetTransform());
                 }}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(RoutineTest, DisablingTheComponentLeavesItsRoutinesRunning) {
    Probe& p = MakeProbe("Runner");
    auto t = NewTrace();
    p.StartRoutine(NextFrames(t, 3));
    // Unlike deactivating the object, disabling the component does not stop its routines; the
    // third wait still ends in frame 3.
    p.SetEnabled(false);
    World().RunFrames(4);
    EXPECT_EQ(t->FrameOf("done"), 3);
}

TEST_F(RoutineTest, ARoutineThatSwitchesItsOwnObjectOffStopsAtItsNextWait) {
    Probe& p = MakeProbe("Runner");
    auto t = NewTrace();
    p.StartRoutine(SwitchOwnObjectOff(t, p.GetSceneObject()));
    World().RunFrames(5);
    EXPECT_EQ(t->Names(), (std::vector<std::string>{"start", "after switching off"}));
    EXPECT_FALSE(p.GetSceneObject().ActiveSelf());
    EXPECT_EQ(World().RoutineCount(), 0u);
    // Activating the object again must not resume a routine that has already been stopped.
    p.GetSceneObject().SetActive(true);
    World().RunFrames(3);
    EXPECT_FALSE(t->Has("done"));
}

TEST_F(RoutineTest, ARoutineThatRemovesItsOwnComponentStopsAtItsNextWait) {
    Probe& p = MakeProbe("Runner");
    // Taken before the component is destroyed, since p dangles afterwards; the reference then
    // tests false.
    engine::Ref<Probe> ref(&p);
    auto t = NewTrace();
    p.StartRoutine(RemoveOwnComponent(t, p));
    World().RunFrames(5);
    EXPECT_FALSE(ref);
    EXPECT_EQ(t->Names(), (std::vector<std::string>{"start", "after removal"}));
    EXPECT_EQ(World().RoutineCount(), 0u);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEndsWhileOthersGoOn) {
    Probe& p = MakeProbe("Runner");
    auto bad = NewTrace(), good = NewTrace();
    // The failing routine is started first, so the other one shows that the rest of the routine
    // phase still runs after the error.
    p.StartRoutine(Throws(bad));
    p.StartRoutine(NextFrames(good, 3));
    World().RunFrames(4);
    EXPECT_TRUE(good->Has("done"));
    EXPECT_EQ(World().HandlerErrorCount(), 1);
    EXPECT_TRUE(LogHas(engine::LogLevel::Error, "fuse wet"));
    EXPECT_EQ(World().RoutineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineCannotStartOnAnInactiveObject) {
    Probe& p = MakeProbe("Runner");
    p.GetSceneObject().SetActive(false);
    auto t = NewTrace();
    EXPECT_EQ(p.StartRoutine(NextFrames(t, 1)), 0u);
    // The body does not run at all, not even up to its first wait, because StartRoutine refuses
    // the routine before resuming it.
    EXPECT_FALSE(t->Has("start"));
    EXPECT_TRUE(LogHas(engine::LogLevel::Error, "inactive"));
    EXPECT_EQ(World().RoutineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStartAnotherOne) {
    Probe& p = MakeProbe("Runner");
    auto t = NewTrace();
    p.StartRoutine(Spawner(t, p));
    World().RunFrames(3);
    // The routine started during frame 1's routine phase is not resumed again in that phase; its
    // wait ends in frame 2.
    EXPECT_EQ(t->marks, (std::vector<std::pair<std::string, long>>{{"start", 1}, {"spawned", 1}, {"frame", 2}, {"done", 2}}));
}

}  // namespace
}  // namespace enginetest
