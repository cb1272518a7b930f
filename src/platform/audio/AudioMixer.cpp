/*
 * Turns a configured tree of groups and snapshots into volumes that are computed when read. Load
 * and Create both go through Prepare, which validates the fields once, builds the lookup tables
 * and sets the starting volumes; the other methods rely on those tables. A transition only stores
 * two volume lists, a start time and a duration, and TransitionVolume interpolates between them by
 * the World's clock. GroupVolume puts exposed overrides on top, and GroupGain multiplies the
 * result up the parent chain.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/scene/World.h"

namespace engine {

namespace {
// Builds the field's place for messages: "groups", 2 and "volume" give field 'groups[2].volume';
// an empty field name stops at the index.
std::string Field(const std::string& list, size_t index, const std::string& field) {
    return "field '" + list + "[" + std::to_string(index) + "]" + (field.empty() ? "" : "." + field) + "'";
}
// Both limits are allowed. NaN fails both comparisons and so counts as out of range.
bool InRange(float db) { return db >= AudioMixer::SILENT_DB && db <= AudioMixer::MAX_DB; }
std::string RangeProblem(float db) {
    return "volume " + std::to_string(db) + " dB is outside " + std::to_string(int(AudioMixer::SILENT_DB)) + ".." +
           std::to_string(int(AudioMixer::MAX_DB));
}
}  // namespace

void AudioMixer::Describe(FieldSet<AudioMixer>& f) {
    f.Field("groups", &AudioMixer::m_groups)
        .Field("snapshots", &AudioMixer::m_snapshots)
        .Field("startSnapshot", &AudioMixer::m_startSnapshot)
        .Field("updateMode", &AudioMixer::m_updateMode);
}

std::shared_ptr<AudioMixer> AudioMixer::Load(TemplateLibrary& library, const std::string& resourcePath) {
    auto mixer = library.GetAsset<AudioMixer>(resourcePath);
    // Prepare does its work only on the first load of an instance, so loading a shared mixer again
    // leaves its transition and overrides alone, and a faulty one reports the same problem again.
    std::string problem = mixer->Prepare(library.FilePath(resourcePath));
    if (!problem.empty()) throw ContentError(problem);
    mixer->m_label = resourcePath;
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::vector<AudioMixerGroupSettings> groups,
                                               std::vector<AudioMixerSnapshotSettings> snapshots,
                                               const std::string& label) {
    // The start snapshot and update mode keep their defaults: the first snapshot applies, if there
    // is one, and transitions follow game time.
    auto mixer = std::make_shared<AudioMixer>();
    mixer->m_groups = std::move(groups);
    mixer->m_snapshots = std::move(snapshots);
    std::string problem = mixer->Prepare(label);
    if (!problem.empty()) throw ContentError(problem);
    mixer->m_label = label;
    return mixer;
}

std::string AudioMixer::Prepare(const std::string& file) {
    if (m_prepared) return m_problem;
    m_prepared = true;
    m_problem = Check(file);
    if (!m_problem.empty()) return m_problem;
    // An empty start name means snapshot 0, or -1 when there are none. Check has already refused
    // unknown start names and nameless snapshots, so the loop finds any name that was given.
    int start = m_startSnapshot.empty() ? (m_snapshots.empty() ? -1 : 0) : -1;
    for (int s = 0; s < SnapshotCount(); ++s)
        if (SnapshotName(s) == m_startSnapshot) start = s;
    std::vector<float> volumes;
    for (const auto& g : m_groups) volumes.push_back(g.volume);
    // Equal ends and a zero duration leave the mixer at rest. Without a snapshot the groups' own
    // configured volumes apply.
    m_from = m_to = start >= 0 ? SnapshotVolumes(start) : volumes;
    m_currentSnapshot = start;
    m_overrides.assign(m_groups.size(), std::nullopt);
    return m_problem;
}

// Fills m_parents, m_paths and m_snapshotVolumes, or says what is wrong.
std::string AudioMixer::Check(const std::string& file) {
    if (m_groups.empty()) return file + ": field 'groups': a mixer needs at least one group";
    for (size_t i = 0; i < m_groups.size(); ++i) {
        const auto& g = m_groups[i];
        std::string where = file + ": " + Field("groups", i, "");
        if (g.name.empty()) return where + ": a group needs a name";
        // A group that names no parent falls under group 0, the root; the root's own -1 ends every
        // walk up the tree.
        int parent = i == 0 ? -1 : 0;
        // Scanning only earlier groups makes a parent listed later, or a group naming itself,
        // count as unknown.
        for (size_t j = 0; j < i; ++j) {
            if (m_groups[j].name == g.name) return where + ": group '" + g.name + "' is listed twice";
            if (m_groups[j].name == g.parent) parent = static_cast<int>(j);
            if (!g.exposedName.empty() && m_groups[j].exposedName == g.exposedName)
                return where + ": exposed name '" + g.exposedName + "' is used twice";
        }
        if (i == 0 && !g.parent.empty()) return where + ": the first group is the root and has no parent";
        // An unmatched parent name also leaves the index at 0, so comparing names tells it from a
        // real reference to the root: with root "Master", the parent "Musik" fails here.
        if (i > 0 && !g.parent.empty() && m_groups[static_cast<size_t>(parent)].name != g.parent)
            return file + ": " + Field("groups", i, "parent") + ": '" + g.parent + "' is not a group listed before '" + g.name + "'";
        if (!InRange(g.volume)) return file + ": " + Field("groups", i, "volume") + ": " + RangeProblem(g.volume);
        m_parents.push_back(parent);
        // The parent's index is lower, so its path is already complete.
        m_paths.push_back(parent < 0 ? g.name : m_paths[static_cast<size_t>(parent)] + "/" + g.name);
    }
    for (size_t s = 0; s < m_snapshots.size(); ++s) {
        const auto& snap = m_snapshots[s];
        std::string where = file + ": " + Field("snapshots", s, "");
        if (snap.name.empty()) return where + ": a snapshot needs a name";
        for (size_t t = 0; t < s; ++t)
            if (m_snapshots[t].name == snap.name) return where + ": snapshot '" + snap.name + "' is listed twice";
        // Each snapshot starts from the configured volumes, so groups it leaves out keep theirs
        // and every stored row covers all groups.
        std::vector<float> volumes;
        for (const auto& g : m_groups) volumes.push_back(g.volume);
        std::vector<bool> seen(m_groups.size(), false);
        for (size_t v = 0; v < snap.volumes.size(); ++v) {
            const auto& gv = snap.volumes[v];
            std::string at = file + ": " + Field("snapshots", s, "volumes[" + std::to_string(v) + "]");
            int group = FindGroupIndex(gv.group);
            if (group < 0) return at + ": snapshot '" + snap.name + "' names no group of this mixer: '" + gv.group + "'";
            if (seen[static_cast<size_t>(group)]) return at + ": snapshot '" + snap.name + "' sets '" + gv.group + "' twice";
            if (!InRange(gv.volume)) return at + ": " + RangeProblem(gv.volume);
            seen[static_cast<size_t>(group)] = true;
            volumes[static_cast<size_t>(group)] = gv.volume;
        }
        m_snapshotVolumes.push_back(std::move(volumes));
    }
    if (!m_startSnapshot.empty() &&
        std::none_of(m_snapshots.begin(), m_snapshots.end(), [&](const auto& s) { return s.name == m_startSnapshot; }))
        return file + ": field 'startSnapshot': no snapshot '" + m_startSnapshot + "'";
    return "";
}

int AudioMixer::FindGroupIndex(const std::string& name) const {
    for (int i = 0; i < GroupCount(); ++i)
        if (GroupName(i) == name) return i;
    return -1;
}

// shared_from_this needs the mixer to be owned by a shared_ptr already, as it is when it comes
// from Create.
AudioMixerGroup AudioMixer::FindGroup(const std::string& name) {
    int index = FindGroupIndex(name);
    return index < 0 ? AudioMixerGroup() : AudioMixerGroup(shared_from_this(), index);
}

// The match runs on the full path, so the root's name selects every group, not just the root.
std::vector<AudioMixerGroup> AudioMixer::FindMatchingGroups(const std::string& subPath) {
    std::vector<AudioMixerGroup> out;
    for (int i = 0; i < GroupCount(); ++i)
        if (GroupPath(i).find(subPath) != std::string::npos) out.emplace_back(shared_from_this(), i);
    return out;
}

AudioMixerSnapshot AudioMixer::FindSnapshot(const std::string& name) {
    for (int i = 0; i < SnapshotCount(); ++i)
        if (SnapshotName(i) == name) return AudioMixerSnapshot(shared_from_this(), i);
    return AudioMixerSnapshot();
}

void AudioMixer::TransitionTo(int snapshot, float seconds) {
    if (snapshot < 0 || snapshot >= SnapshotCount())
        throw std::out_of_range(m_label + ": no snapshot " + std::to_string(snapshot));
    StartTransition(SnapshotVolumes(snapshot), seconds);
    m_currentSnapshot = snapshot;
}

void AudioMixer::TransitionToSnapshots(const std::vector<AudioMixerSnapshot>& snapshots, const std::vector<float>& weights,
                                       float seconds) {
    if (snapshots.size() != weights.size())
        throw std::invalid_argument(m_label + ": " + std::to_string(snapshots.size()) + " snapshots but " +
                                    std::to_string(weights.size()) + " weights");
    // Weights need not add up to 1: weights 1 and 3 on volumes 0 and -20 dB sum to -60, and
    // dividing by 4 gives -15 dB. All checks come before StartTransition, so a throw leaves the
    // current transition untouched.
    std::vector<float> target(m_groups.size(), 0.0f);
    float total = 0;
    for (size_t i = 0; i < snapshots.size(); ++i) {
        if (snapshots[i].Mixer() != this) throw std::invalid_argument(m_label + ": snapshot " + std::to_string(i) + " is not one of this mixer's");
        if (weights[i] < 0) throw std::invalid_argument(m_label + ": weight " + std::to_string(i) + " is negative");
        const std::vector<float>& volumes = m_snapshotVolumes[static_cast<size_t>(snapshots[i].Index())];
        for (size_t g = 0; g < target.size(); ++g) target[g] += weights[i] * volumes[g];
        total += weights[i];
    }
    // This also catches empty lists, and it must come before the division.
    if (total <= 0) throw std::invalid_argument(m_label + ": the snapshot weights add up to 0");
    for (float& v : target) v /= total;
    StartTransition(std::move(target), seconds);
    m_currentSnapshot = -1;
}

void AudioMixer::StartTransition(std::vector<float> target, float seconds) {
    std::vector<float> from(m_groups.size());
    // The present volumes must be read before the old ends and start time are overwritten, or the
    // fade would jump. A fade from 0 to -20 dB interrupted halfway continues from -10.
    // TransitionVolume is used rather than GroupVolume to keep overrides out of the fade.
    for (size_t g = 0; g < from.size(); ++g) from[g] = TransitionVolume(static_cast<int>(g));
    m_from = std::move(from);
    m_to = std::move(target);
    m_transitionStart = Now();
    m_transitionSeconds = seconds > 0 ? seconds : 0;
}

bool AudioMixer::InTransition() const {
    return m_transitionSeconds > 0 && Now() - m_transitionStart < m_transitionSeconds;
}

// Without a current World the time is 0, so a timed transition started there holds its starting
// volumes, while one of 0 seconds still applies at once.
double AudioMixer::Now() const {
    World* world = World::CurrentOrNull();
    if (!world) return 0;
    return m_updateMode == AudioMixerUpdateMode::Normal ? world->GetTime().GameTime()
                                                        : world->GetTime().RealTimeSinceStartup();
}

float AudioMixer::TransitionVolume(int group) const {
    size_t g = static_cast<size_t>(group);
    if (m_transitionSeconds <= 0) return m_to.at(g);
    // Moving from -80 to 0 dB over 2 seconds, 0.5 seconds in gives t = 0.25 and -60 dB. The clamp
    // holds the starting volume if the clock reads earlier than the start time.
    double t = std::clamp((Now() - m_transitionStart) / m_transitionSeconds, 0.0, 1.0);
    if (t >= 1.0) return m_to.at(g);
    return static_cast<float>(m_from.at(g) + (m_to.at(g) - m_from.at(g)) * t);
}

int AudioMixer::FindExposed(const std::string& exposedName) const {
    // Groups that expose nothing have an empty exposed name, so an empty query would otherwise
    // match the first of them.
    if (exposedName.empty()) return -1;
    for (int i = 0; i < GroupCount(); ++i)
        if (m_groups[static_cast<size_t>(i)].exposedName == exposedName) return i;
    return -1;
}

bool AudioMixer::SetFloat(const std::string& exposedName, float decibels) {
    int group = FindExposed(exposedName);
    if (group < 0) return false;
    // Out-of-range values are clamped rather than refused. The snapshot transition keeps advancing
    // underneath the override.
    m_overrides[static_cast<size_t>(group)] = std::clamp(decibels, SILENT_DB, MAX_DB);
    return true;
}

bool AudioMixer::GetFloat(const std::string& exposedName, float& decibels) const {
    int group = FindExposed(exposedName);
    if (group < 0) return false;
    decibels = GroupVolume(group);
    return true;
}

bool AudioMixer::ClearFloat(const std::string& exposedName) {
    int group = FindExposed(exposedName);
    if (group < 0) return false;
    // The group rejoins the transition at its present point, which may be a sudden change in
    // volume.
    m_overrides[static_cast<size_t>(group)].reset();
    return true;
}

float AudioMixer::GroupVolume(int group) const {
    const auto& over = m_overrides.at(static_cast<size_t>(group));
    return over ? *over : TransitionVolume(group);
}

float AudioMixer::GroupGain(int group) const {
    float gain = 1;
    // Parents have lower indices than their children, so the walk reaches -1. A group at -20 dB
    // under a root at -20 dB gets 0.1 * 0.1 = 0.01, and one silent parent makes the result 0.
    for (int g = group; g >= 0; g = GroupParent(g)) gain *= DecibelsToGain(GroupVolume(g));
    return gain;
}

std::vector<std::pair<std::string, float>> AudioMixer::GroupVolumes() const {
    std::vector<std::pair<std::string, float>> out;
    for (int g = 0; g < GroupCount(); ++g) out.emplace_back(GroupName(g), GroupVolume(g));
    return out;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // -20 dB gives 0.1. At the floor the formula would still give 0.0001, so the cut to 0 is what
    // makes SILENT_DB truly silent.
    return decibels <= SILENT_DB ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::GainToDecibels(float gain) {
    // The logarithm has no finite value at 0, hence the separate case. Only the lower end is
    // limited: a gain of 100 gives 40 dB, above MAX_DB.
    return gain <= 0 ? SILENT_DB : std::max(SILENT_DB, 20.0f * std::log10(gain));
}

FieldAssign<std::shared_ptr<AudioMixer>> FieldCodec<std::shared_ptr<AudioMixer>>::Compile(const nlohmann::json& v,
                                                                                        CompileContext& ctx) {
    if (v.is_null()) return detail::AssignConstant(std::shared_ptr<AudioMixer>());
    if (!v.is_string()) ctx.Fail("expected the resource path of an audio mixer, got " + v.dump());
    std::shared_ptr<AudioMixer> mixer;
    try {
        mixer = AudioMixer::Load(ctx.Library(), v.get<std::string>());
    } catch (const ContentError& e) {
        // Only ContentError becomes a failure of this field; other exceptions pass through
        // unchanged.
        ctx.Fail(std::string("cannot load audio mixer: ") + e.what());
    }
    return detail::AssignConstant(mixer);
}

// {"mixer": path, <key>: name}: the mixer and the name, or the compile fails.
std::pair<std::shared_ptr<AudioMixer>, std::string> detail::ReadMixerReference(const nlohmann::json& v, CompileContext& ctx,
                                                                               const char* key) {
    // The contains tests must come first, because indexing a const JSON object with an absent key
    // is undefined. The size test refuses extra keys instead of ignoring them.
    if (!v.is_object() || !v.contains("mixer") || !v.contains(key) || !v["mixer"].is_string() || !v[key].is_string() ||
        v.size() != 2)
        ctx.Fail(std::string("expected {\"mixer\": \"Audio/Name\", \"") + key + "\": name}, got " + v.dump());
    std::shared_ptr<AudioMixer> mixer;
    try {
        mixer = AudioMixer::Load(ctx.Library(), v["mixer"].get<std::string>());
    } catch (const ContentError& e) {
        ctx.Fail(std::string("cannot load audio mixer: ") + e.what());
    }
    // The name is returned as read, not looked up among the mixer's groups or snapshots, so the
    // caller has to resolve it.
    return {mixer, v[key].get<std::string>()};
}

}  // namespace engine
