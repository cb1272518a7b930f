/*
 * The first hit, of either kind, starts a countdown, and the blast at its end swaps the mesh for
 * the particles before the object is removed.
 */
#include "play/hazards/Barrel.h"

#include "platform/scene/World.h"

void Barrel::DoDamage(bool /*autoDamage*/) {
    // The flag is set before the wait, so further hits during the countdown start no second blast.
    if (Destructed) return;
    Destructed = true;
    StartRoutine(ExplodeAfter(m_explodeTimer));
}

void Barrel::Explode() {
    DestructNearbies();
    if (m_collider) m_collider->SetEnabled(false);
    if (m_explosionParticle) m_explosionParticle->SetActive(true);
    if (m_barrelMesh) m_barrelMesh->SetActive(false);
    TriggerHaptics();
    GetWorld().Destroy(GetSceneObject(), REMOVE_AFTER_SECONDS);
}

void Barrel::Describe(engine::ComponentType<Barrel>& t) {
    DescribeBase(t);
    t.Field("m_explosionParticle", &Barrel::m_explosionParticle)
        .Field("m_barrelMesh", &Barrel::m_barrelMesh)
        .Field("m_explodeTimer", &Barrel::m_explodeTimer);
}
