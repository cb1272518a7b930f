/*
 * Keeps one enabled flag per channel, indexed by the enum's number; writing and switching both
 * check the range first.
 */
#include "core/Plugins/DebugChannels.h"

#include "platform/core/Log.h"

namespace ZDCore {

void DebugChannels::Initialise(SharedSystems::Systems channelCount) {
    int count = static_cast<int>(channelCount);
    // A zero or negative count leaves no channels, which reads as uninitialised. Calling this
    // again switches every channel back on.
    m_enabled.assign(count > 0 ? static_cast<size_t>(count) : 0, true);
}

bool DebugChannels::Known(SharedSystems::Systems channel) const {
    // The signed index lets negative values be rejected.
    int index = static_cast<int>(channel);
    return index >= 0 && index < ChannelCount();
}

void DebugChannels::SetChannelEnabled(SharedSystems::Systems channel, bool enabled) {
    if (Known(channel)) m_enabled[static_cast<size_t>(channel)] = enabled;
}

bool DebugChannels::Write(SharedSystems::Systems channel, const std::string& message) const {
    if (!Known(channel) || !m_enabled[static_cast<size_t>(channel)]) return false;
    engine::Log::Info("[" + std::to_string(static_cast<int>(channel)) + "] " + message);
    return true;
}

}  // namespace ZDCore
