/*
 * Launches a ball with a single impulse and passes its hits on to hazards and enemies. Firing
 * keeps the force for later contacts, schedules the removal and starts the routine that marks the
 * level as busy.
 */
#include "play/hazards/CannonBall.h"

#include "platform/physics/Collision.h"
#include "platform/physics/Collider.h"
#include "play/LevelActivity.h"
#include "play/hazards/DestructableBase.h"
#include "play/hazards/Ragdoll.h"
#include "platform/scene/World.h"

void CannonBall::OnCreate() { m_rigidbody = GetComponent<engine::Rigidbody>(); }

void CannonBall::FireCannonBall(const engine::Vector3& up, float force) {
    if (m_rigidbody) m_rigidbody->AddForce(up * force, engine::ForceMode::Impulse);
    m_force = force;
    GetWorld().Destroy(GetSceneObject(), LIFETIME_SECONDS);
    StartRoutine(InFlight());
}

engine::Routine CannonBall::InFlight() {
    LevelActivity::Token flying = LevelActivity::Begin(GetWorld());
    co_await LevelActivity::UntilAtRest(m_rigidbody);
}

void CannonBall::OnContactEnter(const engine::Collision& contact) {
    engine::Collider* other = contact.collider.Get();
    if (!other) return;
    engine::SceneObject& object = other->GetSceneObject();
    // The tag does not matter here, unlike for the boulder, and a hazard takes precedence over an
    // enemy.
    if (auto* hazard = object.GetComponent<DestructableBase>()) {
        hazard->DoDamage(true);
        return;
    }
    // With the cannon's default force of 10, the multiplier is 10 x 10 = 100.
    if (auto* enemy = object.GetComponentInParent<Ragdoll>(true))
        enemy->KillRagdoll(GetTransform().Position(), m_force * ENEMY_FORCE_FACTOR);
}
