#pragma once

#include "core/Haptics/HapticsAccess.h"
#include "core/StartUpNotice.h"

namespace ZDCore {

// The pulses before the start-up has made the haptics manager: none, an unsupported device and
// the switch off; the first call says so in the log.
class NullHapticsAccess final : public Umbrella::HapticsAccess {
public:
    void Trigger(HapticType hapticType) override;
    void TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType,
                      bool useRealTime) override;
    bool GetSupported() const override;
    bool GetEnabled() const override;
    void SetEnabled(bool enabled) override;

private:
    StartUpNotice m_notice{"Haptics"};
};

}  // namespace ZDCore
