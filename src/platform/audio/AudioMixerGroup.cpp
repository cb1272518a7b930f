/*
 * Turns a JSON group reference into a handle and answers questions about the group by asking its
 * mixer. Name and Gain pass the stored index on at each call, so the handle keeps no copy of
 * either value.
 */
#include "platform/audio/AudioMixerGroup.h"

#include <stdexcept>

#include "platform/audio/AudioMixer.h"

namespace engine {

namespace {
// Name returns a reference, so the empty handle needs a string that outlives the call.
const std::string NO_GROUP_NAME;
}  // namespace

AudioMixerGroup::AudioMixerGroup(std::shared_ptr<AudioMixer> mixer, int index) : m_mixer(std::move(mixer)), m_index(index) {
    // Reads the member because the parameter has been moved from; the null test must precede
    // GroupCount.
    if (!m_mixer || index < 0 || index >= m_mixer->GroupCount())
        throw std::out_of_range("no mixer group " + std::to_string(index));
}

const std::string& AudioMixerGroup::Name() const { return m_mixer ? m_mixer->GroupName(m_index) : NO_GROUP_NAME; }

float AudioMixerGroup::Gain() const { return m_mixer ? m_mixer->GroupGain(m_index) : 1.0f; }

FieldAssign<AudioMixerGroup> FieldCodec<AudioMixerGroup>::Compile(const nlohmann::json& v, CompileContext& ctx) {
    if (v.is_null()) return detail::AssignConstant(AudioMixerGroup());
    auto [mixer, name] = detail::ReadMixerReference(v, ctx, "group");
    AudioMixerGroup group = mixer->FindGroup(name);
    if (!group) ctx.Fail("audio mixer '" + v["mixer"].get<std::string>() + "' has no group '" + name + "'");
    return detail::AssignConstant(group);
}

}  // namespace engine
