#pragma once

#include <vector>

#include "platform/audio/AudioDevice.h"

namespace engine {

// Sounds nothing: playback time is kept by the sources themselves, so clips still end, loop and
// report IsPlaying as with sound. Keeps the last submission so tests can see what would sound.
class NullAudioDevice final : public AudioDevice {
public:
    const char* Name() const override { return "null"; }
    void Submit(const std::vector<DeviceVoice>& voices) override {
        m_voices = voices;
        ++m_submissions;
    }

    const std::vector<DeviceVoice>& LastVoices() const { return m_voices; }
    long Submissions() const { return m_submissions; }

private:
    std::vector<DeviceVoice> m_voices;
    long m_submissions = 0;
};

}  // namespace engine
