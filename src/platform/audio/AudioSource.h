#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioPlayback.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

class AudioSystem;
class SceneObject;

// Plays clips on its scene object, through an optional mixer group.
//
// Template fields: "clip" ("Audio/Name"), "volume" (0..1), "pitch" (playback rate, 0..3; 2 plays an
// octave up in half the time), "loop", "playOnAwake" (play the clip whenever the source becomes
// active and enabled), "output" ({"mixer": ..., "group": ...}), "ignorePause" (advance by real
// time, so it plays on while the time scale is 0 or the clock is paused; otherwise it follows game
// time, and slows, stops and resumes with it).
//
// Playback is advanced by the World's AudioSystem in its render stage; a World without one logs a
// warning on the first play and its sources never advance. The source holds one main clip
// (Play, PlayDelayed, Stop, Pause, UnPause, time) and any number of one-shots mixed over it
// (PlayOneShot; they use the source's volume, pitch and output but not its loop, and end on their
// own). Playing needs the source active and enabled (a warning otherwise); disabling or
// deactivating it stops everything. Main thread only.
class AudioSource : public Component {
public:
    AudioSource();

    static void Describe(ComponentType<AudioSource>& type);

    // Starts the main clip from its beginning (replacing what the main clip was doing; one-shots
    // go on). Clears a pause.
    void Play();
    // The same after `seconds` of the source's time; IsPlaying reads true during the wait.
    void PlayDelayed(float seconds);
    // Plays `clip` once over whatever plays, at `volumeScale` times the source's volume. An empty
    // clip logs a warning and plays nothing.
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);
    // Stops the main clip and every one-shot; clears a pause.
    void Stop();
    // Holds the main clip and the one-shots where they are, until UnPause (or Play, Stop). A one-shot
    // started while paused waits for UnPause too.
    void Pause();
    void UnPause();

    // True while the main clip or a one-shot plays or waits out its delay, and the source is not paused.
    bool IsPlaying() const;
    bool IsPaused() const { return m_paused; }
    // Position of the main clip in seconds (0 when stopped); SetTime seeks (clamped to the clip).
    double Time() const { return m_main.Position(); }
    void SetTime(double seconds) { m_main.Seek(seconds); }
    // One-shots still sounding.
    size_t OneShotCount() const { return m_oneShots.size(); }

    const AudioClipRef& Clip() const { return m_clip; }
    // Changing the clip stops the main clip.
    void SetClip(AudioClipRef clip);
    float Volume() const { return m_volume; }
    void SetVolume(float volume);  // clamped to 0..1
    float Pitch() const { return m_pitch; }
    void SetPitch(float pitch);  // clamped to 0..3
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    const AudioMixerGroup& Output() const { return m_output; }
    void SetOutput(AudioMixerGroup group) { m_output = std::move(group); }
    bool IgnorePause() const { return m_ignorePause; }
    void SetIgnorePause(bool ignore) { m_ignorePause = ignore; }

    // Plays `clip` once at `position` on a new object "One shot audio" carrying a temporary source,
    // which the AudioSystem destroys when the clip has ended. Returns that object, or nullptr for an
    // empty clip. Needs a current World.
    static SceneObject* PlayClipAtPoint(const AudioClipRef& clip, const Vector3& position, float volume = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;

private:
    friend class AudioSystem;

    struct OneShot {
        AudioPlayback playback;
        float volumeScale = 1;
    };

    // The system that advances this source, after a warning if there is none; nullptr then.
    AudioSystem* System();
    bool CanPlay(const char* what);
    // The configured values held to their ranges (template fields are not clamped on the way in).
    float PlaybackPitch() const;
    float PlaybackVolume() const;
    void Track();
    // Called by the AudioSystem each frame; true while anything is left to play or resume.
    bool Advance(double seconds);

    // Configured.
    AudioClipRef m_clip;
    float m_volume = 1;
    float m_pitch = 1;
    bool m_loop = false;
    bool m_playOnAwake = true;
    AudioMixerGroup m_output;
    bool m_ignorePause = false;

    // Playback.
    AudioPlayback m_main;
    std::vector<OneShot> m_oneShots;
    bool m_paused = false;
    bool m_tracked = false;          // in the system's list of sources to advance
    bool m_destroyWhenDone = false;  // a PlayClipAtPoint source
    bool m_warnedNoSystem = false;
};

}  // namespace engine
