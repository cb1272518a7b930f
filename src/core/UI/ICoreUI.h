#pragma once

#include <functional>
#include <string>

namespace engine {
class SceneObject;
}

namespace ZDCore::UI {

// What the core access object asks of the core UI (CoreUI implements it): the info pop-up and
// the pop-up canvas. Main thread only.
class ICoreUI {
public:
    virtual ~ICoreUI() = default;
    // Shows the info pop-up; a non-empty `overrideBodyText` replaces its body text.
    // `closedCallback` (may be empty) runs when the pop-up closes.
    virtual void ShowInfoPopUp(std::function<void()> closedCallback, const std::string& overrideBodyText) = 0;
    // The canvas pop-ups are parented to, or nullptr when there is none.
    virtual engine::SceneObject* GetCanvas() const = 0;
};

}  // namespace ZDCore::UI
