// Pointer events on scene objects: enter and exit as the pointer moves over and off, down on the
// object under the pointer, up to the object the press began on (wherever the pointer is), click
// only when released over it, the Ignore Raycast layer, and claims that let UI in front block.
#include <gtest/gtest.h>

#include <functional>

#include "platform/camera/Camera.h"
#include "platform/input/ScenePointerSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::Vector2;
using engine::Vector3;
using Lines = std::vector<std::string>;

// The tests drive the pointer through the input queue, run frames, and compare the lines the
// recorders wrote. Take hands over the lines since the last call and empties the list, so each
// check covers only what happened after the one before.
class ScenePointerSystemTest : public PhysicsTest {
protected:
    // A camera at the origin looking along +z at two buttons 10 units away, left and right.
    void SetUp() override {
        PhysicsTest::SetUp();
        m_pointer = &World().AddSystem<engine::ScenePointerSystem>();
        engine::SceneObject& eye = World().CreateObject("Eye");
        eye.SetTag("MainCamera");
        m_camera = eye.AddComponent<engine::Camera>();
        // The boxes are 1.5 wide, so they span x from -2.75 to -1.25 and from 1.25 to 2.75, with a
        // gap between them. Their front faces are at z = 9.75.
        m_left = &Button("Left", {-2, 0, 10});
        m_right = &Button("Right", {2, 0, 10});
    }
    engine::SceneObject& Button(const std::string& name, const Vector3& position) {
        engine::SceneObject& o = Make(name, position);
        AddBox(o, {1.5f, 1.5f, 0.5f}, false);
        return o;
    }
    // Projects the object's current centre, so the result is stale once the object or the camera
    // moves. Tests that move or destroy the object keep the point in a variable first.
    Vector2 On(const engine::SceneObject& o) const {
        Vector3 s = m_camera->WorldToScreenPoint(o.GetTransform().Position());
        return {s.x, s.y};
    }
    Vector2 Nowhere() const { return {270, 900}; }  // near the top of the screen: nothing there

    // Each of these three takes a frame of its own. To put several events into one frame, queue
    // them together inside a single Do.
    void Move(Vector2 p) { Do([&] { World().GetInput().QueuePointerMove(p); }); }
    void Down(Vector2 p) { Do([&] { World().GetInput().QueuePointerDown(p); }); }
    void Up(Vector2 p) { Do([&] { World().GetInput().QueuePointerUp(p); }); }
    template <class F>
    void Do(F&& queue) {
        queue();
        Frames(1);
    }
    // The object needs an EventRecorder. The list holds the full events in order of arrival and is
    // indexed by the tests in step with the lines from Take.
    std::vector<engine::PointerEvent>& EventsOf(engine::SceneObject& o) {
        return o.GetComponent<EventRecorder>()->pointerEvents;
    }

    engine::ScenePointerSystem* m_pointer = nullptr;
    engine::Camera* m_camera = nullptr;
    engine::SceneObject* m_left = nullptr;
    engine::SceneObject* m_right = nullptr;
};

TEST_F(ScenePointerSystemTest, PressAndReleaseOnAnObject) {
    Move(On(*m_left));
    Down(On(*m_left));
    Up(On(*m_left));
    Move(Nowhere());
    // The order matters as well as the set: enter comes before down, and up before click.
    EXPECT_EQ(Take(), (Lines{"Left:PointerEnter", "Left:PointerDown", "Left:PointerUp over", "Left:PointerClick",
                             "Left:PointerExit"}));
    // Index 1 is the down event and index 4 the exit. The box is 0.5 deep around z = 10, so the
    // ray meets it at 10 - 0.25 = 9.75, with the normal pointing back at the camera. On exit the
    // pointer is over nothing, hence the null current target.
    const auto& events = EventsOf(*m_left);
    EXPECT_EQ(events[1].pressTarget.Get(), m_left);
    EXPECT_EQ(events[1].currentTarget.Get(), m_left);
    EXPECT_NEAR(events[1].worldPosition.z, 9.75f, 1e-3f);  // the button's front face
    EXPECT_TRUE(Vector3::Approximately(events[1].worldNormal, {0, 0, -1}, 1e-3f));
    EXPECT_EQ(events[4].currentTarget.Get(), nullptr);
}

