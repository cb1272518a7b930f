/*
 * Passes game code's sound calls on to one shared audio manager, which does the actual work; the
 * pointer to it is the only state held here. The constructor refuses a null pointer, so the
 * forwarding methods dereference it without a check. Play arguments change places on the way,
 * because the manager takes the channel straight after the clip.
 */
#include "audio/AudioManagerAccess.h"

#include <stdexcept>

#include "core/Audio/AudioSoundList.h"

namespace ZDAudio {

AudioManagerAccess::AudioManagerAccess(std::shared_ptr<AudioManager> manager)
    : m_audioManager(std::move(manager)) {
    // Tests the member, not the parameter: `manager` has been moved from by now and is null even
    // when the caller passed a valid one.
    if (!m_audioManager) throw std::invalid_argument("the audio access object needs an audio manager");
}

void AudioManagerAccess::PlaySFX(const AudioClipReference& clipRef, uint64_t delay, bool force,
                                    bool looping, std::function<void()> callback, int channel, float pitch) {
    m_audioManager->Play(clipRef, channel, delay, force, looping, std::move(callback), pitch);
}

void AudioManagerAccess::PlayMusic(const AudioClipReference& clipRef, uint64_t delay, bool force,
                                      bool looping, std::function<void()> callback, int channel, float pitch) {
    // The same manager call as in PlaySFX, so nothing but the channel number sets music apart from
    // an effect.
    m_audioManager->Play(clipRef, channel, delay, force, looping, std::move(callback), pitch);
}

void AudioManagerAccess::PlayOneShotSFX(const AudioClipReference& clip, float volume, int channel,
                                           float pitch) {
    m_audioManager->PlayOneShot(clip, channel, volume, pitch);
}

void AudioManagerAccess::SetChannelVolume(int channel, float volume) {
    // A change over 0 seconds, so both volume setters share one manager method.
    m_audioManager->SetChannelVolumeInTime(channel, volume, 0.0f);
}

void AudioManagerAccess::SetChannelVolumeInTime(int channel, float volume, float time) {
    m_audioManager->SetChannelVolumeInTime(channel, volume, time);
}

void AudioManagerAccess::Stop(int channel) { m_audioManager->Stop(channel); }

std::shared_ptr<AudioSoundList> AudioManagerAccess::GetAudioSoundList() const {
    return m_audioManager->GetAudioSoundList();
}

bool AudioManagerAccess::SFXEnabled() const { return m_audioManager->SFXEnabled(); }

void AudioManagerAccess::SetSFXEnabled(bool enabled) { m_audioManager->SetSFXEnabled(enabled); }

bool AudioManagerAccess::MusicEnabled() const { return m_audioManager->MusicEnabled(); }

void AudioManagerAccess::SetMusicEnabled(bool enabled) { m_audioManager->SetMusicEnabled(enabled); }

}  // namespace ZDAudio
