/*
 * Switches input off when the screen is created and passes the two wipe requests on to its
 * ScreenTransition.
 */
#include "play/screens/GameOverScreen.h"

#include "play/GameplayEvents.h"
#include "play/screens/ScreenTransition.h"

void GameOverScreen::Describe(engine::ComponentType<GameOverScreen>& t) {
    DescribeScreen(t);
    t.Field("m_transition", &GameOverScreen::m_transition)
        .Operation("PlayGameOverTransition", &GameOverScreen::PlayGameOverTransition)
        .Operation("PlayResetTransition", &GameOverScreen::PlayResetTransition);
}

void GameOverScreen::OnCreate() { GameplayEvents::SendInputEnabledEvent(false); }

void GameOverScreen::PlayGameOverTransition() {
    // Without a transition no wipe plays, so the level rebuild and the return to the game screen
    // that the wipe triggers do not happen either.
    if (m_transition) m_transition->PlayScreenTransition(ScreenTransition::TransitionStates::Fail);
}

void GameOverScreen::PlayResetTransition() {
    if (m_transition) m_transition->PlayScreenTransition(ScreenTransition::TransitionStates::Reset);
}
