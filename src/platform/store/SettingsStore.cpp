/*
 * Serves settings from memory and hands changes to a back-end in batches. The constructor loads
 * the stored entries into m_values, which lookups then read. Set and DeleteKey update m_values at
 * once and note the latest change per key in m_pending; DeleteAll replaces those notes with a
 * flag. Flush sends flag and notes as one batch and clears them after the commit succeeds, so
 * changes made since the last successful flush exist in memory only.
 */
#include "platform/store/SettingsStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/store/SqliteSettingsBackend.h"

namespace engine {

namespace {

std::string EnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string HomeDirectory() {
    // An empty HOME counts as unset; the user database is asked next, and an empty folder there
    // ends in the throw.
    std::string home = EnvironmentPath("HOME");
    if (!home.empty()) return home;
    const passwd* user = getpwuid(getuid());
    if (user && user->pw_dir && *user->pw_dir) return user->pw_dir;
    throw std::runtime_error(
        "cannot find the settings folder: XDG_DATA_HOME and HOME are unset and the user has no home folder");
}

}  // namespace

SettingsStore::SettingsStore(std::unique_ptr<SettingsBackend> backend) : m_backend(std::move(backend)) {
    if (!m_backend) throw std::invalid_argument("SettingsStore needs a back-end");
    // A throw from LoadAll leaves the constructor, so no store exists without its stored entries.
    m_values = m_backend->LoadAll();
}

SettingsStore SettingsStore::OpenInDirectory(const std::string& dataDirectory) {
    return SettingsStore(std::make_unique<SqliteSettingsBackend>(FilePathIn(dataDirectory)));
}

std::string SettingsStore::DefaultDataDirectory() {
    // The XDG rules say to ignore a relative XDG_DATA_HOME.
    std::filesystem::path dataHome = EnvironmentPath("XDG_DATA_HOME");
    // With XDG_DATA_HOME set to "data" and HOME to /home/p, the result is
    // /home/p/.local/share/fuseline.
    if (dataHome.empty() || dataHome.is_relative()) dataHome = std::filesystem::path(HomeDirectory()) / ".local/share";
    return (dataHome / "fuseline").string();
}

std::string SettingsStore::FilePathIn(const std::string& dataDirectory) {
    return (std::filesystem::path(dataDirectory) / FILE_NAME).string();
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : defaultValue;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void SettingsStore::Set(const std::string& key, SettingValue value) {
    // Copy first, move second: in the other order m_values would receive a moved-from value.
    m_values.insert_or_assign(key, value);
    m_pending.insert_or_assign(key, std::move(value));
}

bool SettingsStore::HasKey(const std::string& key) const {
    return m_values.count(key) != 0;
}

std::optional<SettingValue> SettingsStore::Value(const std::string& key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

void SettingsStore::DeleteKey(const std::string& key) {
    // A key missing from memory is missing from the stored data once the pending changes land.
    if (m_values.erase(key) == 0) return;
    // The empty optional means delete and replaces a pending write: SetInt("a", 1) then
    // DeleteKey("a") leaves one delete.
    m_pending.insert_or_assign(key, std::nullopt);
}

void SettingsStore::DeleteAll() {
    m_values.clear();
    // Earlier changes are moot once the flag wipes the storage. Setting a, calling DeleteAll, then
    // setting b gives a batch of deleteAll plus b.
    m_pending.clear();
    m_pendingDeleteAll = true;
}

// Copies the pending changes instead of moving them out, so they are still whole if the commit
// throws.
SettingsBatch SettingsStore::PendingBatch() const {
    SettingsBatch batch;
    batch.deleteAll = m_pendingDeleteAll;
    batch.changes.reserve(m_pending.size());
    for (const auto& [key, value] : m_pending) batch.changes.push_back({key, value});
    return batch;
}

std::string SettingsStore::SetAside(const std::string& key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return "";
    const std::string* text = std::get_if<std::string>(&it->second);
    // An entry that is not a string is set aside as its report text, so the integer 5 becomes "5".
    std::string copy = text ? *text : SettingValueText(it->second);
    try {
        return m_backend->SetAside(key, copy);
    } catch (const std::exception& e) {
        std::string copyKey = key + ASIDE_SUFFIX;
        // The fallback copy is an ordinary setting that reaches storage with the next successful
        // Flush. An identical copy is not set again, which avoids a needless pending change.
        if (!HasKey(copyKey) || GetString(copyKey, "") != copy) Set(copyKey, copy);
        return "the settings entry \"" + copyKey + "\" (no file could be made: " + e.what() + ")";
    }
}

void SettingsStore::Flush() {
    if (!HasPendingChanges()) return;
    m_backend->Commit(PendingBatch());
    // Only now: a throw above leaves every change pending for the next try.
    m_pending.clear();
    m_pendingDeleteAll = false;
}

// Lists m_values, so changes not yet flushed are included.
std::vector<SettingsStore::Entry> SettingsStore::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(m_values.size());
    for (const auto& [key, value] : m_values) entries.push_back({key, TypeOf(value), SettingValueText(value)});
    return entries;
}

}  // namespace engine
