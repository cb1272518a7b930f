#pragma once

// What the user pointer of a Bullet collision object leads to (its user index says which).
// Private to the physics back-end.

namespace engine::physics_detail {

constexpr int USER_COLLIDER = 1;  // a ColliderState: scenery in the dynamics world, query objects
constexpr int USER_BODY = 2;      // a BodyState: a body's btRigidBody

}  // namespace engine::physics_detail
