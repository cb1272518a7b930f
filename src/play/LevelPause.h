#pragma once

#include "platform/scene/Component.h"

// While any pop-up is open the level's time stands still: the World's clock is paused (game time,
// physics, the fire, fuses, the verdict and the level's routines wait; see engine::Time), and it
// runs on from where it stood when the last pop-up has gone. The pop-ups' own animations run in
// real time (PopUpBase). On the game scene's managers; going, it leaves the clock running.
class LevelPause : public engine::Component {
public:
    LevelPause() { SetReceivesFrameCalls(false); }

    void UIEvents_PopUpShown(int totalActivePopUps);

    void OnCreate() override;
    void OnDestroyed() override;
};
