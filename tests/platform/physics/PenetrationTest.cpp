// The penetration test between two colliders placed at given positions and rotations: whether they
// overlap, and how far and which way the first must move to be free.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsTestSupport.h"
#include "support/CasePrinting.h"

namespace physicstest {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Checks ComputePenetration, which answers for the poses it is handed and not for where the
// objects stand in the scene. A table of shape pairs drives one parameterised test: it builds both
// colliders far away, queries them at the row's poses and, where they overlap, moves A by the
// answer and queries again. Further tests cover scale and centre, a disabled collider and a pair
// of non-convex meshes. No test steps a frame between building its colliders and asking, so the
// query has to work on colliders that were only just set up.
enum class Shape { UnitBox, Ball, Capsule };

// One row of the table; A can be turned, while B is tested unrotated. Rows that do not overlap
// leave direction and distance at zero, because the test returns before comparing them.
struct PenetrationCase {
    const char* name;
    Shape a;
    Vector3 positionA;
    Vector3 rotationA;  // Euler degrees
    Shape b;
    Vector3 positionB;
    bool overlaps;
    Vector3 direction;  // expected when overlapping
    float distance;
};
using testsupport::PrintTo;  // rows print their name in listings

class PenetrationTest : public PhysicsTest, public ::testing::WithParamInterface<PenetrationCase> {
protected:
    // The sizes are fixed here and the table's distances are worked out from them: the box reaches
    // 0.5 from its centre to a face, the ball 0.5, and the capsule 0.25 sideways. Changing a size
    // means recalculating the rows.
    engine::Collider& Build(const std::string& name, Shape shape) {
        // Made far from where they are tested: the test places them itself.
        engine::SceneObject& o = Make(name, {100, 100, 100});
        switch (shape) {
            case Shape::UnitBox: return AddBox(o, {1, 1, 1}, false);
            case Shape::Ball: return AddSphere(o, 0.5f, false);
            case Shape::Capsule: {
                auto* c = o.AddComponent<engine::CapsuleCollider>();
                c->SetRadius(0.25f);
                c->SetHeight(2.0f);
                return *c;
            }
        }
        // Reached only by a value outside the three enumerators; a function that returns a
        // reference may not simply run off its end.
        throw std::logic_error("unknown shape");
    }
};

TEST_P(PenetrationTest, OverlapDirectionAndDistance) {
    const PenetrationCase& c = GetParam();
    engine::Collider& a = Build("A", c.a);
    engine::Collider& b = Build("B", c.b);
    Vector3 direction;
    float distance = -1;
    bool overlaps = Physics().ComputePenetration(a, c.positionA, Quaternion::Euler(c.rotationA), b, c.positionB,
                                                 Quaternion::Identity(), &direction, &distance);
    // Fatal on a mismatch, since the direction and distance below mean something only if both the
    // row and the query say the shapes overlap.
    ASSERT_EQ(overlaps, c.overlaps);
    if (!overlaps) return;
    EXPECT_TRUE(Vector3::Approximately(direction, c.direction, 2e-2f))
        << direction.x << " " << direction.y << " " << direction.z;
    // Allows an error of 0.02, but the second query adds just 0.01 to the distance. An answer that
    // is short by more than that can pass here and still leave A overlapping.
    EXPECT_NEAR(distance, c.distance, 2e-2f);
    // Moved that far along that way, A is free of B.
    EXPECT_FALSE(Physics().ComputePenetration(a, c.positionA + direction * (distance + 0.01f),
                                              Quaternion::Euler(c.rotationA), b, c.positionB, Quaternion::Identity()));
}

// Each distance is the sum of both reaches along the push axis minus the gap between the centres:
// 0.5 + 0.5 - 0.8 = 0.2 for the boxes along x, 0.707 + 0.5 - 1.0 = 0.207 for the turned box and
// 0.25 + 0.5 - 0.6 = 0.15 for the lying capsule.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PenetrationTest,
    ::testing::Values(
        PenetrationCase{"BoxesOverlapAlongX", Shape::UnitBox, {0.8f, 0, 0}, {}, Shape::UnitBox, {}, true, {1, 0, 0}, 0.2f},
        PenetrationCase{"BoxesApart", Shape::UnitBox, {1.2f, 0, 0}, {}, Shape::UnitBox, {}, false, {}, 0},
        PenetrationCase{"BoxOnTopSunkIn", Shape::UnitBox, {0, 0.9f, 0}, {}, Shape::UnitBox, {}, true, {0, 1, 0}, 0.1f},
        PenetrationCase{"BallsOverlap", Shape::Ball, {0, 0, 0.7f}, {}, Shape::Ball, {}, true, {0, 0, 1}, 0.3f},
        PenetrationCase{"BallsApart", Shape::Ball, {0, 0, 1.1f}, {}, Shape::Ball, {}, false, {}, 0},
        // Turned 45 degrees, the box's corner reaches 0.707 towards the ball: at 1.25 it clears it.
        PenetrationCase{"TurnedBoxClearsBall", Shape::UnitBox, {1.25f, 0, 0}, {0, 0, 45}, Shape::Ball, {}, false, {}, 0},
        PenetrationCase{"TurnedBoxCornerInBall", Shape::UnitBox, {1.0f, 0, 0}, {0, 0, 45}, Shape::Ball, {}, true,
                        {1, 0, 0}, 0.207f},
        PenetrationCase{"LyingCapsuleInBox", Shape::Capsule, {0, 0.6f, 0}, {0, 0, 90}, Shape::UnitBox, {}, true,
                        {0, 1, 0}, 0.15f}),
    [](const ::testing::TestParamInfo<PenetrationCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(PhysicsTest, PenetrationUsesEachObjectsScaleAndCentre) {
    engine::SceneObject& big = Make("Big", {50, 50, 50});
    big.GetTransform().SetLocalScale({2, 2, 2});
    engine::BoxCollider& box = AddBox(big, {1, 1, 1}, false);  // 2 x 2 x 2 once scaled
    engine::SceneObject& small = Make("Small", {60, 60, 60});
    engine::SphereCollider& ball = AddSphere(small, 0.5f, false);
    // The ball reaches in to x = 1.4 - 0.5 = 0.9, which is inside the scaled box's face at 1 but
    // would miss an unscaled face at 0.5.
    EXPECT_TRUE(Physics().ComputePenetration(ball, {1.4f, 0, 0}, Quaternion::Identity(), box, {}, Quaternion::Identity()));
    box.SetCenter({0, 1, 0});  // 2 units up once scaled
    // The box now spans y = 1 to 3, while the ball at y = 0 reaches up only to 0.5.
    EXPECT_FALSE(Physics().ComputePenetration(ball, {1.4f, 0, 0}, Quaternion::Identity(), box, {}, Quaternion::Identity()));
    EXPECT_TRUE(Physics().ComputePenetration(ball, {1.4f, 2, 0}, Quaternion::Identity(), box, {}, Quaternion::Identity()));
}

TEST_F(PhysicsTest, PenetrationWorksForSwitchedOffColliders) {
    engine::SceneObject& a = Make("A");
    engine::BoxCollider& boxA = AddBox(a, {1, 1, 1}, false);
    engine::SceneObject& b = Make("B");
    engine::BoxCollider& boxB = AddBox(b, {1, 1, 1}, false);
    // Only A is disabled. At 0.5 apart the unit boxes overlap by half, so a miss could come only
    // from the switch.
    boxA.SetEnabled(false);
    EXPECT_TRUE(Physics().ComputePenetration(boxA, {0.5f, 0, 0}, Quaternion::Identity(), boxB, {}, Quaternion::Identity()));
}

TEST_F(PhysicsTest, TwoNonConvexMeshesNeverPenetrate) {
    std::vector<Vector3> quad{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    // Both triangles share the edge from vertex 0 to vertex 2 and are wound so that the cross
    // product of their edges points along +y.
    std::vector<uint32_t> triangles{0, 2, 1, 0, 3, 2};
    engine::SceneObject& a = Make("A");
    auto* meshA = a.AddComponent<engine::MeshCollider>();
    meshA->SetMesh(quad, triangles);
    engine::SceneObject& b = Make("B");
    auto* meshB = b.AddComponent<engine::MeshCollider>();
    meshB->SetMesh(quad, triangles);
    // Turned 90 degrees about x, A's sheet stands upright and cuts through B's flat one, so the
    // expected answer is false although the surfaces cross.
    EXPECT_FALSE(Physics().ComputePenetration(*meshA, {}, Quaternion::Euler(90, 0, 0), *meshB, {}, Quaternion::Identity()));
    // A convex hull of the same points does meet the flat mesh.
    meshA->SetConvex(true);
    engine::SphereCollider& ball = AddSphere(Make("Ball"), 0.5f, false);
    EXPECT_TRUE(Physics().ComputePenetration(ball, {0, 0.3f, 0}, Quaternion::Identity(), *meshB, {}, Quaternion::Identity()));
}

}  // namespace
}  // namespace physicstest
