// The placement helpers: ColliderExtension's random points and CollisionHelper's overlap test.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "play/GameplayTypes.h"
#include "play/placement/ColliderExtension.h"
#include "play/placement/CollisionHelper.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector3;

// Physics is added in the constructor, before a test makes its first object, since the helpers are
// given colliders to work on. Each test gets a world of its own.
class PlacementHelpersTest : public ::testing::Test {
protected:
    PlacementHelpersTest() { m_test.World().AddSystem<engine::PhysicsWorld>(); }
    engine::SceneObject& Box(const std::string& name, const Vector3& position, float size = 1) {
        std::string s = std::to_string(size);
        engine::SceneObject& o = m_test.Instantiate(R"({"name": ")" + name + R"(", "components": [
            {"type": "BoxCollider", "m_size": [)" + s + "," + s + "," + s + "]}]}");
        // The template gives no position, so the box is built first and then moved into place.
        o.GetTransform().SetPosition(position);
        return o;
    }

    testsupport::TestWorld m_test{{.types = RegisterGameplayTypes}};
};

class ColliderExtensionTest : public PlacementHelpersTest {};

// The radius is 0.5 x 2 = 1 around (3, 1, -2). Had the centre offset counted, the points would
// gather around (11, 21, 18), and a scale of 5 would let them reach 2.5, so either mistake breaks
// the limit.
TEST_F(ColliderExtensionTest, RandomPointInSphereStaysWithinTheRadiusScaledOnXAroundTheObject) {
    engine::SceneObject& o = m_test.Instantiate(
        R"({"name": "Volume", "position": [3, 1, -2], "scale": [2, 5, 5],
            "components": [{"type": "SphereCollider", "m_radius": 0.5, "m_center": [4, 4, 4]}]})");
    auto& sphere = *o.GetComponent<engine::SphereCollider>();
    float farthest = 0;
    // The draws are random, so many are needed for the lower limit on spread. If points were
    // uniform in the volume, about half would lie beyond 0.8, and 500 draws that all miss that
    // shell are practically impossible.
    for (int i = 0; i < 500; ++i) {
        float d = Vector3::Distance(ColliderExtension::RandomPointInSphere(sphere), {3, 1, -2});
        EXPECT_LE(d, 1.0f + 1e-4f);  // 0.5 x the scale on x; the centre offset and y, z scales unused
        farthest = std::max(farthest, d);
    }
    EXPECT_GT(farthest, 0.8f);  // it does spread over the sphere
}

TEST_F(ColliderExtensionTest, RandomPointInBoundsStaysInsideAndCoversEachAxis) {
    engine::Bounds bounds({1, 2, 3}, {2, 4, 6});
    // The extremes start swapped, lo at the top corner and hi at the bottom, so that the first
    // point inside replaces both on each axis.
    Vector3 lo = bounds.Max(), hi = bounds.Min();
    for (int i = 0; i < 500; ++i) {
        Vector3 p = ColliderExtension::RandomPointInBounds(bounds);
        EXPECT_TRUE(bounds.Contains(p)) << p.x << ", " << p.y << ", " << p.z;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    Vector3 covered = hi - lo;
    // Each limit is 90% of the size on that axis: 1.8 of 2, 3.6 of 4 and 5.4 of 6. An axis that
    // was left fixed or drawn from half its range would fail.
    EXPECT_GT(covered.x, 1.8f);
    EXPECT_GT(covered.y, 3.6f);
    EXPECT_GT(covered.z, 5.4f);
}

class CollisionHelperTest : public PlacementHelpersTest {};

// A unit box at the origin against one other object: whether it counts as intersecting.
struct OverlapCase {
    const char* name;
    Vector3 other;
    float distance;  // the helper's "nearer than" limit, centre to centre
    bool intersects;
};
// GoogleTest finds this by argument type and prints the case's name in failure messages instead of
// its raw bytes.
void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }
class CollisionHelperOverlapTest : public CollisionHelperTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(CollisionHelperOverlapTest, ReportsPenetrationWithinTheDistance) {
    engine::SceneObject& target = Box("Target", {0, 0, 0});
    engine::SceneObject& other = Box("Other", GetParam().other);
    m_test.Frames(1);
    // The target is put in the list as well, as a list of spawned objects may hold it. It lies at
    // distance 0 from itself, so a helper that did not skip it would report true in each case.
    std::vector<engine::Ref<engine::SceneObject>> list{engine::Ref<engine::SceneObject>(&other),
                                                        engine::Ref<engine::SceneObject>(&target)};
    EXPECT_EQ(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(target, list, GetParam().distance),
              GetParam().intersects);
}

// Unit boxes reach 0.5 from their centres. At 0.5 apart they penetrate by 0.5, while at 1.5 the
// faces stand at 0.5 and 1.0 with a gap between them. Both penetration and a centre distance below
// the limit are needed, so 0.5 against a limit of 0.5 fails.
const OverlapCase OVERLAPS[] = {
    {"Overlapping", {0.5f, 0, 0}, 2, true},
    {"OverlappingButNotNearerThanTheDistance", {0.5f, 0, 0}, 0.5f, false},  // strictly nearer
    {"NearButApart", {1.5f, 0, 0}, 2, false},
    {"ItselfOnly", {20, 0, 0}, 100, false},  // the target in its own list does not count
};
// GoogleTest builds the test names from these strings, so they must be unique and hold no spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, CollisionHelperOverlapTest, ::testing::ValuesIn(OVERLAPS),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(CollisionHelperTest, ATargetWithoutAColliderCountsAsIntersectingAndGoneObjectsAreSkipped) {
    engine::SceneObject& bare = m_test.Instantiate(R"({"name": "Bare"})");
    // The list is empty, so the answer comes from the missing collider alone and not from a
    // neighbour.
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(bare, {}, 1));

    engine::SceneObject& target = Box("Target", {0, 0, 0});
    engine::SceneObject& gone = Box("Gone", {0.2f, 0, 0});
    std::vector<engine::Ref<engine::SceneObject>> list{engine::Ref<engine::SceneObject>(&gone)};
    // The list keeps its Ref to the destroyed box, and the frame lets the removal take effect. At
    // 0.2 from the target and under the limit of 2, the box would count as intersecting if it were
    // still there.
    m_test.World().Destroy(gone);
    m_test.Frames(1);
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(target, list, 2));
}

}  // namespace
