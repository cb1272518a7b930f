/*
 * Opens the info pop-up from the delegate's template and records each pop-up announced through
 * CoreEvents::PopupShown. The constructor subscribes and adds the report section; both callbacks
 * hold the shared list of shown pop-ups rather than this object. The destructor ends the
 * subscription, so the list stops growing there.
 */
#include "core/UI/CoreUI.h"

#include <nlohmann/json.hpp>

#include "core/Events/CoreEvents.h"
#include "core/UI/CoreUIInterface.h"
#include "core/UI/PopUpInfo.h"
#include "platform/scene/World.h"

namespace ZDCore::UI {

CoreUI::CoreUI(CoreUIInterface* coreUIInterface)
    : m_delegate(coreUIInterface), m_shown(std::make_shared<std::vector<ShownPopUp>>()) {
    // Here this is just the token that UnsubscribeAll matches in the destructor; the handler does
    // not capture it.
    Events::CoreEvents::PopupShown.Subscribe(this, [shown = m_shown](PopUpBase& popup) {
        shown->push_back({popup.Name(), popup.GetWorld().GetTime().FrameCount()});
    });
    AddReportSection();
}

CoreUI::~CoreUI() { Events::CoreEvents::PopupShown.UnsubscribeAll(this); }

void CoreUI::AddReportSection() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return;
    // The section co-owns the list, so it can still be read after this object is gone; the active
    // count is taken when the section runs.
    world->Report().Add("popups", [shown = m_shown] {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const ShownPopUp& p : *shown) list.push_back({{"name", p.name}, {"frame", p.frame}});
        return nlohmann::ordered_json{{"shown", list}, {"active", PopUpBase::NumPopupsActive()}};
    });
}

PopUpInfo* CoreUI::OpenInfoPopUp(std::function<void()> closedCallback, const std::string& overrideBodyText) {
    CoreUIInterface* delegate = m_delegate.Get();
    // On this early return the closed callback is dropped without being called.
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
