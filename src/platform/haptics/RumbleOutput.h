#pragma once

namespace engine {

// Where the haptics device sends a pulse: the desktop's game controllers, or nowhere.
class RumbleOutput {
public:
    virtual ~RumbleOutput() = default;
    // strength 0..1, milliseconds >= 0. Returns how many devices rumbled.
    virtual int Rumble(float strength, int milliseconds) = 0;
    // Whether a device that can rumble is connected now.
    virtual bool HasDevice() = 0;
};

}  // namespace engine
