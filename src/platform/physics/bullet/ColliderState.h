#pragma once

// The physics back-end's record of one registered collider. Private to the back-end.

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

#include "platform/physics/bullet/BoxTree.h"
#include "platform/physics/bullet/ShapeFactory.h"
#include "platform/scene/TransformWatch.h"

namespace engine {
class Collider;
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

struct BodyState;

// The watch is on the collider's transform: the scene looks again at colliders whose transform or
// layer changed (PhysicsScene::SyncColliders).
struct ColliderState : TransformWatch {
    Collider* owner = nullptr;
    SceneObject* object = nullptr;
    const Transform* transform = nullptr;
    uint32_t serial = 0;          // unique per registration: a re-enabled collider is a new one
    size_t watchSlot = 0;         // index in the scene's transform watch list
    bool trigger = false;
    int layer = 0;                // the object's layer as the index holds it
    uint64_t changed = 0;         // the scene's change count when it was last placed or changed

    BuiltShape shape;
    Vector3 shapeScale;           // the object scale the shape was built for
    bool hasShape = false;        // false while the geometry is bad
    bool needsShape = true;       // rebuild before use
    bool needsAttach = true;      // look for the body again
    bool forcedHull = false;      // a non-convex mesh standing in for its hull on a body
    bool hullWarned = false;
    int waitingIndex = -1;        // position in the scene's list of colliders to settle

    // The shape at the collider's world pose; also the object in the dynamics world for solid
    // scenery. The user pointer leads back here.
    btCollisionObject query;
    BoxTree::Id leaf = BoxTree::NONE;  // in the index's trigger or solid tree
    bool leafIsTrigger = false;

    BodyState* body = nullptr;    // the body that moves it, or none for scenery
    int childIndex = -1;          // in the body's compound shape (solid colliders of bodies)
    uint64_t compoundVersion = 0; // transform version the compound child placement reflects
    bool staticInDynamics = false;

    btVector3 worldCenter{0, 0, 0};  // shape origin in world space

    std::vector<uint32_t> pairs;  // trigger pairs this collider is part of
    int movedIndex = -1;          // position in the current step's moved list, -1 if not listed
};

}  // namespace engine::physics_detail

namespace engine::physics_detail {

// Where the collider's shape is now: its object's rotation, its centre carried through the
// object's transform.
btTransform ColliderWorldPose(const ColliderState& collider);

}  // namespace engine::physics_detail
