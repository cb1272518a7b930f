#pragma once

#include <string>

#include "core/UI/PopUpBase.h"
#include "core/UI/UIAnimator.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDUserInterface {

// The settings pop-up (template "Prefabs/Popups/PopUpSettings", opened by SettingsButton): an
// animated slider for sound effects and one for haptic feedback, each showing the current state
// when the pop-up opens and sliding when pressed. The switches live in the audio and haptics
// services, which persist them; the pop-up keeps no state of its own.
//
// On its first frame: the sound slider shows "On" or "Off"; the haptics row is shown exactly when
// the device supports haptics, and then its slider shows "On" or "Off"; the feedback and privacy
// buttons are hidden; ButtonPositive sounds. A template without a sound slider has no sound row.
//
// Configured fields: m_soundToggle (UIAnimator, may be null), m_hapticToggleGroup (the row of the
// haptics slider and its label), m_hapticToggle (UIAnimator), m_feedbackButton,
// m_privacyPolicyButton (objects). The sliders' animators know the states "SlideOn", "SlideOff",
// "On" and "Off".
// Operations for its controls: OnSoundTogglePressed, OnHapticTogglePressed, OnClosePressed,
// OnEmailPressed, OnPrivacyPolicyPressed (and the pop-up base's Close, OnClosedPopUpPressed).
class PopUpSettings : public ZDCore::UI::PopUpBase {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/PopUpSettings";
    static constexpr const char* ANIM_SLIDEON = "SlideOn";
    static constexpr const char* ANIM_SLIDEOFF = "SlideOff";
    static constexpr const char* ANIM_ON = "On";
    static constexpr const char* ANIM_OFF = "Off";

    static void Describe(engine::ComponentType<PopUpSettings>& type);

    // Flips the sound-effects switch (music untouched), slides, and sounds ButtonPositive when
    // they are now on, else ButtonNegative (which the audio service then keeps silent).
    void OnSoundTogglePressed();
    // Flips the haptics switch, slides, and sounds ButtonPositive or ButtonNegative.
    void OnHapticTogglePressed();
    // Closes the pop-up (its outro), then sounds ButtonNegative.
    void OnClosePressed();
    // With a network connection ButtonPositive and nothing else; without one the info pop-up
    // (default text) and ButtonNegative.
    void OnEmailPressed();
    // Does nothing (there is no privacy policy page to open).
    void OnPrivacyPolicyPressed() {}
    // Does nothing (no mail is composed on this platform).
    void CreateEmail() {}
    // Form-encodes `text` for a URL (letters, digits and "-._*" stay, a space becomes "+", every
    // other byte %XX), then writes every "+" as "%20".
    static std::string MyEscapeURL(const std::string& text);

    void OnFirstFrame() override;

private:
    static void Show(ZDCore::UI::UIAnimator* toggle, bool on, const char* onState, const char* offState);
    static void Slid(ZDCore::UI::UIAnimator* toggle, bool on);

    engine::Ref<ZDCore::UI::UIAnimator> m_soundToggle;
    engine::Ref<engine::SceneObject> m_hapticToggleGroup;
    engine::Ref<ZDCore::UI::UIAnimator> m_hapticToggle;
    engine::Ref<engine::SceneObject> m_feedbackButton;
    engine::Ref<engine::SceneObject> m_privacyPolicyButton;
};

}  // namespace ZDUserInterface
