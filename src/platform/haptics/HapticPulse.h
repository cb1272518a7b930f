#pragma once

namespace engine {

// One pulse asked of the haptics device, as recorded for tests and the headless report.
struct HapticPulse {
    int type = 0;           // the caller's pulse type (the game's haptic type number)
    float strength = 0;     // 0..1
    int milliseconds = 0;
    long frame = 0;         // the World's frame count when it was asked (0 without a World)
};

}  // namespace engine
