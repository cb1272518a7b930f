#pragma once

#include "core/Haptics/HapticType.h"
#include "core/Umbrella.h"

namespace ZDCore {

// Umbrella::Instance().Haptics(): game code's way to the vibration pulses. The core declares it,
// so that the core and everything above it can pulse without depending on the haptics floor; the
// haptics floor implements it over its manager (ZDHaptics::Haptics::HapticsManagerAccess, made by
// the start-up scene's HapticsInterface), and until the start-up has done so Umbrella answers
// with a stand-in that never pulses (NullHapticsAccess). Main thread only.
class Umbrella::HapticsAccess {
public:
    using HapticType = ZDHaptics::Haptics::HapticType;

    virtual ~HapticsAccess() = default;

    virtual void Trigger(HapticType hapticType) = 0;
    // `hapticBurstAmount` pulses, each followed by a wait uniform in [0, timeBetweenHapticsBurst)
    // seconds (real time when `useRealTime`, else game time).
    virtual void TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType,
                              bool useRealTime) = 0;
    virtual bool GetSupported() const = 0;
    virtual bool GetEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

}  // namespace ZDCore
