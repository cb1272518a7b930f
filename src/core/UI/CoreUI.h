#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/UI/ICoreUI.h"
#include "platform/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace ZDCore::UI {

class CoreUIInterface;
class PopUpInfo;

// The core's own pop-ups: the info pop-up (Zandrel::ShowPopUpInfo) and the pop-up canvas every
// pop-up is parented to. Created by Bootstrap with the start-up object's CoreUIInterface as its
// delegate. It also lists every pop-up shown while it lives (from CoreEvents::PopupShown) for the
// headless report's "popups" section: {"shown": [{"name", "frame"}], "active": count}, added to the
// current World's report when it is created. Main thread only.
class CoreUI : public ICoreUI {
public:
    struct ShownPopUp {
        std::string name;  // the pop-up's object name
        long frame = 0;
    };

    explicit CoreUI(CoreUIInterface* coreUIInterface);
    ~CoreUI() override;
    CoreUI(const CoreUI&) = delete;
    CoreUI& operator=(const CoreUI&) = delete;

    // Shows the info pop-up from the delegate's template; a non-empty `overrideBodyText` replaces
    // the body text. Returns the pop-up, or nullptr when there is no delegate, no template or no
    // pop-up canvas (a template that cannot be loaded throws ContentError, see PopUpBase).
    PopUpInfo* OpenInfoPopUp(std::function<void()> closedCallback, const std::string& overrideBodyText);
    // OpenInfoPopUp without the result (the core access object's call).
    void ShowInfoPopUp(std::function<void()> closedCallback, const std::string& overrideBodyText) override;
    // The pop-up canvas (CoreUIInterface's m_canvas), or nullptr.
    engine::SceneObject* GetCanvas() const override;
    CoreUIInterface* GetDelegate() const { return m_delegate.Get(); }
    const std::vector<ShownPopUp>& Shown() const { return *m_shown; }

private:
    void AddReportSection();

    engine::Ref<CoreUIInterface> m_delegate;
    std::shared_ptr<std::vector<ShownPopUp>> m_shown;  // shared with the report section
};

}  // namespace ZDCore::UI
