/*
 * Keeps the clock of a single clip: Start picks the state, Advance runs down the delay and then
 * moves the position, and Stop resets both but keeps the clip.
 */
#include "platform/audio/AudioPlayback.h"

#include <algorithm>
#include <cmath>

namespace engine {

uint64_t AudioPlayback::NextVoiceId() {
    // Ids only need to differ between voices alive at the same time on one device.
    static uint64_t s_next = 0;
    return ++s_next;
}

void AudioPlayback::Start(AudioClipRef clip, double delaySeconds, bool loop) {
    m_clip = std::move(clip);
    m_loop = loop;
    m_position = 0;
    m_startPosition = 0;
    m_delay = std::max(0.0, delaySeconds);
    m_voiceId = NextVoiceId();
    // An empty clip never leaves Stopped, so Advance can use m_clip unchecked.
    m_state = !m_clip ? State::Stopped : (m_delay > 0 ? State::Scheduled : State::Playing);
}

void AudioPlayback::Stop() {
    m_state = State::Stopped;
    m_position = 0;
    m_delay = 0;
}

void AudioPlayback::Advance(double seconds, float pitch) {
    if (m_state == State::Stopped || seconds <= 0) return;
    if (m_state == State::Scheduled) {
        if (seconds < m_delay) {
            m_delay -= seconds;
            return;
        }
        // With 0.3 s of delay left and a 0.5 s step, 0.2 s remain to play; at pitch 2 that moves
        // the position by 0.4.
        seconds -= m_delay;
        m_delay = 0;
        m_state = State::Playing;
    }
    double length = m_clip->LengthSeconds();
    m_position += seconds * std::max(0.0f, pitch);
    if (m_position < length) return;
    if (m_loop && length > 0) {
        // Keeps the overshoot: 2.5 in a 2 s clip becomes 0.5. The voice id stays, as this is no
        // restart.
        m_position = std::fmod(m_position, length);
    } else {
        Stop();
    }
}

void AudioPlayback::Seek(double seconds) {
    if (!m_clip) return;
    double length = m_clip->LengthSeconds();
    // Stops one sample short of the end, so the position stays below the length that Advance tests
    // against.
    m_position = std::clamp(seconds, 0.0, std::max(0.0, length - 1.0 / m_clip->Frequency()));
    m_startPosition = m_position;
    m_voiceId = NextVoiceId();
}

}  // namespace engine
