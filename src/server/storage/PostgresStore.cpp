// The shared storage: PostgreSQL through libpq, on one connection that the server's one thread
// uses. Statements go with their parameters apart (PQexecParams), never spliced into the text.
#include <libpq-fe.h>

#include <chrono>

#include <fmt/format.h>

#include "base/Log.h"
#include "server/storage/Database.h"

namespace md {

namespace {

constexpr SqlDialect Postgres{"TEXT COLLATE \"C\"", ""};
constexpr unsigned BigintType = 20;  // int8's type id; 0 lets the server infer a text's type

/// The statement's text with `?` and `?N` written as PostgreSQL's `$N`, outside quotes.
std::string Numbered(std::string_view sql) {
    std::string out;
    // Counts the bare `?` alone: "a = ? AND b = ?" becomes "a = $1 AND b = $2", while "?3" becomes
    // "$3" and does not move the count.
    int next = 1;
    char quote = 0;
    for (size_t i = 0; i < sql.size(); i++) {
        char c = sql[i];
        if (quote) {
            // A doubled quote inside a text closes it and opens it again at once, so 'it''s ?' is
            // copied unchanged.
            if (c == quote) quote = 0;
            out += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            out += c;
        } else if (c == '?') {
            size_t digits = i + 1;
            while (digits < sql.size() && sql[digits] >= '0' && sql[digits] <= '9') digits++;
            if (digits > i + 1) {
                out += '$';
                out.append(sql.substr(i + 1, digits - i - 1));
                // Stops on the last digit, since the loop's own i++ steps past it.
                i = digits - 1;
            } else {
                out += fmt::format("${}", next++);
            }
        } else {
            out += c;
        }
    }
    return out;
}

/// The error's own sentence: its details may quote the values of a row.
std::string Problem(PGconn* connection, const PGresult* result) {
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    // Without a result, or without this field in it, the connection's message is used, cut at its
    // first line.
    if (primary) return fmt::format("database: {}", primary);
    std::string text = PQerrorMessage(connection);
    return "database: " + text.substr(0, text.find('\n'));
}

class PostgresStore;

// Keeps its values as text and at most one result at a time. The column readers look at the
// current row, so they need a Step that returned true just before. Values stay bound from one
// execution to the next.
class PostgresStatement final : public Statement::Impl {
public:
    PostgresStatement(PostgresStore& store, std::string sql) : store(store), sql(std::move(sql)) {}
    ~PostgresStatement() override { Clear(); }

    void Bind(int index, int64_t value) override { Set(index, std::to_string(value), BigintType); }
    void Bind(int index, std::string_view value) override { Set(index, std::string(value), 0); }
    void BindNull(int index) override { Set(index, std::nullopt, 0); }
    bool Step() override {
        // The first Step executes the statement and holds the whole result; later ones only move
        // the row. Values bound in between have no effect on the rows being read. After the last
        // row the result is dropped, so one more Step would execute the statement again.
        if (!result) {
            Execute();
            row = -1;
        }
        if (++row < PQntuples(result)) return true;
        Clear();
        return false;
    }
    int64_t Run() override {
        Execute();
        const char* changed = PQcmdTuples(result);
        // libpq gives an empty text for commands that count no rows, such as CREATE TABLE, and
        // stoll would throw on it.
        int64_t count = changed && *changed ? std::stoll(changed) : 0;
        Clear();
        return count;
    }
    bool IsNull(int column) const override { return PQgetisnull(result, row, column) == 1; }
    int64_t Int(int column) const override {
        // A null has an empty text in libpq, which stoll would refuse; it reads as 0, so a caller
        // that must tell the two apart asks IsNull first.
        if (IsNull(column)) return 0;
        return std::stoll(PQgetvalue(result, row, column));
    }
    std::string Text(int column) const override {
        return std::string(PQgetvalue(result, row, column), static_cast<size_t>(PQgetlength(result, row, column)));
    }

private:
    void Set(int index, std::optional<std::string> value, unsigned type) {
        if (index < 1) throw DatabaseError("database: parameters count from 1");
        auto at = static_cast<size_t>(index - 1);
        // Parameters may be bound in any order: binding the third first makes room for three, and
        // the first two are sent as NULL until they are bound.
        if (values.size() <= at) {
            values.resize(at + 1);
            types.resize(at + 1, 0);
        }
        values[at] = std::move(value);
        types[at] = type;
    }
    void Clear() {
        if (result) PQclear(result);
        // The null pointer tells Step to execute anew, and keeps a second Clear from freeing the
        // result twice.
        result = nullptr;
    }
    void Execute();

