#pragma once

#include "core/Umbrella.h"
#include "haptics/HapticsManager.h"
#include "platform/scene/Ref.h"

namespace ZDCore {

// Umbrella::Instance().Haptics(): game code's way to the haptics manager. Created once by the
// start-up sequence (Umbrella::InitialiseHapticsUmbrella) with the manager; every member forwards
// to it. Once the manager's object is gone, triggers do nothing and the getters answer false.
// Main thread only.
class Umbrella::HapticsAccess {
public:
    using HapticType = ZDHaptics::Haptics::HapticsManager::HapticType;

    explicit HapticsAccess(ZDHaptics::Haptics::HapticsManager& manager) : m_hapticsManager(&manager) {}

    void Trigger(HapticType hapticType);
    void TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType, bool useRealTime);
    bool GetSupported() const;
    bool GetEnabled() const;
    void SetEnabled(bool enabled);

    ZDHaptics::Haptics::HapticsManager* GetManager() const { return m_hapticsManager.Get(); }

private:
    engine::Ref<ZDHaptics::Haptics::HapticsManager> m_hapticsManager;
};

}  // namespace ZDCore
