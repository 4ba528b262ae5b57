#include "server/Accounts.h"

#include <sodium.h>

#include <stdexcept>

#include "base/Sqlite.h"
#include "net/BodyReader.h"

namespace md {

namespace {

constexpr size_t TokenBytes = 32;

std::string NewToken() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium did not start");
    unsigned char bytes[TokenBytes];
    randombytes_buf(bytes, sizeof bytes);
    char hex[TokenBytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

}  // namespace

Accounts::Accounts(Server& server) {
    server.On("auth.installation", [this, &server](PeerId peer, const Message& message) {
        std::string installation = BodyReader(message).String("installation", FieldLimits::Name);
        if (installation.empty()) BodyReader(message).Fail("installation", "is empty");
        auto [token, userId] = TokenForInstallation(installation);
        server.Reply(peer, message, "auth.token", {{"token", token}, {"userId", userId}});
    });
}

void Accounts::UseDatabase(SqliteDatabase& database) {
    db = &database;
    db->Execute("CREATE TABLE IF NOT EXISTS installations (installation TEXT PRIMARY KEY, user INTEGER NOT NULL)");
    auto rows = db->Prepare("SELECT installation, user FROM installations");
    while (rows.Step()) {
        userOfInstallation[rows.Text(0)] = std::to_string(rows.Int(1));
        nextUserId = std::max(nextUserId, rows.Int(1) + 1);
    }
}

std::optional<std::string> Accounts::UserOfToken(const std::string& token) const {
    auto found = userOfToken.find(token);
    if (found == userOfToken.end()) return std::nullopt;
    return found->second;
}

std::pair<std::string, std::string> Accounts::TokenForInstallation(const std::string& installation) {
    auto [entry, added] = userOfInstallation.try_emplace(installation);
    if (added) {
        entry->second = std::to_string(nextUserId++);
        if (db)
            db->Prepare("INSERT INTO installations (installation, user) VALUES (?, ?)")
                .Bind(1, installation)
                .Bind(2, nextUserId - 1)
                .Run();
    }
    // One live token per installation, so tokens cannot pile up. Asking again gives the same
    // one: the realtime and the backend clients of one game each ask, and replacing it would
    // sign the first out.
    std::string& token = tokenOfInstallation[installation];
    if (token.empty()) token = NewToken();
    userOfToken[token] = entry->second;
    return {token, entry->second};
}

}  // namespace md
