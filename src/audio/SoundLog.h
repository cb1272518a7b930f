#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace ZDAudio {

// Every sound started in the World, in order, for the headless report's "sounds" section: what
// the audio manager played on its channels or at the world origin, and what scene objects played
// themselves (an explosion's bang, a fuse's hiss, the pour, the music). It reads the engine's play
// log (AudioSystem) and names the audio manager's channel for the plays of the channels' sources:
// the channel number, or -1 for every other source. Dropped plays (no clip, a busy channel) never
// start a source and are not listed. Main thread only.
class SoundLog {
public:
    struct Entry {
        std::string name;    // the clip's name
        int channel = -1;    // the audio manager's channel whose source played it, else -1
        std::string group;   // the source's mixer group ("" for none)
        std::string object;  // path of the source's scene object
        long frame = 0;      // World frame of the play request
    };

    // The log of the plays in `world` (the current World when null).
    explicit SoundLog(engine::World* world = nullptr);

    // The audio manager's channel objects, by channel number.
    void SetChannelObjects(std::vector<std::string> paths) { m_channelObjects = std::move(paths); }

    // The sounds started so far; empty without a World or its audio system. The list is read
    // afresh at each call and stays valid until the next one.
    const std::vector<Entry>& Entries() const;
    nlohmann::ordered_json ToJson() const;

private:
    engine::World* m_world;
    std::vector<std::string> m_channelObjects;
    mutable std::vector<Entry> m_entries;  // what Entries() read last
};

}  // namespace ZDAudio
