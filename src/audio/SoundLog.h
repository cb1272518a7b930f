#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace ZDAudio {

// The sounds the audio manager started, in order, for the headless report's "sounds" section:
// the clip's name, the channel number asked for (-1 and other numbers outside the channel list
// played at the world origin) and the World frame. Dropped plays (no clip, busy channel) are not
// listed. Main thread only.
class SoundLog {
public:
    struct Entry {
        std::string name;
        int channel = 0;
        long frame = 0;
    };

    // Records a play in the current World's frame (frame 0 without a World).
    void Record(const std::string& name, int channel);
    const std::vector<Entry>& Entries() const { return m_entries; }
    nlohmann::ordered_json ToJson() const;

private:
    std::vector<Entry> m_entries;
};

}  // namespace ZDAudio
