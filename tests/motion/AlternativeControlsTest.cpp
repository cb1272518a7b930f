// The alternative controls: the swipe thresholds (distance, speed, angle, strict at the
// diagonal) and the floating joystick's push and facing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motion/InfinityControls.h"
#include "motion/MotionTestWorld.h"
#include "motion/SwipeDetector.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "support/CasePrinting.h"

namespace motiontest {
namespace {

using engine::Vector2;
using engine::Vector3;

// What the swipe actions call.
class SwipeLog : public engine::Component {
public:
    // Static, so that a test can read the calls without looking up the component; this also makes
    // it outlive each world, hence the clearing in SetUp and TearDown.
    static inline std::vector<std::string> s_calls;
    // The operation is registered under the name that the actions in the test objects' JSON refer
    // to.
    static void Describe(engine::ComponentType<SwipeLog>& type) { type.Operation("Log", &SwipeLog::Log); }
    void Log(const std::string& what) { s_calls.push_back(what); }
};

class AlternativeControlsTest : public MotionTest {
protected:
    // Replaces the base SetUp instead of extending it: the world gets SwipeLog and the two
    // systems, but not the motion fixtures' assets, and m_problems is not filled in these tests.
    void SetUp() override {
        m_test = std::make_unique<testsupport::TestWorld>(testsupport::TestWorldOptions{
            .types = [](engine::TypeRegistry& r) {
                ZDGameplay::RegisterMotionTypes(r);
                r.Register<SwipeLog>("SwipeLog");
            }});
        World().AddSystem<engine::UiSystem>();
        World().AddSystem<engine::PhysicsWorld>(World());
        SwipeLog::s_calls.clear();
    }
    void TearDown() override {
        // The world goes first, so a call logged while it is torn down is cleared as well.
        MotionTest::TearDown();
        SwipeLog::s_calls.clear();
    }
    // Takes the queueing method as a member pointer, so one helper serves down, move and up. The
    // frames that follow let the world handle the queued event and set how long the pointer stays
    // in that state.
    void Pointer(void (engine::Input::*queue)(Vector2), Vector2 at, int frames = 1) {
        (World().GetInput().*queue)(at);
        World().RunFrames(frames);
    }
};

// Speed comes from distance and frames together: 100 pixels in 3 frames of 1/60 s is 100 / 0.05 =
// 2000 pixels per second, and over 6 frames it is 1000.
struct SwipeCase {
    const char* name;
    Vector2 move;  // pixels
    int frames;    // of 1/60 s between down and up
    const char* direction;
};
class SwipeTest : public AlternativeControlsTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, RunsTheActionsOfItsDirection) {
    const SwipeCase& c = GetParam();
    // All four directions get an action that logs its own name, so the log shows which one ran and
    // also that no second one did.
    std::string fields;
    for (std::string which : {"Up", "Down", "Left", "Right"})
        fields += R"(, "m_onSwipe)" + which + R"(": [{"target": ".", "component": "SwipeLog", "operation": "Log", "argument": ")" +
                  which + R"("}])";
    Make(R"({"name": "Swipes", "components": [{"type": "SwipeLog"}, {"type": "SwipeDetector")" + fields + "}]}");
    World().RunFrames(2);
    Vector2 start{270, 480};
    Pointer(&engine::Input::QueuePointerDown, start, c.frames);
    Pointer(&engine::Input::QueuePointerUp, start + c.move);
    // A row without a direction expects an empty log rather than an empty name in it.
    EXPECT_EQ(SwipeLog::s_calls, c.direction[0] ? std::vector<std::string>{c.direction} : std::vector<std::string>{});
}

// The refused rows fail for one reason each. "TooShort" moves 50 pixels in one frame, 3000 per
// second, so only the distance rules it out. The diagonal covers about 141 pixels at some 2800 per
// second, so only the angle does. The (86.6, 50) row is 100 pixels long at 30 degrees.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwipeTest,
    ::testing::Values(SwipeCase{"LeftAt2000PixelsPerSecond", {-100, 0}, 3, "Left"},
                      SwipeCase{"TooSlowAt1000PixelsPerSecond", {-100, 0}, 6, ""},
                      SwipeCase{"Right", {100, 0}, 3, "Right"}, SwipeCase{"Up", {0, 100}, 3, "Up"},
                      SwipeCase{"Down", {0, -100}, 3, "Down"},
                      SwipeCase{"TooShort", {-50, 0}, 1, ""},
                      SwipeCase{"ThirtyDegreesOffRightIsRight", {86.6f, 50}, 3, "Right"},
                      SwipeCase{"ThirtyDegreesOffUpIsUp", {50, 86.6f}, 3, "Up"},
                      SwipeCase{"ExactlyOnTheDiagonalIsNothing", {100, 100}, 3, ""},
                      SwipeCase{"ExactlyOnTheOtherDiagonalIsNothing", {-100, -100}, 3, ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(AlternativeControlsTest, ASwipeThatBeganOnTheUiIsNone) {
    Make(R"({"name": "Swipes", "components": [{"type": "SwipeLog"},
        {"type": "SwipeDetector", "m_onSwipeLeft": [{"target": ".", "component": "SwipeLog", "operation": "Log", "argument": "Left"}]}]})");
    Make(R"({"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "RectNode", "sizeDelta": [2000, 2000]}, {"type": "Image"}]}]})");
    World().RunFrames(2);
    // The same movement as the "Left" row that does run its action, 100 pixels in 3 frames, so the
    // panel under the starting point is what makes the difference.
    Pointer(&engine::Input::QueuePointerDown, {270, 480}, 3);
    Pointer(&engine::Input::QueuePointerUp, {170, 480});
    EXPECT_EQ(SwipeLog::s_calls, std::vector<std::string>{});
}

