#include "core/UI/CoreUI.h"

#include "core/UI/CoreUIInterface.h"
#include "core/UI/PopUpInfo.h"

namespace ZDCore::UI {

CoreUI::CoreUI(CoreUIInterface* coreUIInterface) : m_delegate(coreUIInterface) {}

PopUpInfo* CoreUI::OpenInfoPopUp(std::function<void()> closedCallback, const std::string& overrideBodyText) {
    CoreUIInterface* delegate = m_delegate.Get();
    if (!delegate || delegate->GetPrefabInfoPopUp().Empty()) return nullptr;
    PopUpInfo* popup = PopUpBase::ShowPopup<PopUpInfo>(delegate->GetPrefabInfoPopUp().Path(), std::move(closedCallback));
    if (popup && !overrideBodyText.empty())
        if (engine::Text* body = popup->GetBodyText()) body->SetText(overrideBodyText);
    return popup;
}

void CoreUI::ShowInfoPopUp(std::function<void()> closedCallback, const std::string& overrideBodyText) {
    OpenInfoPopUp(std::move(closedCallback), overrideBodyText);
}

engine::SceneObject* CoreUI::GetCanvas() const {
    CoreUIInterface* delegate = m_delegate.Get();
    return delegate ? delegate->GetCanvas() : nullptr;
}

}  // namespace ZDCore::UI
