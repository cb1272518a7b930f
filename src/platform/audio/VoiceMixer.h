#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace engine {

// Mixes voices into an interleaved float buffer at a fixed output rate: each clip resampled by
// linear interpolation at its rate (pitch), scaled by its gain, summed, and held within -1..1 (a
// soft limiter above 0.8, so that loud overlaps saturate instead of clipping flat).
// Gain changes, pauses, voices leaving and voices starting part-way ramp over a few milliseconds so
// that nothing clicks. Not thread-safe: the SDL device calls Update and Mix under its own lock.
class VoiceMixer {
public:
    // outputChannels 1 or 2; throws std::invalid_argument otherwise or for a rate below 1.
    VoiceMixer(int outputRate, int outputChannels);

    // Takes the frame's voice list (see DeviceVoice for how ids are matched).
    void Update(const std::vector<DeviceVoice>& voices);
    // Writes `frames` frames (frames * channels floats) to `out`.
    void Mix(float* out, int frames);

    // Voices still sounding or fading out.
    size_t VoiceCount() const { return m_voices.size(); }
    int OutputRate() const { return m_rate; }
    int OutputChannels() const { return m_channels; }

private:
    struct Voice {
        DeviceVoice params;
        double frame = 0;       // read position in clip frames
        float gain = 0;         // current, ramping toward the target
        bool leaving = false;   // no longer submitted: fade out, then drop
        bool finished = false;  // non-looping clip ran out; kept until no longer submitted
    };

    float TargetGain(const Voice& voice) const;
    // Adds one voice into `out`; returns false once it has nothing more to sound.
    bool MixVoice(Voice& voice, float* out, int frames);
    float Read(const Voice& voice, double frame, int channel) const;

    int m_rate;
    int m_channels;
    float m_rampPerFrame;  // gain change per output frame
    std::unordered_map<uint64_t, Voice> m_voices;
};

}  // namespace engine
