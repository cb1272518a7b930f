/*
 * Flips music and sound effects with one button and shows the result on two objects. The audio
 * service holds the state; UpdateVisuals reads it afresh each time, so nothing is cached here.
 */
#include "ui/SoundToggleWidget.h"

#include "core/Audio/AudioAccess.h"
#include "platform/scene/SceneObject.h"

namespace ZDGameplay {

void SoundToggleWidget::Describe(engine::ComponentType<SoundToggleWidget>& type) {
    type.Field("m_on", &SoundToggleWidget::m_on)
        .Field("m_off", &SoundToggleWidget::m_off)
        .Operation("UpdateVisuals", &SoundToggleWidget::UpdateVisuals)
        .Operation("OnMusicTooglePressed", &SoundToggleWidget::OnMusicTooglePressed);
}

void SoundToggleWidget::UpdateVisuals() {
    const bool music = ZDCore::Umbrella::Instance().Audio().MusicEnabled();
    if (engine::SceneObject* on = m_on.Get()) on->SetActive(music);
    if (engine::SceneObject* off = m_off.Get()) off->SetActive(!music);
}

void SoundToggleWidget::OnMusicTooglePressed() {
    ZDCore::Umbrella::AudioAccess& audio = ZDCore::Umbrella::Instance().Audio();
    // Read once, before either switch changes, so that both calls below get the same new value.
    const bool music = audio.MusicEnabled();
    audio.SetMusicEnabled(!music);
    audio.SetSFXEnabled(!music);
    UpdateVisuals();
}

}  // namespace ZDGameplay
