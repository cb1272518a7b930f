#pragma once

// Bullet's dynamics world with the bodies, solid scenery and joints in it. Private to the physics
// back-end.
//
// Only what the dynamics needs is inside: bodies with solid colliders, jointed bodies and solid
// scenery. Triggers are not (they need no contact response and no manifolds; TriggerPairs handles
// them), nor are kinematic bodies that carry only triggers (a resting grain costs the dynamics
// nothing). A dynamic body with neither solid colliders nor joints can touch nothing: it is
// integrated by Bullet's own body integrator outside the world, so that it costs no broadphase
// work (a falling grain). The world keeps Bullet's filtering of kinematic-kinematic and
// kinematic-static pairs, which is exactly "at least one dynamic" for contacts. AABBs are updated
// for active objects only; scenery is updated when it moves.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace engine::physics_detail {

struct BodyState;
struct ColliderState;
struct JointState;

class DynamicsWorld {
public:
    DynamicsWorld();
    ~DynamicsWorld();
    DynamicsWorld(const DynamicsWorld&) = delete;
    DynamicsWorld& operator=(const DynamicsWorld&) = delete;

    btDiscreteDynamicsWorld& World() { return *m_world; }
    btDispatcher& Dispatcher() { return *m_dispatcher; }
    btVector3 Gravity() const { return m_world->getGravity(); }
    void SetGravity(const btVector3& gravity);
    // The fixed step, which turns drag into Bullet's damping.
    void SetStepLength(float step) { m_step = step; }

    // Solid scenery: the collider's query object goes into the world as a static object.
    void AddStatic(ColliderState& collider);
    void RemoveStatic(ColliderState& collider);
    void StaticMoved(ColliderState& collider);

    // Bodies. CreateBody makes the Bullet body (outside the world); Rebuild makes its compound
    // from its solid colliders, applies its settings and puts it in or out of the world;
    // ApplySettings applies mass, damping, gravity and the kinematic flag at once; DestroyBody
    // takes it out (its joints must be destroyed first).
    void CreateBody(BodyState& body);
    void Rebuild(BodyState& body);
    void ApplySettings(BodyState& body);
    void DestroyBody(BodyState& body);
    static bool ShouldSimulate(const BodyState& body);

    // Joints: built once both bodies are simulated; the frame comes from where they are then.
    bool BuildJoint(JointState& joint);
    void DestroyJoint(JointState& joint);

    // One step: bodies that follow their transform are moved to it (kinematic bodies get the
    // velocity of that move), dynamic bodies moved by game code are placed there, Bullet steps,
    // and the dynamic bodies that moved write their object's world placement.
    void Step(float step);
    size_t SimulatedCount() const { return m_simulated.size(); }

private:
    void FollowTransforms(float step);
    void IntegrateFree(float step);
    void FollowKinematic(BodyState& body, float step);
    void UpdateCompoundPlacement(BodyState& body);
    void WriteBack();
    void Insert(BodyState& body);
    void Extract(BodyState& body);
    std::unique_ptr<btCompoundShape> BuildCompound(BodyState& body);
    void AttachConstraints(BodyState& body);
    void DetachConstraints(BodyState& body);
    btScalar Damping(float drag) const;

    std::unique_ptr<btDefaultCollisionConfiguration> m_configuration;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;
    btEmptyShape m_emptyShape;  // the shape of bodies without solid colliders
    std::vector<BodyState*> m_simulated;
    std::vector<BodyState*> m_writes;
    float m_step = 1.0f / 60.0f;
};

}  // namespace engine::physics_detail
