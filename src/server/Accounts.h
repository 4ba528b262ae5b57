// Who a peer is. A peer proves an identity with a token that the server issued: for now one
// per installation, asked for with the installation's id. The relay takes a player's user id
// only from a token, never from what a message claims. Kept in memory until the backend
// stores accounts.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "server/Server.h"

namespace md {

class Accounts {
public:
    explicit Accounts(Server& server);

    /// The user id that the token stands for; none for a token this server did not issue.
    std::optional<std::string> UserOfToken(const std::string& token) const;
    /// Issues a token for an installation, making its numeric user id on first sight.
    std::pair<std::string, std::string> TokenForInstallation(const std::string& installation);

private:
    std::map<std::string, std::string> userOfInstallation;
    std::map<std::string, std::string> tokenOfInstallation;
    std::map<std::string, std::string> userOfToken;
    int64_t nextUserId = 1;
};

}  // namespace md
