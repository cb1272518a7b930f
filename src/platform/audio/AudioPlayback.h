#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace engine {

// The logical playback of one clip on a source (its main clip or one one-shot): waiting out a
// delay, playing, or stopped, and the position in clip seconds. The AudioSystem advances it each
// frame by the source's frame time; the sound device follows it by voice id. Every start or seek
// takes a new voice id, so that the device restarts its voice from `StartPosition`.
class AudioPlayback {
public:
    enum class State { Stopped, Scheduled, Playing };

    // Starts `clip` after `delaySeconds` (of source time) from position 0. An empty clip stops.
    void Start(AudioClipRef clip, double delaySeconds, bool loop);
    void Stop();
    // Advances by `seconds` of source time at playback rate `pitch` (clip seconds per second);
    // a delay runs out first and only the remainder plays. A non-looping clip stops at its end
    // (position back to 0); a looping one wraps.
    void Advance(double seconds, float pitch);
    // Moves the position (clamped to the clip) and restarts the device voice there.
    void Seek(double seconds);
    void SetLoop(bool loop) { m_loop = loop; }

    State GetState() const { return m_state; }
    bool Active() const { return m_state != State::Stopped; }
    bool Playing() const { return m_state == State::Playing; }
    const AudioClipRef& Clip() const { return m_clip; }
    bool Loop() const { return m_loop; }
    double Position() const { return m_position; }
    double StartPosition() const { return m_startPosition; }
    double DelayRemaining() const { return m_delay; }
    uint64_t VoiceId() const { return m_voiceId; }

private:
    static uint64_t NextVoiceId();

    AudioClipRef m_clip;
    State m_state = State::Stopped;
    bool m_loop = false;
    double m_position = 0;
    double m_startPosition = 0;
    double m_delay = 0;
    uint64_t m_voiceId = 0;
};

}  // namespace engine
