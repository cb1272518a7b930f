#include "platform/haptics/GameControllerRumble.h"

#include <cmath>

#include "platform/core/Log.h"

namespace engine {

GameControllerRumble::GameControllerRumble() {
    m_initialised = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_initialised) Log::Warning(std::string("haptics: no game controller support (SDL: ") + SDL_GetError() + ")");
}

GameControllerRumble::~GameControllerRumble() {
    for (auto& [id, controller] : m_controllers) SDL_GameControllerClose(controller);
    if (m_initialised) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GameControllerRumble::Refresh() {
    for (auto it = m_controllers.begin(); it != m_controllers.end();) {
        if (SDL_GameControllerGetAttached(it->second)) {
            ++it;
            continue;
        }
        SDL_GameControllerClose(it->second);
        it = m_controllers.erase(it);
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        if (m_controllers.count(id)) continue;
        if (SDL_GameController* controller = SDL_GameControllerOpen(i)) m_controllers[id] = controller;
    }
}

int GameControllerRumble::Rumble(float strength, int milliseconds) {
    if (!m_initialised) return 0;
    Refresh();
    auto level = static_cast<Uint16>(std::lround(strength * 0xFFFF));
    int rumbled = 0;
    for (auto& [id, controller] : m_controllers)
        if (SDL_GameControllerRumble(controller, level, level, static_cast<Uint32>(milliseconds)) == 0) ++rumbled;
    return rumbled;
}

}  // namespace engine
