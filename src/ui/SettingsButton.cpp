/*
 * Forwards the button's press to the shared pop-up code.
 */
#include "ui/SettingsButton.h"

#include "ui/PopUpSettings.h"

namespace ZDUserInterface {

void SettingsButton::OnPress() { ZDCore::UI::PopUpBase::ShowPopup<PopUpSettings>(PopUpSettings::TEMPLATE_PATH); }

}  // namespace ZDUserInterface
