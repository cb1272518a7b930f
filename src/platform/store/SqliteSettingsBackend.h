#pragma once

#include <optional>
#include <string>

#include "platform/store/SettingsBackend.h"
#include "platform/store/SqliteDatabase.h"

namespace engine {

// The settings file on disk: one SQLite database that outside tools can read.
//
//   settings(key TEXT PRIMARY KEY NOT NULL,
//            type TEXT NOT NULL CHECK(type IN ('int','float','string')),
//            value NOT NULL)                -- INTEGER for int, REAL for float, TEXT for string
//   PRAGMA user_version = 1
//
// The file runs in WAL mode, so a reader in another process never sees half a flush.
class SqliteSettingsBackend : public SettingsBackend {
public:
    static constexpr int SCHEMA_VERSION = 1;

    // Opens the settings file at `path`; a missing file (and its missing folders) is created
    // with the table above. Throws std::runtime_error naming the file when it is not a SQLite
    // database, is a database of something else (tables, but no settings table), has a settings
    // table of another shape, carries a newer schema version, or holds an entry whose value does
    // not fit its type (the message names the key). A refused file is left exactly as it was:
    // it is the player's data, and a later version or the player may still mend it.
    explicit SqliteSettingsBackend(const std::string& path);

    const std::string& Path() const { return m_database.Path(); }

    // The entries as the constructor read and checked them; a later call reads the file again.
    std::map<std::string, SettingValue> LoadAll() override;
    // One IMMEDIATE transaction; rolled back on any failure.
    void Commit(const SettingsBatch& batch) override;

private:
    void OpenSchema();
    void CheckTableShape();
    void CreateSchema();
    void ConfigureConnection();
    std::map<std::string, SettingValue> ReadEntries();
    void ApplyBatch(const SettingsBatch& batch);
    [[noreturn]] void Refuse(const std::string& problem) const;

    SqliteDatabase m_database;
    std::optional<std::map<std::string, SettingValue>> m_opened;  // read by the constructor
};

}  // namespace engine
