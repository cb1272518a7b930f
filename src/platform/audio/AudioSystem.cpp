/*
 * Moves tracked sources forward once per frame and hands the device a fresh list of voices.
 * Sources enter the list through Track and leave it in OnRender once Advance returns false, so the
 * source's m_tracked flag and its place in the list must change together. Play requests go
 * separately into a bounded log through Record.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/scene/World.h"

namespace engine {

const char* AudioPlayKindName(AudioPlayKind kind) {
    switch (kind) {
        case AudioPlayKind::Play: return "Play";
        case AudioPlayKind::OneShot: return "OneShot";
        case AudioPlayKind::AtPoint: return "AtPoint";
    }
    return "?";
}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) { SetDevice(std::move(device)); }

AudioSystem::~AudioSystem() {
    // Sources outlive the system only while the World tears down; they must not call back.
    for (const auto& ref : m_sources)
        if (AudioSource* source = ref.Get()) source->m_tracked = false;
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    // The device pointer is set on both paths, so Device() and OnRender can dereference it
    // unchecked.
    m_device = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

void AudioSystem::SetPlayLogLimit(size_t limit) {
    m_playLogLimit = limit;
    while (m_playLog.size() > m_playLogLimit) {
        m_playLog.pop_front();
        ++m_dropped;
    }
}

void AudioSystem::Track(AudioSource& source) {
    source.m_tracked = true;
    m_sources.emplace_back(&source);
}

void AudioSystem::Record(const AudioSource& source, const AudioClip& clip, AudioPlayKind kind, float delay) {
    AudioPlayRecord record;
    record.clip = clip.Name();
    record.object = source.GetSceneObject().Path();
    record.group = source.Output().Name();
    record.frame = source.GetWorld().GetTime().FrameCount();
    record.kind = kind;
    record.delay = delay;
    m_playLog.push_back(std::move(record));
    // Setting the same limit again trims the log: at a limit of 3, a fourth record pushes out the
    // oldest and m_dropped rises by one.
    SetPlayLogLimit(m_playLogLimit);
}

void AudioSystem::OnRender(World& world) {
    const Time& time = world.GetTime();
    m_voices.clear();
    // Index loop: a handler may not add sources here, but stay safe against growth.
    for (size_t i = 0; i < m_sources.size();) {
        AudioSource* source = m_sources[i].Get();
        bool keep = source && source->Advance(source->m_ignorePause ? time.UnscaledDeltaTime() : time.DeltaTime());
        if (keep) {
            CollectVoices(*source, time.GameRate());
            ++i;
            continue;
        }
        if (source) {
            source->m_tracked = false;
            if (source->m_destroyWhenDone) world.Destroy(source->GetSceneObject());
        }
        // The last entry fills the gap, so order is not kept; i stays put so that the moved entry
        // is still advanced this frame.
        m_sources[i] = std::move(m_sources.back());
        m_sources.pop_back();
    }
    m_device->Submit(m_voices);
}

void AudioSystem::CollectVoices(const AudioSource& source, float gameRate) {
    // Pitch 1.5 at game rate 0.5 gives 0.75, or 1.5 for a source that ignores pause.
    float rate = source.PlaybackPitch() * (source.m_ignorePause ? 1.0f : gameRate);
    float gain = source.PlaybackVolume() * source.m_output.Gain();
    auto add = [&](const AudioPlayback& playback, float scale) {
        // A playback still waiting out its delay yields no voice, while a paused one is submitted
        // with its paused flag set.
        if (!playback.Playing()) return;
        m_voices.push_back(DeviceVoice{playback.VoiceId(), playback.Clip(), playback.StartPosition(), rate, gain * scale,
                                       playback.Loop(), source.m_paused});
    };
    add(source.m_main, 1.0f);
    for (const auto& shot : source.m_oneShots) add(shot.playback, shot.volumeScale);
}

}  // namespace engine
