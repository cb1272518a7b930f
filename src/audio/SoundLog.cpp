#include "audio/SoundLog.h"

#include "platform/scene/World.h"

namespace ZDAudio {

void SoundLog::Record(const std::string& name, int channel) {
    engine::World* world = engine::World::CurrentOrNull();
    m_entries.push_back({name, channel, world ? world->GetTime().FrameCount() : 0});
}

nlohmann::ordered_json SoundLog::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const Entry& e : m_entries) out.push_back({{"name", e.name}, {"channel", e.channel}, {"frame", e.frame}});
    return out;
}

}  // namespace ZDAudio
