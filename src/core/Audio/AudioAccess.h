#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/Audio/AudioClipReference.h"
#include "core/Umbrella.h"

namespace ZDAudio {
struct AudioSoundList;
}

namespace ZDCore {

// Umbrella::Instance().Audio(): game code's way to the sound. The core declares it, so that the
// core and everything above it can play sounds without depending on the audio floor; the audio
// floor implements it over its audio manager (ZDAudio::AudioManagerAccess, made by the start-up
// scene's AudioInterface), and until the start-up has done so Umbrella answers with a stand-in
// that plays nothing (NullAudioAccess). Main thread only.
class Umbrella::AudioAccess {
public:
    // The audio manager's channel numbers (ZDAudio::AudioManager::CHANNEL_...): an index into its
    // channel list, which follows the mixer's groups; -1 and every number outside the list play
    // once at the world origin.
    static constexpr int CHANNEL_ONESHOT = -1;
    static constexpr int CHANNEL_MASTER = 0;
    static constexpr int CHANNEL_MUSIC = 1;
    static constexpr int CHANNEL_SFX = 2;

    virtual ~AudioAccess() = default;

    // `delay` is in samples (ZDAudio::AudioChannel::DELAY_SAMPLE_RATE).
    virtual void PlaySFX(const ZDAudio::AudioClipReference& clipRef, uint64_t delay = 0, bool force = true,
                         bool looping = false, std::function<void()> callback = {}, int channel = CHANNEL_SFX,
                         float pitch = 1.0f) = 0;
    // The same call as PlaySFX.
    virtual void PlayMusic(const ZDAudio::AudioClipReference& clipRef, uint64_t delay = 0, bool force = true,
                           bool looping = false, std::function<void()> callback = {}, int channel = CHANNEL_MUSIC,
                           float pitch = 1.0f) = 0;
    virtual void PlayOneShotSFX(const ZDAudio::AudioClipReference& clip, float volume = 1.0f, int channel = CHANNEL_SFX,
                                float pitch = 1.0f) = 0;
    virtual void SetChannelVolume(int channel, float volume) = 0;
    virtual void SetChannelVolumeInTime(int channel, float volume, float time) = 0;
    virtual void Stop(int channel) = 0;

    // The sound list, or nullptr.
    virtual std::shared_ptr<ZDAudio::AudioSoundList> GetAudioSoundList() const = 0;
    virtual bool SFXEnabled() const = 0;
    virtual void SetSFXEnabled(bool enabled) = 0;
    virtual bool MusicEnabled() const = 0;
    virtual void SetMusicEnabled(bool enabled) = 0;
};

}  // namespace ZDCore
