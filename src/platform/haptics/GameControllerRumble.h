#pragma once

#include <memory>

#include "platform/haptics/RumbleOutput.h"

namespace engine {

// Rumbles every connected SDL game controller. Controllers are opened when first seen (at a
// pulse) and closed when they are unplugged; the window's event pump keeps SDL's list current.
// Construct on the main thread; if SDL's controller subsystem cannot start, pulses rumble nothing.
class GameControllerRumble final : public RumbleOutput {
public:
    GameControllerRumble();
    ~GameControllerRumble() override;
    GameControllerRumble(const GameControllerRumble&) = delete;
    GameControllerRumble& operator=(const GameControllerRumble&) = delete;

    int Rumble(float strength, int milliseconds) override;
    // A connected controller that reports a rumble motor.
    bool HasDevice() override;
    bool Available() const { return m_initialised; }

private:
    // The open controllers by SDL's instance id; kept in the .cpp so that SDL stays inside the
    // engine.
    struct Controllers;

    void Refresh();

    bool m_initialised = false;
    std::unique_ptr<Controllers> m_controllers;
};

}  // namespace engine
