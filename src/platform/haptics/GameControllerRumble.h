#pragma once

#include <SDL2/SDL.h>

#include <map>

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
    bool Available() const { return m_initialised; }

private:
    void Refresh();

    bool m_initialised = false;
    std::map<SDL_JoystickID, SDL_GameController*> m_controllers;
};

}  // namespace engine
