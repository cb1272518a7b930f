/*
 * Tests the settings back-end that keeps entries in a SQLite file, mostly through a SettingsStore
 * on top of it. A typical test writes and flushes in one scope, lets that store close, then reads
 * the file back through a new store or through a separate raw connection. Others prepare the file
 * by hand, with foreign tables, bad rows or a refusing trigger, and check what is refused, skipped
 * or left alone. The last ones cover copies of unreadable entries kept beside the file and the
 * plain wording of SQLite's errors.
 */
#include "platform/store/SqliteSettingsBackend.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/store/SettingsStore.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Rows = std::vector<std::vector<std::string>>;

// Reads and writes the file the way an outside tool would, on a connection of its own.
Rows RawQuery(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    Rows rows;
    // sqlite3_exec calls this once for each row and hands `rows` through as the void pointer,
    // since a C callback cannot capture. Returning anything but 0 would abort the query.
    auto collect = [](void* out, int count, char** values, char**) {
        std::vector<std::string> row;
        // SQLite passes a null pointer for a NULL column, and a std::string cannot be made from
        // that. Other values arrive as text, so 7 is compared as "7".
        for (int i = 0; i < count; ++i) row.emplace_back(values[i] ? values[i] : "NULL");
        static_cast<Rows*>(out)->push_back(row);
        return 0;
    };
    char* error = nullptr;
    int code = sqlite3_exec(db, sql.c_str(), collect, &rows, &error);
    // Copied before the message is freed, so that the connection can be closed before the throw.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (code != SQLITE_OK) throw std::runtime_error(message);
    return rows;
}

// Read in binary and to the end, so nul bytes count too. A file that cannot be opened gives an
// empty string.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SqliteSettingsBackendTest : public ::testing::Test {
protected:
    // Each call makes a connection of its own and loads the file as it is then. Closing such a
    // store does not flush it.
    SettingsStore Open() const { return SettingsStore(std::make_unique<SqliteSettingsBackend>(m_path)); }

    // Declared first because the two paths below are initialised from it, and members are
    // initialised in the order of declaration.
    testsupport::TempFolder m_temp{"settings"};
    const std::string m_dir = m_temp.Root();
    const std::string m_path = m_temp.Path("settings.sqlite3");
};

