/*
 * Looks up a mixer snapshot from JSON and lets its holder start a transition to it. The handle is
 * a mixer plus an index, and its shared pointer keeps the mixer alive; the transition itself is
 * run by the mixer.
 */
#include "platform/audio/AudioMixerSnapshot.h"

#include <stdexcept>

#include "platform/audio/AudioMixer.h"

namespace engine {

namespace {
const std::string NO_SNAPSHOT_NAME;
}

AudioMixerSnapshot::AudioMixerSnapshot(std::shared_ptr<AudioMixer> mixer, int index)
    : m_mixer(std::move(mixer)), m_index(index) {
    // The null test comes first because GroupCount's counterpart, SnapshotCount, is called through
    // the pointer.
    if (!m_mixer || index < 0 || index >= m_mixer->SnapshotCount())
        throw std::out_of_range("no mixer snapshot " + std::to_string(index));
}

const std::string& AudioMixerSnapshot::Name() const { return m_mixer ? m_mixer->SnapshotName(m_index) : NO_SNAPSHOT_NAME; }

void AudioMixerSnapshot::TransitionTo(float seconds) const {
    // Unlike Name, which has a fallback for the empty handle, this refuses to do nothing silently.
    if (!m_mixer) throw std::logic_error("TransitionTo on an empty mixer snapshot");
    m_mixer->TransitionTo(m_index, seconds);
}

FieldAssign<AudioMixerSnapshot> FieldCodec<AudioMixerSnapshot>::Compile(const nlohmann::json& v, CompileContext& ctx) {
    if (v.is_null()) return detail::AssignConstant(AudioMixerSnapshot());
    auto [mixer, name] = detail::ReadMixerReference(v, ctx, "snapshot");
    AudioMixerSnapshot snapshot = mixer->FindSnapshot(name);
    if (!snapshot) ctx.Fail("audio mixer '" + v["mixer"].get<std::string>() + "' has no snapshot '" + name + "'");
    return detail::AssignConstant(snapshot);
}

}  // namespace engine
