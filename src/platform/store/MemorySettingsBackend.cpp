/*
 * Keeps settings in a map that several back-ends can share, loading by copy and committing a batch
 * through a second map.
 */
#include "platform/store/MemorySettingsBackend.h"

#include <stdexcept>

namespace engine {

MemorySettingsBackend::MemorySettingsBackend(std::shared_ptr<Contents> contents)
    : m_contents(std::move(contents)) {
    if (!m_contents) throw std::invalid_argument("MemorySettingsBackend needs contents to share");
}

std::map<std::string, SettingValue> MemorySettingsBackend::LoadAll() {
    return *m_contents;
}

void MemorySettingsBackend::Commit(const SettingsBatch& batch) {
    Contents next = batch.deleteAll ? Contents{} : *m_contents;
    for (const SettingChange& change : batch.changes) {
        if (change.value)
            next.insert_or_assign(change.key, *change.value);
        else
            next.erase(change.key);
    }
    // Swaps the map's content, not the pointer, so each back-end sharing it sees the commit.
    m_contents->swap(next);
}

}  // namespace engine
