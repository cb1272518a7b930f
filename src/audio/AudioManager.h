#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioChannel.h"
#include "audio/SoundLog.h"
#include "core/Audio/AudioAccess.h"
#include "core/Audio/AudioClipReference.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

namespace ZDAudio {

struct AudioSoundList;

// All the game's sound: one channel per mixer group, clips played on a channel or once at the
// world origin, channel volume fades, and the music and sound-effect switches, which choose one of
// four mixer snapshots and persist as "MUSIC_ENABLED" and "SFX_ENABLED" of the store.
//
// Created by the start-up sequence, which calls Initialise once; game code reaches it through
// Umbrella::Instance().Audio(). Needs a current World (channel objects, frame routines). The
// switches are read and written through Umbrella::Instance().Core(); before the start-up has made
// the core they read true and their writes stay in this object. Main thread only.
//
// Channel numbers index the channel list, which follows the mixer's group order (the mixer lists
// master, music, sound effects). Play and PlayOneShot with a number outside the list play at the
// world origin; Stop ignores it; SetLooping, SetChannelVolumeInTime, PauseChannel,
// UnpauseChannel, GetChannel and GetAudioSourceForChannel throw std::out_of_range.
class AudioManager {
public:
    // The numbers the core's audio access declares, for callers below this floor.
    static constexpr int CHANNEL_ONESHOT = ZDCore::Umbrella::AudioAccess::CHANNEL_ONESHOT;
    static constexpr int CHANNEL_MASTER = ZDCore::Umbrella::AudioAccess::CHANNEL_MASTER;
    static constexpr int CHANNEL_MUSIC = ZDCore::Umbrella::AudioAccess::CHANNEL_MUSIC;
    static constexpr int CHANNEL_SFX = ZDCore::Umbrella::AudioAccess::CHANNEL_SFX;

    // Supplies the mixer, its four snapshots and the sound list (the start-up scene's
    // AudioInterface). When the delegate is an engine component, the manager stops using it once
    // it is destroyed.
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual std::shared_ptr<engine::AudioMixer> GetAudioMixer() = 0;
        virtual engine::AudioMixerSnapshot GetAllSnapshot() = 0;    // all on
        virtual engine::AudioMixerSnapshot GetNoneSnapshot() = 0;   // all muted
        virtual engine::AudioMixerSnapshot GetMusicSnapshot() = 0;  // music only
        virtual engine::AudioMixerSnapshot GetSFXSnapshot() = 0;    // sound effects only
        virtual std::shared_ptr<AudioSoundList> GetAudioSoundList() = 0;
    };

    AudioManager();

    // Builds the channels from the delegate's mixer ("<group> Channel (<i>)" objects kept across
    // scene loads), reads the switches and applies their snapshot. With a null delegate there are
    // no channels and the switches stay on.
    void Initialise(IDelegate* del);

    bool MusicEnabled() const { return m_musicEnabled; }
    bool SFXEnabled() const { return m_sfxEnabled; }
    // Sets the switch, applies the snapshot at once, and stores both switches (they reach disk at
    // the store's next flush point). Muting is the snapshot's doing: nothing is stopped.
    void SetMusicEnabled(bool enabled);
    void SetSFXEnabled(bool enabled);

    // The delegate's sound list, or nullptr.
    std::shared_ptr<AudioSoundList> GetAudioSoundList() const;

    // `delay` is in samples (AudioChannel::DELAY_SAMPLE_RATE).
    void Play(const AudioClipReference& clipRef, int channel, uint64_t delay, bool force, bool looping,
              std::function<void()> callback, float pitch);
    void PlayOneShot(const AudioClipReference& clip, int channel, float volume, float pitch);
    // Plays the clip once at `position`, volume 1, on a temporary source; nothing without a clip.
    void PlayClipAtPoint(const AudioClipReference& clip, const engine::Vector3& position);
    void Stop(int channel);
    void SetLooping(int channel, bool looping);
    // Moves the channel source's volume linearly to `volume` over `time` seconds of game time (a
    // routine on the CoroutineHelper singleton), or at once when `time` <= 0. The channel's base
    // volume is not changed.
    void SetChannelVolumeInTime(int channel, float volume, float time);
    void PauseChannel(int channel, float time);
    void UnpauseChannel(int channel, float time);
    AudioChannel& GetChannel(int channel) const;
    engine::AudioSource& GetAudioSourceForChannel(int channel) const;
    int ChannelCount() const { return static_cast<int>(m_channels.size()); }

    // Hooks for an advertising plug-in: mute at once while an ad shows, then restore the
    // switches' snapshot.
    void MuteForAds();
    void HandleAdStartedShow();
    void HandleAdShown(const std::string& placement);
    void HandleAdFailedShow();

    // Every sound started so far in the World, with this manager's channel numbers (the headless
    // report's "sounds").
    const SoundLog& GetSoundLog() const { return *m_soundLog; }

private:
    IDelegate* Delegate() const;
    bool IsChannel(int channel) const;
    void BuildChannels(engine::AudioMixer& mixer);
    void ApplySnapshot();
    void TransitionTo(const engine::AudioMixerSnapshot& snapshot, const char* which);
    void StoreSwitches();
    void AddReportSection();
    static engine::Routine FadeVolume(engine::Ref<engine::AudioSource> source, float volume, float time);

    IDelegate* m_delegate = nullptr;
    std::shared_ptr<engine::Lifeline> m_delegateLife;  // set when the delegate is an engine object
    std::vector<engine::Ref<AudioChannel>> m_channels;
    bool m_sfxEnabled = true;
    bool m_musicEnabled = true;
    std::shared_ptr<SoundLog> m_soundLog;  // shared with the report section, which may outlive us
};

}  // namespace ZDAudio
