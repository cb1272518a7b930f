// Trigger events: which pairs fire, both sides told with the other's collider, enter and exit from
// one step to the next, and what switching off, deactivating and destroying do.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsTestSupport.h"
#include "support/CasePrinting.h"

namespace physicstest {
namespace {

using engine::Vector3;
using Lines = std::vector<std::string>;

// The tests place colliders, run frames and compare the lines from Take with an exact, ordered
// list, each line naming the receiver, the event and the other object. Take also empties the
// record, so each call shows only what came since the last one. One parameterised test covers
// which kinds of pair fire at all, and another how scale changes a sphere's reach.
// TriggerEventsTest starts from an A-B pair that has already been reported, then moves, switches
// or destroys one side. The remaining tests build their scenes on the plain fixture.
struct Side {
    BodyKind body;
    bool trigger;
};

struct MatrixCase {
    const char* name;
    Side a;
    Side b;
    // True when both sides get an enter, false when neither gets anything; no case expects only
    // one side to be told.
    bool fires;
};
using testsupport::PrintTo;  // rows print their name in listings

class TriggerMatrixTest : public PhysicsTest, public ::testing::WithParamInterface<MatrixCase> {};

// A at the origin, B overlapping it: both told, each with the other's collider, or neither.
TEST_P(TriggerMatrixTest, OverlapFiresOnlyForTheUsualPairs) {
    const MatrixCase& c = GetParam();
    engine::SceneObject& a = Make("A");
    AddBody(a, c.a.body);
    AddSphere(a, 0.5f, c.a.trigger);
    // The centres are 0.6 apart and the radii add up to 1, so the spheres overlap by 0.4.
    engine::SceneObject& b = Make("B", {0.6f, 0, 0});
    AddBody(b, c.b.body);
    AddSphere(b, 0.5f, c.b.trigger);

    // More than one frame, so that an enter repeated on a later step would show up as extra lines.
    Frames(3);
    if (c.fires)
        EXPECT_EQ(Take(), (Lines{"A:TriggerEnter B", "B:TriggerEnter A"}));
    else
        EXPECT_EQ(Take(), Lines{});
}

// The expected results follow one rule: a pair fires when at least one side is a trigger and at
// least one side has a body. Two static triggers fail the second half, two kinematic solids the
// first.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerMatrixTest,
    ::testing::Values(
        MatrixCase{"KinematicTriggerVsKinematicBody", {BodyKind::Kinematic, true}, {BodyKind::Kinematic, false}, true},
        MatrixCase{"KinematicTriggerVsKinematicTrigger", {BodyKind::Kinematic, true}, {BodyKind::Kinematic, true}, true},
        MatrixCase{"KinematicTriggerVsStaticSolid", {BodyKind::Kinematic, true}, {BodyKind::None, false}, true},
        MatrixCase{"StaticTriggerVsKinematicSolid", {BodyKind::None, true}, {BodyKind::Kinematic, false}, true},
        MatrixCase{"DynamicTriggerVsStaticTrigger", {BodyKind::Dynamic, true}, {BodyKind::None, true}, true},
        MatrixCase{"StaticTriggerVsStaticSolid", {BodyKind::None, true}, {BodyKind::None, false}, false},
        MatrixCase{"StaticTriggerVsStaticTrigger", {BodyKind::None, true}, {BodyKind::None, true}, false},
        MatrixCase{"KinematicSolidVsStaticSolid", {BodyKind::Kinematic, false}, {BodyKind::None, false}, false},
        MatrixCase{"KinematicSolidVsKinematicSolid", {BodyKind::Kinematic, false}, {BodyKind::Kinematic, false}, false}),
    [](const ::testing::TestParamInfo<MatrixCase>& paramInfo) { return std::string(paramInfo.param.name); });

class TriggerEventsTest : public PhysicsTest {
protected:
    // Two kinematic grains with trigger spheres of radius 0.5, overlapping.
    void SetUp() override {
        PhysicsTest::SetUp();
        m_a = &Make("A");
        AddBody(*m_a, BodyKind::Kinematic);
        m_triggerA = &AddSphere(*m_a, 0.5f, true);
        m_b = &Make("B", {0.8f, 0, 0});
        AddBody(*m_b, BodyKind::Kinematic);
        m_triggerB = &AddSphere(*m_b, 0.5f, true);
        // The first enters are taken here, so a test sees only the events it causes itself. If
        // they don't arrive, the fatal assertion keeps the test body from running.
        Frames(1);
        ASSERT_EQ(Take(), (Lines{"A:TriggerEnter B", "B:TriggerEnter A"}));
    }
    // Plain pointers to objects made in the fixture's world. Once a test has destroyed B, neither
    // m_b nor m_triggerB may be used again.
    engine::SceneObject* m_a = nullptr;
    engine::SceneObject* m_b = nullptr;
    engine::SphereCollider* m_triggerA = nullptr;
    engine::SphereCollider* m_triggerB = nullptr;
};

TEST_F(TriggerEventsTest, StayingTogetherReportsNothingMore) {
    Frames(10);
    EXPECT_EQ(Take(), Lines{});
    // The pair is still tracked though it reports nothing, and it counts once although two sides
    // are told of it.
    EXPECT_EQ(Physics().GetStats().triggerPairs, 1u);
}

TEST_F(TriggerEventsTest, MovingApartExitsOnBothSidesAndBackEnters) {
    m_b->GetTransform().SetPosition({5, 0, 0});
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"A:TriggerExit B", "B:TriggerExit A"}));
    // 0.9 apart is just inside the reach of 1, so the pair meets again.
    m_b->GetTransform().SetPosition({0.9f, 0, 0});
    Frames(1);
    // The order is part of the check: the side that changed is told first, here B because it
    // moved.
    EXPECT_EQ(Take(), (Lines{"B:TriggerEnter A", "A:TriggerEnter B"}));
}

