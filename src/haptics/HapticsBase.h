#pragma once

namespace ZDHaptics::Haptics {

// A platform's vibration back-end as the haptics manager uses it.
class HapticsBase {
public:
    virtual ~HapticsBase() = default;
    // Whether the device can give pulses; asked once, at the manager's initialisation.
    virtual bool IsSupported() = 0;
    // One short pulse; `type` is the HapticsManager::HapticType number.
    virtual void Trigger(int type) = 0;
};

}  // namespace ZDHaptics::Haptics
