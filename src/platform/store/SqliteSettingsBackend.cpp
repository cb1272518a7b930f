/*
 * Keeps the settings as rows of one SQLite table and moves them to and from SettingValue maps and
 * batches. Opening makes the folder, checks the schema version and table shape (or creates the
 * table), reads the entries and only then switches to WAL; the entries read are kept for the first
 * LoadAll. Commit applies a batch in one transaction that either lands whole or is rolled back.
 * SQLite's errors leave as SettingsFileError while opening and in ReadOnly, but as SqliteError
 * from Commit.
 */
#include "platform/store/SqliteSettingsBackend.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cfloat>
#include <filesystem>
#include <stdexcept>
#include <strings.h>
#include <optional>
#include <system_error>

#include "platform/store/AsideFiles.h"
#include "platform/store/SettingsFileError.h"
#include "platform/store/SqliteError.h"

namespace engine {

namespace {

// CheckTableShape compares an existing table with this layout, so a change to the columns here
// must be made in its `expected` array too, or a file just created is refused at the next opening.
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
    if (error) {
        std::string cause = "the folder " + parent.string() + " cannot be made (" + error.message() + ")";
        throw SettingsFileError(SettingsFileError::Kind::Unavailable, path + ": " + cause, cause);
    }
    return path;
}

bool SameName(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

bool IsDamage(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

SettingsFileError Classified(const std::string& path, const SqliteError& error) {
    if (IsDamage(error.Code()))
        return SettingsFileError(SettingsFileError::Kind::Damaged,
                                 path + ": not a usable settings file: " + error.what() + " (the file was left untouched)",
                                 error.Cause());
    return SettingsFileError(SettingsFileError::Kind::Unavailable, error.what(), error.Cause());
}

// One row as a value, or the reason it is skipped.
std::optional<SettingValue> ReadRow(const SqliteDatabase::Statement& rows, std::string& problem) {
    std::string typeName = rows.ColumnText(1);
    SettingType type;
    if (!ParseSettingType(typeName, type)) {
        problem = "its type \"" + typeName + "\" is unknown";
        return std::nullopt;
    }
    int storage = rows.ColumnType(2);
    if (type == SettingType::Int && storage == SQLITE_INTEGER) {
        int64_t value = rows.ColumnInt64(2);
        // Checked at 64 bits, before the cast could change the value: 2147483647 passes,
        // 2147483648 is skipped.
        if (value >= INT_MIN && value <= INT_MAX) return SettingValue(static_cast<int>(value));
        problem = "the int " + std::to_string(value) + " is outside 32 bits";
        return std::nullopt;
    }
    // The value column has no declared type to convert to, so a 3 written without a decimal point
    // is stored as an integer; it is still a valid float.
    if (type == SettingType::Float && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        double value = rows.ColumnDouble(2);
        // 1e39 is a fine double but beyond FLT_MAX, about 3.4e38, and casting it to float would be
        // undefined.
        if (std::fabs(value) <= FLT_MAX) return SettingValue(static_cast<float>(value));
        problem = "the float is outside the float range";
        return std::nullopt;
    }
    if (type == SettingType::String && storage == SQLITE_TEXT) return SettingValue(rows.ColumnText(2));
    problem = std::string("the ") + SettingTypeName(type) + " entry holds a value of another kind";
    return std::nullopt;
}

}  // namespace

// Everything that may refuse the file runs before WAL mode is switched on, the first write to an
// existing file.
SqliteSettingsBackend::SqliteSettingsBackend(const std::string& path) try : m_database(WithParentFolders(path)) {
    OpenSchema();
    m_opened = ReadEntries(m_database, m_skippedRows);
    ConfigureConnection();
} catch (const SqliteError& error) {
    // In a constructor's function-try-block the members are already destroyed when the handler
    // runs, so it uses the parameter and not Path().
    throw Classified(path, error);
}

void SqliteSettingsBackend::Refuse(const std::string& problem) const {
    throw SettingsFileError(SettingsFileError::Kind::Damaged,
                            Path() + ": not a usable settings file: " + problem + " (the file was left untouched)", problem);
}

// Reads before anything is written: a file that is not a database fails here, with no byte of
// it changed.
void SqliteSettingsBackend::OpenSchema() {
    int64_t tables = m_database.QueryInt("SELECT count(*) FROM sqlite_schema WHERE type = 'table'",
                                         "cannot read the file as a SQLite database");
    int64_t settingsTables = m_database.QueryInt(
        "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'settings'", "cannot read the schema");
    int64_t version = m_database.QueryInt("PRAGMA user_version", "cannot read the schema version");
    // Tested before the table's shape, so that a newer file with a changed layout is reported as
    // Newer and not as Damaged. An equal or lower version passes.
    if (version > SCHEMA_VERSION) {
        std::string problem = "schema version " + std::to_string(version) + " is newer than this build reads (" +
                              std::to_string(SCHEMA_VERSION) + ")";
        throw SettingsFileError(SettingsFileError::Kind::Newer,
                                Path() + ": not a usable settings file: " + problem + " (the file was left untouched)",
                                "it was written by a newer version of the game (" + problem + ")");
    }
    // A database without tables, such as a file just created, gets the settings table; one that
    // holds only other tables is refused rather than added to.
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
        // The check above has thrown for a fourth column, so count is 0 to 2 here. table_info
        // lists columns in table order, so a table declared as type, key, value is refused.
        const Column& want = expected[count];
        std::string name = info.ColumnText(1);
        std::string type = info.ColumnText(2);
        // pk is the column's place within the primary key, 0 for none, so it is compared as a yes
        // or no. notnull must be 1 even for the key, because SQLite does not imply NOT NULL for a
        // TEXT primary key.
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
    // Another process may have created the table since OpenSchema counted; once the write lock is
    // held, IF NOT EXISTS leaves that table as it is.
    m_database.Execute("BEGIN IMMEDIATE", "cannot start creating the settings table");
    try {
        m_database.Execute(CREATE_TABLE_SQL, "cannot create the settings table");
        // Part of the same transaction, so the table and its version appear together or not at
        // all. A number above SCHEMA_VERSION would make OpenSchema refuse the file.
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
    // Tested before the mode, because a read-only file already in WAL mode answers "wal" and would
    // pass the next check.
    if (m_database.IsReadOnly()) {
        std::string cause = SqliteDatabase::PlainCause(Path(), SQLITE_READONLY, 0);
        throw SettingsFileError(SettingsFileError::Kind::Unavailable, Path() + ": cannot be written: " + cause, cause);
    }
    if (!SameName(mode, "wal")) {
        std::string cause = "the file cannot use WAL journal mode (it stays in " + mode + " mode)";
        throw SettingsFileError(SettingsFileError::Kind::Unavailable, Path() + ": " + cause, cause);
    }
    // Unlike WAL mode, which the file remembers, this holds for the connection only and must be
    // set at each opening.
    m_database.Execute("PRAGMA synchronous = NORMAL", "cannot set synchronous mode");
}

std::map<std::string, SettingValue> SqliteSettingsBackend::LoadAll() {
    if (!m_opened) {
        // A new read reports the skipped rows again, so the old reports go first.
        m_skippedRows.clear();
        return ReadEntries(m_database, m_skippedRows);
    }
    std::map<std::string, SettingValue> entries = std::move(*m_opened);
    // Moving the map out leaves the optional engaged; without the reset the next call would return
    // a moved-from map instead of reading the table.
    m_opened.reset();
    return entries;
}

std::map<std::string, SettingValue> SqliteSettingsBackend::ReadEntries(SqliteDatabase& database,
                                                                      std::vector<std::string>& skipped) {
    std::map<std::string, SettingValue> entries;
    SqliteDatabase::Statement rows(database, "SELECT key, type, value FROM settings", "cannot read the settings");
    try {
        while (rows.Step()) {
            std::string key = rows.ColumnText(0);
            std::string problem;
            if (std::optional<SettingValue> value = ReadRow(rows, problem))
                entries.emplace(key, std::move(*value));
            else
                skipped.push_back(database.Path() + ": entry \"" + key + "\" is skipped: " + problem +
                                  "; it stays in the file as it is");
        }
    } catch (const SqliteError& error) {
        // Rows are read one by one, so damage met at the tenth row leaves up to nine entries,
        // which travel with the exception. Other errors pass unchanged.
        if (!IsDamage(error.Code())) throw;
        SettingsFileError damaged = Classified(database.Path(), error);
        damaged.salvaged = std::move(entries);
        throw damaged;
    }
    return entries;
}

std::map<std::string, SettingValue> SqliteSettingsBackend::ReadOnly(const std::string& path,
                                                                   std::vector<std::string>& skipped) {
    try {
        SqliteDatabase database(path, SqliteDatabase::Mode::ReadOnly);
        return ReadEntries(database, skipped);
    } catch (const SqliteError& error) {
        // Another way of opening does not mend damage, so only other failures go on to the second
        // attempt.
        if (IsDamage(error.Code())) throw Classified(path, error);
    }
    // A folder nobody may write keeps SQLite from sharing the file; it can still be read as it
    // stands (without the last flushes, should they still sit in its write-ahead log).
    try {
        // The first attempt may have noted skipped rows before it failed; reading again would list
        // them twice.
        skipped.clear();
        SqliteDatabase database(path, SqliteDatabase::Mode::Immutable);
        return ReadEntries(database, skipped);
    } catch (const SqliteError& error) {
        throw Classified(path, error);
    }
}

void SqliteSettingsBackend::Commit(const SettingsBatch& batch) {
    if (batch.Empty()) return;
    // Taking the write lock up front puts the wait for another writer, up to the connection's 5
    // second busy timeout, before any change. It stands outside the try because a failed BEGIN
    // leaves nothing to roll back.
    m_database.Execute("BEGIN IMMEDIATE", "cannot start the flush");
    try {
        ApplyBatch(batch);
        m_database.Execute("COMMIT", "cannot commit the flush");
    } catch (...) {
        m_database.RollbackIfOpen();
        throw;
    }
}

std::string SqliteSettingsBackend::SetAside(const std::string& key, const std::string& text) {
    return AsideFiles::Keep(Path(), key, text);
}

void SqliteSettingsBackend::ApplyBatch(const SettingsBatch& batch) {
    // Goes first, or it would wipe the batch's own changes: deleteAll together with a = 1 leaves a
    // table holding a alone.
    if (batch.deleteAll) m_database.Execute("DELETE FROM settings", "cannot delete all settings");
    SqliteDatabase::Statement upsert(m_database, UPSERT_SQL, "cannot write a setting");
    SqliteDatabase::Statement erase(m_database, "DELETE FROM settings WHERE key = ?1", "cannot delete a setting");
    for (const SettingChange& change : batch.changes) {
        // An empty value means delete; for a key without a row the DELETE matches nothing, which
        // is no error.
        if (!change.value) {
            erase.Bind(1, change.key);
            erase.Step();
            erase.Reset();
            continue;
        }
        upsert.Bind(1, change.key);
        upsert.Bind(2, std::string(SettingTypeName(TypeOf(*change.value))));
        // The held type picks the Bind overload and with it the storage class ReadRow asks for. An
        // int converts equally well to int64_t and double, so it needs the cast to choose;
        // widening a float to double is exact, so reading it back gives the same number.
        std::visit([&upsert](const auto& value) {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, int>) upsert.Bind(3, static_cast<int64_t>(value));
            else if constexpr (std::is_same_v<V, float>) upsert.Bind(3, static_cast<double>(value));
            else upsert.Bind(3, value);
        }, *change.value);
        upsert.Step();
        // A stepped statement must be reset before SQLite accepts new bindings for the next
        // change.
        upsert.Reset();
    }
}

}  // namespace engine
