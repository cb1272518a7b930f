#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "audio/AudioClipReference.h"
#include "audio/AudioManager.h"
#include "core/Umbrella.h"

namespace ZDAudio {
struct AudioSoundList;
}

namespace ZDCore {

// Umbrella::Instance().Audio(): game code's way to the audio manager. Created once by the
// start-up sequence (Umbrella::InitialiseAudioUmbrella) with the manager; every member forwards
// to it (see AudioManager for the channel rules). Main thread only.
class Umbrella::AudioAccess {
public:
    explicit AudioAccess(std::shared_ptr<ZDAudio::AudioManager> manager);

    // `delay` is in samples (ZDAudio::AudioChannel::DELAY_SAMPLE_RATE); channel 2 is the sound
    // effects, 1 the music, -1 once at the world origin.
    void PlaySFX(const ZDAudio::AudioClipReference& clipRef, uint64_t delay = 0, bool force = true,
                 bool looping = false, std::function<void()> callback = {},
                 int channel = ZDAudio::AudioManager::CHANNEL_SFX, float pitch = 1.0f);
    // The same call as PlaySFX.
    void PlayMusic(const ZDAudio::AudioClipReference& clipRef, uint64_t delay = 0, bool force = true,
                   bool looping = false, std::function<void()> callback = {},
                   int channel = ZDAudio::AudioManager::CHANNEL_MUSIC, float pitch = 1.0f);
    void PlayOneShotSFX(const ZDAudio::AudioClipReference& clip, float volume = 1.0f,
                        int channel = ZDAudio::AudioManager::CHANNEL_SFX, float pitch = 1.0f);
    void SetChannelVolume(int channel, float volume);
    void SetChannelVolumeInTime(int channel, float volume, float time);
    void Stop(int channel);

    std::shared_ptr<ZDAudio::AudioSoundList> GetAudioSoundList() const;
    bool SFXEnabled() const;
    void SetSFXEnabled(bool enabled);
    bool MusicEnabled() const;
    void SetMusicEnabled(bool enabled);

    ZDAudio::AudioManager& GetManager() const { return *m_audioManager; }

private:
    std::shared_ptr<ZDAudio::AudioManager> m_audioManager;
};

}  // namespace ZDCore
