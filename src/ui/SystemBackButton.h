#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDUserInterface {

// The back button (Escape in the window, the Android back key, a controller's back button): in a
// frame in which it was pressed, while a pop-up is open it raises CoreEvents::SystemBackPressed,
// on which a lone pop-up that allows it closes (two pop-ups, or one that refuses, stay open, and
// nothing behind them moves); with no pop-up open it goes to the top screen
// (Screen::OnSystemBackPressed: back to the screen below, when there is one; the game screen opens
// its pause instead). One in a scene serves the whole World. Main thread only.
class SystemBackButton : public engine::Component {
public:
    void OnUpdate() override;
};

}  // namespace ZDUserInterface
