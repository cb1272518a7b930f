/*
 * Turns play, pause and stop calls into the state of one main playback and a list of one-shots. A
 * play call checks that the source may play, starts a playback, enters the source in the
 * AudioSystem's list and logs the request. From then on the system calls Advance, whose result
 * decides whether the source stays listed. Stop and Pause change state here without telling the
 * system, which sees the effect at its next render.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/scene/World.h"

namespace engine {

// The AudioSystem calls Advance itself, so the source needs no frame calls of its own.
AudioSource::AudioSource() { SetReceivesFrameCalls(false); }

void AudioSource::Describe(ComponentType<AudioSource>& type) {
    type.Field("clip", &AudioSource::m_clip)
        .Field("volume", &AudioSource::m_volume)
        .Field("pitch", &AudioSource::m_pitch)
        .Field("loop", &AudioSource::m_loop)
        .Field("playOnAwake", &AudioSource::m_playOnAwake)
        .Field("output", &AudioSource::m_output)
        .Field("ignorePause", &AudioSource::m_ignorePause)
        .Operation("Play", &AudioSource::Play)
        .Operation("PlayDelayed", &AudioSource::PlayDelayed)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause);
}

AudioSystem* AudioSource::System() {
    AudioSystem* system = GetWorld().GetSystem<AudioSystem>();
    if (!system && !m_warnedNoSystem) {
        m_warnedNoSystem = true;
        GetWorld().GetLog().Write(LogLevel::Warning, "AudioSource: the World has no AudioSystem; playback does not advance",
                                  &GetSceneObject());
    }
    return system;
}

bool AudioSource::CanPlay(const char* what) {
    if (IsActiveAndEnabled()) return true;
    GetWorld().GetLog().Write(LogLevel::Warning, std::string("AudioSource: cannot ") + what + " on a disabled or inactive source",
                              &GetSceneObject());
    return false;
}

// A second entry in the system's list would advance the source twice per frame. Stop leaves
// m_tracked set, so playing again before the next render reuses the entry.
void AudioSource::Track() {
    if (m_tracked) return;
    if (AudioSystem* system = System()) system->Track(*this);
}

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float seconds) {
    if (!CanPlay("play")) return;
    if (!m_clip) {
        GetWorld().GetLog().Write(LogLevel::Warning, "AudioSource: no clip to play", &GetSceneObject());
        return;
    }
    // The playback takes its own clip and loop flag, which is why SetLoop has to forward later
    // changes.
    m_main.Start(m_clip, seconds, m_loop);
    m_paused = false;
    Track();
    // PlayClipAtPoint reaches this through Play, and its flag is what tells the two kinds apart in
    // the log. A negative delay is logged as 0, matching what Start does with it.
    if (AudioSystem* system = System())
        system->Record(*this, *m_clip, m_destroyWhenDone ? AudioPlayKind::AtPoint : AudioPlayKind::Play, std::max(0.0f, seconds));
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
    if (!CanPlay("play a one-shot")) return;
    if (!clip) {
        GetWorld().GetLog().Write(LogLevel::Warning, "AudioSource: PlayOneShot was given no clip", &GetSceneObject());
        return;
    }
    OneShot shot;
    // Never loops, so the one-shot reaches its end and Advance can remove it.
    shot.playback.Start(clip, 0, false);
    shot.volumeScale = std::max(0.0f, volumeScale);
    m_oneShots.push_back(std::move(shot));
    Track();
    if (AudioSystem* system = System()) system->Record(*this, *clip, AudioPlayKind::OneShot, 0);
}

void AudioSource::Stop() {
    m_main.Stop();
    m_oneShots.clear();
    m_paused = false;
}

void AudioSource::Pause() { m_paused = true; }

void AudioSource::UnPause() { m_paused = false; }

bool AudioSource::IsPlaying() const { return !m_paused && (m_main.Active() || !m_oneShots.empty()); }

void AudioSource::SetClip(AudioClipRef clip) {
    // Setting the same clip again must not interrupt it. One-shots hold their own clips and play
    // on after a change.
    if (clip == m_clip) return;
    m_main.Stop();
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) { m_volume = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetPitch(float pitch) { m_pitch = std::clamp(pitch, 0.0f, 3.0f); }

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    m_main.SetLoop(loop);
}

float AudioSource::PlaybackPitch() const { return std::clamp(m_pitch, 0.0f, 3.0f); }

float AudioSource::PlaybackVolume() const { return std::clamp(m_volume, 0.0f, 1.0f); }

bool AudioSource::Advance(double seconds) {
    // Nothing moves while paused, but reporting what is left keeps the source listed so that
    // UnPause can resume it.
    if (m_paused) return m_main.Active() || !m_oneShots.empty();
    float pitch = PlaybackPitch();
    m_main.Advance(seconds, pitch);
    for (OneShot& shot : m_oneShots) shot.playback.Advance(seconds, pitch);
    // Finished one-shots go before the result is taken, since IsPlaying and the line below count
    // list entries as still sounding.
    std::erase_if(m_oneShots, [](const OneShot& s) { return !s.playback.Active(); });
    return m_main.Active() || !m_oneShots.empty();
}

SceneObject* AudioSource::PlayClipAtPoint(const AudioClipRef& clip, const Vector3& position, float volume) {
    if (!clip) return nullptr;
    World& world = World::Current();
    SceneObject& object = world.CreateObject("One shot audio");
    object.GetTransform().SetPosition(position);
    auto* source = object.AddComponent<AudioSource>();
    // Must be set before Play, which reads it to choose the logged kind.
    source->m_destroyWhenDone = true;
    source->m_clip = clip;
    source->SetVolume(volume);
    source->Play();
    // A refused play never enters the system's list, so the system would not clean this object up.
    if (!source->IsPlaying()) world.Destroy(object);
    return &object;
}

void AudioSource::OnEnable() {
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroyed() { Stop(); }

}  // namespace engine
