// Contact events: the first touch of two solid colliders, at least one on a dynamic body, told to
// both sides with the other's collider, the contact point, a normal towards the receiver and the
// velocity before the touch.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::Vector3;
using Lines = std::vector<std::string>;

class ContactEventsTest : public PhysicsTest {
protected:
    // A unit box dropped from just above the floor, falling at 2 units per second.
    engine::SceneObject& DropBox(BodyKind kind) {
        MakeFloor();
        engine::SceneObject& box = Make("Box", {0, 0.7f, 0});
        engine::Rigidbody* body = AddBody(box, kind, kind == BodyKind::Dynamic);
        if (kind == BodyKind::Dynamic) body->SetVelocity({0, -2, 0});
        AddBox(box, {1, 1, 1}, false);
        return box;
    }
};

TEST_F(ContactEventsTest, FallingBoxTouchesTheFloorOnceOnBothSides) {
    engine::SceneObject& box = DropBox(BodyKind::Dynamic);
    Frames(60);
    EXPECT_EQ(Take(), (Lines{"Box:ContactEnter Floor", "Floor:ContactEnter Box"}));
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.05f);  // resting on the floor
    EXPECT_EQ(Physics().GetStats().contactPairs, 1u);
}

TEST_F(ContactEventsTest, EachSideSeesTheContactFromItsOwnSide) {
    engine::SceneObject& box = DropBox(BodyKind::Dynamic);
    Frames(60);
    const auto& onBox = box.GetComponent<EventRecorder>()->contacts;
    const auto& onFloor = World().FindObject("Floor")->GetComponent<EventRecorder>()->contacts;
    ASSERT_EQ(onBox.size(), 1u);
    ASSERT_EQ(onFloor.size(), 1u);
    EXPECT_TRUE(Vector3::Approximately(onBox[0].normal, {0, 1, 0}, 1e-3f));   // from the floor towards the box
    EXPECT_TRUE(Vector3::Approximately(onFloor[0].normal, {0, -1, 0}, 1e-3f));
    EXPECT_NEAR(onBox[0].point.y, 0.0f, 0.05f);
    EXPECT_EQ(onBox[0].rigidbody.Get(), nullptr);                      // the floor is scenery
    EXPECT_EQ(onFloor[0].rigidbody.Get(), box.GetComponent<engine::Rigidbody>());
    EXPECT_EQ(onBox[0].thisCollider.Get(), box.GetComponent<engine::Collider>());
    // The box was coming down at about 2 units per second: seen from the box, the floor comes up.
    EXPECT_GT(onBox[0].relativeVelocity.y, 1.5f);
    EXPECT_LT(onFloor[0].relativeVelocity.y, -1.5f);
    EXPECT_GT(onBox[0].impulse.y, 0.0f);
}

TEST_F(ContactEventsTest, ChangingARestingBodysSettingsDoesNotTouchAgain) {
    engine::SceneObject& box = DropBox(BodyKind::Dynamic);
    Frames(60);
    Take();
    auto* body = box.GetComponent<engine::Rigidbody>();
    body->SetMass(4);
    body->SetDrag(0.5f);
    body->SetUseGravity(true);
    Frames(30);
    EXPECT_EQ(Take(), Lines{});
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(ContactEventsTest, KinematicBodyOnScenerySendsNoContact) {
    engine::SceneObject& box = DropBox(BodyKind::Kinematic);
    box.GetTransform().SetPosition({0, 0.4f, 0});  // sunk into the floor
    Frames(10);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(ContactEventsTest, DynamicBallHitsKinematicBlock) {
    engine::SceneObject& block = Make("Block");
    AddBody(block, BodyKind::Kinematic);
    AddBox(block, {1, 1, 1}, false);
    engine::SceneObject& ball = Make("Ball", {-2, 0, 0});
    AddBody(ball, BodyKind::Dynamic)->SetVelocity({6, 0, 0});
    AddSphere(ball, 0.25f, false);
    Frames(30);
    EXPECT_EQ(Take(), (Lines{"Ball:ContactEnter Block", "Block:ContactEnter Ball"}));
    EXPECT_LT(ball.GetComponent<engine::Rigidbody>()->Velocity().x, 1.0f);  // stopped or bounced back
    EXPECT_TRUE(Vector3::Approximately(block.GetTransform().Position(), Vector3::Zero()));  // not pushed
}

TEST_F(ContactEventsTest, TouchingAgainAfterLeavingEntersAgain) {
    engine::SceneObject& box = DropBox(BodyKind::Dynamic);
    Frames(60);
    Take();
    box.GetComponent<engine::Rigidbody>()->SetVelocity({0, 5, 0});
    Frames(90);  // up about 1.3 units and back down
    EXPECT_EQ(Take(), (Lines{"Box:ContactEnter Floor", "Floor:ContactEnter Box"}));
}

TEST_F(ContactEventsTest, ColliderOnAChildOfABodyReportsItselfAndTellsTheBody) {
    MakeFloor();
    engine::SceneObject& root = Make("Root", {0, 1.0f, 0});
    AddBody(root, BodyKind::Dynamic, true);
    engine::SceneObject& foot = Make("Foot", {0, 0.75f, 0}, &root.GetTransform());
    AddSphere(foot, 0.25f, false);
    Frames(60);
    EXPECT_EQ(Take(), (Lines{"Foot:ContactEnter Floor", "Root:ContactEnter Floor", "Floor:ContactEnter Foot"}));
}

}  // namespace
}  // namespace physicstest
