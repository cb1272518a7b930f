#pragma once

// Ray casts and penetration tests against the registered colliders. Private to the physics
// back-end; the caller brings the colliders to their transforms first.

#include <optional>
#include <vector>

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
    // Builds both shapes afresh at the given placements and asks Bullet's contact test for the
    // deepest point.
    bool ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA,
                            const Collider& b, const Vector3& positionB, const Quaternion& rotationB,
                            Vector3* direction, float* distance);

private:
    const ColliderIndex& m_index;
    btCollisionWorld& m_narrowphase;
    Log& m_log;
    std::vector<ColliderState*> m_candidates;
};

}  // namespace engine::physics_detail
