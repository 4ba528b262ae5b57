// A thin wrapper over SQLite: a connection, prepared statements and errors that carry the
// result code, so that a caller can tell a full disk or a damaged file from a mistake.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace md {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    /// The primary result code (SQLITE_FULL, SQLITE_CORRUPT, SQLITE_NOTADB...).
    int Code() const { return code & 0xff; }
    /// The file is not a database or its pages are damaged.
    bool IsDamage() const;
    /// The disk or the file's size limit is full.
    bool IsFull() const;

private:
    int code;
};

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    ~SqliteStatement();

    SqliteStatement& Bind(int index, int64_t value);
    SqliteStatement& Bind(int index, double value);
    SqliteStatement& Bind(int index, std::string_view value);
    SqliteStatement& BindNull(int index);
    /// True while there is a row to read.
    bool Step();
    /// Steps to the end and resets, for statements that return nothing.
    void Run();
    void Reset();

    bool IsNull(int column) const;
    int64_t Int(int column) const;
    double Float(int column) const;
    std::string Text(int column) const;

private:
    void Check(int result) const;
    sqlite3* db;
    sqlite3_stmt* statement = nullptr;
};

class SqliteDatabase {
public:
    /// Opens or creates the file; throws SqliteError.
    explicit SqliteDatabase(const std::filesystem::path& path);
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    void Execute(std::string_view sql);
    SqliteStatement Prepare(std::string_view sql);
    /// The first column of the first row as text, or nothing.
    std::optional<std::string> QueryText(std::string_view sql);
    sqlite3* Handle() const { return db; }

private:
    sqlite3* db = nullptr;
};

}  // namespace md
