#pragma once

#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "ui/Screen.h"

class ScreenTransition;

// Shown 1.0 s after a win. Creating it switches pouring off; PlayScreenWipe (bound in the
// template) plays the win wipe, which cleans and builds the next level and brings the game
// screen back.
//
// Configured: m_transition.
class LevelCompleteScreen : public ZDUserInterface::Screen {
public:
    void OnCreate() override;
    void PlayScreenWipe();

    static void Describe(engine::ComponentType<LevelCompleteScreen>& t);

private:
    engine::Ref<ScreenTransition> m_transition;
};
