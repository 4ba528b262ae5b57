// Who a peer is. A peer proves an identity with a token that the server issued: for now one
// per installation, asked for with the installation's id. The relay takes a player's user id
// only from a token, never from what a message claims. Installations (by the digest of their
// id) and their user ids are kept in the backend's database, so a user id stays the same across
// restarts; tokens live as long as the server runs. Accounts with addresses and passwords are
// AccountService's.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "server/Server.h"

namespace md {
class Database;
}

namespace md {

class Accounts {
public:
    explicit Accounts(Server& server);

    /// Keeps the installations in db from now on, reading those it already holds.
    void UseDatabase(Database& db);

    /// The user id that the token stands for; none for a token this server did not issue.
    std::optional<std::string> UserOfToken(const std::string& token) const;
    /// Issues a token for an installation, making its numeric user id on first sight.
    std::pair<std::string, std::string> TokenForInstallation(const std::string& installation);

private:
    /// The installation's user id as the database holds it, made there when it holds none.
    std::string StoredUser(const std::string& installation);

    std::map<std::string, std::string> userOfInstallation;   // by the installation's digest
    std::map<std::string, std::string> tokenOfInstallation;  // by the installation's digest
    std::map<std::string, std::string> userOfToken;
    int64_t nextUserId = 1;
    Database* db = nullptr;
};

}  // namespace md