TEST_F(ScenePointerSystemTest, PressOnAnObjectMoveOffReleaseElsewhere) {
    Down(On(*m_left));   // the pointer arrives and presses in one frame
    // The exit is sent while the button is still held, but the press stays with Left, which
    // therefore gets the up event from an empty spot.
    Move(Nowhere());
    Up(Nowhere());
    EXPECT_EQ(Take(), (Lines{"Left:PointerEnter", "Left:PointerDown", "Left:PointerExit", "Left:PointerUp off"}));
    const auto& events = EventsOf(*m_left);
    EXPECT_FALSE(events[2].overPressTarget);
    EXPECT_EQ(events[3].pressTarget.Get(), m_left);
    EXPECT_FALSE(events[3].overPressTarget);
}

TEST_F(ScenePointerSystemTest, ReleaseOverAnotherObjectGoesToThePressTarget) {
    Down(On(*m_left));
    Move(On(*m_right));
    Up(On(*m_right));
    // Right is entered during the press but gets neither the up nor a click, as the press did not
    // begin there.
    EXPECT_EQ(Take(), (Lines{"Left:PointerEnter", "Left:PointerDown", "Left:PointerExit", "Right:PointerEnter",
                             "Left:PointerUp off"}));
    // The up event keeps the two apart: it is delivered to the press target, while currentTarget
    // names the object under the pointer at the release.
    EXPECT_EQ(EventsOf(*m_left).back().currentTarget.Get(), m_right);
}

TEST_F(ScenePointerSystemTest, LeavingAndComingBackBeforeTheReleaseStillClicks) {
    Down(On(*m_left));
    Move(Nowhere());
    Move(On(*m_left));
    Up(On(*m_left));
    EXPECT_EQ(Take(), (Lines{"Left:PointerEnter", "Left:PointerDown", "Left:PointerExit", "Left:PointerEnter",
                             "Left:PointerUp over", "Left:PointerClick"}));
    // Index 3 is the second enter, sent with the button still down.
    EXPECT_TRUE(EventsOf(*m_left)[3].overPressTarget);  // back over the press target
}

TEST_F(ScenePointerSystemTest, PressOnNothingThenReleaseOnAnObjectIsNoClick) {
    Down(Nowhere());
    Move(On(*m_right));
    Up(On(*m_right));
    // Hovering works while the button is held, but without a press target there is nobody to send
    // the up or the click to.
    EXPECT_EQ(Take(), (Lines{"Right:PointerEnter"}));
}

TEST_F(ScenePointerSystemTest, PressAndReleaseInOneFrame) {
    // Both events are handled in order within the frame. Looking only at the button's state at the
    // end of the frame would miss the press entirely.
    Do([&] {
        World().GetInput().QueuePointerDown(On(*m_right));
        World().GetInput().QueuePointerUp(On(*m_right));
    });
    EXPECT_EQ(Take(), (Lines{"Right:PointerEnter", "Right:PointerDown", "Right:PointerUp over", "Right:PointerClick"}));
}

