/*
 * Switches input off when the win screen is created and starts the win wipe when asked.
 */
#include "play/screens/LevelCompleteScreen.h"

#include "play/GameplayEvents.h"
#include "play/screens/ScreenTransition.h"

void LevelCompleteScreen::Describe(engine::ComponentType<LevelCompleteScreen>& t) {
    DescribeScreen(t);
    t.Field("m_transition", &LevelCompleteScreen::m_transition).Operation("PlayScreenWipe", &LevelCompleteScreen::PlayScreenWipe);
}

void LevelCompleteScreen::OnCreate() { GameplayEvents::SendInputEnabledEvent(false); }

void LevelCompleteScreen::PlayScreenWipe() {
    // The wipe's animation events drive the move to the next level, so without a transition this
    // screen stays.
    if (m_transition) m_transition->PlayScreenTransition(ScreenTransition::TransitionStates::Win);
}
