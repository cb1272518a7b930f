/*
 * Answers ray casts and penetration tests against collider records without stepping the
 * simulation. A ray is first clipped to the box around the indexed colliders, then the index
 * supplies candidates, and Bullet tests the ray against each candidate's own query object. The
 * signature follows the same clipping and candidate steps but records their results instead of
 * testing shapes. Both refill one shared candidate list, so its contents last only until the next
 * call. Penetration tests bypass the index and work on temporary shapes and objects.
 */
#include "platform/physics/bullet/SceneQueries.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderIndex.h"
#include "platform/physics/bullet/ColliderState.h"
#include "platform/physics/bullet/ShapeFactory.h"
#include "platform/scene/SceneObject.h"

namespace engine::physics_detail {
namespace {

// A ray of unlimited length is cut where it leaves the box around every collider, plus this.
constexpr float RAY_END_SLACK = 1.0f;

// Distance along the ray to where it leaves the box; negative when it misses the box.
float ExitDistance(const Vector3& origin, const Vector3& dir, const btVector3& min, const btVector3& max) {
    // Starting at 0 rather than minus infinity makes a box wholly behind the origin count as a
    // miss, since its exit is then negative and below `enter`.
    float enter = 0.0f, exit = std::numeric_limits<float>::infinity();
    const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {dir.x, dir.y, dir.z};
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them, so dividing would be
        // meaningless; it misses unless the origin already lies between them.
        if (std::fabs(d[axis]) < 1e-12f) {
            if (o[axis] < min[axis] || o[axis] > max[axis]) return -1.0f;
            continue;
        }
        // For a box spanning x 2 to 5 and a ray from x 0 along +x, t0 is 2 and t1 is 5; the
        // overlap of all three axes' intervals is the part inside the box.
        float t0 = (min[axis] - o[axis]) / d[axis], t1 = (max[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return -1.0f;
    }
    return exit;
}

// The deepest point of a contact test, as a push for the first object.
struct DeepestPoint : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* first;
    bool found = false;
    btScalar depth = 0;
    btVector3 push{0, 0, 0};
    explicit DeepestPoint(const btCollisionObject* a) : first(a) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // A negative distance means overlap. Touching or separated points are dropped, as are
        // points no deeper than the best so far.
        if (cp.getDistance() >= 0 || -cp.getDistance() <= depth) return 0;
        found = true;
        depth = -cp.getDistance();
        // The normal points from the second object of the pair towards the first.
        push = wrap0->getCollisionObject() == first ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0;
    }
};

}  // namespace

SceneQueries::SceneQueries(const ColliderIndex& index, btCollisionWorld& narrowphase, Log& log)
    : m_index(index), m_narrowphase(narrowphase), m_log(log) {}

bool SceneQueries::Segment(const Ray& ray, float maxDistance, btVector3& from, btVector3& to, float& length) const {
    btVector3 boxMin, boxMax;
    // The first test rejects a zero direction, and the negated comparison also rejects a NaN
    // distance.
    if (ray.direction.SqrMagnitude() < 0.5f || !(maxDistance > 0) || !m_index.WorldBox(boxMin, boxMax)) return false;
    float exit = ExitDistance(ray.origin, ray.direction, boxMin, boxMax);
    if (exit < 0) return false;
    // With an exit at 5, an infinite `maxDistance` gives a length of 6, while a `maxDistance` of 3
    // stays 3.
    length = std::min(maxDistance, exit + RAY_END_SLACK);
    from = ToBt(ray.origin);
    to = ToBt(ray.GetPoint(length));
    return true;
}

void SceneQueries::Candidates(const btVector3& from, const btVector3& to, LayerMask mask, TriggerQuery triggers) {
    m_candidates.clear();
    m_index.RayCandidates(from, to, triggers == TriggerQuery::Collide, static_cast<uint32_t>(mask), m_candidates);
}

