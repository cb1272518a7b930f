#pragma once

// The physics back-end behind PhysicsWorld: the records of every registered collider, body and
// joint, and the Bullet structures they live in. Private to the physics back-end.
//
// Registration is cheap and deferred: a new or changed collider waits in a list until the next
// step or query resolves it (finds its body, builds its shape, places it). Removal is immediate,
// because the component may be gone right after.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/bullet/ColliderIndex.h"
#include "platform/physics/bullet/ContactTracker.h"
#include "platform/physics/bullet/DynamicsWorld.h"
#include "platform/physics/bullet/PhysicsEvent.h"
#include "platform/physics/bullet/SceneQueries.h"
#include "platform/physics/bullet/ShapeFactory.h"
#include "platform/physics/bullet/TriggerPairs.h"
#include "platform/scene/TransformWatch.h"

namespace engine {
class Collider;
class Joint;
class Log;
class Rigidbody;
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

struct BodyState;
struct ColliderState;
struct JointState;

class PhysicsScene {
public:
    explicit PhysicsScene(Log& log);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodyChanged(Rigidbody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);

    // One fixed step; the events found are appended.
    void Step(float step, std::vector<PhysicsEvent>& events);
    // Resolves waiting registrations and brings colliders to their transforms.
    void SyncTransforms();

    std::optional<RaycastHit> RayCast(const Ray& ray, float maxDistance, LayerMask mask, TriggerQuery triggers);
    bool ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA,
                            const Collider& b, const Vector3& positionB, const Quaternion& rotationB,
                            Vector3* direction, float* distance);

    DynamicsWorld& Dynamics() { return m_dynamics; }
    // The collider's present registration, 0 when it has none.
    static uint32_t SerialOf(const Collider& collider);
    size_t ColliderCount() const { return m_watch.size(); }
    size_t BodyCount() const { return m_bodies.size(); }
    size_t TriggerPairCount() const { return m_triggers.PairCount(); }
    size_t ContactPairCount() const { return m_contacts.PairCount(); }
    // What a ray cast's answer depends on (see SceneQueries::RaySignature).
    void RaySignature(const Ray& ray, float maxDistance, LayerMask mask, TriggerQuery triggers,
                      std::vector<uint64_t>& out);

private:
    // A registered collider and the transform version its Bullet copy reflects, in registration
    // order (a removal moves the last one into its place).
    struct Watch {
        const Transform* transform;
        uint64_t version;
        std::unique_ptr<ColliderState> state;
    };

    void Resolve();
    void Settle(ColliderState& collider);
    void Attach(ColliderState& collider);
    void Detach(ColliderState& collider);
    void BuildShape(ColliderState& collider);
    void Place(ColliderState& collider);
    void SyncCollider(ColliderState& collider);
    void SyncColliders();
    void SyncLayer(ColliderState& collider);
    void SyncScenery();
    void Await(ColliderState& collider);
    void MarkDirty(BodyState& body);
    void ReattachBelow(SceneObject& object);
    void ResolveJoint(JointState& joint);
    void ReleaseJoint(JointState& joint);
    void RetireShape(ColliderState& collider);
    BodyState* FindBody(const SceneObject& object) const;
    void Error(const SceneObject& object, const std::string& message);
    void Warning(const SceneObject& object, const std::string& message);

    Log& m_log;
    DynamicsWorld m_dynamics;
    ColliderIndex m_index;
    TriggerPairs m_triggers;
    ContactTracker m_contacts;
    SceneQueries m_queries;

    TransformChanges m_moved;                   // colliders whose transform or layer changed
    std::vector<TransformWatch*> m_movedTaken;
    std::vector<Watch> m_watch;
    std::vector<ColliderState*> m_waiting;      // colliders to settle; nullptr once removed
    std::vector<ColliderState*> m_scenery;      // solid scenery inside the dynamics world
    std::vector<std::unique_ptr<BodyState>> m_bodies;
    std::vector<BodyState*> m_dirtyBodies;
    std::vector<std::unique_ptr<JointState>> m_joints;
    std::vector<BuiltShape> m_retired;          // shapes a compound may still point at
    std::vector<ColliderState*> m_candidates;
    uint32_t m_nextSerial = 1;
    uint64_t m_changes = 0;                     // colliders placed or changed so far
};

}  // namespace engine::physics_detail
