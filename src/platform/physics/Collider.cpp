/*
 * Ties a collider component to the PhysicsWorld of its World. Enabling registers it, and disabling
 * or destruction removes it. While m_physics is null, setters just store their values. The queries
 * prefer the state held for the physics and otherwise fall back on the transform hierarchy.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BodyState.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderState.h"
#include "platform/scene/World.h"

namespace engine {

Collider::Collider() { SetReceivesFrameCalls(false); }

// Normally gone already (OnDisable runs before any destruction); this covers components freed
// without ever being disabled.
Collider::~Collider() {
    if (m_physics) m_physics->RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (m_physics) m_physics->ColliderChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // Once attachment is settled the stored body is the answer, and no body means scenery.
    if (m_state && !m_state->needsAttach) return m_state->body ? m_state->body->owner : nullptr;
    // Starts at the collider's own object, so the nearest active body wins; disabled bodies are
    // passed over.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        for (Rigidbody* body : t->GetSceneObject().GetComponents<Rigidbody>())
            if (body->IsActiveAndEnabled()) return body;
    return nullptr;
}

Bounds Collider::WorldBounds() const {
    // Comes before m_state is read, so the box reflects the synced transforms.
    if (m_physics) m_physics->SyncTransforms();
    if (!m_state || !m_state->hasShape) return Bounds(GetTransform().Position(), Vector3::Zero());
    btVector3 min, max;
    m_state->query.getCollisionShape()->getAabb(m_state->query.getWorldTransform(), min, max);
    return Bounds::FromMinMax(physics_detail::FromBt(min), physics_detail::FromBt(max));
}

void Collider::OnEnable() {
    // In a World without a PhysicsWorld the collider stays unregistered.
    if (PhysicsWorld* physics = PhysicsWorld::Find(GetWorld())) physics->AddCollider(*this);
}

void Collider::OnDisable() {
    if (m_physics) m_physics->RemoveCollider(*this);
}

}  // namespace engine
