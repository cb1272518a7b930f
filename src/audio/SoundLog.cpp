/*
 * Derives the list of sounds from the audio system's play log each time it is asked, adding
 * channel numbers by object path; it records no plays itself.
 */
#include "audio/SoundLog.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/scene/World.h"

namespace ZDAudio {

// The World is chosen once, here: a log built while there is none stays empty.
SoundLog::SoundLog(engine::World* world) : m_world(world ? world : engine::World::CurrentOrNull()) {}

const std::vector<SoundLog::Entry>& SoundLog::Entries() const {
    m_entries.clear();
    engine::AudioSystem* audio = m_world ? m_world->GetSystem<engine::AudioSystem>() : nullptr;
    if (!audio) return m_entries;
    for (const engine::AudioPlayRecord& r : audio->PlayLog()) {
        auto channel = std::find(m_channelObjects.begin(), m_channelObjects.end(), r.object);
        // With paths A, B, C, a play from B gets 1 and one from D gets -1.
        int number = channel == m_channelObjects.end() ? -1 : static_cast<int>(channel - m_channelObjects.begin());
        m_entries.push_back({r.clip, number, r.group, r.object, r.frame});
    }
    return m_entries;
}

nlohmann::ordered_json SoundLog::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const Entry& e : Entries())
        out.push_back({{"name", e.name}, {"channel", e.channel}, {"group", e.group}, {"object", e.object}, {"frame", e.frame}});
    return out;
}

}  // namespace ZDAudio