TEST_F(SqliteSettingsBackendTest, CreatesFoldersAndTheDocumentedSchema) {
    // Neither "a" nor "b" exists yet, so the back-end has to make both.
    std::string nested = (fs::path(m_dir) / "a" / "b" / "settings.sqlite3").string();
    {
        SettingsStore store(std::make_unique<SqliteSettingsBackend>(nested));
        store.SetInt("i", 7);
        store.SetFloat("f", 0.5f);
        store.SetString("s", "text");
        store.Flush();
    }
    EXPECT_EQ(RawQuery(nested, "PRAGMA user_version"), (Rows{{"1"}}));
    // The write-ahead mode is stored in the file itself, so a new connection reports it too.
    EXPECT_EQ(RawQuery(nested, "PRAGMA journal_mode"), (Rows{{"wal"}}));
    // The value column has no declared type on purpose of the schema: SQLite then converts
    // nothing, and typeof gives real, integer and text for the three entries.
    EXPECT_EQ(RawQuery(nested, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('settings')"),
              (Rows{{"key", "TEXT", "1", "1"}, {"type", "TEXT", "1", "0"}, {"value", "", "1", "0"}}));
    EXPECT_EQ(RawQuery(nested, "SELECT key, type, value, typeof(value) FROM settings ORDER BY key"),
              (Rows{{"f", "float", "0.5", "real"}, {"i", "int", "7", "integer"}, {"s", "string", "text", "text"}}));
    // The table's check keeps outside tools from writing a type the store cannot read.
    EXPECT_THROW(RawQuery(nested, "INSERT INTO settings VALUES('x', 'bool', 1)"), std::runtime_error);
}

TEST_F(SqliteSettingsBackendTest, ReopeningSeesExactlyWhatWasFlushed) {
    {
        SettingsStore store = Open();
        store.SetInt("max", INT_MAX);
        store.SetInt("min", INT_MIN);
        // Every float fits a double exactly, so it must come back bit for bit after its time in
        // SQLite's 8-byte reals. The checks below therefore compare with equality and not with a
        // tolerance.
        store.SetFloat("tenth", 0.1f);
        store.SetFloat("tiny", 1e-7f);
        store.SetFloat("huge", FLT_MAX);
        store.SetFloat("denormal", FLT_TRUE_MIN);
        store.SetString("unicode", "Zündschnur \xF0\x9F\x92\xA5");
        store.Flush();
        store.SetInt("max", 1);  // changed after the flush: lost
        store.SetString("late", "never flushed");
    }
    SettingsStore store = Open();
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(store.GetFloat("tiny"), 1e-7f);
    EXPECT_EQ(store.GetFloat("huge"), FLT_MAX);
    EXPECT_EQ(store.GetFloat("denormal"), FLT_TRUE_MIN);
    EXPECT_EQ(store.GetString("unicode"), "Zündschnur \xF0\x9F\x92\xA5");
    EXPECT_FALSE(store.HasKey("late"));
    // Seven keys were flushed; "late" is not among them.
    EXPECT_EQ(store.Entries().size(), 7u);
}

TEST_F(SqliteSettingsBackendTest, ATypeChangeReplacesTheStoredEntry) {
    {
        SettingsStore store = Open();
        store.SetInt("kind", 1);
        store.SetString("other", "x");
        store.Flush();
    }
    {
        SettingsStore store = Open();
        // The key is the table's primary key, so the new type has to replace the row's type and
        // value together. A row left with the old type would be skipped at the next load.
        store.SetString("kind", "now text");
        store.SetFloat("other", 4.5f);
        store.Flush();
    }
    SettingsStore store = Open();
    EXPECT_EQ(store.GetString("kind"), "now text");
    // The old int 1 must be gone: a string entry gives GetInt its default.
    EXPECT_EQ(store.GetInt("kind", -1), -1);
    EXPECT_EQ(store.GetFloat("other"), 4.5f);
    EXPECT_EQ(RawQuery(m_path, "SELECT key, type, typeof(value) FROM settings ORDER BY key"),
              (Rows{{"kind", "string", "text"}, {"other", "float", "real"}}));
}

TEST_F(SqliteSettingsBackendTest, KeysAndValuesAreDataNeverSql) {
    const std::vector<std::string> texts = {
        "it's",
        "\"double\" 'single'",
        "'; DROP TABLE settings; --",
        "x'); DELETE FROM settings WHERE ('1'='1",
        "%_ LIKE * ?1 :name @v $x",
        "",
        std::string("nul\0inside", 10),
        "\xE2\x80\x8B\xF0\x9F\x94\x91 key",
    };
    {
        SettingsStore store = Open();
        // Each text serves as a key and, paired in reverse, as a value: with eight texts, key 0
        // holds text 7 and key 5, the empty one, holds text 2. A text that broke the SQL in either
        // place would show.
        for (size_t i = 0; i < texts.size(); ++i) store.SetString(texts[i], texts[texts.size() - 1 - i]);
        store.Flush();
        // Removes the row whose key is the DROP TABLE text. The same text stays as the value of
        // another key.
        store.DeleteKey(texts[2]);
        store.Flush();
    }
    SettingsStore store = Open();
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        if (i == 2) EXPECT_FALSE(store.HasKey(texts[i]));
        else EXPECT_EQ(store.GetString(texts[i], "missing"), texts[texts.size() - 1 - i]);
    }
    // Eight rows less the deleted one leave 7. A key cut at its nul byte, or a DELETE that ran as
    // SQL, would give other results.
    EXPECT_EQ(RawQuery(m_path, "SELECT count(*) FROM settings"), (Rows{{std::to_string(texts.size() - 1)}}));
}

