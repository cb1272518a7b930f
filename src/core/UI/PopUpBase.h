#pragma once

#include <functional>
#include <string>

#include "core/Utils/BaseBehaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "platform/scene/TemplateRef.h"

namespace engine {
class SceneObject;
}

namespace ZDCore::UI {

class UIAnimator;

// Base of every pop-up: made from a template under the pop-up canvas, counted while it lives,
// closed with its "Outro" animation (or at once without one), and closed by the system back button
// when it is the only pop-up open.
//
// ShowPopup copies the template, parents it to the pop-up canvas (Umbrella's Core().GetCanvas())
// on top of the canvas's other children, raises CoreEvents::PopupShown, counts it and raises
// UIEvents::PopUpShown with the new count. The template's animator plays its own entry state
// ("Intro") when the copy becomes active. When the pop-up's object is destroyed (by Close or
// anything else) it raises CoreEvents::PopupClosed, leaves the count and raises
// UIEvents::PopUpShown with the new count. A pop-up's animators run in real time (UnscaledTime),
// so that it opens, slides and closes while the game behind it stands still. Main thread only.
class PopUpBase : public Utils::BaseBehaviour {
public:
    static constexpr const char* ANIM_INTRO = "Intro";
    static constexpr const char* ANIM_OUTRO = "Outro";

    // Shows the pop-up template at `resourcePath` ("Prefabs/Popups/PopUpInfo") and returns its T
    // component. A path that is not a template throws engine::ContentError and creates nothing.
    // Without a pop-up canvas the copy stays unparented and uncounted and nullptr is returned;
    // so it is when the copy has no T.
    template <class T>
    static T* ShowPopup(const std::string& resourcePath, std::function<void()> closedCallback = {}) {
        return Initialise<T>(Instantiate(engine::TemplateRef(resourcePath)), std::move(closedCallback));
    }
    template <class T>
    static T* ShowPopup(const engine::Template& popupTemplate, std::function<void()> closedCallback = {}) {
        return Initialise<T>(Instantiate(popupTemplate), std::move(closedCallback));
    }

    static bool IsTherePopupActive() { return s_popupsActive > 0; }
    static int NumPopupsActive() { return s_popupsActive; }

    // Plays the close sound (ButtonNegative on the sound-effect channel), then plays "Outro" and
    // closes when it has finished, or closes at once when the UI animator knows no "Outro".
    // Closing runs the closed callback, then destroys the pop-up's object (at the end of the
    // frame). An "Outro" that cannot play (disabled animator) leaves the pop-up open.
    void Close();
    // The close button's handler: Close.
    void OnClosedPopUpPressed() { Close(); }
    // Whether the system back button may close this pop-up; true unless a pop-up says otherwise.
    virtual bool AllowHardBackButtonPress() { return true; }

    // Whether ShowPopup counted this pop-up.
    bool IsCounted() const { return m_counted; }
    UIAnimator* GetUIAnimator() const { return m_uiAnimator.Get(); }

    void OnDestroyed() override;

protected:
    PopUpBase() = default;

    // Registers the pop-up operations buttons and animation events call by name.
    template <class T>
    static void DescribePopUp(engine::ComponentType<T>& type) {
        type.Operation("Close", &PopUpBase::Close).Operation("OnClosedPopUpPressed", &PopUpBase::OnClosedPopUpPressed);
    }

private:
    static engine::SceneObject* Instantiate(const engine::TemplateRef& popupTemplate);
    static engine::SceneObject* Instantiate(const engine::Template& popupTemplate);
    // Parents the copy to the pop-up canvas on top; false (nothing done) when there is none.
    static bool ParentToCanvas(engine::SceneObject& popup);

    template <class T>
    static T* Initialise(engine::SceneObject* popup, std::function<void()> closedCallback) {
        if (!popup || !ParentToCanvas(*popup)) return nullptr;
        T* component = popup->GetComponent<T>();
        if (component) static_cast<PopUpBase*>(component)->InitialisePopup(std::move(closedCallback));
        return component;
    }

    // Raises PopupShown, then InitialiseBase.
    void InitialisePopup(std::function<void()> closedCallback);
    void InitialiseBase(std::function<void()> closedCallback);
    void HandleBackPressed();
    void CloseNow();

    static inline int s_popupsActive = 0;

    std::function<void()> m_closedcallback;
    engine::Ref<UIAnimator> m_uiAnimator;
    bool m_counted = false;
};

}  // namespace ZDCore::UI
