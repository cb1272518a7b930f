#pragma once

#include <array>
#include <string>

namespace ZDUserInterface {
class Screen;
}

// The game's screen identifiers, their template paths under "Prefabs/Screens/", and push,
// replace and pop forwarded to the screen stack (ZDUserInterface::ScreenManager).
class GameScreenManager {
public:
    enum class ScreenID : int {
        NONE = 0,  // not a template; never pushed
        START_SCREEN = 1,
        GAME_SCREEN = 2,
        LEVEL_COMPLETE = 3,
        GAME_OVER = 4,
        LEVEL_SELECT = 5,
    };
    static constexpr int SCREEN_COUNT = 6;

    // The template paths in identifier order.
    static const std::array<std::string, SCREEN_COUNT> ScreenDir;

    // The path of the identifier; throws std::out_of_range for a value outside the enumeration.
    static const std::string& GetScreenDir(ScreenID screen);
    // ScreenManager::Instance()->PushScreen / ReplaceScreen with the identifier's path; the new
    // screen. Misuse errors are the screen stack's.
    static ZDUserInterface::Screen* PushScreen(ScreenID screen, bool pushBehind);
    static ZDUserInterface::Screen* ReplaceScreen(ScreenID screen, bool pushBehind);
    static void PopScreen();
};
