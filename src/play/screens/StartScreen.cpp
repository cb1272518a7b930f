/*
 * Swaps the title page for the game screen through the screen manager.
 */
#include "play/screens/StartScreen.h"

#include "play/screens/GameScreenManager.h"

void StartScreen::StartGame() { GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAME_SCREEN, false); }
