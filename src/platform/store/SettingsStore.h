#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/SettingsBackend.h"

namespace engine {

// The engine's small key-value settings store ("player prefs"): ints, floats and strings by key.
//
// Each key holds one value of one type. A getter of another type returns its default, as if the
// key were missing; a setter of another type replaces the entry and its type. Writes and deletes
// change memory only; Flush() hands every pending change to the back-end as one atomic batch.
// Nothing is flushed on destruction: the owner flushes at its flush points (pause, quit, an
// explicit save), so a crash loses exactly what was not flushed.
//
// Main thread only. Owned by the World, which chooses the back-end (the SQLite file in the data
// folder, or memory for tests and headless runs).
class SettingsStore {
public:
    // Name of the settings file inside the data folder.
    static constexpr const char* FILE_NAME = "settings.sqlite3";

    // One entry as the headless report prints it; `value` is SettingValueText's text.
    struct Entry {
        std::string key;
        SettingType type;
        std::string value;
    };

    // Loads every entry from `backend`; throws what its LoadAll throws.
    explicit SettingsStore(std::unique_ptr<SettingsBackend> backend);

    // The store on the SQLite file FILE_NAME inside `dataDirectory` (created when missing).
    // Throws std::runtime_error naming the file when it cannot be used.
    static SettingsStore OpenInDirectory(const std::string& dataDirectory);
    // $XDG_DATA_HOME/fuseline when XDG_DATA_HOME is an absolute path, else
    // $HOME/.local/share/fuseline (HOME falling back to the password database). Throws
    // std::runtime_error when no home folder can be found.
    static std::string DefaultDataDirectory();
    static std::string FilePathIn(const std::string& dataDirectory);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    // True when the key holds a value of any type.
    bool HasKey(const std::string& key) const;
    // The value under the key, of whatever type it is; nothing when the key holds none.
    std::optional<SettingValue> Value(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Keeps a copy of the entry under `key` as it stands (a string as it is, a number as its text)
    // before the game writes over a value it could not read: beside the settings file, through the
    // back-end (SettingsBackend::SetAside). Returns where it went, for the log; "" when the key
    // holds nothing. When the back-end cannot keep it, the copy becomes the entry
    // `key` + ASIDE_SUFFIX of this store, written by the next flush together with whatever
    // replaces the original, so that the text is never lost.
    static constexpr const char* ASIDE_SUFFIX = ".unreadable";
    std::string SetAside(const std::string& key);

    // Writes every pending change in one transaction. On failure throws std::runtime_error
    // (naming the file and the cause) and keeps every pending change, so a later Flush retries
    // them; the stored data is then as it was before the call. Does nothing when nothing is
    // pending.
    void Flush();
    bool HasPendingChanges() const { return m_pendingDeleteAll || !m_pending.empty(); }

    // Every entry, sorted by key.
    std::vector<Entry> Entries() const;

private:
    void Set(const std::string& key, SettingValue value);
    SettingsBatch PendingBatch() const;

    template <typename T>
    const T* Find(const std::string& key) const {
        auto it = m_values.find(key);
        return it == m_values.end() ? nullptr : std::get_if<T>(&it->second);
    }

    std::unique_ptr<SettingsBackend> m_backend;
    std::map<std::string, SettingValue> m_values;                  // what the game sees
    std::map<std::string, std::optional<SettingValue>> m_pending;  // not yet flushed; empty = delete
    bool m_pendingDeleteAll = false;
};

}  // namespace engine