// Push and motion are separate because inverting leaves the reported push direction as it is and
// turns round only the body's velocity and its facing.
struct PushCase {
    const char* name;
    // Inserted into the component's JSON after m_speed, so a row that sets something has to begin
    // with a comma.
    const char* fields;
    Vector2 drag;     // pixels from where the finger went down
    Vector3 push;     // the push direction while held
    Vector3 motion;   // the sign of the body's velocity on each axis
    Vector3 facing;   // the forward axis after a second, zero when it does not turn
};
using testsupport::PrintTo;  // rows print their name in listings
class InfinityControlsTest : public AlternativeControlsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(InfinityControlsTest, PushesTheBodyFromWhereTheFingerWentDown) {
    const PushCase& c = GetParam();
    // The camera looks straight down, which maps the screen's right to world x and its up to world
    // z; the expected directions of the rows depend on this rotation.
    Make(R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
             "components": [{"type": "Camera"}]})");
    // Gravity is off so that the velocity along y stays at zero, as the rows expect.
    engine::SceneObject& puck = Make(std::string(R"({"name": "Puck", "components": [
        {"type": "SphereCollider"}, {"type": "Rigidbody", "m_useGravity": false},
        {"type": "InfinityControls", "m_speed": 600)") + c.fields + "}]}");
    auto* controls = puck.GetComponent<InfinityControls>();
    World().RunFrames(2);
    Vector2 start{270, 480};
    Pointer(&engine::Input::QueuePointerDown, start);
    // The finger is held for 60 frames, one second, which gives the body time to gain speed and to
    // finish turning.
    Pointer(&engine::Input::QueuePointerMove, start + c.drag, 60);
    EXPECT_TRUE(Vector3::Approximately(controls->GetMoveDirecrtion(), c.push)) << controls->GetMoveDirecrtion().x;
    Vector3 v = puck.GetComponent<engine::Rigidbody>()->Velocity();
    // Multiplying by the sign lets one comparison serve both directions: for -1 the velocity must
    // be below -0.5. Axes with sign 0 must stay still.
    for (auto [velocity, sign] : {std::pair{v.x, c.motion.x}, std::pair{v.y, c.motion.y}, std::pair{v.z, c.motion.z}}) {
        if (sign == 0) EXPECT_NEAR(velocity, 0, 1e-4f);
        else EXPECT_GT(velocity * sign, 0.5f);
    }
    // A zero facing marks a row that does not turn, so the body must still look along z as it was
    // created.
    if (c.facing == Vector3::Zero())
        EXPECT_TRUE(Vector3::Approximately(puck.GetTransform().Forward(), {0, 0, 1}));
    else
        EXPECT_TRUE(Vector3::Approximately(puck.GetTransform().Forward(), c.facing, 1e-3f)) << puck.GetTransform().Forward().x;
    // Lifting the finger clears the push within one frame; the body's remaining velocity is not
    // checked.
    Pointer(&engine::Input::QueuePointerUp, start + c.drag);
    EXPECT_EQ(controls->GetMoveDirecrtion(), Vector3::Zero());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InfinityControlsTest,
    ::testing::Values(PushCase{"RightIsWorldX", "", {80, 0}, {1, 0, 0}, {1, 0, 0}, {}},
                      PushCase{"UpIsWorldZ", "", {0, 80}, {0, 0, 1}, {0, 0, 1}, {}},
                      PushCase{"InvertedPushesBack", R"(, "m_direction": "INVERT")", {80, 0}, {1, 0, 0}, {-1, 0, 0}, {}},
                      PushCase{"HeldStillPushesNothing", "", {0, 0}, {0, 0, 0}, {0, 0, 0}, {}},
                      PushCase{"TurnsToFaceThePush", R"(, "m_setLookAt": true)", {-80, 0}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}},
                      PushCase{"InvertedFacesBack", R"(, "m_setLookAt": true, "m_direction": "INVERT")", {0, 80}, {0, 0, 1}, {0, 0, -1}, {0, 0, -1}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace motiontest
