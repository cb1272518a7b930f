/*
 * Keeps a map of open SDL controllers and sends each of them the same pulse. HasDevice and Rumble
 * call Refresh first, which matches the map to what SDL lists at that moment. When the subsystem
 * did not start, both return before touching SDL and the map stays empty.
 */
#include "platform/haptics/GameControllerRumble.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <map>

#include "platform/core/Log.h"

namespace engine {

struct GameControllerRumble::Controllers {
    std::map<SDL_JoystickID, SDL_GameController*> open;
};

GameControllerRumble::GameControllerRumble() : m_controllers(std::make_unique<Controllers>()) {
    m_initialised = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_initialised) Log::Warning(std::string("haptics: no game controller support (SDL: ") + SDL_GetError() + ")");
}

GameControllerRumble::~GameControllerRumble() {
    // Controllers are closed before the subsystem that they belong to is shut down.
    for (auto& [id, controller] : m_controllers->open) SDL_GameControllerClose(controller);
    if (m_initialised) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GameControllerRumble::Refresh() {
    for (auto it = m_controllers->open.begin(); it != m_controllers->open.end();) {
        if (SDL_GameControllerGetAttached(it->second)) {
            ++it;
            continue;
        }
        SDL_GameControllerClose(it->second);
        it = m_controllers->open.erase(it);
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // The index i can shift as devices come and go, while the instance id stays with one
        // connection, so the id is the key.
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        if (m_controllers->open.count(id)) continue;
        if (SDL_GameController* controller = SDL_GameControllerOpen(i)) m_controllers->open[id] = controller;
    }
}

bool GameControllerRumble::HasDevice() {
    if (!m_initialised) return false;
    Refresh();
    for (auto& [id, controller] : m_controllers->open)
        if (SDL_GameControllerHasRumble(controller)) return true;
    return false;
}

int GameControllerRumble::Rumble(float strength, int milliseconds) {
    if (!m_initialised) return 0;
    Refresh();
    // Needs a strength in 0..1, as a larger level would not fit 16 bits. 0.5 gives 32767.5,
    // rounded to 32768.
    auto level = static_cast<Uint16>(std::lround(strength * 0xFFFF));
    int rumbled = 0;
    for (auto& [id, controller] : m_controllers->open)
        if (SDL_GameControllerRumble(controller, level, level, static_cast<Uint32>(milliseconds)) == 0) ++rumbled;
    return rumbled;
}

}  // namespace engine
