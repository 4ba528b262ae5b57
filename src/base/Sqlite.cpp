/*
 * Turns SQLite's C calls into objects that free their handles and into exceptions that carry the
 * result code. A database prepares statements; a statement is bound, stepped until Step returns
 * false, and reset before it is used again. Parameter indexes start at 1 and column indexes at 0,
 * as in SQLite itself.
 */
#include "base/Sqlite.h"

#include <sqlite3.h>

#include <fmt/format.h>

namespace md {
namespace {

[[noreturn]] void Throw(sqlite3* db, int result, std::string_view doing) {
    // sqlite3_errmsg describes the connection's latest failure, so this has to run before another
    // call on the same connection replaces the text.
    const char* detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
    throw SqliteError(result, fmt::format("{}: {}", doing, detail));
}

}  // namespace

bool SqliteError::IsDamage() const { return Code() == SQLITE_CORRUPT || Code() == SQLITE_NOTADB; }
// Code() keeps the low byte, which would reduce SQLITE_IOERR_WRITE (778) to the general
// SQLITE_IOERR (10). So the failed write is compared with the full code, and other I/O errors
// don't count as full.
bool SqliteError::IsFull() const { return Code() == SQLITE_FULL || code == SQLITE_IOERR_WRITE; }

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db(db) {
    // The null last argument drops the position where parsing stopped: only the first statement of
    // the text is compiled.
    int result = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (result != SQLITE_OK) Throw(db, result, "prepare");
}

// The source is left with a null statement, which sqlite3_finalize ignores, so the handle is
// finalized once.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db(other.db), statement(std::exchange(other.statement, nullptr)) {}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement); }

void SqliteStatement::Check(int result) const {
    if (result != SQLITE_OK) Throw(db, result, "bind");
}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
    Check(sqlite3_bind_int64(statement, index, value));
    return *this;
}
SqliteStatement& SqliteStatement::Bind(int index, double value) {
    Check(sqlite3_bind_double(statement, index, value));
    return *this;
}
SqliteStatement& SqliteStatement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer may go away
    // before Step.
    Check(sqlite3_bind_text64(statement, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}
SqliteStatement& SqliteStatement::BindNull(int index) {
    Check(sqlite3_bind_null(statement, index));
    return *this;
}

bool SqliteStatement::Step() {
    int result = sqlite3_step(statement);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    // Resetting lets the statement be used again after the error; the bindings stay. Throw doesn't
    // return, so no value is missing here.
    sqlite3_reset(statement);
    Throw(db, result, "step");
}

void SqliteStatement::Run() {
    while (Step()) {
    }
    Reset();
}

void SqliteStatement::Reset() {
    sqlite3_reset(statement);
    // sqlite3_reset alone keeps the bound values. Clearing them means that a parameter not bound
    // again is NULL in the next run, not a leftover.
    sqlite3_clear_bindings(statement);
}

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(statement, column) == SQLITE_NULL; }
int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(statement, column); }
double SqliteStatement::Float(int column) const { return sqlite3_column_double(statement, column); }
std::string SqliteStatement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement, column);
    // The byte count is asked for after the conversion to text, so it is the UTF-8 length, and
    // embedded zero bytes are kept. NULL reads as an empty string; IsNull tells the two apart.
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, column)) : "";
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& path) {
    int result = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        std::string message = fmt::format("open {}: {}", path.filename().string(), sqlite3_errstr(result));
        // SQLite usually hands out a handle even when opening fails. The destructor doesn't run
        // for a constructor that throws, so it is closed here.
        sqlite3_close(db);
        db = nullptr;
        throw SqliteError(result, message);
    }
    // Without extended codes a failed write would arrive as plain SQLITE_IOERR, and IsFull could
    // not recognize it.
    sqlite3_extended_result_codes(db, 1);
}

// The v2 form puts off the real closing until the remaining statements are finalized, so a
// statement may outlive this object.
SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db); }

void SqliteDatabase::Execute(std::string_view sql) {
    // sqlite3_exec needs a terminating zero, which a string_view doesn't promise. It runs every
    // statement in the text, stopping at the first error.
    std::string text(sql);
    char* error = nullptr;
    int result = sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error);
    if (result != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errstr(result);
        sqlite3_free(error);
        throw SqliteError(result, message);
    }
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) { return SqliteStatement(db, sql); }

std::optional<std::string> SqliteDatabase::QueryText(std::string_view sql) {
    SqliteStatement statement(db, sql);
    if (!statement.Step()) return std::nullopt;
    // A row whose first column is NULL gives an empty string; nullopt means that there was no row.
    return statement.Text(0);
}

}  // namespace md
