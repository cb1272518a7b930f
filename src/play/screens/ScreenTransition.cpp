/*
 * Plays the wipe chosen by a screen and, when its animation events call back, rebuilds the level
 * and then brings back the game screen.
 */
#include "play/screens/ScreenTransition.h"

#include "play/GameManager.h"
#include "play/screens/GameScreenManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"

void ScreenTransition::OnCreate() {
    m_animator = GetComponent<engine::Animator>();
    // Only logged: later play requests then do nothing, and no animation events follow.
    if (!m_animator) engine::Log::Error("ScreenTransition: no Animator on its object", &GetSceneObject());
}

void ScreenTransition::PlayScreenTransition(TransitionStates state) {
    const char* name = nullptr;
    switch (state) {
        case TransitionStates::Win: name = WIN_STATE; break;
        case TransitionStates::Fail: name = FAIL_STATE; break;
        case TransitionStates::Reset: name = RESET_STATE; break;
    }
    // Layer 0 at time 0, so a repeated request restarts the wipe. The name stays null for a value
    // outside the enum.
    if (name && m_animator) m_animator->Play(name, 0, 0.0f);
}

void ScreenTransition::ResetScene() {
    if (GameManager* manager = GameManager::Instance()) manager->CleanScenario();
}

void ScreenTransition::ReplaceScreen() {
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAME_SCREEN, false);
}
