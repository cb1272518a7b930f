#pragma once

#include "core/Haptics/HapticsAccess.h"
#include "haptics/HapticsManager.h"
#include "platform/scene/Ref.h"

namespace ZDHaptics::Haptics {

// Umbrella::Instance().Haptics() once the start-up has run: every member forwards to the haptics
// manager. Made by the start-up scene's HapticsInterface with the manager it initialised. Once
// the manager's object is gone, triggers do nothing and the getters answer false. Main thread only.
class HapticsManagerAccess final : public ZDCore::Umbrella::HapticsAccess {
public:
    explicit HapticsManagerAccess(HapticsManager& manager) : m_hapticsManager(&manager) {}

    void Trigger(HapticType hapticType) override;
    void TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType,
                      bool useRealTime) override;
    bool GetSupported() const override;
    bool GetEnabled() const override;
    void SetEnabled(bool enabled) override;

    HapticsManager* GetManager() const { return m_hapticsManager.Get(); }

private:
    engine::Ref<HapticsManager> m_hapticsManager;
};

}  // namespace ZDHaptics::Haptics
