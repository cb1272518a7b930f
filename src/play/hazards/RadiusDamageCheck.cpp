/*
 * Feeds the parent hazard's lists of targets: colliders entering the sphere are sorted into
 * hazards and ragdolls and registered there.
 */
#include "play/hazards/RadiusDamageCheck.h"

#include "play/hazards/DestructableBase.h"
#include "play/hazards/Ragdoll.h"

void RadiusDamageCheck::OnCreate() { m_destructable = GetComponentInParent<DestructableBase>(true); }

void RadiusDamageCheck::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& object = other.GetSceneObject();
    if (auto* d = object.GetComponent<DestructableBase>()) {
        // The hazard's own collider can enter too; listing it would make the hazard a target of
        // its own explosion.
        if (d == m_destructable.Get()) return;
        if (m_destructable) m_destructable->RegisterDestructable(*d);
        return;
    }
    // Searches the parents as well, since the collider may belong to a limb below the Ragdoll.
    if (auto* r = object.GetComponentInParent<Ragdoll>(true))
        if (m_destructable) m_destructable->RegisterRagdoll(*r);
}

void RadiusDamageCheck::Describe(engine::ComponentType<RadiusDamageCheck>& t) {
    t.Field("m_trigger", &RadiusDamageCheck::m_trigger);
}
