#pragma once

#include <memory>
#include <string>

#include "platform/scene/FieldCodec.h"

namespace engine {

class AudioMixer;

// A handle on one group of a mixer, as sources hold it for their output. The empty handle means
// "no group": the source plays at its own volume only.
class AudioMixerGroup {
public:
    AudioMixerGroup() = default;
    // `index` must be a group of `mixer`; throws std::out_of_range otherwise.
    AudioMixerGroup(std::shared_ptr<AudioMixer> mixer, int index);

    bool Empty() const { return m_mixer == nullptr; }
    explicit operator bool() const { return m_mixer != nullptr; }
    AudioMixer* Mixer() const { return m_mixer.get(); }
    int Index() const { return m_index; }
    // The group's name, "" for the empty handle.
    const std::string& Name() const;
    // Current linear gain through the group and its parents; 1 for the empty handle.
    float Gain() const;

    bool operator==(const AudioMixerGroup& other) const { return m_mixer == other.m_mixer && m_index == other.m_index; }

private:
    std::shared_ptr<AudioMixer> m_mixer;
    int m_index = -1;
};

// A group field: {"mixer": "Audio/MainMixer", "group": "SFX"}, or null.
template <>
struct FieldCodec<AudioMixerGroup> {
    static FieldAssign<AudioMixerGroup> Compile(const nlohmann::json& v, CompileContext& ctx);
};

}  // namespace engine
