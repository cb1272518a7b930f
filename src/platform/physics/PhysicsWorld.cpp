/*
 * Connects physics components to a Bullet-backed PhysicsScene and delivers the events each step
 * produces. Enabled bodies, colliders and joints are registered here, and the m_physics pointer in
 * each one records which world holds it. Queries, gravity and statistics pass straight through to
 * the scene. OnFixedStep lets the scene fill m_events, then Deliver calls component handlers once
 * the scene's step has returned. Handlers can therefore change registrations, so events are
 * checked against the colliders' current state before each side is told.
 */
#include "platform/physics/PhysicsWorld.h"

#include <stdexcept>

#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderState.h"
#include "platform/physics/bullet/PhysicsScene.h"
#include "platform/scene/World.h"

namespace engine {
namespace {

World& CurrentWorld() {
    World* world = World::CurrentOrNull();
    if (!world) throw std::logic_error("PhysicsWorld: no World exists to add it to");
    return *world;
}

// The event still belongs to the collider's present registration.
bool StillRegistered(const Collider* c, uint32_t serial) {
    return c && c->IsActiveAndEnabled() && physics_detail::PhysicsScene::SerialOf(*c) == serial;
}

}  // namespace

// Delegating means a missing World throws before any member or scene is built.
PhysicsWorld::PhysicsWorld() : PhysicsWorld(CurrentWorld()) {}

PhysicsWorld::PhysicsWorld(World& world)
    : m_world(world), m_scene(std::make_unique<physics_detail::PhysicsScene>(world.GetLog())) {
    // Components enabled before the system was added.
    for (Rigidbody* b : world.FindComponents<Rigidbody>())
        if (b->IsActiveAndEnabled()) AddBody(*b);
    // Colliders and joints come after bodies, so the bodies they may belong to or connect are
    // already registered.
    for (Collider* c : world.FindComponents<Collider>())
        if (c->IsActiveAndEnabled()) AddCollider(*c);
    for (Joint* j : world.FindComponents<Joint>())
        if (j->IsActiveAndEnabled()) AddJoint(*j);
}

// Defined here because destroying the unique_ptr needs the complete PhysicsScene type, which the
// header only forward-declares.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Find(World& world) { return world.GetSystem<PhysicsWorld>(); }

PhysicsWorld& PhysicsWorld::Of(World& world) {
    PhysicsWorld* physics = Find(world);
    if (!physics) throw std::logic_error("the World has no physics; add it with world.AddSystem<engine::PhysicsWorld>()");
    return *physics;
}

Vector3 PhysicsWorld::Gravity() const { return physics_detail::FromBt(m_scene->Dynamics().Gravity()); }

void PhysicsWorld::SetGravity(const Vector3& gravity) { m_scene->Dynamics().SetGravity(physics_detail::ToBt(gravity)); }

std::optional<RaycastHit> PhysicsWorld::RayCast(const Ray& ray, float maxDistance, LayerMask layerMask,
                                                TriggerQuery triggers) {
    return m_scene->RayCast(ray, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA,
                                      const Collider& b, const Vector3& positionB, const Quaternion& rotationB,
                                      Vector3* direction, float* distance) {
    return m_scene->ComputePenetration(a, positionA, rotationA, b, positionB, rotationB, direction, distance);
}

void PhysicsWorld::SyncTransforms() { m_scene->SyncTransforms(); }

void PhysicsWorld::RayCastSignature(const Ray& ray, float maxDistance, LayerMask layerMask, TriggerQuery triggers,
                                    std::vector<uint64_t>& out) {
    m_scene->RaySignature(ray, maxDistance, layerMask, triggers, out);
}

PhysicsWorld::Stats PhysicsWorld::GetStats() const {
    Stats s;
    s.colliders = m_scene->ColliderCount();
    s.bodies = m_scene->BodyCount();
    s.simulatedBodies = m_scene->Dynamics().SimulatedCount();
    s.triggerPairs = m_scene->TriggerPairCount();
    s.contactPairs = m_scene->ContactPairCount();
    return s;
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::AddCollider(Collider& c) {
    // A collider that already has a world is left alone, so a repeated add cannot register it
    // twice. AddBody and AddJoint keep the same rule.
    if (c.m_physics) return;
    c.m_physics = this;
    m_scene->AddCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    // Only the world that holds the collider may remove it; a second removal finds a null pointer
    // and returns. The pointer is cleared last, so it stays set while the scene drops its state.
    if (c.m_physics != this) return;
    m_scene->RemoveCollider(c);
    c.m_physics = nullptr;
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    // Changes to a collider that is unregistered, or held by another world, are not forwarded.
    if (c.m_physics == this) m_scene->ColliderChanged(c);
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b.m_physics) return;
    b.m_physics = this;
    m_scene->AddBody(b);
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (b.m_physics != this) return;
    m_scene->RemoveBody(b);
    b.m_physics = nullptr;
}

void PhysicsWorld::BodyChanged(Rigidbody& b) {
    if (b.m_physics == this) m_scene->BodyChanged(b);
}

void PhysicsWorld::AddJoint(Joint& j) {
    if (j.m_physics) return;
    j.m_physics = this;
    m_scene->AddJoint(j);
}

void PhysicsWorld::RemoveJoint(Joint& j) {
    if (j.m_physics != this) return;
    m_scene->RemoveJoint(j);
    j.m_physics = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Stepping and delivery

void PhysicsWorld::OnFixedStep(World& world, float step) {
    if (&world != &m_world) throw std::logic_error("PhysicsWorld stepped by a World it does not belong to");
    // Deliver hands back the old buffer with its delivered events still in it, so it is emptied
    // before the scene adds this step's.
    m_events.clear();
    m_scene->Step(step, m_events);
    Deliver();
}

// To the enabled components of the collider's object, then of its body's object where that differs.
template <class F>
void PhysicsWorld::Send(Collider& collider, const char* handler, F&& call) {
    SceneObject& own = collider.GetSceneObject();
    m_world.Handlers().CallEach(own, handler, call);
    // With a collider on a child and its body on the parent, the child's handlers run first, then
    // the parent's. When both share one object, the address test stops its handlers running twice.
    if (Rigidbody* body = collider.AttachedRigidbody(); body && &body->GetSceneObject() != &own)
        m_world.Handlers().CallEach(body->GetSceneObject(), handler, call);
}

void PhysicsWorld::Deliver() {
    std::vector<physics_detail::PhysicsEvent> events;
    // The loop walks a local list, so a handler that leads to m_events being cleared or refilled
    // cannot disturb the iteration.
    events.swap(m_events);
    using Kind = physics_detail::PhysicsEvent::Kind;
    for (auto& e : events) {
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        // Evaluated before each side, not once per event: if a's handler disables b, the check
        // fails and b's side is dropped. The serials also reject a collider that was registered
        // anew, for example an event recorded with 7 when the collider now has 9.
        auto live = [&] { return StillRegistered(a, e.serialA) && StillRegistered(b, e.serialB); };
        for (int side = 0; side < 2; ++side) {
            if (!live()) break;
            Collider& self = side == 0 ? *a : *b;
            Collider& other = side == 0 ? *b : *a;
            const Collision& contact = side == 0 ? e.forA : e.forB;
            switch (e.kind) {
                case Kind::TriggerEnter:
                    Send(self, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(other); });
                    break;
                case Kind::TriggerExit:
                    Send(self, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(other); });
                    break;
                case Kind::ContactEnter:
                    Send(self, "OnContactEnter", [&](Component& c) { c.OnContactEnter(contact); });
                    break;
            }
        }
    }
    // Skipped when m_events was refilled during delivery, so those entries are not replaced by the
    // old ones.
    if (m_events.empty()) m_events.swap(events);  // keep the storage
}

}  // namespace engine