// The ray is cast again only when its answer may change; a pointer that stays put must still see
// whatever moves under it, comes, goes or changes layer.
TEST_F(ScenePointerSystemTest, AStillPointerSeesWhatMovesUnderIt) {
    Move(On(*m_left));
    EXPECT_EQ(Take(), (Lines{"Left:PointerEnter"}));
    // Saved now because a later step moves the object away and another has to put it back under
    // the pointer.
    const Vector3 home = m_left->GetTransform().Position();
    struct Step {
        const char* change;
        std::function<void()> make;
        Lines events;
    };
    // Filled in by one step and used by a later one, so the lambdas capture the variable by
    // reference; a copy would still be null.
    engine::SceneObject* cover = nullptr;
    // The steps build on each other and must keep their order. No pointer event is queued, so each
    // result comes from the scene change alone. The cover's front is at z = 7.95, where the ray
    // towards (-2, 0, 10) passes x = -1.59, inside its span from -3 to -1. The destroyed object is
    // hovered at that moment, yet no exit is expected for it.
    std::vector<Step> steps{
        {"nothing", [] {}, {}},
        {"another object moves", [&] { m_right->GetTransform().SetPosition({3, 1, 10}); }, {}},
        {"the object moves away", [&] { m_left->GetTransform().SetPosition({-6, 0, 10}); }, {"Left:PointerExit"}},
        {"it comes back", [&] { m_left->GetTransform().SetPosition(home); }, {"Left:PointerEnter"}},
        {"it turns a little", [&] { m_left->GetTransform().SetEulerAngles({0, 0, 10}); }, {}},
        {"it goes to the Ignore Raycast layer", [&] { m_left->SetLayer(engine::IGNORE_RAYCAST_LAYER); }, {"Left:PointerExit"}},
        {"and back", [&] { m_left->SetLayer(0); }, {"Left:PointerEnter"}},
        {"something comes in front", [&] {
             cover = &Make("Cover", {-2, 0, 8});
             AddBox(*cover, {2, 2, 0.1f}, false);
         }, {"Left:PointerExit", "Cover:PointerEnter"}},
        {"its collider is switched off", [&] { cover->GetComponent<engine::BoxCollider>()->SetEnabled(false); },
         {"Cover:PointerExit", "Left:PointerEnter"}},
        {"the object is destroyed", [&] { World().Destroy(*m_left); }, {}},
        {"one frame later", [] {}, {}},
    };
    for (const Step& step : steps) {
        step.make();
        Frames(1);
        EXPECT_EQ(Take(), step.events) << step.change;
    }
    // The hovered object was destroyed, so the system must report null and not the old pointer.
    EXPECT_EQ(m_pointer->Hovered(), nullptr);
}

TEST_F(ScenePointerSystemTest, ObjectsOnTheIgnoreRaycastLayerLetThePointerThrough) {
    // The same place and size as the cover in the next test, which does take the pointer, so only
    // the layer makes the difference.
    engine::SceneObject& glass = Make("Glass", {-2, 0, 8});
    glass.SetLayer(engine::IGNORE_RAYCAST_LAYER);
    AddBox(glass, {2, 2, 0.1f}, false);
    Move(On(*m_left));
    EXPECT_EQ(Take(), (Lines{"Left:PointerEnter"}));
}

TEST_F(ScenePointerSystemTest, NearerObjectTakesThePointer) {
    engine::SceneObject& cover = Make("Cover", {-2, 0, 8});
    AddBox(cover, {2, 2, 0.1f}, false);
    Down(On(*m_left));
    EXPECT_EQ(Take(), (Lines{"Cover:PointerEnter", "Cover:PointerDown"}));
}

TEST_F(ScenePointerSystemTest, ClaimedPointerBlocksTheScene) {
    bool uiThere = false;
    // The claim is asked for its answer again as the pointer is used, so flipping the captured
    // flag is enough to block the scene. The returned id is what RemoveClaim needs.
    int claim = m_pointer->AddClaim([&](Vector2) { return uiThere; });
    Move(On(*m_left));
    uiThere = true;  // a panel opened over the button
    // One pixel to the side is still over the button, so the exit comes from the claim and not
    // from leaving the object.
    Move(On(*m_left) + Vector2{1, 0});
    Down(On(*m_left));
    Up(On(*m_left));
    EXPECT_EQ(Take(), (Lines{"Left:PointerEnter", "Left:PointerExit"}));
    m_pointer->RemoveClaim(claim);
    // The pointer had been over the button all along, but the claim ended the hover, so a fresh
    // enter is due.
    Move(On(*m_left));
    EXPECT_EQ(Take(), (Lines{"Left:PointerEnter"}));
}

