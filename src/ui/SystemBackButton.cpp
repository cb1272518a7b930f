#include "ui/SystemBackButton.h"

#include "core/Events/CoreEvents.h"
#include "core/UI/PopUpBase.h"
#include "platform/scene/World.h"
#include "ui/Screen.h"
#include "ui/ScreenManager.h"

namespace ZDUserInterface {

void SystemBackButton::OnUpdate() {
    engine::World& world = GetWorld();
    if (!world.GetInput().BackPressed()) return;
    // An open pop-up is in front of the screen: the back is its, even when it declines to close.
    if (ZDCore::UI::PopUpBase::IsTherePopupActive()) {
        ZDCore::Events::CoreEvents::SendSystemBackPressedEvent();
        return;
    }
    ScreenManager* screens = world.FindComponent<ScreenManager>();
    if (!screens) return;
    if (Screen* top = screens->GetCurrentScreen()) top->OnSystemBackPressed();
}

}  // namespace ZDUserInterface
