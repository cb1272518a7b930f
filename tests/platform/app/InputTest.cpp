// The primary pointer as a frame sees it: events queued between frames apply at the frame's start.
#include "platform/app/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/SceneTestSupport.h"
#include "support/CasePrinting.h"

namespace engine {
namespace {

// Replays scripted pointer events into an Input and compares its answers frame by frame, then
// checks through a World that the answers hold for a whole frame. In the table-driven test, each
// step queues its events, calls BeginFrame once and compares the four flags and the position with
// the expected state. One Input lives through all steps of a case, so a press in one step is still
// held in the next. The World test drives the same queue through Tick and reads the pointer from a
// probe's update hooks.
struct PointerState {
    bool held, wentDown, released, changed;
    Vector2 position;
};

struct Step {
    // Applied in list order, since a down before an up reads differently from the reverse. A step
    // with no events still runs a frame, which shows the one-frame flags dropping back to false.
    std::vector<std::pair<char, Vector2>> events;  // 'd' down, 'm' move, 'u' up
    PointerState after;
};

struct InputCase {
    const char* name;
    std::vector<Step> frames;
};
using testsupport::PrintTo;  // rows print their name in listings

class InputFrameTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputFrameTest, EachFrameReportsWhatHappenedSinceTheLast) {
    Input input;
    int frame = 0;
    for (const Step& step : GetParam().frames) {
        ++frame;
        for (const auto& [kind, at] : step.events) {
            if (kind == 'd') input.QueuePointerDown(at);
            if (kind == 'm') input.QueuePointerMove(at);
            if (kind == 'u') input.QueuePointerUp(at);
        }
        // Queued events do not show before the frame begins.
        if (frame == 1) {
            // Checked in the first frame only: later on, the flag may still hold the previous
            // frame's answer until BeginFrame runs.
            EXPECT_FALSE(input.PointerChanged());
        }
        input.BeginFrame();
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(input.PointerHeld(), step.after.held);
        // Independent of held: a down at (10,20) and an up at (12,22) queued for one frame give
        // held false, but both wentDown and released true.
        EXPECT_EQ(input.PointerWentDown(), step.after.wentDown);
        EXPECT_EQ(input.PointerReleased(), step.after.released);
        // A move to the current position is no change, so the second (7,8) hover expects false,
        // yet a second down at the same point expects true.
        EXPECT_EQ(input.PointerChanged(), step.after.changed);
        EXPECT_EQ(input.PointerPosition(), step.after.position);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, InputFrameTest,
    ::testing::Values(
        InputCase{"PressAndReleaseInOneFrame",
                  {{{{'d', {10, 20}}, {'u', {12, 22}}}, {false, true, true, true, {12, 22}}},
                   {{}, {false, false, false, false, {12, 22}}}}},
        InputCase{"PressHoldDragRelease",
                  {{{{'d', {1, 1}}}, {true, true, false, true, {1, 1}}},
                   {{}, {true, false, false, false, {1, 1}}},
                   {{{'m', {5, 1}}, {'m', {9, 2}}}, {true, false, false, true, {9, 2}}},
                   {{{'u', {9, 2}}}, {false, false, true, true, {9, 2}}},
                   {{}, {false, false, false, false, {9, 2}}}}},
        // What follows a release waits a frame, so the release is read where it happened.
        InputCase{"ReleaseAndPressAgainInOneFrame",
                  {{{{'d', {0, 0}}}, {true, true, false, true, {0, 0}}},
                   {{{'u', {0, 0}}, {'d', {4, 4}}}, {false, false, true, true, {0, 0}}},
                   {{}, {true, true, false, true, {4, 4}}}}},
        InputCase{"ReleaseAndMoveAwayInOneFrame",
                  {{{{'d', {6, 6}}}, {true, true, false, true, {6, 6}}},
                   {{{'u', {6, 6}}, {'m', {90, 90}}, {'m', {99, 99}}}, {false, false, true, true, {6, 6}}},
                   {{}, {false, false, false, true, {99, 99}}}}},
        InputCase{"ReleaseWithoutPressIsNoRelease",
                  {{{{'u', {3, 3}}}, {false, false, false, true, {3, 3}}}}},
        InputCase{"SecondDownWhileHeldIsNoNewPress",
                  {{{{'d', {0, 0}}}, {true, true, false, true, {0, 0}}},
                   {{{'d', {0, 0}}}, {true, false, false, true, {0, 0}}}}},
        InputCase{"HoverMovesWithoutPress",
                  {{{{'m', {7, 8}}}, {false, false, false, true, {7, 8}}},
                   {{{'m', {7, 8}}}, {false, false, false, false, {7, 8}}}}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

class InputInWorldTest : public enginetest::WorldTest {};

TEST_F(InputInWorldTest, EveryStageOfAFrameSeesThePointerAsItWasAtTheFramesStart) {
    enginetest::Probe& p = MakeProbe("Reader");
    // This frame runs before the hooks are set, so it adds nothing to the log.
    World().Tick(enginetest::FRAME);
    std::vector<std::string> seen;
    // Builds a hook that logs the stage name followed by the flags that are true, so a missing
    // word also proves that flag false.
    auto read = [&](const char* stage) {
        return [&seen, stage](enginetest::Probe& self) {
            Input& in = self.GetWorld().GetInput();
            seen.push_back(std::string(stage) + (in.PointerWentDown() ? " down" : "") + (in.PointerReleased() ? " up" : "") +
                           (in.PointerHeld() ? " held" : ""));
        };
    };
    enginetest::Probe::SetHook("Reader", "OnUpdate", [&](enginetest::Probe& self) {
        read("update")(self);
        // Queued in mid-frame: the late stage of this same frame must still log "down held", and
        // only the next Tick shows "up".
        self.GetWorld().GetInput().QueuePointerUp({0, 0});  // arrives with the next frame
    });
    enginetest::Probe::SetHook("Reader", "OnLateUpdate", read("late"));
    World().GetInput().QueuePointerDown({50, 60});
    World().Tick(enginetest::FRAME);
    World().Tick(enginetest::FRAME);
    EXPECT_EQ(seen, (std::vector<std::string>{"update down held", "late down held", "update up", "late up"}));
    // The position moved from (50,60) to the point carried by the queued release.
    EXPECT_EQ(p.GetWorld().GetInput().PointerPosition(), (Vector2{0, 0}));
}

}  // namespace
}  // namespace engine
