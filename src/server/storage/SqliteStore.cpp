// The default storage: SQLite, in one file beside the server.
#include <sqlite3.h>

#include "base/Sqlite.h"
#include "server/storage/Database.h"

namespace md {

namespace {

constexpr SqlDialect Sqlite{"TEXT", " WITHOUT ROWID"};

class SqliteStatementImpl final : public Statement::Impl {
public:
    SqliteStatementImpl(SqliteDatabase& db, std::string_view sql) : db(db), statement(db.Prepare(sql)) {}
    void Bind(int index, int64_t value) override { statement.Bind(index, value); }
    void Bind(int index, std::string_view value) override { statement.Bind(index, value); }
    void BindNull(int index) override { statement.BindNull(index); }
    bool Step() override { return statement.Step(); }
    int64_t Run() override {
        statement.Run();
        return sqlite3_changes64(db.Handle());
    }
    bool IsNull(int column) const override { return statement.IsNull(column); }
    int64_t Int(int column) const override { return statement.Int(column); }
    std::string Text(int column) const override { return statement.Text(column); }

private:
    SqliteDatabase& db;
    SqliteStatement statement;
};

class SqliteStore final : public Database {
public:
    explicit SqliteStore(const std::filesystem::path& file)
        : db(file.empty() ? std::filesystem::path(":memory:") : file) {
        // A write is answered only once it is committed: a server killed at any moment has lost
        // nothing that it acknowledged.
        if (!file.empty()) db.Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
    }
    void Execute(std::string_view sql) override { db.Execute(sql); }
    Statement Prepare(std::string_view sql) override {
        return Statement(std::make_unique<SqliteStatementImpl>(db, sql));
    }
    const SqlDialect& Dialect() const override { return Sqlite; }
    // One process alone on its file: nobody else to tell or to hear.
    void Notify(std::string_view, std::string_view) override {}
    void Listen(std::string_view) override {}
    std::vector<Notification> Notifications() override { return {}; }

private:
    SqliteDatabase db;
};

}  // namespace

std::unique_ptr<Database> OpenSqlite(const std::filesystem::path& file) { return std::make_unique<SqliteStore>(file); }

}  // namespace md
