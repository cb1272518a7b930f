/*
 * Keeps the lists of hazards and enemies that a blast will reach, and offers the haptic pulse that
 * hazards share.
 */
#include "play/hazards/DestructableBase.h"

#include <algorithm>

#include "core/Haptics/HapticsAccess.h"
#include "play/hazards/Ragdoll.h"

void DestructableBase::OnCreate() { m_collider = GetComponent<engine::Collider>(); }

void DestructableBase::RegisterDestructable(DestructableBase& destructable) {
    engine::Ref<DestructableBase> ref(&destructable);
    // Entries stay when a hazard leaves the sphere, so one that comes back is registered again;
    // the search keeps a single entry, hence one DoDamage per blast.
    if (std::find(DestructablesInRange.begin(), DestructablesInRange.end(), ref) == DestructablesInRange.end())
        DestructablesInRange.push_back(ref);
}

void DestructableBase::RegisterRagdoll(Ragdoll& ragdoll) {
    engine::Ref<Ragdoll> ref(&ragdoll);
    if (std::find(RagdollsInRange.begin(), RagdollsInRange.end(), ref) == RagdollsInRange.end())
        RagdollsInRange.push_back(ref);
}

void DestructableBase::TriggerHaptics() {
    ZDCore::Umbrella::Instance().Haptics().Trigger(ZDCore::Umbrella::HapticsAccess::HapticType::MEDIUM);
}
