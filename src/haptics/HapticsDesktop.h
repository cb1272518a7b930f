#pragma once

#include "haptics/HapticsBase.h"

namespace engine {
class HapticsDevice;
}

namespace ZDHaptics::Haptics {

// The desktop back-end, in place of the phone's view haptic feedback: the engine's HapticsDevice
// of the current World (game-controller rumble in the window build, a recording null device
// headless). Like the phone's virtual-key feedback it gives the same short pulse for every type
// (the type is only passed on for the device's record). It answers the capability question by
// the memory rule (at least 1024 MB of system memory) and, in the window, by a rumbling
// controller being connected when the haptics manager asks: a desktop without one cannot
// vibrate, whatever its memory. Headless, the null device stands in for a phone and the memory
// rule alone decides. Without a HapticsDevice in the World it is unsupported and triggers nothing.
class HapticsDesktop : public HapticsBase {
public:
    static constexpr float PULSE_STRENGTH = 0.5f;
    static constexpr int PULSE_MILLISECONDS = 20;

    bool IsSupported() override;
    void Trigger(int type) override;

private:
    static engine::HapticsDevice* Device();
};

}  // namespace ZDHaptics::Haptics
