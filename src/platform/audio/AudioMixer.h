#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioMixerSettings.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/scene/TemplateLibrary.h"

namespace engine {

// A data asset that routes sources into groups and sets the groups' volumes, in decibels.
//
//   assets/Audio/MainMixer.json:
//   {"type": "AudioMixer",
//    "groups": [{"name": "Master"}, {"name": "Music", "exposedName": "MusicVolume"}, {"name": "SFX"}],
//    "snapshots": [{"name": "All"}, {"name": "None", "volumes": [{"group": "Master", "volume": -80}]}],
//    "startSnapshot": "All", "updateMode": "Normal"}
//
// A group's gain is its own volume times that of every parent (Master scales everything). The
// volumes come from the snapshot transition in progress: TransitionTo records the current volumes
// and moves them linearly (in dB) to the target over the given seconds of game time (updateMode
// "Normal", which stands still while the time scale is 0) or real time ("UnscaledTime"). The clock
// is the current World's; volumes are computed when read, so nothing has to drive the mixer.
// An exposed group volume set with SetFloat overrides the snapshots for that group until ClearFloat.
//
// The asset is shared by everything in the World that names it (one instance per template
// library), like any data asset; main thread only. Use Load (or a field of type
// std::shared_ptr<AudioMixer>), which checks the asset: unique group names, parents listed before
// their children, snapshots naming known groups, volumes in range.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr float SILENT_DB = -80.0f;
    static constexpr float MAX_DB = 20.0f;

    static void Describe(FieldSet<AudioMixer>& f);

    // The mixer at a resource path ("Audio/MainMixer"), checked; throws ContentError naming the file
    // and the field at fault.
    static std::shared_ptr<AudioMixer> Load(TemplateLibrary& library, const std::string& resourcePath);
    // A mixer built in code (tests, tools); `label` names it in messages. Throws ContentError.
    static std::shared_ptr<AudioMixer> Create(std::vector<AudioMixerGroupSettings> groups,
                                              std::vector<AudioMixerSnapshotSettings> snapshots,
                                              const std::string& label = "audio mixer");

    // The resource path or label it was loaded under.
    const std::string& Label() const { return m_label; }

    // Groups, in configured order (parents first).
    int GroupCount() const { return static_cast<int>(m_groups.size()); }
    const std::string& GroupName(int group) const { return m_groups.at(static_cast<size_t>(group)).name; }
    // "Master/Music".
    const std::string& GroupPath(int group) const { return m_paths.at(static_cast<size_t>(group)); }
    int GroupParent(int group) const { return m_parents.at(static_cast<size_t>(group)); }  // -1 for the root
    int FindGroupIndex(const std::string& name) const;  // -1 when there is none
    AudioMixerGroup FindGroup(const std::string& name);  // empty when there is none
    // Every group whose path contains `subPath`, in configured order; the empty pattern matches all.
    std::vector<AudioMixerGroup> FindMatchingGroups(const std::string& subPath);

    // Snapshots.
    int SnapshotCount() const { return static_cast<int>(m_snapshots.size()); }
    const std::string& SnapshotName(int snapshot) const { return m_snapshots.at(static_cast<size_t>(snapshot)).name; }
    AudioMixerSnapshot FindSnapshot(const std::string& name);  // empty when there is none
    // Moves every group to the snapshot's volumes over `seconds` (at once when seconds <= 0).
    // Throws std::out_of_range for an index outside the snapshot list.
    void TransitionTo(int snapshot, float seconds);
    // Moves to the weighted mean (in dB) of several snapshots of this mixer. Throws
    // std::invalid_argument when the lists differ in length, a snapshot belongs to another mixer
    // or is empty, a weight is negative, or the weights add up to 0.
    void TransitionToSnapshots(const std::vector<AudioMixerSnapshot>& snapshots, const std::vector<float>& weights,
                               float seconds);
    // The snapshot last transitioned to, -1 after a blend or before any.
    int CurrentSnapshot() const { return m_currentSnapshot; }
    bool InTransition() const;

    // Exposed group volumes by exposed name, in dB; false when no group exposes that name.
    bool SetFloat(const std::string& exposedName, float decibels);
    bool GetFloat(const std::string& exposedName, float& decibels) const;
    bool ClearFloat(const std::string& exposedName);

    // Current volume of one group in dB (snapshot transition or exposed override).
    float GroupVolume(int group) const;
    // Current linear gain of a group: its volume and every parent's, multiplied.
    float GroupGain(int group) const;
    // Every group's name and current volume in dB, in configured order (reports, debugging).
    std::vector<std::pair<std::string, float>> GroupVolumes() const;

    static float DecibelsToGain(float decibels);  // 0 for SILENT_DB or less
    static float GainToDecibels(float gain);      // SILENT_DB for 0 or less

private:
    // Checks the configured fields and builds the lookups; idempotent, returns the problem or "".
    std::string Prepare(const std::string& file);
    std::string Check(const std::string& file);
    double Now() const;
    std::vector<float> SnapshotVolumes(int snapshot) const { return m_snapshotVolumes.at(static_cast<size_t>(snapshot)); }
    void StartTransition(std::vector<float> target, float seconds);
    float TransitionVolume(int group) const;
    int FindExposed(const std::string& exposedName) const;

    // Configured.
    std::vector<AudioMixerGroupSettings> m_groups;
    std::vector<AudioMixerSnapshotSettings> m_snapshots;
    std::string m_startSnapshot;  // empty: the first snapshot, if any
    AudioMixerUpdateMode m_updateMode = AudioMixerUpdateMode::Normal;

    // Built by Prepare.
    bool m_prepared = false;
    std::string m_problem;
    std::string m_label;
    std::vector<int> m_parents;
    std::vector<std::string> m_paths;
    std::vector<std::vector<float>> m_snapshotVolumes;  // [snapshot][group], dB

    // Transition in progress: from -> to over m_transitionSeconds from m_transitionStart.
    std::vector<float> m_from;
    std::vector<float> m_to;
    double m_transitionStart = 0;
    float m_transitionSeconds = 0;
    int m_currentSnapshot = -1;
    std::vector<std::optional<float>> m_overrides;
};

// A mixer field: the resource path of a mixer asset ("Audio/MainMixer"), or null; checked when
// the template compiles.
template <>
struct FieldCodec<std::shared_ptr<AudioMixer>> {
    static FieldAssign<std::shared_ptr<AudioMixer>> Compile(const nlohmann::json& v, CompileContext& ctx);
};

namespace detail {
// Reads {"mixer": "Audio/Name", <key>: name} (group and snapshot fields): the checked mixer and the name.
std::pair<std::shared_ptr<AudioMixer>, std::string> ReadMixerReference(const nlohmann::json& v, CompileContext& ctx,
                                                                       const char* key);
}  // namespace detail

}  // namespace engine
