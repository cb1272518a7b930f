#pragma once

// Bullet constraints for the engine's joints. Private to the physics back-end.

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine {
class Joint;
}

namespace engine::physics_detail {

// The constraint for `joint` between body `a` (on the joint's object) and `b` (none: the world),
// its frame taken from where the bodies are now: a cone-twist constraint for a ConeTwistJoint, a
// hinge for any other joint.
std::unique_ptr<btTypedConstraint> MakeConstraint(const Joint& joint, btRigidBody& a, btRigidBody* b);

}  // namespace engine::physics_detail
