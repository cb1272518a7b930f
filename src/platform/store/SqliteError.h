#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

// A failure of SQLite on one of the engine's files. The message reads
//   "<path>: <action>: <cause in plain words> (<SQLite's own message>)"
// e.g. "/home/p/.local/share/fuseline/settings.sqlite3: cannot commit the flush: the disk is full
// (database or disk is full)". Code() is SQLite's primary result code (SQLITE_FULL, ...).
class SqliteError : public std::runtime_error {
public:
    SqliteError(const std::string& message, std::string cause, int code, int systemErrno)
        : std::runtime_error(message), m_cause(std::move(cause)), m_code(code), m_systemErrno(systemErrno) {}

    // The cause in plain words alone ("the disk is full").
    const std::string& Cause() const { return m_cause; }
    int Code() const { return m_code; }
    // The operating system's errno behind the failure, 0 when SQLite reported none.
    int SystemErrno() const { return m_systemErrno; }

private:
    std::string m_cause;
    int m_code;
    int m_systemErrno;
};

}  // namespace engine
