// Pattern movement: a cycle's timing and its left-over time, repeats, ping-pong and the phase
// offset, what each type animates, stopping, and a movement along a spline.
#include "motion/PatternMovement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MotionTestWorld.h"
#include "platform/math/Quaternion.h"
#include "support/CasePrinting.h"

namespace motiontest {
namespace {

using engine::Vector3;
using ZDGameplay::PatternMovement;

constexpr const char* LINEAR = R"({"keys": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]})";

class PatternMovementTest : public MotionTest {
protected:
    // An object "Mover" (with a child "Moved") with one movement of these fields (the linear curve
    // unless given).
    PatternMovement& MakeMovement(const std::string& fields) {
        std::string curve = fields.find("m_curve") == std::string::npos ? std::string(R"(, "m_curve": )") + LINEAR : "";
        engine::SceneObject& object =
            Make(R"({"name": "Mover", "children": [{"name": "Moved"}], "components": [{"type": "PatternMovement", )" + fields +
                 curve + "}]}");
        return *object.GetComponent<PatternMovement>();
    }
    Vector3 Position(PatternMovement& m) { return m.MovementTransform().LocalPosition(); }
    // Runs frames of `seconds` until the movement stops (at most `limit`), recording x each frame.
    std::vector<float> RunRecordingX(PatternMovement& m, float seconds, int limit = 200) {
        std::vector<float> xs;
        for (int i = 0; i < limit && m.IsActive(); ++i) {
            World().Tick(seconds);
            xs.push_back(Position(m).x);
        }
        return xs;
    }
};

TEST_F(PatternMovementTest, ACycleEndsExactlyOnItsEndValueAndHandsOnTheOvershoot) {
    PatternMovement& m = MakeMovement(R"("m_type": "POSITION", "m_initial": [0, 0, 0], "m_end": [2, 0, 0], "m_duration": 2)");
    std::vector<float> leftOver;
    m.Play([&](float left) { leftOver.push_back(left); });
    EXPECT_EQ(Position(m).x, 0.0f);  // nothing applied before the next frame
    std::vector<float> xs = RunRecordingX(m, 0.3f);
    // 0.3, 0.6, ... 1.8, then 2.1: the frame in which the timer passes 2 lands on the end value.
    ASSERT_EQ(xs.size(), 7u);
    EXPECT_NEAR(xs[0], 0.3f, 1e-5f);
    EXPECT_EQ(xs.back(), 2.0f);
    ASSERT_EQ(leftOver.size(), 1u);
    EXPECT_NEAR(leftOver[0], 0.1f, 1e-5f);
    World().Tick(0.3f);
    EXPECT_EQ(Position(m).x, 2.0f);
}

struct RepeatCase {
    const char* name;
    std::string fields;
    std::vector<float> endOfEachCycle;  // x at the end of each cycle
    bool endless;
};
using testsupport::PrintTo;  // rows print their name in listings

class PatternMovementRepeatTest : public PatternMovementTest, public ::testing::WithParamInterface<RepeatCase> {};

// Frames of 0.25 s on cycles of 1 s: each fourth frame ends a cycle exactly.
TEST_P(PatternMovementRepeatTest, RepeatsTheCycle) {
    const RepeatCase& c = GetParam();
    PatternMovement& m = MakeMovement(R"("m_type": "POSITION", "m_initial": [0, 0, 0], "m_end": [4, 0, 0], "m_duration": 1, )" + c.fields);
    int ended = 0;
    m.Play([&](float) { ++ended; });
    for (size_t cycle = 0; cycle < c.endOfEachCycle.size(); ++cycle) {
        for (int i = 0; i < 4; ++i) World().Tick(0.25f);
        EXPECT_NEAR(Position(m).x, c.endOfEachCycle[cycle], 1e-4f) << "cycle " << cycle;
    }
    EXPECT_EQ(m.IsActive(), c.endless);
    EXPECT_EQ(ended, c.endless ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatternMovementRepeatTest,
    ::testing::Values(RepeatCase{"Once", R"("m_loops": 0)", {4}, false},
                      RepeatCase{"TwiceTheSameWay", R"("m_loops": 1)", {4, 4}, false},
                      RepeatCase{"PingPongForwardThenBack", R"("m_loops": 1, "m_pingpong": true)", {4, 0}, false},
                      RepeatCase{"ReversedRunsFromTheEnd", R"("m_loops": 1, "m_pingpong": true, "m_reversed": true)", {0, 4}, false},
                      RepeatCase{"NegativeLoopsNeverEnd", R"("m_loops": -1, "m_pingpong": true)", {4, 0, 4, 0, 4, 0, 4, 0}, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PatternMovementTest, APhaseOffsetWrapsPastTheEndAndStopsWhereItStarted) {
    // Cycle of 2 s started half a second in: ratio 0.25 + a frame, up to 1, then from 0 to 0.25.
    PatternMovement& m = MakeMovement(R"("m_type": "POSITION", "m_initial": [0, 0, 0], "m_end": [1, 0, 0], "m_duration": 2, "m_initialTime": 0.5)");
    float leftOver = -1;
    m.Play([&](float left) { leftOver = left; });
    std::vector<float> xs = RunRecordingX(m, 0.3f);
    ASSERT_GE(xs.size(), 3u);
    EXPECT_NEAR(xs[0], 0.4f, 1e-4f);  // timer 0.8 of 2: just above a quarter
    EXPECT_EQ(*std::max_element(xs.begin(), xs.end()), 1.0f);  // at timer 2 the ratio reaches 1 ...
    auto wrap = std::adjacent_find(xs.begin(), xs.end(), [](float a, float b) { return b < a; });
    ASSERT_NE(wrap, xs.end());
    EXPECT_NEAR(*(wrap + 1), 0.15f, 1e-4f);  // ... then wraps: timer 2.3 is ratio 0.15
    // The last frame takes the timer to 2.6: ratio 0.3, a quarter plus the last frame's overshoot.
    EXPECT_NEAR(xs.back(), 0.3f, 1e-4f);
    EXPECT_NEAR(leftOver, 0.1f, 1e-4f);
}

struct TypeCase {
    const char* name;
    std::string fields;
    float seconds;  // run for this long
    Vector3 position, euler, scale;
};
class PatternMovementTypeTest : public PatternMovementTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(PatternMovementTypeTest, AnimatesItsProperty) {
    const TypeCase& c = GetParam();
    PatternMovement& m = MakeMovement(c.fields);
    m.Play({});
    for (float t = 0; t < c.seconds - 1e-4f; t += 0.25f) World().Tick(0.25f);
    engine::Transform& moved = m.MovementTransform();
    EXPECT_TRUE(Vector3::Approximately(moved.LocalPosition(), c.position)) << moved.LocalPosition().x;
    EXPECT_LT(engine::Quaternion::Angle(moved.LocalRotation(), engine::Quaternion::Euler(c.euler)), 0.01f);
    EXPECT_TRUE(Vector3::Approximately(moved.LocalScale(), c.scale));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatternMovementTypeTest,
    ::testing::Values(
        TypeCase{"DelayMovesNothing", R"("m_type": "DELAY", "m_duration": 1)", 0.5f, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        // The angles are interpolated: half of (0,0,0)..(0,360,0) is a half turn, not no turn.
        TypeCase{"RotationTurnsThroughTheAngles", R"("m_type": "ROTATION", "m_end": [0, 360, 0], "m_duration": 1)", 0.5f,
                 {0, 0, 0}, {0, 180, 0}, {1, 1, 1}},
        TypeCase{"Scale", R"("m_type": "SCALE", "m_initial": [1, 1, 1], "m_end": [3, 1, 2], "m_duration": 1)", 0.5f,
                 {0, 0, 0}, {0, 0, 0}, {2, 1, 1.5f}},
        TypeCase{"PositionOfAnotherObject", R"("m_type": "POSITION", "m_end": [0, 0, 8], "m_duration": 2, "m_MovementTransform": "Moved")",
                 1, {0, 0, 4}, {0, 0, 0}, {1, 1, 1}},
        TypeCase{"EaseInOutCurveShapesTheFactor",
                 R"("m_type": "POSITION", "m_end": [10, 0, 0], "m_duration": 1,
                    "m_curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]})",
                 0.25f, {1.5625f, 0, 0}, {0, 0, 0}, {1, 1, 1}}));

TEST_F(PatternMovementTest, StopPutsTheObjectBackUnlessToldNotTo) {
    PatternMovement& m = MakeMovement(R"("m_type": "POSITION", "m_initial": [1, 0, 0], "m_end": [5, 0, 0], "m_duration": 1, "m_reversed": true)");
    m.Play({});
    World().Tick(0.25f);
    EXPECT_NEAR(Position(m).x, 4.0f, 1e-4f);  // reversed: from the end value
    m.Stop(false);
    World().Tick(0.25f);
    EXPECT_NEAR(Position(m).x, 4.0f, 1e-4f);
    EXPECT_FALSE(m.IsActive());
    m.Play({});
    World().Tick(0.25f);
    m.Stop();
    EXPECT_EQ(Position(m).x, 1.0f);  // the start value is m_initial, reversed or not
    EXPECT_EQ(m.Timer(), 0.0f);
}

TEST_F(PatternMovementTest, PlayAtStartBeginsOnTheFirstFrameWithItsOffset) {
    PatternMovement& m = MakeMovement(R"("m_type": "POSITION", "m_end": [1, 0, 0], "m_duration": 1, "m_playAtStart": true, "m_timeOffset": 0.5)");
    World().Tick(0.25f);  // first frame: the run starts at 0.5 s
    EXPECT_TRUE(m.IsActive());
    World().Tick(0.25f);
    EXPECT_NEAR(Position(m).x, 0.75f, 1e-4f);
}

TEST_F(PatternMovementTest, AZeroDurationRunAppliesNothingAndEndsAtOnce) {
    PatternMovement& m = MakeMovement(R"("m_type": "POSITION", "m_end": [1, 0, 0], "m_duration": 0)");
    int ended = 0;
    m.Play([&](float) { ++ended; });
    World().Tick(0.25f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Position(m).x, 0.0f);
    ASSERT_EQ(m_problems.size(), 1u);  // reported when created
    EXPECT_NE(m_problems[0].find("m_duration"), std::string::npos);
}

TEST_F(PatternMovementTest, AMissingCurveIsReportedAndTakenAsLinear) {
    PatternMovement& m = MakeMovement(R"("m_type": "POSITION", "m_end": [1, 0, 0], "m_duration": 1, "m_curve": {"keys": []})");
    m.Play({});
    World().Tick(0.25f);
    EXPECT_NEAR(Position(m).x, 0.25f, 1e-4f);
    ASSERT_EQ(m_problems.size(), 1u);
    EXPECT_NE(m_problems[0].find("m_curve has no keys"), std::string::npos);
    EXPECT_NE(m_problems[0].find("@Mover"), std::string::npos);
}

// Under a track that stands away from the origin and turned, as level pieces do.
TEST_F(PatternMovementTest, ASplineMovementTravelsThePathAndTurnsAlongIt) {
    engine::SceneObject& root = Make(std::string(R"({"name": "Track", "position": [20, 0, 30], "rotation": [0, 90, 0], "children": [
        {"name": "Path", "components": [{"type": "Spline", "m_points": [[0,0,0], [0,0,1], [0,0,2], [0,0,3], [1,0,3], [2,0,3], [3,0,3]],
                                         "m_modes": ["Free", "Free", "Free"]}]},
        {"name": "Cart", "components": [{"type": "PatternMovement", "m_type": "SPLINE", "m_spline": "../Path", "m_duration": 1,
                                         "m_orientateToSplineDirection": true, "m_loops": 1, "m_pingpong": true, "m_curve": )") +
                                     LINEAR + "}]}]}");
    PatternMovement& m = *root.GetTransform().Find("Cart")->GetSceneObject().GetComponent<PatternMovement>();
    m.Play({});
    World().Tick(0.25f);
    EXPECT_TRUE(Vector3::Approximately(Position(m), {0, 0, 1.5f}));
    EXPECT_TRUE(Vector3::Approximately(m.MovementTransform().Forward(), {1, 0, 0}));  // the track's z turned to world x
    World().Tick(0.25f);
    World().Tick(0.25f);
    EXPECT_TRUE(Vector3::Approximately(Position(m), {1.5f, 0, 3}));
    EXPECT_TRUE(Vector3::Approximately(m.MovementTransform().Forward(), {0, 0, -1}));
    World().Tick(0.25f);  // end of the first cycle; the second runs back
    World().Tick(0.25f);
    EXPECT_TRUE(Vector3::Approximately(Position(m), {1.5f, 0, 3}));
    m.Stop();
    EXPECT_TRUE(Vector3::Approximately(Position(m), {0, 0, 0}));
    EXPECT_EQ(m.MovementTransform().LocalRotation(), engine::Quaternion::Identity());
    EXPECT_EQ(m.GetSplineCount(), 2);
}

}  // namespace
}  // namespace motiontest
