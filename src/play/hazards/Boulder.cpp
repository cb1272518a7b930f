/*
 * Turns a released boulder's contacts into damage. The holding fence registers itself first,
 * ReleaseBoulder then sets the body moving and starts Roll, and OnContactEnter passes each hit on
 * to a hazard or an enemy.
 */
#include "play/hazards/Boulder.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "play/LevelActivity.h"
#include "play/hazards/Fence.h"
#include "play/hazards/Ragdoll.h"

void Boulder::OnCreate() { m_rigidbody = GetComponent<engine::Rigidbody>(); }

void Boulder::RegisterFence(Fence& fence) { m_fence = engine::Ref<Fence>(&fence); }

void Boulder::ReleaseBoulder(const engine::Vector3& direction) {
    if (!m_rigidbody) return;
    m_rigidbody->SetVelocity(direction * m_pushForce);
    StartRoutine(Roll());
}

engine::Routine Boulder::Roll() {
    // A local of the coroutine, so the token is held across the wait below and goes when the
    // routine ends.
    LevelActivity::Token rolling = LevelActivity::Begin(GetWorld());
    co_await LevelActivity::UntilAtRest(m_rigidbody);
}

void Boulder::OnContactEnter(const engine::Collision& contact) {
    engine::Collider* other = contact.collider.Get();
    if (!other) return;
    engine::SceneObject& object = other->GetSceneObject();
    // The fence that holds it (both may be none) does not count.
    if (object.GetComponent<Fence>() == m_fence.Get()) return;
    // A hazard without the tag is not set off; it falls through to the enemy test.
    if (auto* hazard = object.GetComponent<DestructableBase>(); hazard && object.CompareTag("Breakable")) {
        hazard->DoDamage(true);
        return;
    }
    if (auto* enemy = object.GetComponentInParent<Ragdoll>(true))
        enemy->KillRagdoll(GetTransform().Position(), ENEMY_FORCE);
}

void Boulder::Describe(engine::ComponentType<Boulder>& t) { t.Field("m_pushForce", &Boulder::m_pushForce); }
