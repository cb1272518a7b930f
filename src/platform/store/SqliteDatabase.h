#pragma once

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A thin owner of one SQLite connection for the engine's own files. Every failure throws
// SqliteError, whose message starts with the file's path and says the cause in plain words ("the
// disk is full", "the folder ... is read-only") before SQLite's own message. Statements use bound
// parameters only: keys and values are data, never SQL.
class SqliteDatabase {
public:
    // A prepared statement; finalised when it goes out of scope. Parameter and column indexes
    // follow SQLite's: parameters from 1, columns from 0. `action` says what the statement is
    // for ("cannot read the settings"); every failure of the statement reports it.
    class Statement {
    public:
        Statement(SqliteDatabase& database, const char* sql, const char* action);
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        void Bind(int index, int64_t value);
        void Bind(int index, double value);
        void Bind(int index, const std::string& text);
        // Runs one step; true while a row is ready to be read.
        bool Step();
        void Reset();

        int ColumnType(int column) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, ...
        int64_t ColumnInt64(int column) const;
        double ColumnDouble(int column) const;
        std::string ColumnText(int column) const;

    private:
        void Check(int code);

        SqliteDatabase& m_database;
        sqlite3_stmt* m_statement = nullptr;
        const char* m_action;
    };

    enum class Mode {
        ReadWrite,  // creates an empty file when there is none
        ReadOnly,   // never writes the file
        Immutable,  // the file as it stands on disk, its write-ahead log aside: for a folder that
                    // does not let SQLite make the files it shares a database through
    };

    // Opens `path`. SQLite reads nothing yet, so a file that is not a database only fails on the
    // first statement.
    explicit SqliteDatabase(std::string path, Mode mode = Mode::ReadWrite);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs SQL without parameters or results (schema, pragmas, transaction control).
    void Execute(const char* sql, const char* action);
    // Runs a query whose first row's first column is text, e.g. "PRAGMA journal_mode=WAL".
    std::string QueryText(const char* sql, const char* action);
    int64_t QueryInt(const char* sql, const char* action);

    // Ends an open transaction without keeping its changes; does nothing when none is open (a
    // failed COMMIT may already have rolled back). Never throws: it runs while an error unwinds.
    void RollbackIfOpen() noexcept;

    const std::string& Path() const { return m_path; }
    // True when SQLite opened the file for reading only (a read-only file, or Mode::ReadOnly).
    bool IsReadOnly() const;
    // Throws the SqliteError of the connection's last failure, for `action`.
    [[noreturn]] void Fail(const char* action) const;
    // The cause of a failure in plain words, from SQLite's result code and the system's errno,
    // with the folder and file checked where a code alone does not say which one refuses.
    static std::string PlainCause(const std::string& path, int code, int systemErrno);

private:
    std::string m_path;
    sqlite3* m_handle = nullptr;
};

}  // namespace engine
