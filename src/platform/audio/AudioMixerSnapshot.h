#pragma once

#include <memory>
#include <string>

#include "platform/scene/FieldCodec.h"

namespace engine {

class AudioMixer;

// A handle on one snapshot of a mixer (a named set of group volumes).
class AudioMixerSnapshot {
public:
    AudioMixerSnapshot() = default;
    // `index` must be a snapshot of `mixer`; throws std::out_of_range otherwise.
    AudioMixerSnapshot(std::shared_ptr<AudioMixer> mixer, int index);

    bool Empty() const { return m_mixer == nullptr; }
    explicit operator bool() const { return m_mixer != nullptr; }
    AudioMixer* Mixer() const { return m_mixer.get(); }
    int Index() const { return m_index; }
    const std::string& Name() const;  // "" for the empty handle
    // The mixer moves to this snapshot over `seconds` (AudioMixer::TransitionTo). Throws
    // std::logic_error on the empty handle.
    void TransitionTo(float seconds) const;

    bool operator==(const AudioMixerSnapshot& other) const { return m_mixer == other.m_mixer && m_index == other.m_index; }

private:
    std::shared_ptr<AudioMixer> m_mixer;
    int m_index = -1;
};

// A snapshot field: {"mixer": "Audio/MainMixer", "snapshot": "All"}, or null.
template <>
struct FieldCodec<AudioMixerSnapshot> {
    static FieldAssign<AudioMixerSnapshot> Compile(const nlohmann::json& v, CompileContext& ctx);
};

}  // namespace engine
