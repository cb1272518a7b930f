#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/EngineSystem.h"

namespace engine {

class Collider;
class Component;
class Joint;
class Rigidbody;
class World;
class SceneObject;
namespace physics_detail {
class PhysicsScene;
struct PhysicsEvent;
}  // namespace physics_detail

// The World's physics, on Bullet: bodies, colliders and joints of every active object, stepped at
// the World's fixed step. Added once, at start:  world.AddSystem<engine::PhysicsWorld>();
// colliders, bodies and joints already enabled at that moment are picked up.
//
// Each fixed step (World stage 3, after the OnPhysicsStep handlers):
//   1. bodies and scenery that follow their transform are moved to it (kinematic bodies, static
//      colliders, and dynamic bodies whose object was moved by game code)
//   2. Bullet advances the dynamic bodies by the step; they write their object's world placement
//   3. trigger pairs are found (a pair: at least one trigger, at least one of the two with a body,
//      not both on the same body) and compared with the previous step's: OnTriggerEnter/Exit;
//      solid pairs touching for the first time, at least one dynamic: OnContactEnter
//   4. those events are delivered after the step, in the order found, to the enabled components of
//      both colliders' objects (and of their bodies' objects where those differ), each side with
//      the other's collider. An event whose collider was switched off or destroyed by an earlier
//      handler is dropped.
//
// Queries (ray casts) first bring colliders to their transforms, so a collider moved by game code
// is hit at its new place at once. Nothing here may be called from inside Bullet's step (it is never
// reentered: handlers run after it).
class PhysicsWorld final : public EngineSystem {
public:
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    // Binds to World::Current(); throws std::logic_error when there is none.
    PhysicsWorld();
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The World's physics; Of throws std::logic_error naming the fix when it has none.
    static PhysicsWorld* Find(World& world);
    static PhysicsWorld& Of(World& world);

    // (0, -9.81, 0) unless set.
    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity);

    // The nearest collider on a layer of `layerMask` that the ray meets within `maxDistance`
    // (unlimited by default). Triggers count unless `triggers` is Ignore.
    std::optional<RaycastHit> RayCast(const Ray& ray, float maxDistance = INFINITE_DISTANCE,
                                      LayerMask layerMask = ALL_LAYERS,
                                      TriggerQuery triggers = TriggerQuery::Collide);

    // Whether collider `a` placed at (positionA, rotationA) and collider `b` placed at
    // (positionB, rotationB) overlap; the placements are those of the colliders' objects (each
    // collider's centre and its object's current scale apply on top). When they do, `direction`
    // (unit) and `distance` tell how far to move `a` to separate them. The colliders need not be
    // enabled. Two non-convex meshes never overlap.
    bool ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA,
                            const Collider& b, const Vector3& positionB, const Quaternion& rotationB,
                            Vector3* direction = nullptr, float* distance = nullptr);

    // Brings every collider and body to its transform now (queries and steps do this themselves).
    void SyncTransforms();
    // What RayCast's answer with these arguments depends on, brought up to date as RayCast brings
    // it: the segment it tests and the colliders it tests, each with a stamp that changes whenever
    // that collider moves or changes. While the signature stays the same, so does the answer.
    void RayCastSignature(const Ray& ray, float maxDistance, LayerMask layerMask, TriggerQuery triggers,
                          std::vector<uint64_t>& out);

    struct Stats {
        size_t colliders = 0;        // taking part in physics
        size_t bodies = 0;
        size_t simulatedBodies = 0;  // inside Bullet's dynamics world
        size_t triggerPairs = 0;     // overlapping now
        size_t contactPairs = 0;     // touching after the last step
    };
    Stats GetStats() const;

    void OnFixedStep(World& world, float step) override;

    // Called by the components themselves on enable, disable and change.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodyChanged(Rigidbody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);

    physics_detail::PhysicsScene& Scene() { return *m_scene; }

private:
    void Deliver();
    template <class F>
    void Send(Collider& collider, const char* handler, F&& call);

    World& m_world;
    std::unique_ptr<physics_detail::PhysicsScene> m_scene;
    std::vector<physics_detail::PhysicsEvent> m_events;
};

}  // namespace engine
