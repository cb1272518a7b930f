// Strokes re-timed to a steady drag speed: one point a frame at the pace along the same floor
// path, rests kept as rests, and everything after a stroke moved by the frames it gained or lost.
#include "app/StrokeRetimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/CasePrinting.h"

namespace {

using engine::Vector3;
using Type = InputScript::Type;

InputScript Script(const std::string& events) { return InputScript::Parse(events, "test"); }

// The pointer events of one stroke, from its press to its release.
struct Stroke {
    std::vector<InputScript::Event> events;
    int press = 0, release = 0;
};

Stroke StrokeAt(const InputScript& script, size_t which) {
    Stroke stroke;
    size_t seen = 0;
    for (const auto& e : script.Events()) {
        if (e.type == Type::Down) ++seen;
        if (seen != which + 1 || !e.world) continue;
        stroke.events.push_back(e);
        if (e.type == Type::Down) stroke.press = e.frame;
        if (e.type == Type::Up) {
            stroke.release = e.frame;
            break;
        }
    }
    return stroke;
}

float PathLength(const Stroke& stroke) {
    float length = 0;
    for (size_t i = 1; i < stroke.events.size(); ++i)
        length += Vector3::Distance(*stroke.events[i - 1].world, *stroke.events[i].world);
    return length;
}

// A drag of 3 units up a line drawn through an extra point, resampled at a pace from careful to
// beyond a flick: every move is one frame after the last and `pace` long but the last, which lands
// on the end (the extra point is passed straight through, not stopped at); the path keeps its
// length.
struct PaceCase {
    const char* name;
    float pace;
};
using testsupport::PrintTo;  // rows print their name in listings

class StrokeAtPaceTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(StrokeAtPaceTest, EachFrameMovesThePaceAlongTheSamePath) {
    float pace = GetParam().pace;
    InputScript recorded = Script(R"([{"frame": 10, "type": "drag", "floorPath": [[0, 0], [0, 1], [0, 3]]}])");
    Stroke stroke = StrokeAt(StrokeRetimer::AtPace(recorded, pace), 0);
    EXPECT_EQ(stroke.press, 10);
    EXPECT_EQ(*stroke.events.front().world, (Vector3{0, 0, 0}));
    int moves = static_cast<int>(std::ceil(3.0f / pace - 1e-4f));
    ASSERT_EQ(static_cast<int>(stroke.events.size()), moves + 2);  // press, moves, release
    for (int i = 1; i <= moves; ++i) {
        const auto& move = stroke.events[static_cast<size_t>(i)];
        EXPECT_EQ(move.type, Type::Move);
        EXPECT_EQ(move.frame, 10 + i);
        EXPECT_NEAR(move.world->x, 0, 1e-5f);
        float step = Vector3::Distance(*stroke.events[static_cast<size_t>(i - 1)].world, *move.world);
        if (i < moves) EXPECT_NEAR(step, pace, 1e-4f) << "move " << i;
        else EXPECT_LE(step, pace + 1e-4f);
    }
    EXPECT_EQ(*stroke.events[static_cast<size_t>(moves)].world, (Vector3{0, 0, 3}));
    EXPECT_EQ(stroke.events.back().type, Type::Up);
    EXPECT_EQ(stroke.release, 10 + moves + 1);
    EXPECT_NEAR(PathLength(stroke), 3.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Paces, StrokeAtPaceTest,
                         ::testing::Values(PaceCase{"Careful", 0.1f}, PaceCase{"Typical", 0.3f}, PaceCase{"Odd", 0.7f},
                                           PaceCase{"Quick", 1.0f}, PaceCase{"Flick", 2.5f}, PaceCase{"LongerThanThePath", 7.0f}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(StrokeRetimerTest, ACornerIsWalkedRoundAtThePaceWithoutAStop) {
    // Up 1 unit and right 1: at 0.4 a frame the points lie on the path at 0.4, 0.8, 1.2, 1.6 and the end.
    Stroke stroke = StrokeAt(StrokeRetimer::AtPace(Script(R"([{"frame": 1, "type": "drag", "floorPath": [[0, 0], [0, 1], [1, 1]]}])"), 0.4f), 0);
    std::vector<Vector3> points;
    for (const auto& e : stroke.events)
        if (e.type == Type::Move) points.push_back(*e.world);
    ASSERT_EQ(points.size(), 5u);
    const Vector3 expected[] = {{0, 0, 0.4f}, {0, 0, 0.8f}, {0.2f, 0, 1}, {0.6f, 0, 1}, {1, 0, 1}};
    for (size_t i = 0; i < points.size(); ++i) EXPECT_TRUE(Vector3::Approximately(points[i], expected[i])) << i;
}

TEST(StrokeRetimerTest, RestsStayRestsAndLaterEventsMoveByWhatTheStrokeTakes) {
    // A stroke of 2 units in 2 frames, a rest of 5 frames at its corner and 3 before the release;
    // a tap 20 frames after it, and a clock event between.
    InputScript recorded = Script(R"([
        {"frame": 10, "type": "down", "floor": [0, 0, 0]},
        {"frame": 11, "type": "move", "floor": [0, 0, 1]},
        {"frame": 17, "type": "move", "floor": [1, 0, 1]},
        {"frame": 18, "type": "move", "floor": [1, 0, 1]},
        {"frame": 22, "type": "up", "floor": [1, 0, 1]},
        {"frame": 30, "type": "clock", "advanceMs": 10},
        {"frame": 42, "type": "tap", "floor": [0, 1.1, -4], "holdFrames": 6}])");
    InputScript paced = StrokeRetimer::AtPace(recorded, 0.25f);
    Stroke stroke = StrokeAt(paced, 0);
    // 4 moves to (0, 1), the rest of 5 frames there, 4 moves to (1, 1), then 1 + 3 frames of rest.
    std::vector<int> frames;
    for (const auto& e : stroke.events) frames.push_back(e.frame);
    EXPECT_EQ(frames, (std::vector<int>{10, 11, 12, 13, 14, 20, 21, 22, 23, 28}));
    EXPECT_EQ(*stroke.events[4].world, (Vector3{0, 0, 1}));
    EXPECT_EQ(*stroke.events[5].world, (Vector3{0.25f, 0, 1}));
    // The stroke took 6 frames more; so does everything after it, the tap as long as it was.
    const int shift = 28 - 22;
    Stroke tap = StrokeAt(paced, 1);
    EXPECT_EQ(tap.press, 42 + shift);
    EXPECT_EQ(tap.release, 48 + shift);
    EXPECT_EQ(*tap.events.front().world, (Vector3{0, 1.1f, -4}));
    bool clockMoved = false;
    for (const auto& e : paced.Events()) clockMoved = clockMoved || (e.type == Type::Clock && e.frame == 30 + shift);
    EXPECT_TRUE(clockMoved);
}

TEST(StrokeRetimerTest, AQuickerPaceBringsLaterStrokesForward) {
    InputScript recorded = Script(R"([
        {"frame": 10, "type": "drag", "floorPath": [[0, 0], [0, 0.5], [0, 1], [0, 1.5], [0, 2]]},
        {"frame": 40, "type": "drag", "floorPath": [[1, 0], [1, 2]]}])");
    InputScript paced = StrokeRetimer::AtPace(recorded, 2.0f);
    // The first stroke: one move instead of four, released at frame 12 instead of 15.
    EXPECT_EQ(StrokeAt(paced, 0).release, 12);
    EXPECT_EQ(StrokeAt(paced, 1).press, 40 - 3);
    EXPECT_EQ(StrokeAt(paced, 1).release, 40 - 3 + 2);
}

TEST(StrokeRetimerTest, AStrokeWithoutAReleaseEndsWithTheScript) {
    InputScript paced = StrokeRetimer::AtPace(
        Script(R"([{"frame": 5, "type": "drag", "floorPath": [[0, 0], [0, 1]], "release": false}])"), 0.5f);
    ASSERT_EQ(paced.Events().size(), 3u);
    EXPECT_EQ(paced.Events().back().type, Type::Move);
    EXPECT_EQ(paced.Events().back().frame, 7);
}

TEST(StrokeRetimerTest, APaceOrAPointItCannotMeasureIsRefused) {
    InputScript floor = Script(R"([{"frame": 5, "type": "drag", "floorPath": [[0, 0], [0, 1]]}])");
    for (float pace : {0.0f, -1.0f, NAN, INFINITY}) EXPECT_THROW(StrokeRetimer::AtPace(floor, pace), std::invalid_argument) << pace;
    InputScript pixels = Script(R"([{"frame": 5, "type": "down", "x": 10, "y": 10}, {"frame": 6, "type": "move", "x": 20, "y": 10},
                                    {"frame": 7, "type": "up", "x": 20, "y": 10}])");
    try {
        StrokeRetimer::AtPace(pixels, 1.0f);
        FAIL() << "re-timed a stroke in pixels";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("pressed at frame 5"), std::string::npos) << e.what();
    }
}

TEST(StrokeRetimerTest, PacesAreFoundByNameAndLabelled) {
    EXPECT_EQ(StrokeRetimer::PaceNamed("careful").unitsPerFrame, 0.1f);
    EXPECT_EQ(StrokeRetimer::PaceNamed("flick").unitsPerFrame, 2.5f);
    EXPECT_THROW(StrokeRetimer::PaceNamed("sprint"), std::invalid_argument);
    EXPECT_EQ(StrokeRetimer::PaceNamed("quick").Label(), "quick 1.0");
    EXPECT_EQ(StrokeRetimer::PaceNamed("typical").Label(), "typical 0.3");
    EXPECT_EQ((StrokeRetimer::Pace{"0.6", 0.6f}).Label(), "0.6 u/f");
}

}  // namespace
