#pragma once

#include <string>
#include <vector>

#include "core/Plugins/SharedSystems.h"

namespace ZDCore {

// Stand-in for the debugging plug-in: the least start-up needs, a set of log channels opened from
// SharedSystems::Systems whose lines go to the engine's log tagged with the channel number.
//
// Initialise is called once by Bootstrap; Write before it, or on a channel outside 0..channel
// count - 1, writes nothing and answers false. Main thread only.
class DebugChannels {
public:
    void Initialise(SharedSystems::Systems channelCount);
    bool IsInitialised() const { return !m_enabled.empty(); }
    int ChannelCount() const { return static_cast<int>(m_enabled.size()); }

    // Channels start enabled; a disabled channel drops its lines.
    void SetChannelEnabled(SharedSystems::Systems channel, bool enabled);
    bool Write(SharedSystems::Systems channel, const std::string& message) const;

private:
    bool Known(SharedSystems::Systems channel) const;

    std::vector<bool> m_enabled;
};

}  // namespace ZDCore
