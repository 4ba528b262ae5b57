#include "server/Accounts.h"

#include <sodium.h>

#include <stdexcept>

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

std::optional<std::string> Accounts::UserOfToken(const std::string& token) const {
    auto found = userOfToken.find(token);
    if (found == userOfToken.end()) return std::nullopt;
    return found->second;
}

std::pair<std::string, std::string> Accounts::TokenForInstallation(const std::string& installation) {
    auto [entry, added] = userOfInstallation.try_emplace(installation);
    if (added) entry->second = std::to_string(nextUserId++);
    // One live token per installation: asking again replaces it, so tokens cannot pile up.
    std::string& token = tokenOfInstallation[installation];
    if (!token.empty()) userOfToken.erase(token);
    token = NewToken();
    userOfToken[token] = entry->second;
    return {token, entry->second};
}

}  // namespace md
