/*
 * Passes each call to the haptics manager through a Ref that is read once per call, so the null
 * test and the use see the same pointer.
 */
#include "haptics/HapticsAccess.h"

namespace ZDCore {

void Umbrella::HapticsAccess::Trigger(HapticType hapticType) {
    if (auto* manager = m_hapticsManager.Get()) manager->Trigger(hapticType);
}

void Umbrella::HapticsAccess::TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst,
                                           HapticType hapticType, bool useRealTime) {
    if (auto* manager = m_hapticsManager.Get())
        manager->TriggerBurst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime);
}

// False has two meanings here, no manager or no device support; GetManager tells them apart.
bool Umbrella::HapticsAccess::GetSupported() const {
    auto* manager = m_hapticsManager.Get();
    return manager && manager->Supported();
}

bool Umbrella::HapticsAccess::GetEnabled() const {
    auto* manager = m_hapticsManager.Get();
    return manager && manager->Enabled();
}

void Umbrella::HapticsAccess::SetEnabled(bool enabled) {
    if (auto* manager = m_hapticsManager.Get()) manager->SetEnabled(enabled);
}

}  // namespace ZDCore