void SceneQueries::RaySignature(const Ray& ray, float maxDistance, LayerMask mask, TriggerQuery triggers,
                                std::vector<uint64_t>& out) {
    // The signature stays empty when there is no segment, the same case in which RayCast reports
    // no hit.
    out.clear();
    btVector3 from, to;
    float length = 0;
    if (!Segment(ray, maxDistance, from, to, length)) return;
    for (int axis = 0; axis < 3; ++axis) {
        // Exact bit patterns are stored, so even the smallest change of an end point alters the
        // signature.
        out.push_back(std::bit_cast<uint32_t>(static_cast<float>(from[axis])));
        out.push_back(std::bit_cast<uint32_t>(static_cast<float>(to[axis])));
    }
    Candidates(from, to, mask, triggers);
    for (const ColliderState* c : m_candidates) {
        out.push_back(c->serial);
        out.push_back(c->changed);
    }
}

std::optional<RaycastHit> SceneQueries::RayCast(const Ray& ray, float maxDistance, LayerMask mask,
                                                TriggerQuery triggers) {
    btVector3 from, to;
    float length = 0;
    if (!Segment(ray, maxDistance, from, to, length)) return std::nullopt;
    Candidates(from, to, mask, triggers);
    // One result is shared by every candidate, so a later collider replaces the hit only when it
    // is nearer along the segment.
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
    for (ColliderState* c : m_candidates) {
        if (!c->hasShape) continue;
        btCollisionWorld::rayTestSingle(fromPose, toPose, &c->query, c->query.getCollisionShape(),
                                        c->query.getWorldTransform(), result);
    }
    if (!result.hasHit()) return std::nullopt;
    auto* hit = static_cast<ColliderState*>(result.m_collisionObject->getUserPointer());
    RaycastHit out;
    // The fraction is relative to the clipped segment, not to `maxDistance`: 0.5 of a length of 6
    // is a distance of 3.
    out.distance = result.m_closestHitFraction * length;
    out.point = ray.GetPoint(out.distance);
    btVector3 normal = result.m_hitNormalWorld;
    out.normal = FromBt(normal.fuzzyZero() ? normal : normal.normalized());
    out.collider = Ref<Collider>(hit->owner);
    return out;
}

bool SceneQueries::ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA,
                                      const Collider& b, const Vector3& positionB, const Quaternion& rotationB,
                                      Vector3* direction, float* distance) {
    struct Placed {
        // Declared before the object, which holds only a raw pointer to it, so the shape is
        // destroyed last.
        BuiltShape shape;
        btCollisionObject object;
    };
    auto place = [this](const Collider& c, const Vector3& position, const Quaternion& rotation, Placed& out) {
        Vector3 scale = c.GetTransform().LossyScale();
        ColliderShape desc = c.Shape();
        std::string error;
        out.shape = physics_detail::BuildShape(desc, scale, false, error);
        if (!out.shape.shape) {
            m_log.Write(LogLevel::Error, "MeshCollider: " + error + "; no penetration can be computed",
                        &c.GetSceneObject());
            return false;
        }
        out.object.setCollisionShape(out.shape.shape.get());
        // The shape is built around its own centre, so the collider's offset goes into the pose:
        // centre (0, 1, 0) at scale 2, unrotated at (5, 0, 0), lands at (5, 2, 0).
        out.object.setWorldTransform(ToBt(position + rotation * Vector3::Scale(desc.center, scale), rotation));
        return true;
    };
    Placed pa, pb;
    if (!place(a, positionA, rotationA, pa) || !place(b, positionB, rotationB, pb)) return false;
    DeepestPoint deepest(&pa.object);
    m_narrowphase.contactPairTest(&pa.object, &pb.object, deepest);
    // On every false return `direction` and `distance` are left unwritten; on success either may
    // be null, and the direction is the way to push `a` out of `b`.
    if (!deepest.found) return false;
    if (direction) *direction = FromBt(deepest.push.fuzzyZero() ? deepest.push : deepest.push.normalized());
    if (distance) *distance = deepest.depth;
    return true;
}

}  // namespace engine::physics_detail
