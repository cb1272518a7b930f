#pragma once

#include <memory>
#include <string>

#include "core/Haptics/HapticType.h"
#include "haptics/HapticsBase.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace ZDHaptics::Haptics {

// Short vibration pulses for hits, pours and UI presses: single pulses, random-spaced bursts and,
// each frame, a selection pulse when the pointer goes down on a UI button (unless the button's
// object is tagged "DontTriggerHaptic").
//
// Bootstrap puts it on the object "Haptics" and calls Initialise once; game code reaches it
// through Umbrella::Instance().Haptics() or Zandrel::TriggerHaptics. Every pulse needs a back-end,
// a supported device and the switch on; otherwise it is a no-op (a burst still runs its waits).
// The switch is the store's bool "haptic_enabled" (default true), read on every use through
// Umbrella::Instance().Core(); before the start-up has made the core it reads true and a write
// keeps nothing. Main thread only.
class HapticsManager : public engine::Component {
public:
    using HapticType = ZDHaptics::Haptics::HapticType;
    static const char* HapticTypeName(HapticType type);   // "MEDIUM"; "?" for other numbers

    static constexpr const char* KEY_HAPTIC_ENABLED = "haptic_enabled";
    static constexpr const char* DONT_TRIGGER_HAPTIC_TAG = "DontTriggerHaptic";

    // Creates the desktop back-end and asks it once whether the device is supported; adds the
    // report section "haptics" (the device's pulses) to the World.
    void Initialise();
    // The same with a given back-end (null: no back-end, nothing is ever triggered).
    void Initialise(std::unique_ptr<HapticsBase> haptics);

    bool Enabled() const;
    // Stores the switch; it reaches disk at the store's next flush point.
    void SetEnabled(bool enabled);
    bool Supported() const { return m_supported; }

    void Trigger(HapticType type);
    // `hapticBurstAmount` pulses, each followed by a wait uniform in [0, timeBetweenHapticsBurst)
    // seconds (real time when `useRealTime`, else game time); a routine on this component.
    void TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType, bool useRealTime);

    // The selection pulse on UI presses.
    void OnUpdate() override;

private:
    engine::Routine Burst(int amount, float timeBetween, HapticType type, bool useRealTime, uint32_t seed);
    void AddReportSection();

    std::unique_ptr<HapticsBase> m_haptics;
    bool m_supported = false;
    uint32_t m_burstCount = 0;
};

}  // namespace ZDHaptics::Haptics
