#pragma once

#include <optional>
#include <string>
#include <vector>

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
    // with the table above. Throws SettingsFileError naming the file: Damaged when it is not a
    // SQLite database, is damaged, is a database of something else (tables, but no settings
    // table) or has a settings table of another shape; Newer when it carries a newer schema
    // version; Unavailable when it cannot be opened or written (a read-only file or folder, an
    // unreadable file, a full disk). A refused file is left exactly as it was: it is the
    // player's data, and a later version or the player may still mend it.
    //
    // A row whose type is unknown or whose value does not fit its type is skipped (SkippedRows()
    // names it) and stays in the file; the other rows are read.
    explicit SqliteSettingsBackend(const std::string& path);

    const std::string& Path() const { return m_database.Path(); }
    // One line per row skipped by the last read, naming the file, the key and the fault.
    const std::vector<std::string>& SkippedRows() const { return m_skippedRows; }

    // The entries of the file at `path`, read without writing anything to the file or its
    // folder; rows are skipped as the constructor skips them. Throws SettingsFileError.
    static std::map<std::string, SettingValue> ReadOnly(const std::string& path, std::vector<std::string>& skipped);

    // The entries as the constructor read and checked them; a later call reads the file again.
    std::map<std::string, SettingValue> LoadAll() override;
    // One IMMEDIATE transaction; rolled back on any failure.
    void Commit(const SettingsBatch& batch) override;
    // A file beside the settings file (AsideFiles).
    std::string SetAside(const std::string& key, const std::string& text) override;

private:
    void OpenSchema();
    void CheckTableShape();
    void CreateSchema();
    void ConfigureConnection();
    // Throws SettingsFileError (Damaged, with the rows read so far) when the table turns out to
    // be damaged part-way.
    static std::map<std::string, SettingValue> ReadEntries(SqliteDatabase& database, std::vector<std::string>& skipped);
    void ApplyBatch(const SettingsBatch& batch);
    [[noreturn]] void Refuse(const std::string& problem) const;

    SqliteDatabase m_database;
    std::optional<std::map<std::string, SettingValue>> m_opened;  // read by the constructor
    std::vector<std::string> m_skippedRows;
};

}  // namespace engine
