/*
 * Translates screen identifiers into template paths and hands them to the shared screen stack,
 * which must exist before any push, replace or pop.
 */
#include "play/screens/GameScreenManager.h"

#include <stdexcept>

#include "ui/ScreenManager.h"

// Indexed by the enum's number, so the order must match ScreenID: GAME_OVER is 4 and picks the
// fifth entry.
const std::array<std::string, GameScreenManager::SCREEN_COUNT> GameScreenManager::ScreenDir = {
    "NONE",
    "Prefabs/Screens/StartScreen",
    "Prefabs/Screens/GameScreen",
    "Prefabs/Screens/LevelCompleteScreen",
    "Prefabs/Screens/GameOverScreen",
    "Prefabs/Screens/LevelSelectScreen",
};

const std::string& GameScreenManager::GetScreenDir(ScreenID screen) {
    const int index = static_cast<int>(screen);
    // A cast can give a ScreenID any int, hence both bounds. NONE passes and yields the text
    // "NONE", which is no template path.
    if (index < 0 || index >= SCREEN_COUNT)
        throw std::out_of_range("GameScreenManager.GetScreenDir: no screen identifier " + std::to_string(index));
    return ScreenDir[static_cast<size_t>(index)];
}

ZDUserInterface::Screen* GameScreenManager::PushScreen(ScreenID screen, bool pushBehind) {
    return ZDUserInterface::ScreenManager::Instance()->PushScreen(GetScreenDir(screen), pushBehind);
}

ZDUserInterface::Screen* GameScreenManager::ReplaceScreen(ScreenID screen, bool pushBehind) {
    return ZDUserInterface::ScreenManager::Instance()->ReplaceScreen(GetScreenDir(screen), pushBehind);
}

void GameScreenManager::PopScreen() { ZDUserInterface::ScreenManager::Instance()->PopScreen(); }
