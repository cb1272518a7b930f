/*
 * Turns SQLite's C calls into an owned connection whose errors become exceptions. The constructor
 * opens the handle; statements borrow it, so they must be gone before the connection is destroyed.
 * When a call fails, Fail reads the error state off the handle, PlainCause turns the codes into
 * words by probing the file and its folder, and a SqliteError is thrown. Fail must therefore run
 * right after the failing call, because the next call on the connection can replace that state.
 */
#include "platform/store/SqliteDatabase.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/store/SqliteError.h"

namespace engine {

namespace {

std::string FolderOf(const std::string& path) {
    // A bare name such as "settings.sqlite3" has no parent, so the result is "."; access and
    // statvfs would fail on an empty path.
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

bool OnReadOnlyFileSystem(const std::string& folder) {
    struct statvfs info {};
    // When statvfs itself fails the answer is false, so callers go on to the access checks instead
    // of blaming the file system.
    return statvfs(folder.c_str(), &info) == 0 && (info.f_flag & ST_RDONLY) != 0;
}

// Which of the file and its folder refuses to be written.
std::string ReadOnlyCause(const std::string& path) {
    std::string folder = FolderOf(path);
    // The widest cause is tested first: on a read-only mount the access checks below fail too and
    // would put the blame on the folder.
    if (OnReadOnlyFileSystem(folder)) return "the file system of " + folder + " is read-only";
    if (access(folder.c_str(), W_OK) != 0) return "the folder " + folder + " is read-only";
    if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0) return "the file is read-only";
    return "the file cannot be written";
}

// A file name as a URI path: everything but unreserved characters and '/' percent-escaped.
std::string UriPath(const std::string& path) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (char c : path) {
        unsigned char u = static_cast<unsigned char>(c);
        // A bare '?' would end the path part of the URI and '%' would start an escape, so "/a
        // b?.db" becomes "/a%20b%3F.db".
        bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += HEX[u >> 4];
            out += HEX[u & 0xF];
        }
    }
    return out;
}

}  // namespace

SqliteDatabase::SqliteDatabase(std::string path, Mode mode) : m_path(std::move(path)) {
    int code = SQLITE_OK;
    if (mode == Mode::Immutable) {
        // immutable is a URI parameter, hence the URI form here; with it SQLite takes no locks and
        // does not look for changes.
        std::string uri = "file:" + UriPath(m_path) + "?immutable=1";
        code = sqlite3_open_v2(uri.c_str(), &m_handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    } else {
        int flags = mode == Mode::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
        code = sqlite3_open_v2(m_path.c_str(), &m_handle, flags, nullptr);
    }
    // sqlite3_open_v2 hands out a handle even when it fails, and the destructor does not run for a
    // constructor that throws. Fail copies the message from the handle first; only then is the
    // handle closed.
    if (code != SQLITE_OK) {
        try {
            Fail("cannot open");
        } catch (...) {
            sqlite3_close(m_handle);
            m_handle = nullptr;
            throw;
        }
    }
    sqlite3_extended_result_codes(m_handle, 1);
    // Another process (a second copy of the game, a tool) may hold the write lock briefly.
    sqlite3_busy_timeout(m_handle, 5000);
}

SqliteDatabase::~SqliteDatabase() {
    // sqlite3_close refuses while a statement is not finalised, and the connection would then stay
    // open.
    sqlite3_close(m_handle);
}

// A ReadWrite open of a write-protected file can succeed as read-only, so the mode asked for does
// not settle this.
bool SqliteDatabase::IsReadOnly() const { return sqlite3_db_readonly(m_handle, "main") == 1; }

std::string SqliteDatabase::PlainCause(const std::string& path, int code, int systemErrno) {
    // The low byte is the primary code: 517 (SQLITE_BUSY_SNAPSHOT) & 0xFF is 5, SQLITE_BUSY.
    switch (code & 0xFF) {
        case SQLITE_FULL: return "the disk is full";
        case SQLITE_READONLY: return ReadOnlyCause(path);
        case SQLITE_NOTADB: return "the file is not a SQLite database";
        case SQLITE_CORRUPT: return "the file is damaged";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "another program holds the file locked";
        case SQLITE_NOMEM: return "there is not enough memory";
        case SQLITE_PERM:
        case SQLITE_AUTH: return "permission denied";
        default: break;
    }
    // Codes such as SQLITE_IOERR say only that a system call failed, so errno has to name the
    // reason.
    switch (systemErrno) {
        case ENOSPC:
        case EDQUOT: return "the disk is full";
        case EROFS: return ReadOnlyCause(path);
        case EACCES:
        case EPERM:
            if (access(path.c_str(), F_OK) != 0) return ReadOnlyCause(path);
            if (access(path.c_str(), R_OK) != 0) return "the file cannot be read (permission denied)";
            return ReadOnlyCause(path);
        case EIO: return "the disk reports an input/output error";
        default: break;
    }
    if ((code & 0xFF) == SQLITE_CANTOPEN) {
        if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), R_OK) != 0)
            return "the file cannot be read (permission denied)";
        // A file SQLite cannot open for writing, or whose write-ahead log it cannot make beside it.
        if (OnReadOnlyFileSystem(FolderOf(path))) return ReadOnlyCause(path);
        if (access(path.c_str(), F_OK) != 0 && access(FolderOf(path).c_str(), W_OK) != 0) return ReadOnlyCause(path);
        return "the file cannot be opened";
    }
    return systemErrno != 0 ? std::strerror(systemErrno) : sqlite3_errstr(code);
}

