// Bodies: gravity, velocity, forces in each mode, drag, the kinematic switch, and the transform
// kept in step both ways.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsTestSupport.h"
#include "support/CasePrinting.h"

namespace physicstest {
namespace {

using engine::ForceMode;
using engine::Vector3;

// Steps single bodies and compares their motion with values worked out by hand. Sixty frames make
// one second, so a velocity in units per second is also the distance covered in Frames(60). The
// tests set up a body, push it or change a switch, run frames, and then read either the body or
// the object's transform, since each has to follow the other. Gravity is turned off wherever it
// would blur the result.
constexpr float G = 9.81f;

class RigidbodyTest : public PhysicsTest {
protected:
    // Builds a dynamic body with a sphere of radius 0.25, the height at which its centre rests on
    // a floor at y = 0. The scene object holds the body; callers just borrow the reference.
    engine::Rigidbody& Ball(const std::string& name, const Vector3& position, bool gravity, float mass = 1) {
        engine::SceneObject& o = Make(name, position);
        engine::Rigidbody* body = AddBody(o, BodyKind::Dynamic, gravity);
        body->SetMass(mass);
        AddSphere(o, 0.25f, false);
        return *body;
    }
};

TEST_F(RigidbodyTest, GravityPullsADynamicBodyDown) {
    engine::Rigidbody& ball = Ball("Ball", {0, 100, 0}, true);
    Frames(60);
    EXPECT_NEAR(ball.Velocity().y, -G, 0.01f);
    // The exact fall is 4.905. Adding up velocity in 60 steps differs from that by about G / 120 =
    // 0.082, which the tolerance of 0.1 just covers.
    EXPECT_NEAR(ball.GetTransform().Position().y, 100 - 0.5f * G, 0.1f);  // stepped: within a step's worth
    EXPECT_TRUE(Vector3::Approximately(Physics().Gravity(), {0, -G, 0}));
}

TEST_F(RigidbodyTest, WithoutGravityABodyKeepsItsVelocity) {
    engine::Rigidbody& ball = Ball("Ball", {0, 0, 0}, false);
    ball.SetVelocity({3, 0, -1});
    Frames(60);
    EXPECT_TRUE(Vector3::Approximately(ball.GetTransform().Position(), {3, 0, -1}, 1e-3f));
    // Switched on while the body is already moving, to show that the setting reaches an existing
    // body by the next step.
    ball.SetUseGravity(true);
    Frames(1);
    EXPECT_LT(ball.Velocity().y, 0.0f);
}

// The expected velocity is the one after a single step of 1/60 second, starting from rest.
struct ForceCase {
    const char* name;
    ForceMode mode;
    float mass;
    float push;            // along x
    float velocityAfterStep;
};
using testsupport::PrintTo;  // rows print their name in listings

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, VelocityAfterOneStep) {
    const ForceCase& c = GetParam();
    engine::Rigidbody& ball = Ball("Ball", {}, false, c.mass);
    ball.AddForce({c.push, 0, 0}, c.mode);
    Frames(1);
    EXPECT_NEAR(ball.Velocity().x, c.velocityAfterStep, 1e-4f);
    // With no gravity acting, a force that was not cleared would add its share again: the Force
    // row would then read 2 instead of 1.
    Frames(1);  // a force lasts one step; impulses are gone too
    EXPECT_NEAR(ball.Velocity().x, c.velocityAfterStep, 1e-4f);
}

// A mass of 2 separates the modes. Acceleration ignores it, giving 120 / 60 = 2, Impulse divides
// by it, giving 4 / 2 = 2, and VelocityChange applies the 4 unchanged.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 2, 120, 1.0f},  // 120 / 2 / 60
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 2, 120, 2.0f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 2, 4, 2.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 2, 4, 4.0f}),
                         [](const ::testing::TestParamInfo<ForceCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(RigidbodyTest, DragSlowsTheBodyDown) {
    engine::Rigidbody& ball = Ball("Ball", {}, false);
    ball.SetDrag(1);
    ball.SetVelocity({10, 0, 0});
    Frames(60);
    // Each step removes 1/60 of the velocity, so after 60 steps 10 has dropped to about 3.65.
    EXPECT_NEAR(ball.Velocity().x, 10 * std::pow(1 - 1.0f / 60, 60.0f), 0.05f);
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresForcesAndFollowsItsTransform) {
    engine::Rigidbody& ball = Ball("Ball", {0, 5, 0}, true);
    ball.SetKinematic(true);
    // On a dynamic body of mass 1, this impulse alone would carry it about 50 units in the 30
    // frames below.
    ball.AddForce({100, 0, 0}, ForceMode::Impulse);
    ball.SetVelocity({0, 10, 0});
    Frames(30);
    EXPECT_TRUE(Vector3::Approximately(ball.GetTransform().Position(), {0, 5, 0}));
    // Here the flow is from transform to body: after one frame the body has to report the place
    // the transform was given.
    ball.GetTransform().SetPosition({2, 5, 0});
    Frames(1);
    EXPECT_TRUE(Vector3::Approximately(ball.Position(), {2, 5, 0}));
}

TEST_F(RigidbodyTest, ReleasedKinematicBodyStartsAtRestAndFalls) {
    engine::Rigidbody& ball = Ball("Ball", {0, 5, 0}, true);
    ball.SetVelocity({4, 0, 0});
    ball.SetKinematic(true);
    Frames(10);
    ball.SetKinematic(false);
    // Read before any frame runs, so the earlier velocity of 4 must already be gone at the moment
    // of release.
    EXPECT_TRUE(Vector3::Approximately(ball.Velocity(), Vector3::Zero()));
    Frames(30);
    EXPECT_NEAR(ball.GetTransform().Position().x, 0.0f, 1e-4f);
    // Half a second of falling covers about 1.2 units, which takes the ball from 5 to roughly 3.8.
    EXPECT_LT(ball.GetTransform().Position().y, 4.0f);
}

TEST_F(RigidbodyTest, PlacingADynamicBodyMovesItAndKeepsItsVelocity) {
    engine::Rigidbody& ball = Ball("Ball", {}, false);
    ball.SetVelocity({0, 0, 6});
    Frames(10);
    ball.GetTransform().SetPosition({-5, 1, 0});
    Frames(10);
    // Ten frames at 6 units per second cover 1 unit. Ending at z = 1 shows that the velocity
    // survived and that the unit travelled before the move was replaced, not added.
    EXPECT_TRUE(Vector3::Approximately(ball.GetTransform().Position(), {-5, 1, 1}, 1e-3f));
}

TEST_F(RigidbodyTest, VelocitySetBeforeTheBodyExistsIsKept) {
    engine::SceneObject& o = World().CreateObject("Late");
    // Deactivated before the component is added, so the settings below are made while the body is
    // not yet in the simulation and must be kept until it is.
    o.SetActive(false);
    auto* body = o.AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 3, 0});
    o.SetActive(true);
    Frames(60);
    EXPECT_NEAR(o.GetTransform().Position().y, 3.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ParentAndChildBodiesEachFallOnce) {
    engine::SceneObject& parent = Make("Parent", {0, 50, 0});
    AddBody(parent, BodyKind::Dynamic, true);
    AddSphere(parent, 0.25f, false);
    engine::SceneObject& child = Make("Child", {2, 50, 0}, &parent.GetTransform());
    AddBody(child, BodyKind::Dynamic, true);
    AddSphere(child, 0.25f, false);
    Frames(30);
    // The child's transform hangs under the parent's, so the parent's fall must not be added to
    // the child's own, or the child would drop twice as far.
    EXPECT_NEAR(child.GetTransform().Position().y, parent.GetTransform().Position().y, 1e-3f);
    EXPECT_NEAR(child.GetTransform().Position().x, 2.0f, 1e-3f);
}

