/*
 * Connects the settings controls to the audio and haptics services reached through Umbrella.
 * Opening reads both switches and sets the sliders without a slide; a press writes the flipped
 * value to the service, reads it back and passes that to Slid for the animation and the sound. The
 * string names registered in Describe are what configured fields and controls bind to, so they
 * must match the templates.
 */
#include "ui/PopUpSettings.h"

#include "core/Audio/AudioAccess.h"
#include "core/Haptics/HapticsAccess.h"
#include "core/Umbrella.h"
#include "core/Zandrel.h"
#include "platform/app/ApplicationEvents.h"
#include "platform/scene/World.h"
#include "ui/UiSound.h"

namespace ZDUserInterface {

using ZDAudio::AudioSoundList;

void PopUpSettings::Describe(engine::ComponentType<PopUpSettings>& type) {
    type.Field("m_soundToggle", &PopUpSettings::m_soundToggle)
        .Field("m_hapticToggleGroup", &PopUpSettings::m_hapticToggleGroup)
        .Field("m_hapticToggle", &PopUpSettings::m_hapticToggle)
        .Field("m_feedbackButton", &PopUpSettings::m_feedbackButton)
        .Field("m_privacyPolicyButton", &PopUpSettings::m_privacyPolicyButton)
        .Operation("OnSoundTogglePressed", &PopUpSettings::OnSoundTogglePressed)
        .Operation("OnHapticTogglePressed", &PopUpSettings::OnHapticTogglePressed)
        .Operation("OnClosePressed", &PopUpSettings::OnClosePressed)
        .Operation("OnEmailPressed", &PopUpSettings::OnEmailPressed)
        .Operation("OnPrivacyPolicyPressed", &PopUpSettings::OnPrivacyPolicyPressed);
    DescribePopUp(type);
}

// A null `toggle` is skipped, so callers can pass an unset reference straight from Get().
void PopUpSettings::Show(ZDCore::UI::UIAnimator* toggle, bool on, const char* onState, const char* offState) {
    if (toggle) toggle->PlayAnimation(on ? onState : offState, {}, 0, false, 0);
}

// After a flip: the slider slides to the switch's new value, and the sound says which it is.
void PopUpSettings::Slid(ZDCore::UI::UIAnimator* toggle, bool on) {
    Show(toggle, on, ANIM_SLIDEON, ANIM_SLIDEOFF);
    UiSound::Play(on ? &AudioSoundList::ButtonPositive : &AudioSoundList::ButtonNegative);
}

void PopUpSettings::OnFirstFrame() {
    ZDCore::Umbrella& umbrella = ZDCore::Umbrella::Instance();
    Show(m_soundToggle.Get(), umbrella.Audio().SFXEnabled(), ANIM_ON, ANIM_OFF);
    // The row is switched before the slider below is looked at, because ActiveInHierarchy depends
    // on it: with haptics unsupported the slider inside the row is inactive and gets no animation.
    if (engine::SceneObject* group = m_hapticToggleGroup.Get()) group->SetActive(umbrella.Haptics().GetSupported());
    if (ZDCore::UI::UIAnimator* toggle = m_hapticToggle.Get())
        if (toggle->GetSceneObject().ActiveInHierarchy()) Show(toggle, umbrella.Haptics().GetEnabled(), ANIM_ON, ANIM_OFF);
    if (engine::SceneObject* feedback = m_feedbackButton.Get()) feedback->SetActive(false);
    if (engine::SceneObject* privacy = m_privacyPolicyButton.Get()) privacy->SetActive(false);
    UiSound::Play(&AudioSoundList::ButtonPositive);
}

void PopUpSettings::OnSoundTogglePressed() {
    ZDCore::Umbrella::AudioAccess& audio = ZDCore::Umbrella::Instance().Audio();
    audio.SetSFXEnabled(!audio.SFXEnabled());
    // Reads the switch again instead of reusing the value just set, so slider and sound follow
    // what the service actually holds.
    Slid(m_soundToggle.Get(), audio.SFXEnabled());
}

void PopUpSettings::OnHapticTogglePressed() {
    ZDCore::Umbrella::HapticsAccess& haptics = ZDCore::Umbrella::Instance().Haptics();
    haptics.SetEnabled(!haptics.GetEnabled());
    Slid(m_hapticToggle.Get(), haptics.GetEnabled());
}

void PopUpSettings::OnClosePressed() {
    Close();
    UiSound::Play(&AudioSoundList::ButtonNegative);
}

void PopUpSettings::OnEmailPressed() {
    if (GetWorld().Application().IsInternetReachable()) {
        UiSound::Play(&AudioSoundList::ButtonPositive);
        return;
    }
    ZDCore::Zandrel::ShowPopUpInfo();
    UiSound::Play(&AudioSoundList::ButtonNegative);
}

// Works byte by byte, so a UTF-8 character becomes one %XX per byte: "a +é" gives "a%20%2B%C3%A9".
// A literal "+" is escaped as %2B and so stays distinct from a space.
std::string PopUpSettings::MyEscapeURL(const std::string& text) {
    static const char* const HEX = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // Plain char may be signed; without the cast a byte such as 0xC3 could be negative and `c
        // >> 4` would index before the start of HEX.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '*') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "%20";  // form encoding's "+", then every "+" as "%20"
        } else {
            out += '%';
            // High four bits first, then the low four: 0xC3 gives 12 and 3, hence "C3".
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

}  // namespace ZDUserInterface
