// The backend's storage: one SQL database behind a small interface, SQLite in a file (or in
// memory) by default, PostgreSQL when the server is given its address. Every value reaches SQL
// as a bound parameter, written `?` (or `?N` for the N-th); the texts of statements are the
// program's own. With PostgreSQL several server processes share one database and hear of each
// other's writes through LISTEN/NOTIFY: Notify tells the others, Notifications collects what
// they told.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace md {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A prepared statement; Bind returns it for chaining, Step moves to the next row.
class Statement {
public:
    class Impl {
    public:
        virtual ~Impl() = default;
        virtual void Bind(int index, int64_t value) = 0;
        virtual void Bind(int index, std::string_view value) = 0;
        virtual void BindNull(int index) = 0;
        virtual bool Step() = 0;
        virtual int64_t Run() = 0;
        virtual bool IsNull(int column) const = 0;
        virtual int64_t Int(int column) const = 0;
        virtual std::string Text(int column) const = 0;
    };

    explicit Statement(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}

    Statement& Bind(int index, int64_t value) { return impl->Bind(index, value), *this; }
    Statement& Bind(int index, int value) { return Bind(index, static_cast<int64_t>(value)); }
    Statement& Bind(int index, std::string_view value) { return impl->Bind(index, value), *this; }
    Statement& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }
    Statement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
    Statement& BindNull(int index) { return impl->BindNull(index), *this; }
    /// True while there is a row to read.
    bool Step() { return impl->Step(); }
    /// Runs a statement that returns no rows, and starts it over for new values; the number of
    /// rows that it changed.
    int64_t Run() { return impl->Run(); }
    bool IsNull(int column) const { return impl->IsNull(column); }
    int64_t Int(int column) const { return impl->Int(column); }
    std::string Text(int column) const { return impl->Text(column); }

private:
    std::unique_ptr<Impl> impl;
};

/// What differs between the two in the text of a table's definition.
struct SqlDialect {
    /// A text column that compares byte by byte, as the tree's range queries need.
    const char* bytesText;
    /// After a table whose primary key is its only index.
    const char* keyedTable;
};

class Database {
public:
    struct Notification {
        std::string channel, payload;
    };

    virtual ~Database() = default;

    /// Runs statements without parameters (definitions of tables, mostly); several may be
    /// separated by ';'.
    virtual void Execute(std::string_view sql) = 0;
    virtual Statement Prepare(std::string_view sql) = 0;
    virtual const SqlDialect& Dialect() const = 0;
    /// Tells the other processes on this database, once the current transaction commits.
    virtual void Notify(std::string_view channel, std::string_view payload) = 0;
    /// Starts hearing a channel's notifications.
    virtual void Listen(std::string_view channel) = 0;
    /// What other processes told since the last call; never blocks.
    virtual std::vector<Notification> Notifications() = 0;

    /// The first column of the first row as text, or nothing.
    std::optional<std::string> QueryText(std::string_view sql);

    /// Transactions nest: the outermost begins and commits, inner ones are savepoints.
    void Begin();
    void Commit();
    void Rollback();

private:
    int depth = 0;
};

/// Runs a block in one transaction, rolled back when it throws.
class Transaction {
public:
    explicit Transaction(Database& db) : db(db) { db.Begin(); }
    ~Transaction() {
        if (!committed) db.Rollback();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        db.Commit();
        committed = true;
    }

private:
    Database& db;
    bool committed = false;
};

/// SQLite in a file, in WAL mode; an empty path keeps the database in memory.
std::unique_ptr<Database> OpenSqlite(const std::filesystem::path& file);
/// PostgreSQL at a connection address ("postgresql://user@host:5432/name", or key=value
/// words); throws DatabaseError, without the address, when it cannot connect.
std::unique_ptr<Database> OpenPostgres(const std::string& address);

}  // namespace md
