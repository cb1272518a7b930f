#include "platform/store/SqliteSettingsBackend.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cfloat>
#include <filesystem>
#include <stdexcept>
#include <strings.h>
#include <system_error>

namespace engine {

namespace {

const char* CREATE_TABLE_SQL =
    "CREATE TABLE IF NOT EXISTS settings("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK(type IN ('int','float','string')), "
    "value NOT NULL)";

const char* UPSERT_SQL =
    "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// Runs before SQLite opens the file, so that a missing data folder is no error.
const std::string& WithParentFolders(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!parent.empty()) std::filesystem::create_directories(parent, error);
    if (error)
        throw std::runtime_error(path + ": cannot create the folder " + parent.string() + ": " + error.message());
    return path;
}

bool SameName(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

}  // namespace

// Everything that may refuse the file runs before WAL mode is switched on, the first write to an
// existing file.
SqliteSettingsBackend::SqliteSettingsBackend(const std::string& path) : m_database(WithParentFolders(path)) {
    OpenSchema();
    m_opened = ReadEntries();
    ConfigureConnection();
}

void SqliteSettingsBackend::Refuse(const std::string& problem) const {
    throw std::runtime_error(Path() + ": not a usable settings file: " + problem + " (the file was left untouched)");
}

// Reads before anything is written: a file that is not a database fails here, with no byte of
// it changed.
void SqliteSettingsBackend::OpenSchema() {
    int64_t tables = m_database.QueryInt("SELECT count(*) FROM sqlite_schema WHERE type = 'table'",
                                         "cannot read the file as a SQLite database");
    int64_t settingsTables = m_database.QueryInt(
        "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'settings'", "cannot read the schema");
    int64_t version = m_database.QueryInt("PRAGMA user_version", "cannot read the schema version");
    if (version > SCHEMA_VERSION)
        Refuse("schema version " + std::to_string(version) + " is newer than this build reads (" +
               std::to_string(SCHEMA_VERSION) + ")");
    if (settingsTables == 1)
        CheckTableShape();
    else if (tables == 0)
        CreateSchema();
    else
        Refuse("the database has no settings table");
}

void SqliteSettingsBackend::CheckTableShape() {
    struct Column {
        const char* name;
        const char* declaredType;
        bool primaryKey;
    };
    // `value` has no declared type so that SQLite keeps each value's own storage class.
    const Column expected[] = {{"key", "TEXT", true}, {"type", "TEXT", false}, {"value", "", false}};
    SqliteDatabase::Statement info(m_database, "PRAGMA table_info(settings)", "cannot read the settings table");
    size_t count = 0;
    for (; info.Step(); ++count) {
        // table_info columns: cid, name, type, notnull, dflt_value, pk.
        if (count >= std::size(expected)) Refuse("the settings table has more than the columns key, type, value");
        const Column& want = expected[count];
        std::string name = info.ColumnText(1);
        std::string type = info.ColumnText(2);
        bool shapeMatches = SameName(name, want.name) && SameName(type, want.declaredType) &&
                            info.ColumnInt64(3) == 1 && (info.ColumnInt64(5) != 0) == want.primaryKey;
        if (!shapeMatches)
            Refuse("column " + std::to_string(count + 1) + " of the settings table is \"" + name + " " + type +
                   "\", expected \"" + want.name + (*want.declaredType ? " " : "") + want.declaredType +
                   (want.primaryKey ? " PRIMARY KEY" : "") + " NOT NULL\"");
    }
    if (count != std::size(expected)) Refuse("the settings table lacks some of the columns key, type, value");
}

void SqliteSettingsBackend::CreateSchema() {
    m_database.Execute("BEGIN IMMEDIATE", "cannot start creating the settings table");
    try {
        m_database.Execute(CREATE_TABLE_SQL, "cannot create the settings table");
        m_database.Execute("PRAGMA user_version = 1", "cannot set the schema version");
        m_database.Execute("COMMIT", "cannot create the settings table");
    } catch (...) {
        m_database.RollbackIfOpen();
        throw;
    }
}

// WAL: readers in other processes see the last committed flush while a flush is written.
// synchronous=NORMAL: in WAL mode every flush is still one atomic commit that survives a crash
// of the game, and the file is never left half-written; only a power cut right after a flush can
// lose that last flush. FULL would add a disk sync (several milliseconds) to every flush, and
// flushes also happen during play (an unlock), where that stall shows.
void SqliteSettingsBackend::ConfigureConnection() {
    std::string mode = m_database.QueryText("PRAGMA journal_mode = WAL", "cannot switch to WAL journal mode");
    if (!SameName(mode, "wal")) Refuse("the file cannot use WAL journal mode (it stays in " + mode + " mode)");
    m_database.Execute("PRAGMA synchronous = NORMAL", "cannot set synchronous mode");
}

std::map<std::string, SettingValue> SqliteSettingsBackend::LoadAll() {
    if (!m_opened) return ReadEntries();
    std::map<std::string, SettingValue> entries = std::move(*m_opened);
    m_opened.reset();
    return entries;
}

std::map<std::string, SettingValue> SqliteSettingsBackend::ReadEntries() {
    std::map<std::string, SettingValue> entries;
    SqliteDatabase::Statement rows(m_database, "SELECT key, type, value FROM settings", "cannot read the settings");
    while (rows.Step()) {
        std::string key = rows.ColumnText(0);
        std::string typeName = rows.ColumnText(1);
        SettingType type;
        if (!ParseSettingType(typeName, type)) Refuse("entry \"" + key + "\" has the unknown type \"" + typeName + "\"");
        int storage = rows.ColumnType(2);
        if (type == SettingType::Int && storage == SQLITE_INTEGER) {
            int64_t value = rows.ColumnInt64(2);
            if (value < INT_MIN || value > INT_MAX) Refuse("int entry \"" + key + "\" is out of the 32-bit range");
            entries.emplace(key, static_cast<int>(value));
        } else if (type == SettingType::Float && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            double value = rows.ColumnDouble(2);
            if (std::fabs(value) > FLT_MAX) Refuse("float entry \"" + key + "\" is out of the float range");
            entries.emplace(key, static_cast<float>(value));
        } else if (type == SettingType::String && storage == SQLITE_TEXT) {
            entries.emplace(key, rows.ColumnText(2));
        } else {
            Refuse(std::string(SettingTypeName(type)) + " entry \"" + key + "\" holds a value of another kind");
        }
    }
    return entries;
}

void SqliteSettingsBackend::Commit(const SettingsBatch& batch) {
    if (batch.Empty()) return;
    m_database.Execute("BEGIN IMMEDIATE", "cannot start the flush");
    try {
        ApplyBatch(batch);
        m_database.Execute("COMMIT", "cannot commit the flush");
    } catch (...) {
        m_database.RollbackIfOpen();
        throw;
    }
}

void SqliteSettingsBackend::ApplyBatch(const SettingsBatch& batch) {
    if (batch.deleteAll) m_database.Execute("DELETE FROM settings", "cannot delete all settings");
    SqliteDatabase::Statement upsert(m_database, UPSERT_SQL, "cannot write a setting");
    SqliteDatabase::Statement erase(m_database, "DELETE FROM settings WHERE key = ?1", "cannot delete a setting");
    for (const SettingChange& change : batch.changes) {
        if (!change.value) {
            erase.Bind(1, change.key);
            erase.Step();
            erase.Reset();
            continue;
        }
        upsert.Bind(1, change.key);
        upsert.Bind(2, std::string(SettingTypeName(TypeOf(*change.value))));
        std::visit([&upsert](const auto& value) {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, int>) upsert.Bind(3, static_cast<int64_t>(value));
            else if constexpr (std::is_same_v<V, float>) upsert.Bind(3, static_cast<double>(value));
            else upsert.Bind(3, value);
        }, *change.value);
        upsert.Step();
        upsert.Reset();
    }
}

}  // namespace engine
