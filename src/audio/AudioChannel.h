#pragma once

#include <cstdint>
#include <functional>

#include "core/Audio/AudioClipReference.h"
#include "core/Utils/BaseBehaviour.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace ZDAudio {

// One channel of the audio manager: an engine audio source on the channel's own object, routed to
// one mixer group, with a base volume, an end-of-clip callback and fading pause / unpause.
//
// Created by AudioManager::Initialise, which calls Init once; until then every call does nothing
// (GetAudioSource answers nullptr). Main thread only.
class AudioChannel : public ZDCore::Utils::BaseBehaviour {
public:
    // Samples per second of a delay given to Play: the delay counts samples at this rate.
    static constexpr double DELAY_SAMPLE_RATE = 44100.0;

    // Stores the group and adds the engine audio source, routed to it.
    void Init(engine::AudioMixerGroup mixerGroup);

    // Plays the reference's clip from its start (see the rules in the .cpp); `delay` is in samples
    // at DELAY_SAMPLE_RATE. Answers whether the clip was started: a reference without clip, or a
    // source that is playing when `force` is false, drops the call (the callback never runs).
    bool Play(const AudioClipReference& clip, uint64_t delay, bool force, bool looping,
              std::function<void()> callback, float pitch);
    // Mixes the clip once over whatever plays, at the reference's volume times `volume`; then
    // sets the source's pitch. Answers whether there was a clip to play.
    bool PlayOneShot(const AudioClipReference& clip, float volume, float pitch);
    // Stops the main clip and the one-shots. A pending end-of-clip callback still runs.
    void Stop();
    void SetLooping(bool looping);

    // The base volume multiplies the volume of every clip started with Play.
    void SetVolume(float volume) { m_baseVolume = volume; }
    float GetVolume() const { return m_baseVolume; }

    // Pause fades the source to silence over `time` seconds of game time and then pauses it;
    // Unpause resumes it and fades back to the base volume. A time of about 0 acts at once. A new
    // request stops the fade in progress.
    void Pause(float time);
    void Unpause(float time);
    bool GetChannelPaused() const { return m_channelPaused; }

    engine::AudioSource* GetAudioSource() const { return m_audioSource.Get(); }
    const engine::AudioMixerGroup& GetAudioMixerGroup() const { return m_audioMixerGroup; }

private:
    engine::Routine RunCallbackAfter(double seconds);
    engine::Routine FadeTo(float target, float time);
    void StartFade(float target, float time);

    float m_baseVolume = 1.0f;
    engine::Ref<engine::AudioSource> m_audioSource;
    std::function<void()> m_callback;
    engine::AudioMixerGroup m_audioMixerGroup;
    bool m_channelPaused = false;
    engine::RoutineId m_pauseFn = 0;
    bool m_fadeRunning = false;  // FadeTo has started and not yet ended
};

}  // namespace ZDAudio
