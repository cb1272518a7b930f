#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {
class Animator;
}

// The animated wipe of the level-complete and game-over screens. Its animator (on the same object)
// has the states "TransitionWin", "TransitionFail" and "TransitionReset"; their animation events
// call ResetScene() while the view is covered (the level is cleaned and rebuilt through the game
// manager) and then ReplaceScreen() (the game screen returns).
class ScreenTransition : public engine::Component {
public:
    enum class TransitionStates : int { Win = 0, Fail = 1, Reset = 2 };

    static constexpr const char* WIN_STATE = "TransitionWin";
    static constexpr const char* FAIL_STATE = "TransitionFail";
    static constexpr const char* RESET_STATE = "TransitionReset";

    ScreenTransition() { SetReceivesFrameCalls(false); }

    void OnCreate() override;
    // Plays the state's animation from its start; any other value does nothing.
    void PlayScreenTransition(TransitionStates state);
    // GameManager::Instance()->CleanScenario(); run by the wipes when the view is covered.
    void ResetScene();
    // GameScreenManager::ReplaceScreen(GAME_SCREEN, false); run by the wipes to return to play.
    void ReplaceScreen();

    engine::Animator* GetAnimator() const { return m_animator.Get(); }

    static void Describe(engine::ComponentType<ScreenTransition>& t) {
        t.Operation("ResetScene", &ScreenTransition::ResetScene).Operation("ReplaceScreen", &ScreenTransition::ReplaceScreen);
    }

private:
    engine::Ref<engine::Animator> m_animator;
};
