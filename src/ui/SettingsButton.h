#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDUserInterface {

// On a button of a screen: its press (operation "OnPress", bound in the button's onClick) shows
// the settings pop-up from "Prefabs/Popups/PopUpSettings", with no closed callback.
class SettingsButton : public engine::Component {
public:
    static void Describe(engine::ComponentType<SettingsButton>& type) { type.Operation("OnPress", &SettingsButton::OnPress); }

    void OnPress();
};

}  // namespace ZDUserInterface
