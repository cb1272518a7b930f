#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/store/SettingsBackend.h"

namespace engine {

// Settings kept in memory, for tests and for headless runs that must not touch the player's
// file. Two back-ends built on the same contents act like two opens of one file, so a test can
// "restart" by building a second store on them.
class MemorySettingsBackend : public SettingsBackend {
public:
    using Contents = std::map<std::string, SettingValue>;

    explicit MemorySettingsBackend(std::shared_ptr<Contents> contents = std::make_shared<Contents>());

    std::map<std::string, SettingValue> LoadAll() override;
    // Applies the batch to a copy and swaps it in, so a throw part-way leaves nothing changed.
    void Commit(const SettingsBatch& batch) override;

    // Kept with this back-end (there is no file to keep it beside); see Asides().
    std::string SetAside(const std::string& key, const std::string& text) override;

    // What has been committed so far.
    const Contents& Committed() const { return *m_contents; }
    std::shared_ptr<Contents> SharedContents() const { return m_contents; }

    // The copies SetAside kept, (key, text) in order.
    const std::vector<std::pair<std::string, std::string>>& Asides() const { return m_asides; }

private:
    std::shared_ptr<Contents> m_contents;
    std::vector<std::pair<std::string, std::string>> m_asides;
};

}  // namespace engine