TEST_F(SqliteSettingsBackendTest, FlushIsAllOrNothingAndRetriesAfterFailure) {
    {
        SettingsStore store = Open();
        store.SetInt("kept", 1);
        store.SetString("deleted later", "still here");
        store.Flush();
    }
    SettingsStore store = Open();
    // An outside trigger makes SQLite refuse one row part-way through the batch.
    RawQuery(m_path,
             "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'm refused' "
             "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    // In key order "a first", "deleted later" and "kept" come before "m refused", so changes have
    // already been made when the trigger stops the batch. They must be undone with it.
    store.SetInt("kept", 2);
    store.SetInt("a first", 10);
    store.DeleteKey("deleted later");
    store.SetInt("m refused", 11);
    store.SetInt("z last", 12);
    try {
        store.Flush();
        FAIL() << "the flush should have failed";
    } catch (const std::runtime_error& error) {
        // The message has to name the file and pass on SQLite's own reason.
        EXPECT_NE(std::string(error.what()).find(m_path), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("refused by the test"), std::string::npos) << error.what();
    }
    // Exactly the rows of the first flush: no "a first", "kept" still 1, and the deleted entry
    // still there.
    EXPECT_EQ(RawQuery(m_path, "SELECT key, value FROM settings ORDER BY key"),
              (Rows{{"deleted later", "still here"}, {"kept", "1"}}));

    RawQuery(m_path, "DROP TRIGGER refuse");
    // The same store tries again without any setter being called, so the failed flush must have
    // kept all five changes pending.
    store.Flush();
    SettingsStore reopened = Open();
    EXPECT_EQ(reopened.GetInt("kept"), 2);
    EXPECT_EQ(reopened.GetInt("a first"), 10);
    EXPECT_EQ(reopened.GetInt("m refused"), 11);
    EXPECT_EQ(reopened.GetInt("z last"), 12);
    EXPECT_FALSE(reopened.HasKey("deleted later"));
}

TEST_F(SqliteSettingsBackendTest, AnotherProcessSeesOnlyWhatTheFirstFlushed) {
    SettingsStore parent = Open();  // open across the child's run, with changes of its own
    parent.SetString("parent", "p");
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        int status = 0;
        try {
            // The child opens its own store and leaves alone the connection it inherited from the
            // parent.
            SettingsStore store = Open();
            store.SetInt("flushed int", 5);
            store.SetFloat("flushed float", 2.5f);
            store.Flush();
            store.SetString("unflushed", "lost");
            store.SetInt("flushed int", 6);
        } catch (...) {
            // An exception must not leave this block, or the child would go on running the
            // parent's tests. It becomes an exit status the parent can check.
            status = 1;
        }
        _exit(status);  // no destructors, no flush: as if the process died here
    }
    int status = 0;
    // Waiting here fixes the order: the child's flush is over before the parent's begins.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    parent.Flush();  // writes its own key only: the child's entries stay
    SettingsStore seen = Open();
    // The child's later 6 was never flushed, so 5 is what remains.
    EXPECT_EQ(seen.GetInt("flushed int"), 5);
    EXPECT_EQ(seen.GetFloat("flushed float"), 2.5f);
    EXPECT_FALSE(seen.HasKey("unflushed"));
    EXPECT_EQ(seen.GetString("parent"), "p");
    EXPECT_EQ(seen.Entries().size(), 3u);
}

TEST_F(SqliteSettingsBackendTest, AnEmptyFileBecomesASettingsFile) {
    // Leaves a file of zero bytes, which SQLite takes for a new, empty database.
    std::ofstream(m_path).close();
    {
        SettingsStore store = Open();
        store.SetInt("n", 1);
        store.Flush();
    }
    EXPECT_EQ(Open().GetInt("n"), 1);
}

struct UnusableFileCase {
    const char* name;
    // Puts the unusable file at `path`; `expectedText` is a part of the message that must refuse
    // it.
    std::function<void(const std::string& path)> make;
    const char* expectedText;
};

