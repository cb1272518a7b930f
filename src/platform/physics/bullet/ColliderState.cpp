/*
 * Computes a collider's world pose afresh on each call, so its owner and transform pointers must
 * be set.
 */
#include "platform/physics/bullet/ColliderState.h"

#include "platform/physics/Collider.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/scene/Transform.h"

namespace engine::physics_detail {

btTransform ColliderWorldPose(const ColliderState& c) {
    return ToBt(c.transform->TransformPoint(c.owner->Center()), c.transform->Rotation());
}

}  // namespace engine::physics_detail
