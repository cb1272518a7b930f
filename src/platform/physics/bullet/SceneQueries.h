#pragma once

// Ray casts and penetration tests against the registered colliders. Private to the physics
// back-end; the caller brings the colliders to their transforms first.

#include <cstdint>
#include <optional>
#include <vector>

#include <LinearMath/btVector3.h>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

class btCollisionWorld;

namespace engine {
class Collider;
class Log;
}  // namespace engine

namespace engine::physics_detail {

class ColliderIndex;
struct ColliderState;

class SceneQueries {
public:
    SceneQueries(const ColliderIndex& index, btCollisionWorld& narrowphase, Log& log);

    // The nearest hit on the layers of `mask`. A ray of unlimited length is cut where it leaves
    // the box around every collider, which keeps Bullet's hit fractions precise.
    std::optional<RaycastHit> RayCast(const Ray& ray, float maxDistance, LayerMask mask, TriggerQuery triggers);
    // What RayCast's answer depends on: the segment it tests and the colliders it tests, in order,
    // each with its change stamp (ColliderState::changed). The same again means the same answer.
    void RaySignature(const Ray& ray, float maxDistance, LayerMask mask, TriggerQuery triggers,
                      std::vector<uint64_t>& out);
    // Builds both shapes afresh at the given placements and asks Bullet's contact test for the
    // deepest point.
    bool ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA,
                            const Collider& b, const Vector3& positionB, const Quaternion& rotationB,
                            Vector3* direction, float* distance);

private:
    // The segment a ray is tested along; false when it meets no collider's box.
    bool Segment(const Ray& ray, float maxDistance, btVector3& from, btVector3& to, float& length) const;
    void Candidates(const btVector3& from, const btVector3& to, LayerMask mask, TriggerQuery triggers);

    const ColliderIndex& m_index;
    btCollisionWorld& m_narrowphase;
    Log& m_log;
    std::vector<ColliderState*> m_candidates;
};

}  // namespace engine::physics_detail
