/*
 * Looks the manager up through its Ref on every call, so this object can outlive the manager and
 * no caller has to check for that.
 */
#include "haptics/HapticsManagerAccess.h"

namespace ZDHaptics::Haptics {

void HapticsManagerAccess::Trigger(HapticType hapticType) {
    if (auto* manager = m_hapticsManager.Get()) manager->Trigger(hapticType);
}

void HapticsManagerAccess::TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst,
                                           HapticType hapticType, bool useRealTime) {
    if (auto* manager = m_hapticsManager.Get())
        manager->TriggerBurst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime);
}

bool HapticsManagerAccess::GetSupported() const {
    auto* manager = m_hapticsManager.Get();
    // A destroyed manager and an unsupported device give the same answer, false.
    return manager && manager->Supported();
}

bool HapticsManagerAccess::GetEnabled() const {
    auto* manager = m_hapticsManager.Get();
    // Without a manager the stored switch is not read, so this is false even if the player left
    // haptics on.
    return manager && manager->Enabled();
}

void HapticsManagerAccess::SetEnabled(bool enabled) {
    if (auto* manager = m_hapticsManager.Get()) manager->SetEnabled(enabled);
}

}  // namespace ZDHaptics::Haptics
