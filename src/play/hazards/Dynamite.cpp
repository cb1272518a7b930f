/*
 * The kind of hit picks the wait before the blast: a lit fuse for fire, a short delay for a blow.
 * The first hit decides, so a blow during a burning fuse does not shorten it.
 */
#include "play/hazards/Dynamite.h"

#include "platform/scene/World.h"

void Dynamite::DoDamage(bool autoDamage) {
    if (Destructed) return;
    Destructed = true;
    // Switched off at the hit, not at the blast as the barrel's is.
    if (m_collider) m_collider->SetEnabled(false);
    float delay = BLOW_DELAY_SECONDS;
    if (!autoDamage) {
        if (m_fuseParticles) m_fuseParticles->SetActive(true);
        // With the default timer, fire waits 1 s where a blow waits 0.1 s.
        delay = m_explodeTimer;
    }
    StartRoutine(ExplodeAfter(delay));
}

void Dynamite::Explode() {
    DestructNearbies();
    if (m_fuseParticles) m_fuseParticles->SetActive(false);
    if (m_explosionParticle) m_explosionParticle->SetActive(true);
    if (m_dynamiteMesh) m_dynamiteMesh->SetActive(false);
    TriggerHaptics();
    GetWorld().Destroy(GetSceneObject(), REMOVE_AFTER_SECONDS);
}

void Dynamite::Describe(engine::ComponentType<Dynamite>& t) {
    DescribeBase(t);
    t.Field("m_fuseParticles", &Dynamite::m_fuseParticles)
        .Field("m_explosionParticle", &Dynamite::m_explosionParticle)
        .Field("m_dynamiteMesh", &Dynamite::m_dynamiteMesh)
        .Field("m_explodeTimer", &Dynamite::m_explodeTimer);
}