TEST_F(SqliteSettingsBackendTest, UnusableFilesAreRefusedByNameAndLeftUntouched) {
    auto write = [](const std::string& text) {
        // `text` is captured by value, because the returned function runs after this call has
        // ended and its argument is gone. The same holds for `sql` below.
        return [text](const std::string& path) { std::ofstream(path, std::ios::binary) << text; };
    };
    auto sql = [](const std::string& statements) {
        return [statements](const std::string& path) { RawQuery(path, statements); };
    };
    std::string garbage(8192, '\0');
    // A formula and not a random source, so every run has the same bytes. The first is 13, which
    // is not the "S" that a SQLite file begins with.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
    // The columns are right here, so in the case that uses it only the version number can be the
    // reason for the refusal.
    const char* goodTable =
        "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL);";
    const UnusableFileCase cases[] = {
        {"text file", write("player notes, not a database\n"), "not a database"},
        {"random bytes", write(garbage), "not a database"},
        {"another program's database", sql("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);"),
         "no settings table"},
        {"wrong columns", sql("CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT); INSERT INTO settings VALUES('a', 'b');"),
         "column"},
        {"value column with affinity", sql("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT NOT NULL);"),
         "column 3"},
        {"newer schema version", sql(std::string(goodTable) + "PRAGMA user_version = 2;"), "schema version 2"},
    };
    for (const UnusableFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the previous case's file; in the first case there is none, and remove simply
        // returns false.
        fs::remove(m_path);
        c.make(m_path);
        std::string before = FileBytes(m_path);
        try {
            Open();
            ADD_FAILURE() << "opened";
        } catch (const std::runtime_error& error) {
            std::string message = error.what();
            EXPECT_NE(message.find(m_path), std::string::npos) << message;
            EXPECT_NE(message.find(c.expectedText), std::string::npos) << message;
        }
        // The check must come before any write: switching the journal mode or adding a table would
        // already change another program's file.
        EXPECT_EQ(FileBytes(m_path), before);
        EXPECT_FALSE(fs::exists(m_path + "-wal"));
    }
}

struct BadRowCase {
    const char* row;      // the VALUES of one INSERT
    const char* problem;  // what the skip line says is wrong
};

TEST_F(SqliteSettingsBackendTest, ARowThatCannotBeReadIsSkippedByNameAndStaysInTheFile) {
    // The numbers lie just past what the types hold: 5000000000 is above the largest 32-bit int,
    // 2147483647, and 1e300 is above the largest float, about 3.4e38.
    const BadRowCase cases[] = {
        {"('coins', 'int', 'many')", "\"coins\" is skipped: the int entry holds a value of another kind"},
        {"('big', 'int', 5000000000)", "\"big\" is skipped: the int 5000000000 is outside 32 bits"},
        {"('flag', 'bool', 1)", "\"flag\" is skipped: its type \"bool\" is unknown"},
        {"('far', 'float', 1e300)", "\"far\" is skipped: the float is outside the float range"},
        {"('name', 'string', 7)", "\"name\" is skipped: the string entry holds a value of another kind"},
    };
    for (const BadRowCase& c : cases) {
        SCOPED_TRACE(c.row);
        fs::remove(m_path);
        // Made by hand, since the store would not write such a row. The version is set to 1 so
        // that the file itself is accepted, and "DisplayLevel" is the good row beside the bad one.
        RawQuery(m_path,
                 std::string("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL);"
                             "INSERT INTO settings VALUES('DisplayLevel', 'int', 4);INSERT INTO settings VALUES") +
                     c.row + ";PRAGMA user_version = 1;");
        {
            auto backend = std::make_unique<SqliteSettingsBackend>(m_path);
            // Looked at before the back-end moves into the store, which then owns it.
            ASSERT_EQ(backend->SkippedRows().size(), 1u);
            EXPECT_NE(backend->SkippedRows()[0].find(c.problem), std::string::npos) << backend->SkippedRows()[0];
            SettingsStore store(std::move(backend));
            EXPECT_EQ(store.GetInt("DisplayLevel"), 4);  // the rest is read
            EXPECT_EQ(store.Entries().size(), 1u);
            store.SetInt("DisplayLevel", 5);
            // The flush writes the changed entry and must not rewrite the table from memory, which
            // would lose the skipped row.
            store.Flush();
        }
        EXPECT_EQ(RawQuery(m_path, "SELECT count(*) FROM settings"), (Rows{{"2"}})) << "the bad row is kept";
    }
}

TEST_F(SqliteSettingsBackendTest, ReadOnlyReadsWithoutWritingAByte) {
    {
        SettingsStore store = Open();
        store.SetInt("n", 3);
        store.Flush();
    }
    std::string before = FileBytes(m_path);
    std::vector<std::string> skipped;
    // Needs no store: it returns the entries by key and reports unreadable rows through `skipped`.
    auto entries = SqliteSettingsBackend::ReadOnly(m_path, skipped);
    EXPECT_EQ(entries.at("n"), SettingValue(3));
    EXPECT_TRUE(skipped.empty());
    EXPECT_EQ(FileBytes(m_path), before);
}