TEST_F(RigidbodyTest, CollidersAddedBeforeTheirBodyMoveWithItOnceItComes) {
    engine::SceneObject& o = Make("Cart", {0, 0, 0});
    AddSphere(o, 0.25f, false);  // scenery for now
    Frames(1);
    // The sphere has already been through a frame without a body, so it must now be handed over to
    // this one. The ray at x = 1 finds it only if it travelled along.
    auto* body = AddBody(o, BodyKind::Dynamic);
    body->SetVelocity({1, 0, 0});
    Frames(60);
    auto hit = Physics().RayCast(engine::Ray({1, 5, 0}, {0, -1, 0}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->Name(), "Cart");
    EXPECT_EQ(o.GetComponent<engine::Collider>()->AttachedRigidbody(), body);
}

TEST_F(RigidbodyTest, SwitchedOffBodyLeavesItsCollidersAsScenery) {
    MakeFloor();
    engine::Rigidbody& ball = Ball("Ball", {0, 3, 0}, true);
    ball.SetEnabled(false);
    Frames(60);
    EXPECT_NEAR(ball.GetTransform().Position().y, 3.0f, 1e-4f);
    // The collider stays in the world, but with no body attached to it while that body is
    // disabled.
    EXPECT_EQ(ball.GetSceneObject().GetComponent<engine::Collider>()->AttachedRigidbody(), nullptr);
    ball.SetEnabled(true);
    // Falling the 2.75 units to the floor takes about 0.75 seconds, which leaves some frames for
    // the ball to settle.
    Frames(60);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.05f);  // came to rest on the floor
}

TEST_F(RigidbodyTest, MassMustBePositive) {
    engine::Rigidbody& ball = Ball("Ball", {}, false, 3);
    // A refused mass is logged and the previous one, 3, stays in force.
    ball.SetMass(0);
    EXPECT_FLOAT_EQ(ball.Mass(), 3.0f);
    EXPECT_TRUE(LogHas(engine::LogLevel::Error, "mass must be above 0"));
}

TEST_F(RigidbodyTest, WorldGravityCanChange) {
    engine::Rigidbody& ball = Ball("Ball", {}, true);
    Physics().SetGravity({0, 0, 6});
    Frames(60);
    EXPECT_NEAR(ball.Velocity().z, 6.0f, 0.01f);
    // The new gravity replaces the old one; a sum of the two would show up as velocity along y.
    EXPECT_NEAR(ball.Velocity().y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace physicstest