void SqliteDatabase::Fail(const char* action) const {
    int code = m_handle ? sqlite3_extended_errcode(m_handle) : SQLITE_NOMEM;
    int systemErrno = m_handle ? sqlite3_system_errno(m_handle) : 0;
    const char* message = m_handle ? sqlite3_errmsg(m_handle) : "out of memory";
    std::string cause = PlainCause(m_path, code, systemErrno);
    std::string text = m_path;
    text.append(": ").append(action).append(": ").append(cause).append(" (").append(message).append(")");
    throw SqliteError(text, cause, code & 0xFF, systemErrno);
}

void SqliteDatabase::Execute(const char* sql, const char* action) {
    if (sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(action);
}

void SqliteDatabase::RollbackIfOpen() noexcept {
    // Autocommit is off only while a transaction is open. The result of ROLLBACK is dropped, since
    // the caller is already passing on the first error.
    if (!sqlite3_get_autocommit(m_handle)) sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::string SqliteDatabase::QueryText(const char* sql, const char* action) {
    Statement statement(*this, sql, action);
    if (!statement.Step()) throw SqliteError(m_path + ": " + action + ": no result", "no result", SQLITE_ERROR, 0);
    return statement.ColumnText(0);
}

int64_t SqliteDatabase::QueryInt(const char* sql, const char* action) {
    Statement statement(*this, sql, action);
    if (!statement.Step()) throw SqliteError(m_path + ": " + action + ": no result", "no result", SQLITE_ERROR, 0);
    return statement.ColumnInt64(0);
}

SqliteDatabase::Statement::Statement(SqliteDatabase& database, const char* sql, const char* action)
    : m_database(database), m_action(action) {
    // On failure SQLite sets m_statement to null, so throwing from the constructor leaks nothing.
    Check(sqlite3_prepare_v2(database.m_handle, sql, -1, &m_statement, nullptr));
}

SqliteDatabase::Statement::~Statement() {
    sqlite3_finalize(m_statement);
}

void SqliteDatabase::Statement::Check(int code) {
    if (code != SQLITE_OK) m_database.Fail(m_action);
}

void SqliteDatabase::Statement::Bind(int index, int64_t value) {
    Check(sqlite3_bind_int64(m_statement, index, value));
}

void SqliteDatabase::Statement::Bind(int index, double value) {
    Check(sqlite3_bind_double(m_statement, index, value));
}

void SqliteDatabase::Statement::Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so `text` may be a temporary; the explicit
    // length keeps embedded zeros.
    Check(sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

bool SqliteDatabase::Statement::Step() {
    int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    m_database.Fail(m_action);
}

void SqliteDatabase::Statement::Reset() {
    // The step error, if any, was already reported by Step.
    sqlite3_reset(m_statement);
    // sqlite3_reset keeps the bound values; clearing sets them to NULL, so a forgotten Bind cannot
    // reuse those of the previous round.
    sqlite3_clear_bindings(m_statement);
}

int SqliteDatabase::Statement::ColumnType(int column) const {
    // Ask before reading the column as another type: after a conversion SQLite leaves the reported
    // type undefined.
    return sqlite3_column_type(m_statement, column);
}

int64_t SqliteDatabase::Statement::ColumnInt64(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

double SqliteDatabase::Statement::ColumnDouble(int column) const {
    return sqlite3_column_double(m_statement, column);
}

std::string SqliteDatabase::Statement::ColumnText(int column) const {
    // The text call comes first because it may convert to UTF-8, and sqlite3_column_bytes then
    // counts that form. SQL NULL gives a null pointer, returned as an empty string.
    const unsigned char* text = sqlite3_column_text(m_statement, column);
    int bytes = sqlite3_column_bytes(m_statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)) : std::string();
}

}  // namespace engine