    // A reference, so the store has to outlive its statements.
    PostgresStore& store;
    std::string sql;
    std::vector<std::optional<std::string>> values;
    std::vector<unsigned> types;
    PGresult* result = nullptr;
    int row = -1;
};

class PostgresStore final : public Database {
public:
    explicit PostgresStore(const std::string& address) : connection(PQconnectdb(address.c_str())) {
        if (PQstatus(connection) != CONNECTION_OK) {
            // The address may carry a password: say why, never where.
            std::string problem = Problem(connection, nullptr);
            // libpq wants a failed connection finished too, and the destructor does not run when
            // the constructor throws. The problem was copied before, since PQfinish frees the
            // message.
            PQfinish(connection);
            throw DatabaseError(problem);
        }
        Execute("SET client_min_messages = warning");
    }
    ~PostgresStore() override { PQfinish(connection); }

    // The copy ends the text with the null character that PQexec needs and a string_view may lack.
    void Execute(std::string_view sql) override { Check(PQexec(connection, std::string(sql).c_str()), true); }

    Statement Prepare(std::string_view sql) override {
        return Statement(std::make_unique<PostgresStatement>(*this, Numbered(sql)));
    }

    const SqlDialect& Dialect() const override { return Postgres; }

    void Notify(std::string_view channel, std::string_view payload) override {
        // The NOTIFY command takes no parameters; the function pg_notify does, so both values can
        // be bound.
        Prepare("SELECT pg_notify(?, ?)").Bind(1, channel).Bind(2, payload).Run();
    }

    void Listen(std::string_view channel) override {
        // LISTEN takes a name, not a parameter, so the channel goes into the text and is held to
        // these characters. Lower case matters as well: PostgreSQL folds an unquoted name to it,
        // while pg_notify takes the name as written.
        for (char c : channel)
            if (!(c >= 'a' && c <= 'z') && c != '_') throw DatabaseError("database: a channel is a lower-case word");
        Execute(fmt::format("LISTEN {}", channel));
        // Remembered so that Reconnect can listen again.
        channels.emplace_back(channel);
    }

    std::vector<Notification> Notifications() override {
        std::vector<Notification> heard;
        // PQconsumeInput takes in what has arrived without waiting, and PQnotifies below hands out
        // only what was taken in. What others tell while the connection is down is not delivered
        // later.
        if (PQstatus(connection) != CONNECTION_OK || PQconsumeInput(connection) == 0) {
            Reconnect();
            return heard;
        }
        // PostgreSQL also tells the sender, whose own notices are skipped by this id. It is asked
        // for on each call because a new connection has another one.
        int self = PQbackendPID(connection);
        while (PGnotify* notice = PQnotifies(connection)) {
            if (notice->be_pid != self) heard.push_back({notice->relname, notice->extra ? notice->extra : ""});
            PQfreemem(notice);
        }
        return heard;
    }

    /// Takes a result; throws when it is an error, after which a lost connection is restored
    /// for the next request.
    PGresult* Check(PGresult* result, bool clear) {
        ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            // Built first, since PQclear and Reconnect both discard what it is read from.
            std::string problem = Problem(connection, result);
            if (result) PQclear(result);
            if (PQstatus(connection) == CONNECTION_BAD) Reconnect();
            throw DatabaseError(problem);
        }
        if (clear) {
            PQclear(result);
            return nullptr;
        }
        return result;
    }

    PGconn* connection;

private:
    /// Connects again, at most once every few seconds, since connecting holds up the server's
    /// loop; requests fail meanwhile, and each tells its peer.
    void Reconnect() {
        // The wait counts from the start of an attempt: after one at 0 s, calls before 5 s return
        // at once. The first loss is acted on immediately.
        auto now = std::chrono::steady_clock::now();
        if (now < nextAttempt) return;
        nextAttempt = now + RetrySeconds;
        // One warning for each loss, however many attempts follow.
        if (!lost) Log::Warn("database: the connection was lost; connecting again");
        lost = true;
        // PQreset connects again with the same settings and keeps the PGconn, so the pointer that
        // statements use through the store stays valid.
        PQreset(connection);
        if (PQstatus(connection) != CONNECTION_OK) return;
        lost = false;
        Log::Info("database: connected again");
        // A new session listens to nothing. PQexec is called directly because Execute would go
        // through Check, which throws and may call Reconnect again.
        for (const std::string& channel : channels)
            PQclear(PQexec(connection, fmt::format("LISTEN {}", channel).c_str()));
    }

    static constexpr std::chrono::seconds RetrySeconds{5};
    std::vector<std::string> channels;
    std::chrono::steady_clock::time_point nextAttempt{};
    bool lost = false;
};

void PostgresStatement::Execute() {
    Clear();
    std::vector<const char*> pointers;
    pointers.reserve(values.size());
    // The pointers lead into values, which must stay unchanged until the call returns. A null
    // pointer is an SQL NULL; the final 0 asks for results as text, which Int and Text rely on.
    for (const auto& value : values) pointers.push_back(value ? value->c_str() : nullptr);
    result = store.Check(PQexecParams(store.connection, sql.c_str(), static_cast<int>(values.size()), types.data(),
                                      pointers.data(), nullptr, nullptr, 0),
                         false);
}

}  // namespace

std::unique_ptr<Database> OpenPostgres(const std::string& address) { return std::make_unique<PostgresStore>(address); }

}  // namespace md
