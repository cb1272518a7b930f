// The WAV reader on any bytes.
//
// The only error is a ContentError starting with the file's label; a clip read is mono or
// stereo at a sample rate from 1 to 384000 Hz, holds whole frames, and every sample lies in
// [-1, 1).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/audio/WavDecoder.h"
#include "platform/scene/ContentError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* const label = "Audio/Fuzz.wav";
    const std::vector<uint8_t> bytes(data, data + size);
    try {
        engine::AudioClip clip = engine::WavDecoder::Decode(bytes, label, "Fuzz");
        fuzzcheck::Check(clip.Channels() == 1 || clip.Channels() == 2, "a clip of " + std::to_string(clip.Channels()) + " channels");
        fuzzcheck::Check(clip.Frequency() >= 1 && clip.Frequency() <= 384000, "a clip at " + std::to_string(clip.Frequency()) + " Hz");
        fuzzcheck::Check(clip.Frames() > 0, "a clip without samples");
        fuzzcheck::Check(clip.Frames() * static_cast<size_t>(clip.Channels()) * 2 <= size, "more samples than the file holds");
        for (size_t frame = 0; frame < clip.Frames(); ++frame)
            for (int channel = 0; channel < clip.Channels(); ++channel) {
                float sample = clip.Sample(frame, channel);
                fuzzcheck::Check(sample >= -1.0f && sample < 1.0f, "a sample of " + std::to_string(sample));
            }
    } catch (const engine::ContentError& e) {
        fuzzcheck::Check(std::string(e.what()).rfind(std::string(label) + ": ", 0) == 0,
                         std::string("an error that does not start with the file: ") + e.what());
    }
    return 0;
}