struct PlainCauseCase {
    int code;
    // The system's error beside SQLite's code, or 0 for none. It decides the wording where the
    // code is too general: a failed write with ENOSPC means a full disk.
    int systemErrno;
    const char* cause;
};

// A stored entry the game could not read is kept beside the settings file before anything can
// write over it: the exact text, found again (not copied twice) when the game starts on it again.
TEST_F(SqliteSettingsBackendTest, AnEntrySetAsideIsAFileBesideTheSettingsFileKeptOnce) {
    // Holds a byte that is not valid UTF-8 and a nul before "tail", so a copy made as a C string
    // would stop short and differ.
    const std::string damaged = std::string("{\"compressed\":true, \"data\":\"H4sI\x01\xff\"}") + '\0' + "tail";
    {
        SettingsStore store = Open();
        store.SetString("BUCKET_GAMEPLAYSUBMODULE", damaged);
        store.SetInt("DisplayLevel", 7);
        store.Flush();
    }
    SettingsStore store = Open();
    std::string kept = store.SetAside("BUCKET_GAMEPLAYSUBMODULE");
    EXPECT_EQ(fs::path(kept).parent_path(), fs::path(m_dir));
    // rfind from position 0 matches only at the start, so this checks the beginning of the name
    // and leaves the rest open.
    EXPECT_EQ(fs::path(kept).filename().string().rfind("settings.sqlite3.BUCKET_GAMEPLAYSUBMODULE.unreadable-", 0), 0u) << kept;
    EXPECT_EQ(FileBytes(kept), damaged);
    EXPECT_EQ(store.SetAside("BUCKET_GAMEPLAYSUBMODULE"), kept) << "the same text is kept once";
    // This store knows nothing of the first one's copy, so it must find it on the disk by its
    // text.
    EXPECT_EQ(Open().SetAside("BUCKET_GAMEPLAYSUBMODULE"), kept) << "also by the next start";

    std::string number = store.SetAside("DisplayLevel");
    EXPECT_EQ(FileBytes(number), "7");
    // There is nothing to copy, so the answer is empty and no file is made.
    EXPECT_EQ(store.SetAside("no such key"), "");
    // Not flushed yet: the text comes from the store's memory. The slashes and dots in the key
    // must not act as a path in the copy's name.
    store.SetString("../odd/key", "x");
    std::string odd = store.SetAside("../odd/key");
    EXPECT_EQ(fs::path(odd).parent_path(), fs::path(m_dir)) << "a key never leaves the folder: " << odd;

    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(m_dir)) files += entry.path().string().find(".unreadable-") != std::string::npos;
    // One each for the damaged text, the number and the odd key. The repeated calls and the
    // missing key added none.
    EXPECT_EQ(files, 3u);
    EXPECT_FALSE(store.HasKey("BUCKET_GAMEPLAYSUBMODULE.unreadable")) << "a copy on disk needs no entry in the store";
}

TEST(SqliteDatabaseTest, SaysTheCauseOfAFailureInPlainWords) {
    const PlainCauseCase cases[] = {
        {SQLITE_FULL, 0, "the disk is full"},
        {SQLITE_IOERR_WRITE, ENOSPC, "the disk is full"},
        {SQLITE_IOERR_WRITE, EDQUOT, "the disk is full"},
        {SQLITE_IOERR_READ, EIO, "the disk reports an input/output error"},
        {SQLITE_NOTADB, 0, "the file is not a SQLite database"},
        {SQLITE_CORRUPT, 0, "the file is damaged"},
        {SQLITE_BUSY, 0, "another program holds the file locked"},
        {SQLITE_READONLY, 0, "the file cannot be written"},  // a writable file and folder: nothing more to say
    };
    // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the
    // X's.
    char pattern[] = "/tmp/fuseline-cause-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string path = std::string(pattern) + "/settings.sqlite3";
    // The file has to exist and be writable, so that the SQLITE_READONLY case finds no further
    // cause to name.
    std::ofstream(path).close();
    for (const PlainCauseCase& c : cases)
        EXPECT_EQ(SqliteDatabase::PlainCause(path, c.code, c.systemErrno), c.cause) << c.code << " " << c.systemErrno;
    fs::remove_all(pattern);
}

}  // namespace
}  // namespace engine
