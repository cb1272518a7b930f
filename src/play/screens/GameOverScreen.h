#pragma once

#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "ui/Screen.h"

class ScreenTransition;

// Shown 1.0 s after a loss (with the fail wipe) and by the game screen's retry (with the reset
// wipe). Creating it switches pouring off. Either wipe cleans and rebuilds the same level and
// brings the game screen back.
//
// Configured: m_transition.
class GameOverScreen : public ZDUserInterface::Screen {
public:
    void OnCreate() override;
    // "TransitionFail"; called by the game manager's loss routine.
    void PlayGameOverTransition();
    // "TransitionReset"; called by GameScreen::Retry and available to the template.
    void PlayResetTransition();

    static void Describe(engine::ComponentType<GameOverScreen>& t);

private:
    engine::Ref<ScreenTransition> m_transition;
};