TEST_F(TriggerEventsTest, SwitchingOffForgetsWithoutExitAndSwitchingOnEntersAgain) {
    m_triggerA->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(Take(), Lines{});
    // The pair is dropped at switch-off, which is why no exit follows and why switching on reports
    // it as new.
    EXPECT_EQ(Physics().GetStats().triggerPairs, 0u);
    m_triggerA->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"A:TriggerEnter B", "B:TriggerEnter A"}));
}

TEST_F(TriggerEventsTest, SwitchedOffWhileApartEntersOnlyWhatOverlapsAtSwitchOn) {
    m_triggerA->SetEnabled(false);
    m_b->GetTransform().SetPosition({5, 0, 0});
    Frames(1);
    m_triggerA->SetEnabled(true);
    Frames(1);
    // No exit, since the old pair went when A was switched off, and no enter, since B is 5 away by
    // the time A is back.
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(TriggerEventsTest, DeactivatedObjectSendsNoExitAndEntersOnReactivation) {
    m_b->SetActive(false);
    Frames(2);
    EXPECT_EQ(Take(), Lines{});
    m_b->SetActive(true);
    Frames(1);
    // B comes back without having moved, and leads the list because it is the side that returned.
    EXPECT_EQ(Take(), (Lines{"B:TriggerEnter A", "A:TriggerEnter B"}));
}

TEST_F(TriggerEventsTest, DestroyedObjectSendsNoExit) {
    World().Destroy(*m_b);
    Frames(3);
    EXPECT_EQ(Take(), Lines{});
    EXPECT_EQ(Physics().GetStats().triggerPairs, 0u);
    // Only A's sphere is left in the physics world.
    EXPECT_EQ(Physics().GetStats().colliders, 1u);
}

// A grain switches its trigger off from inside its enter handler once it is full: the enters of
// the same step that are still waiting for it are dropped, on both sides.
TEST_F(TriggerEventsTest, ColliderSwitchedOffByAHandlerGetsNoMoreEventsOfThatStep) {
    // C and D each lie 0.8 from A and so overlap it. They are 1.13 from each other, and B is 1.6
    // from C and 1.13 from D, so A is the only partner either of them has.
    engine::SceneObject& c = Make("C", {-0.8f, 0, 0});
    AddBody(c, BodyKind::Kinematic);
    AddSphere(c, 0.5f, true);
    engine::SceneObject& d = Make("D", {0, 0.8f, 0});
    AddBody(d, BodyKind::Kinematic);
    AddSphere(d, 0.5f, true);
    m_a->GetComponent<EventRecorder>()->onTriggerEnter = [&](EventRecorder&, engine::Collider&) {
        m_triggerA->SetEnabled(false);
    };
    Frames(1);
    // C is told first, then A, whose handler switches its collider off. The pair with D was found
    // in the same step but is not yet delivered, so neither D nor A hears of it. B gets no exit
    // either.
    EXPECT_EQ(Take(), (Lines{"C:TriggerEnter A", "A:TriggerEnter C"}));  // D's enter with A is dropped
    // The handler has to go before A is switched on again, or the first enter would switch it off
    // once more and cut the list short.
    m_a->GetComponent<EventRecorder>()->onTriggerEnter = nullptr;
    m_triggerA->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"A:TriggerEnter B", "B:TriggerEnter A", "A:TriggerEnter C", "C:TriggerEnter A",
                             "A:TriggerEnter D", "D:TriggerEnter A"}));
}

