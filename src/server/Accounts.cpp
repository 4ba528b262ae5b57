#include "server/Accounts.h"

#include <vector>

#include <fmt/format.h>

#include "net/BodyReader.h"
#include "server/accounts/Secrets.h"
#include "server/storage/Database.h"

namespace md {

namespace {

std::string NewToken() { return Secrets::NewToken(); }

}  // namespace

Accounts::Accounts(Server& server) {
    server.On("auth.installation", [this, &server](PeerId peer, const Message& message) {
        std::string installation = BodyReader(message).String("installation", FieldLimits::Name);
        if (installation.empty()) BodyReader(message).Fail("installation", "is empty");
        auto [token, userId] = TokenForInstallation(installation);
        server.Reply(peer, message, "auth.token", {{"token", token}, {"userId", userId}});
    });
}

void Accounts::UseDatabase(Database& database) {
    db = &database;
    db->Execute(fmt::format(
        "CREATE TABLE IF NOT EXISTS installations (installation TEXT PRIMARY KEY, \"user\" BIGINT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, next BIGINT NOT NULL){}",
        db->Dialect().keyedTable));
    // The installation's id is what proves a user id, so the table holds only its digest. Rows of
    // a file that held the ids themselves are turned into digests once.
    std::vector<std::string> plain;
    for (auto rows = db->Prepare("SELECT installation FROM installations WHERE length(installation) != 64");
         rows.Step();)
        plain.push_back(rows.Text(0));
    for (const std::string& id : plain)
        db->Prepare("UPDATE installations SET installation = ? WHERE installation = ?")
            .Bind(1, Secrets::Digest(id))
            .Bind(2, id)
            .Run();
    auto rows = db->Prepare("SELECT installation, \"user\" FROM installations");
    while (rows.Step()) userOfInstallation[rows.Text(0)] = std::to_string(rows.Int(1));
    // User ids come from one counter in the database, which servers sharing it draw from.
    db->Execute(
        "INSERT INTO counters (name, next) SELECT 'user', COALESCE(MAX(\"user\"), 0) + 1 FROM installations"
        " WHERE TRUE ON CONFLICT (name) DO NOTHING");
}

std::string Accounts::StoredUser(const std::string& installation) {
    // Another server on the same database may have seen the installation first.
    auto row = db->Prepare("SELECT \"user\" FROM installations WHERE installation = ?");
    row.Bind(1, installation);
    if (row.Step()) return std::to_string(row.Int(0));
    int64_t user = std::stoll(
        db->QueryText("UPDATE counters SET next = next + 1 WHERE name = 'user' RETURNING next - 1").value_or("0"));
    int64_t added =
        db->Prepare("INSERT INTO installations (installation, \"user\") VALUES (?, ?) ON CONFLICT DO NOTHING")
            .Bind(1, installation)
            .Bind(2, user)
            .Run();
    if (added == 1) return std::to_string(user);
    row.Bind(1, installation);
    return row.Step() ? std::to_string(row.Int(0)) : std::to_string(user);
}

std::optional<std::string> Accounts::UserOfToken(const std::string& token) const {
    auto found = userOfToken.find(token);
    if (found == userOfToken.end()) return std::nullopt;
    return found->second;
}

std::pair<std::string, std::string> Accounts::TokenForInstallation(const std::string& id) {
    std::string installation = Secrets::Digest(id);
    auto [entry, added] = userOfInstallation.try_emplace(installation);
    if (added) entry->second = db ? StoredUser(installation) : std::to_string(nextUserId++);
    // One live token per installation, so tokens cannot pile up. Asking again gives the same
    // one: the realtime and the backend clients of one game each ask, and replacing it would
    // sign the first out.
    std::string& token = tokenOfInstallation[installation];
    if (token.empty()) token = NewToken();
    userOfToken[token] = entry->second;
    return {token, entry->second};
}

}  // namespace md
