/*
 * Holds settings in a map behind a shared pointer: LoadAll hands out a copy, Commit changes the
 * map itself, and texts set aside stay in a separate list of this object.
 */
#include "platform/store/MemorySettingsBackend.h"

#include <algorithm>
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
    // A batch with deleteAll and one write, a=1, starts from an empty map and so ends with a
    // alone.
    Contents next = batch.deleteAll ? Contents{} : *m_contents;
    for (const SettingChange& change : batch.changes) {
        if (change.value)
            next.insert_or_assign(change.key, *change.value);
        else
            next.erase(change.key);
    }
    // Swapping the maps, not the pointers, shows the result to other holders of the contents.
    m_contents->swap(next);
}

std::string MemorySettingsBackend::SetAside(const std::string& key, const std::string& text) {
    std::pair<std::string, std::string> copy{key, text};
    if (std::find(m_asides.begin(), m_asides.end(), copy) == m_asides.end()) m_asides.push_back(std::move(copy));
    return "memory (this game's settings are not kept on disk), under \"" + key + "\"";
}

}  // namespace engine
