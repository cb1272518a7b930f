// The headless input script: screen and floor pointer events, drags and taps expanded by frame,
// floor points found on the screen through the camera of the frame they are applied in, and the
// errors that name the event and the field.
#include "app/InputScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"
#include "support/CasePrinting.h"

namespace {

using Type = InputScript::Type;

// Reduces a script to its frame and type pairs, kept in the order Events() holds them. Comparing
// the whole vector therefore checks the order and the number of the expanded events as well as
// their frames; positions are left out and need checks of their own.
std::vector<std::pair<int, Type>> Timeline(const InputScript& script) {
    std::vector<std::pair<int, Type>> out;
    for (const auto& e : script.Events()) out.emplace_back(e.frame, e.type);
    return out;
}

// The expected frames follow from the start frame, the spacing and the number of points. With
// three points from frame 5 and 3 frames per point, the down comes at 5, the moves at 5 + 3 = 8
// and 5 + 6 = 11, and the release one frame later at 12.
TEST(InputScriptTest, ADragGoesDownMovesEveryFewFramesAndReleasesAFrameAfterTheLastMove) {
    InputScript script = InputScript::Parse(
        R"({"events": [{"frame": 5, "type": "drag", "floorPath": [[0, -4], [1, 0.5, -3], [2, -2]], "framesPerPoint": 3}]})", "t");
    EXPECT_EQ(Timeline(script), (std::vector<std::pair<int, Type>>{
                                    {5, Type::Down}, {8, Type::Move}, {11, Type::Move}, {12, Type::Up}}));
    const auto& e = script.Events();
    // An assertion and not an expectation, because the lines below dereference these optional
    // floor points and an empty one must end the test first.
    ASSERT_TRUE(e[0].world && e[1].world && e[3].world);
    EXPECT_EQ(*e[0].world, (engine::Vector3{0, 0, -4}));  // [x, z] lies on the floor
    // A point of three numbers keeps its own height, while the pairs around it get y = 0, so both
    // forms may be mixed in one path.
    EXPECT_EQ(*e[1].world, (engine::Vector3{1, 0.5f, -3}));
    EXPECT_EQ(*e[3].world, (engine::Vector3{2, 0, -2}));  // released where it ended
    // The release counts as the end of the script, so the last frame is 12 and not the 11 of the
    // last move.
    EXPECT_EQ(script.LastFrame(), 12);
}

// Without framesPerPoint the second point follows one frame after the first, at 3, and "release":
// false leaves out the closing up event. The tap is released holdFrames after its press: 20 + 4 =
// 24. The script here is a bare list, which Parse takes as well as an object with "events".
TEST(InputScriptTest, ADragWithoutReleaseAndATapWithItsHold) {
    InputScript script = InputScript::Parse(R"([
        {"frame": 2, "type": "drag", "floorPath": [[0, 0], [0, 1]], "release": false},
        {"frame": 20, "type": "tap", "floor": [0, 1, -4], "holdFrames": 4}])", "t");
    EXPECT_EQ(Timeline(script), (std::vector<std::pair<int, Type>>{
                                    {2, Type::Down}, {3, Type::Move}, {20, Type::Down}, {24, Type::Up}}));
}

// The offset is added to the appended frames as they stand, so 1 becomes 101 and 3 becomes 103,
// while the base script's own event stays at frame 1.
TEST(InputScriptTest, AppendShiftsTheOtherScriptsFrames) {
    InputScript base = InputScript::Parse(R"([{"frame": 1, "type": "pause"}])", "a");
    base.Append(InputScript::Parse(R"([{"frame": 1, "type": "down", "x": 1, "y": 2}, {"frame": 3, "type": "quit"}])", "b"), 100);
    EXPECT_EQ(Timeline(base), (std::vector<std::pair<int, Type>>{{1, Type::Pause}, {101, Type::Down}, {103, Type::Quit}}));
    EXPECT_EQ(base.Events()[1].position, (engine::Vector2{1, 2}));
}

struct BadScript {
    // Becomes part of the generated test's name, so it must be unique in the table and hold
    // nothing but letters, digits and underscores.
    const char* name;
    // The script's text, or one of the two placeholders that ScriptText expands.
    const char* json;
    // A fragment that has to occur in the error; the rest of the message is free to change.
    const char* message;
};
using testsupport::PrintTo;  // rows print their name in listings

