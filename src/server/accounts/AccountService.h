// Accounts with an e-mail address and a password, on top of the installation tokens of
// Accounts. An account is known by its player key (the address in lower case with '.' as '_'),
// which names the player's node in the tree, so two addresses with one key are one account and
// the second sign-up is refused. A password is kept only as its Argon2id hash. A sign-in hands
// the client a session token, stored here only as a digest, with which it restores the sign-in
// on a new link or after a restart. Sign-in attempts are limited per account and per
// installation, counted in the database so that servers sharing one enforce one limit.
// Verification and reset mails carry codes, also stored as digests.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "server/accounts/Mailer.h"
#include "server/backend/Backend.h"

namespace md {

class AccountService {
public:
    static constexpr size_t MinPassword = 6, MaxPassword = 128, MaxEmail = 128;
    /// Failed sign-ins allowed within the window, per account and per installation.
    static constexpr int AttemptsPerAccount = 5, AttemptsPerInstallation = 20;
    static constexpr int64_t AttemptWindowMillis = 15 * 60'000;
    static constexpr int64_t CodeLifeMillis = 3'600'000;

    AccountService(Server& server, Backend& backend, const BackendConfig& config);
    ~AccountService();

    /// The player key of the account signed in on a peer's link, or empty.
    std::string KeyOfPeer(PeerId peer) const;
    /// The player key of the account that a session token signs in; nothing for an unknown or
    /// ended session.
    std::optional<std::string> KeyOfSession(const std::string& session);
    /// The key that an address stands for; nothing for an address the server does not take.
    static std::optional<std::string> PlayerKey(const std::string& email);

private:
    struct Binding {
        std::string key, session;  // session: the digest of the token this link signed in with
    };
    struct Account {
        std::string key, email, hash;
    };

    void SignUp(const Backend::Caller& caller, const Message& message);
    void SignIn(const Backend::Caller& caller, const Message& message);
    void Restore(const Backend::Caller& caller, const Message& message);
    void SignOut(const Backend::Caller& caller, const Message& message);
    void Delete(const Backend::Caller& caller, const Message& message);
    void SendVerification(const Backend::Caller& caller, const Message& message);
    void Verify(const Backend::Caller& caller, const Message& message);
    void SendReset(const Backend::Caller& caller, const Message& message);
    void ResetPassword(const Backend::Caller& caller, const Message& message);

    std::optional<Account> Find(const std::string& key);
    /// Makes a session for the account on this link and answers "account.signedIn".
    void Open(const Backend::Caller& caller, const Message& message, const Account& account);
    void CheckAttempts(const Backend::Caller& caller, const std::string& key);
    void Failed(const Backend::Caller& caller, const std::string& key);
    void ForgetFailures(const std::string& key);
    std::string NewCode(const std::string& key, const char* purpose);
    std::optional<std::string> UseCode(const std::string& code, const char* purpose);
    int64_t Now() const;

    Server& server;
    Backend& backend;
    const BackendConfig& config;
    Mailer mailer;
    std::map<PeerId, Binding> bindings;
};

}  // namespace md