TEST_F(ScenePointerSystemTest, ClaimSeesThePointersScreenPosition) {
    Vector2 seen{-1, -1};
    m_pointer->AddClaim([&](Vector2 p) {
        seen = p;
        return p.y > 800;  // a bar across the top of the screen
    });
    Move(On(*m_right));
    EXPECT_EQ(seen, On(*m_right));
    EXPECT_EQ(Take(), (Lines{"Right:PointerEnter"}));
}

TEST_F(ScenePointerSystemTest, DestroyedPressTargetGetsNothingMore) {
    // Taken before the object goes, as On needs its transform.
    Vector2 onLeft = On(*m_left);
    Down(onLeft);
    World().Destroy(*m_left);
    // Runs a frame with the object gone; Take then drops the enter and down lines so that the
    // check sees only what the release causes.
    Frames(1);
    Take();
    Up(onLeft);
    EXPECT_EQ(Take(), Lines{});
    EXPECT_EQ(m_pointer->Pressed(), nullptr);
}

TEST_F(ScenePointerSystemTest, ObjectMovingUnderAStillPointerEntersAndExits) {
    Move(Nowhere());
    Vector2 p = On(*m_left);
    // The front face is now at z = 8.75, a unit nearer than Left's, so Right takes the pointer at
    // the same screen point.
    m_right->GetTransform().SetPosition({-2, 0, 9});  // slides in front of the left button
    Move(p);
    // No pointer event follows: the frame alone has to notice the change, sending the exit before
    // the new enter.
    m_right->GetTransform().SetPosition({2, 0, 10});
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"Right:PointerEnter", "Right:PointerExit", "Left:PointerEnter"}));
}

TEST_F(ScenePointerSystemTest, WithExitOnReleaseALiftedFingerLeavesTheObject) {
    m_pointer->SetExitOnRelease(true);
    Down(On(*m_left));
    Up(On(*m_left));
    // The pointer is not moved after the release. Without the option the hover would last, as in
    // the first test, where the exit comes only with the move away.
    Frames(2);
    EXPECT_EQ(Take(), (Lines{"Left:PointerEnter", "Left:PointerDown", "Left:PointerUp over", "Left:PointerClick",
                             "Left:PointerExit"}));
    EXPECT_EQ(m_pointer->Hovered(), nullptr);
}

TEST_F(ScenePointerSystemTest, PointerOutsideTheCamerasViewportSeesNothing) {
    // Screen y grows upwards, so a pointer at y = 100 lies in the bottom half, below this
    // viewport.
    m_camera->SetRect({0, 0.5f, 1, 0.5f});  // the top half of the screen only
    Move({270, 100});
    EXPECT_EQ(Take(), Lines{});
    EXPECT_EQ(m_pointer->Hovered(), nullptr);
}

TEST_F(ScenePointerSystemTest, FailingHandlerIsLoggedAndOthersStillRun) {
    struct Failing : engine::Component {
        void OnPointerEnter(const engine::PointerEvent&) override { throw std::runtime_error("boom"); }
    };
    // Sits between the recorder from Make and the one added next. Two enter lines therefore show
    // that handlers both before and after the throwing one ran, and that the exception did not
    // escape the frame.
    m_left->AddComponent<Failing>();
    m_left->AddComponent<EventRecorder>();  // a second recorder after the failing component
    Move(On(*m_left));
    EXPECT_EQ(Take(), (Lines{"Left:PointerEnter", "Left:PointerEnter"}));
    EXPECT_TRUE(LogHas(engine::LogLevel::Error, "OnPointerEnter of "));
    EXPECT_TRUE(LogHas(engine::LogLevel::Error, "Failing failed: boom"));  // an unregistered type by its C++ name
}

}  // namespace
}  // namespace physicstest