class BadInputScriptTest : public ::testing::TestWithParam<BadScript> {};

// "DEEP" stands for a script nested 100,000 arrays deep, "DEEP-FIELD" for an event whose frame is.
std::string ScriptText(const std::string& json) {
    // Far beyond the 200 levels named in the expected error, so a parser or printer that recursed
    // once per level would risk running out of stack here.
    constexpr int DEPTH = 100'000;
    if (json == "DEEP") return std::string(DEPTH, '[') + std::string(DEPTH, ']');
    if (json == "DEEP-FIELD")
        return R"([{"frame": )" + std::string(DEPTH, '[') + "1" + std::string(DEPTH, ']') + R"(, "type": "up", "x": 1, "y": 1}])";
    return json;
}

// Just std::runtime_error is caught, so another exception type escapes and fails the test. FAIL()
// covers the remaining outcome, a bad script that parses without complaint.
TEST_P(BadInputScriptTest, TheErrorNamesTheEventAndTheField) {
    try {
        InputScript::Parse(ScriptText(GetParam().json), "script.json");
        FAIL() << "parsed";
    } catch (const std::runtime_error& e) {
        std::string what = e.what();
        // The name passed as Parse's second argument must come back in the message, which tells a
        // user with several scripts which one is wrong.
        EXPECT_NE(what.find("script.json"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
    }
}

// Several rows sit where a narrowing conversion would hide the mistake. 4294967297 is 2^32 + 1 and
// would become the valid frame 1 in 32 bits; 18446744073709551615 would become -1 as a signed
// 64-bit number; 1e300 fits a double but not a float. ADragEndingTooLate starts on an allowed
// frame, but its third point falls on 99999999 + 2 * 10 = 100000019, past the limit of 100000000.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputScriptTest,
    ::testing::Values(
        BadScript{"NotJson", "{", "not valid JSON"},
        BadScript{"NoEvents", R"({"frames": []})", "expected {\"events\""},
        BadScript{"FrameZero", R"([{"frame": 0, "type": "up", "x": 1, "y": 1}])", "event 0: field 'frame'"},
        BadScript{"UnknownType", R"([{"frame": 1, "type": "swipe"}])", "unknown event type 'swipe'"},
        BadScript{"PointerWithoutPlace", R"([{"frame": 1, "type": "down", "x": 1}])", "needs numbers 'x' and 'y' or a point 'floor'"},
        BadScript{"FloorPair", R"([{"frame": 1, "type": "down", "floor": [1, 2]}])", "field 'floor': expected a point [x, y, z]"},
        BadScript{"EmptyPath", R"([{"frame": 1, "type": "drag", "floorPath": []}])", "field 'floorPath'"},
        BadScript{"PathPoint", R"([{"frame": 1, "type": "drag", "floorPath": [[0, 0], ["a", 1]]}])", "floorPath' point 1"},
        BadScript{"FramesPerPoint", R"([{"frame": 1, "type": "drag", "floorPath": [[0, 0]], "framesPerPoint": 0}])",
                  "field 'framesPerPoint'"},
        BadScript{"TapWithoutPoint", R"([{"frame": 1, "type": "tap"}])", "a tap needs a point 'floor'"},
        // Numbers a script can hold that no frame or place is.
        BadScript{"FrameBeyond32Bits", R"([{"frame": 4294967297, "type": "up", "x": 1, "y": 1}])",
                  "event 0: field 'frame': expected a whole number from 1 to 100000000"},
        BadScript{"FrameAtIntMax", R"([{"frame": 2147483647, "type": "up", "x": 1, "y": 1}])", "event 0: field 'frame'"},
        BadScript{"FramesPerPointAtIntMax",
                  R"([{"frame": 1, "type": "drag", "floorPath": [[0, 0], [1, 1]], "framesPerPoint": 2147483647}])",
                  "event 0: field 'framesPerPoint'"},
        BadScript{"ADragEndingTooLate",
                  R"([{"frame": 99999999, "type": "drag", "floorPath": [[0, 0], [1, 1], [2, 2]], "framesPerPoint": 10}])",
                  "event 0: field 'framesPerPoint': the drag would end after frame 100000000"},
        BadScript{"HoldFramesAtIntMax", R"([{"frame": 1, "type": "tap", "floor": [0, 0, 0], "holdFrames": 2147483647}])",
                  "event 0: field 'holdFrames'"},
        BadScript{"NumberBeyondDouble", R"([{"frame": 1, "type": "up", "x": 1e999, "y": 1}])", "not valid JSON"},
        BadScript{"NumberBeyondFloat", R"([{"frame": 1, "type": "up", "x": 1e300, "y": 1}])", "needs numbers 'x' and 'y'"},
        BadScript{"TypeNotAString", R"([{"frame": 1, "type": 7}])", "event 0: field 'type': expected the name"},
        BadScript{"FloorBeyondFloat", R"([{"frame": 1, "type": "down", "floor": [0, 1e300, 0]}])",
                  "event 0: field 'floor'"},
        // Clock values no clock takes: refused by name, never taken as another.
        BadScript{"ClockSetAtTheLongMaximum", R"([{"frame": 1, "type": "clock", "setMs": 9223372036854775807}])",
                  "event 0: field 'setMs': 9223372036854775807 is not a time the clock takes"},
        BadScript{"ClockSetBeyondTheLongMaximum", R"([{"frame": 1, "type": "clock", "setMs": 18446744073709551615}])",
                  "event 0: field 'setMs'"},
        BadScript{"ClockSetBefore1970", R"([{"frame": 1, "type": "clock", "setMs": -1}])", "event 0: field 'setMs'"},
        BadScript{"ClockSetAfter9999", R"([{"frame": 1, "type": "clock", "setMs": 253402300800000}])", "event 0: field 'setMs'"},
        BadScript{"ClockMovedByTheLongMinimum", R"([{"frame": 1, "type": "clock", "advanceMs": -9223372036854775808}])",
                  "event 0: field 'advanceMs': -9223372036854775808 moves the clock by more than its whole range"},
        // Values nested deeper than any script's are refused before anything quotes them.
        BadScript{"NestedDeep", "DEEP", "nested deeper than 200 levels"},
        BadScript{"AFieldHoldingADeepValue", "DEEP-FIELD", "nested deeper than 200 levels"},
        BadScript{"AFieldHoldingANestedValue", R"([{"frame": [[[[[[1]]]]]], "type": "up", "x": 1, "y": 1}])",
                  "event 0: field 'frame': expected a whole number from 1 to 100000000, got an array of 1"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// A World with a camera looking down at a floor slab on layer 9, as the game's is.
class FloorInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The world belongs to m_test; this pointer is a shorthand that stays valid as long as the
        // fixture does.
        m_world = &m_test.World();
        m_world->AddSystem<engine::PhysicsWorld>(*m_world);
        engine::SceneObject& floor = m_world->CreateObject("Floor");
        // The ray cast in the first test below uses the mask 1 << 9, so the two numbers must
        // change together.
        floor.SetLayer(9);
        floor.AddComponent<engine::BoxCollider>()->SetSize({20, 0.2f, 20});
        // The slab is 0.2 high, so with its centre at -0.1 its top face lies at y = 0, the height
        // of the floor points in the scripts.
        floor.GetTransform().SetPosition({0, -0.1f, 0});
    }
    // SetUp makes no camera; each test adds one when it needs it, and the test for a missing
    // camera depends on that. The returned reference lets a test move the camera later.
    engine::Camera& AddCamera(const engine::Vector3& position, const engine::Vector3& euler) {
        engine::SceneObject& eye = m_world->CreateObject("Eye");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetPositionAndRotation(position, engine::Quaternion::Euler(euler));
        return *eye.AddComponent<engine::Camera>();
    }

    testsupport::TestWorld m_test;
    engine::World* m_world = nullptr;
};

// A round trip: the script turns the floor point into a screen position, and a ray from that
// position back through the same camera must meet the slab at the same point, within 0.01.
TEST_F(FloorInputTest, AFloorPointIsPressedWhereTheCameraShowsIt) {
    engine::Camera& camera = AddCamera({0, 18, -10}, {60, 0, 0});
    InputScript script = InputScript::Parse(R"([{"frame": 1, "type": "down", "floor": [1.5, 0, 2]}])", "t");
    script.Apply(1, *m_world);
    // The pointer is read after BeginFrame, not straight after Apply; the pointer tests in this
    // fixture keep that order.
    m_world->GetInput().BeginFrame();
    engine::Vector2 pressed = m_world->GetInput().PointerPosition();
    auto hit = engine::PhysicsWorld::Of(*m_world).RayCast(camera.ScreenPointToRay(pressed),
                                                          engine::PhysicsWorld::INFINITE_DISTANCE, 1 << 9);
    // The hit is dereferenced on the next line, so a ray that misses must stop the test here.
    ASSERT_TRUE(hit.has_value());
    EXPECT_TRUE(engine::Vector3::Approximately(hit->point, {1.5f, 0, 2}, 1e-2f));
}

// Parsing succeeds with no camera in the world, and the error comes from Apply. This shows that
// the floor point is kept as a world point and placed on the screen when its frame is applied.
TEST_F(FloorInputTest, TheCameraOfTheFrameDecidesAndNoCameraIsAnError) {
    InputScript script = InputScript::Parse(R"([{"frame": 1, "type": "down", "floor": [0, 0, 0]},
                                                {"frame": 2, "type": "move", "floor": [0, 0, 0]}])", "t");
    EXPECT_THROW(script.Apply(1, *m_world), std::runtime_error);
    engine::Camera& camera = AddCamera({0, 18, -10}, {60, 0, 0});
    script.Apply(2, *m_world);
    m_world->GetInput().BeginFrame();
    engine::Vector2 before = m_world->GetInput().PointerPosition();
    camera.GetTransform().SetPosition({3, 18, -10});  // the same point now shows further left
    // Frame 2 is applied a second time with the camera moved. A screen position remembered from
    // the first time would leave the pointer where it was and fail the comparison below.
    script.Apply(2, *m_world);
    m_world->GetInput().BeginFrame();
    EXPECT_LT(m_world->GetInput().PointerPosition().x, before.x - 10);
}

TEST_F(FloorInputTest, ClockEventsMoveOrSetTheWallClockAndMustSayHowMuch) {
    InputScript script = InputScript::Parse(R"([{"frame": 1, "type": "clock", "setMs": 1700000000000},
                                                {"frame": 2, "type": "clock", "advanceMs": 1800000},
                                                {"frame": 3, "type": "clock", "advanceMs": -60000}])", "t");
    // Held by reference, so each check below reads the world's clock as the last applied event
    // left it.
    const engine::WallClock& clock = m_world->GetTime().Wall();
    script.Apply(1, *m_world);
    EXPECT_EQ(clock.EpochMills(), 1700000000000);
    // An advance counts from the clock's present value: 1700000000000 + 1800000 = 1700001800000,
    // and the negative one of frame 3 then takes 60000 off again.
    script.Apply(2, *m_world);
    EXPECT_EQ(clock.EpochMills(), 1700001800000);
    script.Apply(3, *m_world);
    EXPECT_EQ(clock.EpochMills(), 1700001740000);
    // The three refusals are neither field given, a fraction of a millisecond, and both fields at
    // once, which would leave it unclear which one applies.
    for (const char* bad : {R"([{"frame": 1, "type": "clock"}])", R"([{"frame": 1, "type": "clock", "advanceMs": 1.5}])",
                            R"([{"frame": 1, "type": "clock", "advanceMs": 1, "setMs": 2}])"})
        EXPECT_THROW(InputScript::Parse(bad, "t"), std::runtime_error) << bad;
}

// Each value is acceptable by itself, so Parse takes the script; the sum can be judged only
// against the running clock. The first event sets it 800000 ms before the year 10000, and the
// second would add 1000000000 ms.
TEST_F(FloorInputTest, AClockMoveThatWouldLeaveTheClocksRangeIsAnErrorNamingTheFrame) {
    InputScript script = InputScript::Parse(R"([{"frame": 1, "type": "clock", "setMs": 253402300000000},
                                                {"frame": 2, "type": "clock", "advanceMs": 1000000000}])", "t");
    script.Apply(1, *m_world);
    try {
        script.Apply(2, *m_world);
        FAIL() << "moved past 9999";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("the clock event of frame 2"), std::string::npos) << e.what();
    }
    // The refused move must leave the clock at the value frame 1 set, not at the end of its range
    // or partly moved.
    EXPECT_EQ(m_world->GetTime().Wall().EpochMills(), 253402300000000);
}

}  // namespace