TEST_F(TriggerEventsTest, TurningATriggerSolidReportsItsPairsAfresh) {
    m_triggerB->SetTrigger(false);  // B is now a kinematic solid body: still pairs with trigger A
    Frames(1);
    // The spheres never parted, yet both enters come again with no exit before them: the change
    // drops the old pair and the next step finds a new one.
    EXPECT_EQ(Take(), (Lines{"B:TriggerEnter A", "A:TriggerEnter B"}));
    m_triggerA->SetTrigger(false);  // two solids: no trigger pair, and no exit either
    Frames(1);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(TriggerEventsTest, EventsGoToTheBodysObjectToo) {
    engine::SceneObject& child = Make("Child", {0, 0, 0}, &m_b->GetTransform());
    // With B's own trigger off, any event that reaches B must come from the child's collider.
    m_triggerB->SetEnabled(false);
    AddSphere(child, 0.5f, true);  // moved by B's body
    Frames(1);
    // B is told because its body carries the child's collider. A is told only once, and with the
    // child as the other side, not B.
    EXPECT_EQ(Take(), (Lines{"Child:TriggerEnter A", "B:TriggerEnter A", "A:TriggerEnter Child"}));
}

struct ScaleCase {
    const char* name;
    Vector3 scale;
    bool overlaps;
};

class TriggerScaleTest : public PhysicsTest, public ::testing::WithParamInterface<ScaleCase> {};

// Radius 0.5 spheres 2 apart: they meet once the scale on x makes each radius reach 1.
TEST_P(TriggerScaleTest, SphereRadiusScalesWithTheObjectsScaleOnX) {
    engine::SceneObject& a = Make("A");
    a.GetTransform().SetLocalScale(GetParam().scale);
    AddBody(a, BodyKind::Kinematic);
    AddSphere(a, 0.5f, true);
    engine::SceneObject& b = Make("B", {2.0f, 0, 0});
    b.GetTransform().SetLocalScale(GetParam().scale);
    AddBody(b, BodyKind::Kinematic);
    AddSphere(b, 0.5f, true);
    Frames(1);
    // Any recorded line counts as an overlap; order and number are left to the other tests.
    EXPECT_EQ(!Take().empty(), GetParam().overlaps);
}

// DoubleX makes each radius 0.5 * 2.1 = 1.05, so together they reach 2.1 across a distance of 2.
// LargeYAndZOnly would overlap too if the largest axis set the radius, as 0.5 * 5 = 2.5, but x
// alone counts here.
INSTANTIATE_TEST_SUITE_P(Scales, TriggerScaleTest,
                         ::testing::Values(ScaleCase{"Unit", {1, 1, 1}, false},
                                           ScaleCase{"LargeYAndZOnly", {1, 5, 5}, false},
                                           ScaleCase{"DoubleX", {2.1f, 1, 1}, true}),
                         [](const ::testing::TestParamInfo<ScaleCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(PhysicsTest, ScalingAnObjectAtRunTimeGrowsItsTrigger) {
    engine::SceneObject& a = Make("A");
    AddBody(a, BodyKind::Kinematic);
    AddSphere(a, 0.5f, true);
    engine::SceneObject& b = Make("B", {2.0f, 0, 0});
    AddBody(b, BodyKind::Kinematic);
    AddSphere(b, 0.5f, true);
    Frames(1);
    // Radii of 0.5 and centres 2 apart leave a gap of 1, so nothing may fire before the scaling.
    ASSERT_EQ(Take(), Lines{});
    a.GetTransform().SetLocalScale({4, 4, 4});  // radius 2 reaches past B's edge
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"A:TriggerEnter B", "B:TriggerEnter A"}));
}

TEST_F(PhysicsTest, FallingTriggerMeetsTheTriggersBelowIt) {
    engine::SceneObject& resting = Make("Resting");
    AddBody(resting, BodyKind::Kinematic);
    AddSphere(resting, 0.2f, true);
    engine::SceneObject& falling = Make("Falling", {0, 2, 0});
    // At this speed the spheres, whose radii add up to 0.4, meet after 1.6 / 4 = 0.4 s and part
    // after 0.6 s. A step covers only about 0.07 units, so the overlap can't be skipped between
    // two steps.
    AddBody(falling, BodyKind::Dynamic)->SetVelocity({0, -4, 0});
    AddSphere(falling, 0.2f, true);
    Frames(45);  // 0.75 s at 4 units per second: passes through and leaves again
    EXPECT_EQ(Take(), (Lines{"Falling:TriggerEnter Resting", "Resting:TriggerEnter Falling",
                             "Falling:TriggerExit Resting", "Resting:TriggerExit Falling"}));
}

TEST_F(PhysicsTest, BoxTriggerUsesTheExactShapeNotItsBox) {
    engine::SceneObject& box = Make("Box");
    box.GetTransform().SetEulerAngles({0, 45, 0});
    AddBox(box, {2, 2, 2}, true);  // static trigger, turned: its corners reach 1.41 along x
    // Along the diagonal the ball's centre is 1.3 * 1.41 = 1.84 from the middle, while the turned
    // box's face lies at 1. That leaves a gap of 0.84, far more than the ball's radius of 0.1.
    engine::SceneObject& ball = Make("Ball", {1.3f, 0, 1.3f});  // inside the box's AABB, outside the box
    AddBody(ball, BodyKind::Kinematic);
    AddSphere(ball, 0.1f, false);
    Frames(1);
    EXPECT_EQ(Take(), Lines{});
    // On the x axis the box comes to a corner at 1.41, so 1.3 is inside it.
    ball.GetTransform().SetPosition({1.3f, 0, 0});
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"Ball:TriggerEnter Box", "Box:TriggerEnter Ball"}));
}

}  // namespace
}  // namespace physicstest
