#pragma once

#include <string>
#include <vector>

#include "platform/scene/TypeRegistry.h"

namespace engine {

// The configured parts of an audio mixer asset (see AudioMixer). Volumes are in decibels:
// 0 is unchanged, -80 or less is silent, at most +20.

// One group of the mixer. Groups are listed parents first; the first group is the root ("Master").
struct AudioMixerGroupSettings {
    std::string name;
    std::string parent;       // an earlier group; empty: the first group (the first group itself has none)
    float volume = 0;         // dB, the group's volume where a snapshot does not set it
    std::string exposedName;  // name for AudioMixer::SetFloat / GetFloat; empty: not exposed

    static void Describe(FieldSet<AudioMixerGroupSettings>& f) {
        f.Field("name", &AudioMixerGroupSettings::name)
            .Field("parent", &AudioMixerGroupSettings::parent)
            .Field("volume", &AudioMixerGroupSettings::volume)
            .Field("exposedName", &AudioMixerGroupSettings::exposedName);
    }
};

// A group's volume inside a snapshot.
struct AudioGroupVolume {
    std::string group;
    float volume = 0;  // dB

    static void Describe(FieldSet<AudioGroupVolume>& f) {
        f.Field("group", &AudioGroupVolume::group).Field("volume", &AudioGroupVolume::volume);
    }
};

// A named set of group volumes; groups it does not list keep their own configured volume.
struct AudioMixerSnapshotSettings {
    std::string name;
    std::vector<AudioGroupVolume> volumes;

    static void Describe(FieldSet<AudioMixerSnapshotSettings>& f) {
        f.Field("name", &AudioMixerSnapshotSettings::name).Field("volumes", &AudioMixerSnapshotSettings::volumes);
    }
};

// Which clock moves snapshot transitions: game time (stops while the time scale is 0) or real time.
enum class AudioMixerUpdateMode { Normal, UnscaledTime };

}  // namespace engine
