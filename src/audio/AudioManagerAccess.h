#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "audio/AudioManager.h"
#include "core/Audio/AudioAccess.h"

namespace ZDAudio {

// Umbrella::Instance().Audio() once the start-up has run: every member forwards to the audio
// manager (see AudioManager for the channel rules). Made by the start-up scene's AudioInterface
// with the manager it initialised. Main thread only.
class AudioManagerAccess final : public ZDCore::Umbrella::AudioAccess {
public:
    explicit AudioManagerAccess(std::shared_ptr<AudioManager> manager);

    void PlaySFX(const AudioClipReference& clipRef, uint64_t delay, bool force, bool looping,
                 std::function<void()> callback, int channel, float pitch) override;
    void PlayMusic(const AudioClipReference& clipRef, uint64_t delay, bool force, bool looping,
                   std::function<void()> callback, int channel, float pitch) override;
    void PlayOneShotSFX(const AudioClipReference& clip, float volume, int channel, float pitch) override;
    void SetChannelVolume(int channel, float volume) override;
    void SetChannelVolumeInTime(int channel, float volume, float time) override;
    void Stop(int channel) override;

    std::shared_ptr<AudioSoundList> GetAudioSoundList() const override;
    bool SFXEnabled() const override;
    void SetSFXEnabled(bool enabled) override;
    bool MusicEnabled() const override;
    void SetMusicEnabled(bool enabled) override;

    AudioManager& GetManager() const { return *m_audioManager; }

private:
    std::shared_ptr<AudioManager> m_audioManager;
};

}  // namespace ZDAudio
