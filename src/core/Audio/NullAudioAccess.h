#pragma once

#include "core/Audio/AudioAccess.h"
#include "core/StartUpNotice.h"

namespace ZDCore {

// The sound before the start-up has made the audio manager: plays nothing, runs no callback,
// has no sound list and answers both switches as on (a fresh install's); the first call says so
// in the log.
class NullAudioAccess final : public Umbrella::AudioAccess {
public:
    void PlaySFX(const ZDAudio::AudioClipReference& clipRef, uint64_t delay, bool force, bool looping,
                 std::function<void()> callback, int channel, float pitch) override;
    void PlayMusic(const ZDAudio::AudioClipReference& clipRef, uint64_t delay, bool force, bool looping,
                   std::function<void()> callback, int channel, float pitch) override;
    void PlayOneShotSFX(const ZDAudio::AudioClipReference& clip, float volume, int channel, float pitch) override;
    void SetChannelVolume(int channel, float volume) override;
    void SetChannelVolumeInTime(int channel, float volume, float time) override;
    void Stop(int channel) override;

    std::shared_ptr<ZDAudio::AudioSoundList> GetAudioSoundList() const override;
    bool SFXEnabled() const override;
    void SetSFXEnabled(bool enabled) override;
    bool MusicEnabled() const override;
    void SetMusicEnabled(bool enabled) override;

private:
    StartUpNotice m_notice{"Audio"};
};

}  // namespace ZDCore
