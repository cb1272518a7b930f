#include "platform/store/SqliteDatabase.h"

#include <sqlite3.h>

#include <stdexcept>

namespace engine {

SqliteDatabase::SqliteDatabase(std::string path) : m_path(std::move(path)) {
    int code = sqlite3_open_v2(m_path.c_str(), &m_handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        std::string message = Failure("cannot open");
        sqlite3_close(m_handle);
        throw std::runtime_error(message);
    }
    sqlite3_extended_result_codes(m_handle, 1);
    // Another process (a second copy of the game, a tool) may hold the write lock briefly.
    sqlite3_busy_timeout(m_handle, 5000);
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close(m_handle);
}

std::string SqliteDatabase::Failure(const char* action) const {
    const char* message = m_handle ? sqlite3_errmsg(m_handle) : "out of memory";
    return m_path + ": " + action + ": " + message;
}

void SqliteDatabase::Execute(const char* sql, const char* action) {
    if (sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(Failure(action));
}

void SqliteDatabase::RollbackIfOpen() noexcept {
    if (!sqlite3_get_autocommit(m_handle)) sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::string SqliteDatabase::QueryText(const char* sql, const char* action) {
    Statement statement(*this, sql, action);
    if (!statement.Step()) throw std::runtime_error(m_path + ": " + action + ": no result");
    return statement.ColumnText(0);
}

int64_t SqliteDatabase::QueryInt(const char* sql, const char* action) {
    Statement statement(*this, sql, action);
    if (!statement.Step()) throw std::runtime_error(m_path + ": " + action + ": no result");
    return statement.ColumnInt64(0);
}

SqliteDatabase::Statement::Statement(SqliteDatabase& database, const char* sql, const char* action)
    : m_database(database), m_action(action) {
    Check(sqlite3_prepare_v2(database.m_handle, sql, -1, &m_statement, nullptr));
}

SqliteDatabase::Statement::~Statement() {
    sqlite3_finalize(m_statement);
}

void SqliteDatabase::Statement::Check(int code) {
    if (code != SQLITE_OK) throw std::runtime_error(m_database.Failure(m_action));
}

void SqliteDatabase::Statement::Bind(int index, int64_t value) {
    Check(sqlite3_bind_int64(m_statement, index, value));
}

void SqliteDatabase::Statement::Bind(int index, double value) {
    Check(sqlite3_bind_double(m_statement, index, value));
}

void SqliteDatabase::Statement::Bind(int index, const std::string& text) {
    Check(sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

bool SqliteDatabase::Statement::Step() {
    int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    throw std::runtime_error(m_database.Failure(m_action));
}

void SqliteDatabase::Statement::Reset() {
    // The step error, if any, was already reported by Step.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

int SqliteDatabase::Statement::ColumnType(int column) const {
    return sqlite3_column_type(m_statement, column);
}

int64_t SqliteDatabase::Statement::ColumnInt64(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

double SqliteDatabase::Statement::ColumnDouble(int column) const {
    return sqlite3_column_double(m_statement, column);
}

std::string SqliteDatabase::Statement::ColumnText(int column) const {
    const unsigned char* text = sqlite3_column_text(m_statement, column);
    int bytes = sqlite3_column_bytes(m_statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)) : std::string();
}

}  // namespace engine
