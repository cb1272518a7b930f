#pragma once

// The physics back-end's record of one registered Rigidbody. Private to the back-end.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Rigidbody;
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

struct ColliderState;
struct JointState;

struct BodyState {
    Rigidbody* owner = nullptr;
    SceneObject* object = nullptr;
    const Transform* transform = nullptr;
    uint32_t serial = 0;
    size_t slot = 0;                 // index in the dynamics world's body list

    std::unique_ptr<btRigidBody> body;         // exists for the record's life
    std::unique_ptr<btCompoundShape> compound; // the solid colliders; none while there are none
    std::vector<ColliderState*> colliders;     // attached colliders, solid and trigger
    std::vector<ColliderState*> solids;        // attached solid colliders
    std::vector<ColliderState*> children;      // the solids with a shape, in compound child order
    std::vector<JointState*> joints;           // joints with this body at either end

    bool inDynamics = false;         // simulated: moved by the dynamics each step
    bool free = false;               // simulated outside Bullet's world (nothing to touch or hold it)
    int simulatedSlot = -1;          // index in the dynamics world's list of simulated bodies
    bool structureDirty = false;     // listed for a rebuild of compound, mass and membership
    uint64_t seenVersion = 0;        // transform version the Bullet body reflects
    btVector3 lastPosition{0, 0, 0}; // kinematic bodies: where the transform was at the last step
    btQuaternion lastRotation = btQuaternion::getIdentity();
    btVector3 stepLinear{0, 0, 0};   // velocity before the step, for contact reports
    btVector3 stepAngular{0, 0, 0};
    int depth = 0;                   // hierarchy depth of the object (write-back order)
};

}  // namespace engine::physics_detail
