#pragma once

#include "platform/scene/TypeRegistry.h"
#include "ui/Screen.h"

// A title page; no flow of the game pushes it. Its control calls StartGame, which replaces it by
// the game screen.
class StartScreen : public ZDUserInterface::Screen {
public:
    void StartGame();

    static void Describe(engine::ComponentType<StartScreen>& t) {
        DescribeScreen(t);
        t.Operation("StartGame", &StartScreen::StartGame);
    }
};
