#include "audio/AudioChannel.h"

#include <cmath>

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace ZDAudio {

namespace {
bool Approximately(float a, float b) { return std::fabs(a - b) < 1e-5f; }

// A fade time of about zero, or below it, acts at once.
bool Immediate(float time) { return time <= 0.0f || Approximately(time, 0.0f); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace

void AudioChannel::Init(engine::AudioMixerGroup mixerGroup) {
    m_audioMixerGroup = std::move(mixerGroup);
    engine::AudioSource* source = GetSceneObject().AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetOutput(m_audioMixerGroup);
    // The channels carry the music and the interface's sounds: they play on while the game is
    // paused under a pop-up.
    source->SetIgnorePause(true);
    m_audioSource = source;
}

bool AudioChannel::Play(const AudioClipReference& clip, uint64_t delay, bool force, bool looping,
                        std::function<void()> callback, float pitch) {
    engine::AudioSource* source = m_audioSource.Get();
    if (!clip.audioClip || !source) return false;
    // A busy channel keeps what it plays unless the caller insists.
    if (source->IsPlaying() && !force) return false;
    source->SetClip(clip.audioClip);
    source->SetPitch(pitch);
    m_callback = std::move(callback);
    source->SetVolume(m_baseVolume * clip.volume);
    source->SetLoop(looping);
    // The callback follows the clip's length in game time, once, also for a looping clip; it runs
    // whatever callback the channel holds by then.
    StartRoutine(RunCallbackAfter(clip.audioClip->LengthSeconds()));
    if (delay == 0)
        source->Play();
    else
        source->PlayDelayed(static_cast<float>(static_cast<double>(delay) / DELAY_SAMPLE_RATE));
    return true;
}

engine::Routine AudioChannel::RunCallbackAfter(double seconds) {
    co_await engine::WaitForSeconds{seconds};
    if (m_callback) {
        // A copy: the callback may start another clip on this channel and replace m_callback.
        std::function<void()> callback = m_callback;
        callback();
    }
}

bool AudioChannel::PlayOneShot(const AudioClipReference& clip, float volume, float pitch) {
    engine::AudioSource* source = m_audioSource.Get();
    if (!clip.audioClip || !source) return false;
    source->PlayOneShot(clip.audioClip, clip.volume * volume);
    source->SetPitch(pitch);
    return true;
}

void AudioChannel::Stop() {
    if (engine::AudioSource* source = m_audioSource.Get()) source->Stop();
}

void AudioChannel::SetLooping(bool looping) {
    if (engine::AudioSource* source = m_audioSource.Get()) source->SetLoop(looping);
}

void AudioChannel::Pause(float time) {
    m_channelPaused = true;
    engine::AudioSource* source = m_audioSource.Get();
    if (!source) return;
    if (Immediate(time)) {
        source->Pause();
        return;
    }
    StartFade(0.0f, time);
}

void AudioChannel::Unpause(float time) {
    m_channelPaused = false;
    engine::AudioSource* source = m_audioSource.Get();
    if (!source) return;
    if (Immediate(time)) {
        source->UnPause();
        return;
    }
    StartFade(m_baseVolume, time);
}

void AudioChannel::StartFade(float target, float time) {
    if (m_pauseFn) StopRoutine(m_pauseFn);
    m_pauseFn = 0;
    engine::RoutineId id = StartRoutine(FadeTo(target, time));
    // A fade that ended inside StartRoutine has already cleared its id.
    if (m_fadeRunning) m_pauseFn = id;
}

engine::Routine AudioChannel::FadeTo(float target, float time) {
    m_fadeRunning = true;
    engine::AudioSource* source = m_audioSource.Get();
    float start = source->Volume();
    if (start <= 0.0f && target > 0.0f) source->UnPause();
    // Linear at the speed that covers the whole distance in `time` seconds.
    float speed = std::fabs(target - start) / time;
    while (true) {
        source->SetVolume(MoveTowards(source->Volume(), target, speed * GetWorld().GetTime().DeltaTime()));
        if (Approximately(source->Volume(), target)) break;
        co_await engine::NextFrame{};
        source = m_audioSource.Get();
        if (!source) break;
    }
    if (source) {
        source->SetVolume(target);
        if (target <= 0.0f) source->Pause();
    }
    m_fadeRunning = false;
    m_pauseFn = 0;
}

}  // namespace ZDAudio
