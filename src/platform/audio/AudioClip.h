#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/FieldCodec.h"

namespace engine {

class TemplateLibrary;

// Decoded PCM sound: interleaved samples in -1..1, one or more channels (WAV files give one or
// two), at `Frequency` frames per second. Clips are immutable once built, so one decoded clip is
// shared by every source and template of a World that names it (see AudioClipCache).
class AudioClip {
public:
    // Throws std::invalid_argument when channels < 1, frequency < 1, or the sample count is not a
    // whole number of frames.
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);

    // The clip's name: the file name without folder and extension ("ButtonPositive").
    const std::string& Name() const { return m_name; }
    int Channels() const { return m_channels; }
    int Frequency() const { return m_frequency; }
    // Samples per channel.
    size_t Frames() const { return m_samples.size() / static_cast<size_t>(m_channels); }
    // Length in seconds at pitch 1.
    double LengthSeconds() const { return static_cast<double>(Frames()) / m_frequency; }
    const std::vector<float>& Samples() const { return m_samples; }
    // One sample; frame < Frames(), channel < Channels().
    float Sample(size_t frame, int channel) const { return m_samples[frame * static_cast<size_t>(m_channels) + static_cast<size_t>(channel)]; }

    // The clip at a resource path ("Audio/ButtonPositive" -> <asset root>/Audio/ButtonPositive.wav),
    // through the library's clip cache; throws ContentError naming the file and the fault.
    static std::shared_ptr<const AudioClip> Load(TemplateLibrary& library, const std::string& resourcePath);

private:
    std::string m_name;
    int m_channels;
    int m_frequency;
    std::vector<float> m_samples;
};

// How components and records hold a clip: shared, possibly empty.
using AudioClipRef = std::shared_ptr<const AudioClip>;

// A clip field: the resource path of a WAV file ("Audio/ButtonPositive"), or null. The file is
// decoded when the template compiles, so a missing or broken file fails the template.
template <>
struct FieldCodec<AudioClipRef> {
    static FieldAssign<AudioClipRef> Compile(const nlohmann::json& v, CompileContext& ctx);
};

}  // namespace engine
