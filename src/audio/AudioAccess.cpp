/*
 * Gives game code a thin front to the audio manager: calls are passed straight on, and no playback
 * state is kept here. The manager is shared, so it lives at least as long as this object. Sound
 * effects and music take the same path and differ only in their default channel.
 */
#include "audio/AudioAccess.h"

#include <stdexcept>

#include "audio/AudioSoundList.h"

namespace ZDCore {

Umbrella::AudioAccess::AudioAccess(std::shared_ptr<ZDAudio::AudioManager> manager)
    : m_audioManager(std::move(manager)) {
    // Tests the member because `manager` has been moved from and is null by now. The other methods
    // dereference the pointer without a check and rely on this one.
    if (!m_audioManager) throw std::invalid_argument("the audio access object needs an audio manager");
}

void Umbrella::AudioAccess::PlaySFX(const ZDAudio::AudioClipReference& clipRef, uint64_t delay, bool force,
                                    bool looping, std::function<void()> callback, int channel, float pitch) {
    m_audioManager->Play(clipRef, channel, delay, force, looping, std::move(callback), pitch);
}

void Umbrella::AudioAccess::PlayMusic(const ZDAudio::AudioClipReference& clipRef, uint64_t delay, bool force,
                                      bool looping, std::function<void()> callback, int channel, float pitch) {
    m_audioManager->Play(clipRef, channel, delay, force, looping, std::move(callback), pitch);
}

void Umbrella::AudioAccess::PlayOneShotSFX(const ZDAudio::AudioClipReference& clip, float volume, int channel,
                                           float pitch) {
    // The manager takes the channel before the volume, the reverse of this method's order. Swapped
    // arguments would still compile, as int and float convert silently.
    m_audioManager->PlayOneShot(clip, channel, volume, pitch);
}

void Umbrella::AudioAccess::SetChannelVolume(int channel, float volume) {
    // Goes through the timed call with a time of 0, so both volume setters share one path in the
    // manager.
    m_audioManager->SetChannelVolumeInTime(channel, volume, 0.0f);
}

void Umbrella::AudioAccess::SetChannelVolumeInTime(int channel, float volume, float time) {
    m_audioManager->SetChannelVolumeInTime(channel, volume, time);
}

void Umbrella::AudioAccess::Stop(int channel) { m_audioManager->Stop(channel); }

std::shared_ptr<ZDAudio::AudioSoundList> Umbrella::AudioAccess::GetAudioSoundList() const {
    return m_audioManager->GetAudioSoundList();
}

bool Umbrella::AudioAccess::SFXEnabled() const { return m_audioManager->SFXEnabled(); }

void Umbrella::AudioAccess::SetSFXEnabled(bool enabled) { m_audioManager->SetSFXEnabled(enabled); }

bool Umbrella::AudioAccess::MusicEnabled() const { return m_audioManager->MusicEnabled(); }

void Umbrella::AudioAccess::SetMusicEnabled(bool enabled) { m_audioManager->SetMusicEnabled(enabled); }

}  // namespace ZDCore
