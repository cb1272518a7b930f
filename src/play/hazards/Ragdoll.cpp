/*
 * Switches an enemy from animation to physics when it is killed, and keeps the game manager
 * informed at creation and at the fall.
 */
#include "play/hazards/Ragdoll.h"

#include "play/GameManager.h"

void Ragdoll::OnCreate() {
    m_animator = GetComponent<engine::Animator>();
    if (GameManager* manager = GameManager::Instance()) manager->RegisterRagdoll(engine::Ref<Ragdoll>(this));
}

void Ragdoll::KillRagdoll(const engine::Vector3& forceFrom, float forceMultiplier) {
    // Several blasts may list the same figure; only the first one pushes and reports it.
    if (m_killed) return;
    m_killed = true;
    if (m_animator) m_animator->SetEnabled(false);
    // Must come before AddForce, because a kinematic body ignores forces. From 3 units away with a
    // multiplier of 2, the impulse is then 6.
    for (auto& body : m_rigidbodies)
        if (body) body->SetKinematic(false);
    // Not normalised on purpose: the push grows with the distance from the source.
    if (!m_rigidbodies.empty() && m_rigidbodies.front())
        m_rigidbodies.front()->AddForce((GetTransform().Position() - forceFrom) * forceMultiplier,
                                        engine::ForceMode::Impulse);
    if (GameManager* manager = GameManager::Instance()) manager->UpdateRagdollsInLevel(engine::Ref<Ragdoll>(this));
}

void Ragdoll::Describe(engine::ComponentType<Ragdoll>& t) { t.Field("m_rigidbodies", &Ragdoll::m_rigidbodies); }
