/*
 * Lets players sign up, sign in and recover their accounts by e-mail, with accounts, sessions,
 * mailed codes and failed attempts kept in the backend's database. The constructor registers the
 * account messages; SignUp and SignIn end in Open, which stores a session and binds the peer to
 * its player key, while Restore binds a new connection to a stored session. The bindings in memory
 * say who is signed in on which peer. Signing in or out settles the database first, then the
 * bindings, and then calls AccessChanged. Session tokens and mailed codes are stored only as
 * digests.
 */
#include "server/accounts/AccountService.h"

#include <fmt/format.h>

#include "base/Log.h"
#include "net/BodyReader.h"
#include "server/backend/JsonTree.h"

namespace md {

namespace {

/// The same answer for an unknown address and a wrong password, so that nobody can learn which
/// addresses have accounts by trying them.
Refusal WrongCredentials() { return Refusal("wrong address or password", "wrongCredentials"); }

std::string ReadPassword(const BodyReader& body) {
    std::string password = body.String("password", AccountService::MaxPassword);
    if (password.size() < AccountService::MinPassword)
        throw Refusal(fmt::format("a password has at least {} characters", AccountService::MinPassword),
                      "weakPassword");
    return password;
}

}  // namespace

AccountService::AccountService(Server& server, Backend& backend, const BackendConfig& config)
    : server(server), backend(backend), config(config), mailer(config.mail) {
    // Runs at every start; IF NOT EXISTS leaves existing tables as they are, so a column changed
    // here does not reach a database that already has the table. The dialect's table suffix goes
    // to the three tables with a primary key; sign_in_failures has none, as one name may fail many
    // times.
    backend.Database().Execute(fmt::format(
        "CREATE TABLE IF NOT EXISTS accounts (key TEXT PRIMARY KEY, email TEXT NOT NULL, hash TEXT NOT NULL,"
        " verified BIGINT NOT NULL DEFAULT 0, created BIGINT NOT NULL){0};"
        "CREATE TABLE IF NOT EXISTS sessions (digest TEXT PRIMARY KEY, key TEXT NOT NULL,"
        " created BIGINT NOT NULL){0};"
        "CREATE TABLE IF NOT EXISTS mail_codes (digest TEXT PRIMARY KEY, key TEXT NOT NULL, purpose TEXT NOT NULL,"
        " expires BIGINT NOT NULL){0};"
        // Failed sign-ins are counted in the database, so that servers sharing it share one limit.
        "CREATE TABLE IF NOT EXISTS sign_in_failures (name TEXT NOT NULL, failed_at BIGINT NOT NULL);"
        "CREATE INDEX IF NOT EXISTS sign_in_failures_by_name ON sign_in_failures (name)",
        backend.Database().Dialect().keyedTable));
    using Self = AccountService;
    auto serve = [&](const char* type, void (Self::*handler)(const Backend::Caller&, const Message&)) {
        backend.Serve(type, [this, handler](const Backend::Caller& caller, const Message& message) {
            (this->*handler)(caller, message);
        });
    };
    serve("account.signUp", &Self::SignUp);
    serve("account.signIn", &Self::SignIn);
    serve("account.restore", &Self::Restore);
    serve("account.signOut", &Self::SignOut);
    serve("account.delete", &Self::Delete);
    serve("account.sendVerification", &Self::SendVerification);
    serve("account.verify", &Self::Verify);
    serve("account.sendReset", &Self::SendReset);
    serve("account.resetPassword", &Self::ResetPassword);
    // Only the binding ends with the connection. The session row stays, so the player can come
    // back with Restore.
    server.OnDisconnect([this](PeerId peer) { bindings.erase(peer); });
}

AccountService::~AccountService() = default;

int64_t AccountService::Now() const { return backend.NowMillis(); }

std::string AccountService::KeyOfPeer(PeerId peer) const {
    auto found = bindings.find(peer);
    return found == bindings.end() ? std::string() : found->second.key;
}

// Looks up a raw token by its digest and binds no peer. A session has no expiry here; its row
// lasts until a sign-out, an account deletion or a password reset removes it.
std::optional<std::string> AccountService::KeyOfSession(const std::string& session) {
    if (session.empty()) return std::nullopt;
    auto row = backend.Database().Prepare("SELECT key FROM sessions WHERE digest = ?");
    row.Bind(1, Secrets::Digest(session));
    if (!row.Step()) return std::nullopt;
    return row.Text(0);
}

std::optional<std::string> AccountService::PlayerKey(const std::string& email) {
    if (email.size() < 3 || email.size() > MaxEmail) return std::nullopt;
    size_t at = email.find('@');
    if (at == 0 || at == std::string::npos || at + 1 == email.size() || email.find('@', at + 1) != std::string::npos)
        return std::nullopt;
    std::string key;
    for (char c : email) {
        // As a signed char, a UTF-8 byte such as 0xC3 would be negative and be refused like a
        // control character; unsigned, it passes and is kept unchanged.
        auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7f || c == '/' || c == '"' || c == '\\') return std::nullopt;
        key += c == '.' ? '_' : (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return key;
}

std::optional<AccountService::Account> AccountService::Find(const std::string& key) {
    auto row = backend.Database().Prepare("SELECT email, hash FROM accounts WHERE key = ?");
    row.Bind(1, key);
    if (!row.Step()) return std::nullopt;
    return Account{key, row.Text(0), row.Text(1)};
}

// Must run before the password is compared. It counts recent failures for the account and for the
// installation, and a refusal here adds no failure, so trying while blocked does not prolong the
// block.
void AccountService::CheckAttempts(const Backend::Caller& caller, const std::string& key) {
    int64_t since = Now() - AttemptWindowMillis;
    Database& db = backend.Database();
    // Old rows of every name go first, so the counts below cover just the window and the table
    // does not keep growing with past failures.
    db.Prepare("DELETE FROM sign_in_failures WHERE failed_at < ?").Bind(1, since).Run();
    for (const auto& [name, allowed] :
         {std::pair{key, AttemptsPerAccount}, {"#" + caller.userId, AttemptsPerInstallation}}) {
        auto count = db.Prepare("SELECT COUNT(*) FROM sign_in_failures WHERE name = ?");
        count.Bind(1, name);
        if (count.Step() && count.Int(0) >= allowed)
            throw Refusal("too many failed sign-ins; try again later", "tooManyAttempts");
    }
}

void AccountService::Failed(const Backend::Caller& caller, const std::string& key) {
    auto insert = backend.Database().Prepare("INSERT INTO sign_in_failures (name, failed_at) VALUES (?, ?)");
    insert.Bind(1, key).Bind(2, Now()).Run();
    insert.Bind(1, "#" + caller.userId).Bind(2, Now()).Run();
    Log::Info("accounts: a sign-in failed on peer {}", caller.peer);
}

// Clears the account's rows only. The installation's rows stay until they age out, so a good
// sign-in to one account does not wipe out failures on others.
void AccountService::ForgetFailures(const std::string& key) {
    backend.Database().Prepare("DELETE FROM sign_in_failures WHERE name = ?").Bind(1, key).Run();
}

// Makes a new session for each sign-in, so several devices can be signed in at once. The token
// itself goes out in the reply; the table and the binding hold its digest.
void AccountService::Open(const Backend::Caller& caller, const Message& message, const Account& account) {
    std::string session = Secrets::NewToken();
    std::string digest = Secrets::Digest(session);
    backend.Database()
        .Prepare("INSERT INTO sessions (digest, key, created) VALUES (?, ?, ?)")
        .Bind(1, digest)
        .Bind(2, account.key)
        .Bind(3, Now())
        .Run();
    bindings[caller.peer] = {account.key, digest};
    backend.AccessChanged(caller.peer);
    server.Reply(caller.peer, message, "account.signedIn",
                 {{"email", account.email}, {"key", account.key}, {"session", session}});
}

void AccountService::SignUp(const Backend::Caller& caller, const Message& message) {
    BodyReader body(message);
    std::string email = body.String("email", MaxEmail);
    std::optional<std::string> key = PlayerKey(email);
    if (!key) throw Refusal("that is not an e-mail address", "badEmail");
    std::string password = ReadPassword(body);
    // The key is what names the player's node: a second address with the same key would share it.
    if (Find(*key)) throw Refusal("an account with this address exists already", "emailTaken");
    Account account{*key, email, Secrets::HashPassword(password, config.passwordCost)};
    backend.Database()
        .Prepare("INSERT INTO accounts (key, email, hash, created) VALUES (?, ?, ?, ?)")
        .Bind(1, account.key)
        .Bind(2, account.email)
        .Bind(3, account.hash)
        .Bind(4, Now())
        .Run();
    Log::Info("accounts: an account was made on peer {}", caller.peer);
    Open(caller, message, account);
}

void AccountService::SignIn(const Backend::Caller& caller, const Message& message) {
    BodyReader body(message);
    std::string email = body.String("email", MaxEmail);
    std::string password = body.String("password", MaxPassword);
    std::optional<std::string> key = PlayerKey(email);
    if (!key) throw WrongCredentials();
    CheckAttempts(caller, *key);
    std::optional<Account> account = Find(*key);
    if (!account || !Secrets::VerifyPassword(account->hash, password)) {
        Failed(caller, *key);
        throw WrongCredentials();
    }
    ForgetFailures(*key);
    Open(caller, message, *account);
}

void AccountService::Restore(const Backend::Caller& caller, const Message& message) {
    std::string digest = Secrets::Digest(BodyReader(message).String("session", FieldLimits::Text));
    // The join makes a session count only while its account exists. The reply carries no token, as
    // the client already has the one it sent.
    auto row = backend.Database().Prepare(
        "SELECT accounts.key, accounts.email FROM sessions JOIN accounts ON accounts.key = sessions.key"
        " WHERE sessions.digest = ?");
    row.Bind(1, digest);
    if (!row.Step()) throw Refusal("this sign-in has ended", "sessionEnded");
    bindings[caller.peer] = {row.Text(0), digest};
    backend.AccessChanged(caller.peer);
    server.Reply(caller.peer, message, "account.signedIn", {{"email", row.Text(1)}, {"key", row.Text(0)}});
}

void AccountService::SignOut(const Backend::Caller& caller, const Message& message) {
    auto found = bindings.find(caller.peer);
    if (found != bindings.end()) {
        // The binding's session field holds the digest, so it is used as it is. Other sessions of
        // the same account keep their rows.
        backend.Database().Prepare("DELETE FROM sessions WHERE digest = ?").Bind(1, found->second.session).Run();
        bindings.erase(found);
        backend.AccessChanged(caller.peer);
    }
    server.Reply(caller.peer, message, "account.signedOut");
}

void AccountService::Delete(const Backend::Caller& caller, const Message& message) {
    std::string key = KeyOfPeer(caller.peer);
    if (key.empty()) throw Refusal("nobody is signed in", "signedOut");
    // The player's data goes with the account and only with it, in one transaction.
    Database& db = backend.Database();
    {
        Transaction transaction(db);
        db.Prepare("DELETE FROM sessions WHERE key = ?").Bind(1, key).Run();
        db.Prepare("DELETE FROM mail_codes WHERE key = ?").Bind(1, key).Run();
        db.Prepare("DELETE FROM accounts WHERE key = ?").Bind(1, key).Run();
        backend.Tree().Remove({"player", key});
        transaction.Commit();
    }
    // After the commit, so a database error leaves the sign-ins as they were. The account may be
    // bound to several peers, the caller among them.
    for (auto entry = bindings.begin(); entry != bindings.end();) {
        if (entry->second.key != key) {
            ++entry;
            continue;
        }
        PeerId peer = entry->first;
        entry = bindings.erase(entry);
        backend.AccessChanged(peer);
    }
    backend.NodeChanged({"player", key});
    Log::Info("accounts: an account was deleted on peer {}", caller.peer);
    server.Reply(caller.peer, message, "account.deleted");
}

// Replaces the key's earlier code of the same purpose, so only the newest mail works. The two
// mails say one hour, which has to agree with CodeLifeMillis.
std::string AccountService::NewCode(const std::string& key, const char* purpose) {
    std::string code = Secrets::NewToken();
    Database& db = backend.Database();
    db.Prepare("DELETE FROM mail_codes WHERE key = ? AND purpose = ?").Bind(1, key).Bind(2, purpose).Run();
    db.Prepare("INSERT INTO mail_codes (digest, key, purpose, expires) VALUES (?, ?, ?, ?)")
        .Bind(1, Secrets::Digest(code))
        .Bind(2, key)
        .Bind(3, purpose)
        .Bind(4, Now() + CodeLifeMillis)
        .Run();
    return code;
}

// Returns the key a code was made for and uses the code up, even when it is too old. A code sent
// for another purpose does not match and is left in place.
std::optional<std::string> AccountService::UseCode(const std::string& code, const char* purpose) {
    std::string digest = Secrets::Digest(code);
    auto row = backend.Database().Prepare("SELECT key, expires FROM mail_codes WHERE digest = ? AND purpose = ?");
    row.Bind(1, digest).Bind(2, purpose);
    if (!row.Step()) return std::nullopt;
    std::string key = row.Text(0);
    // A code ends at its expiry: with expires = 5000 it works at 4999 and not at 5000.
    bool live = row.Int(1) > Now();
    backend.Database().Prepare("DELETE FROM mail_codes WHERE digest = ?").Bind(1, digest).Run();
    if (!live) return std::nullopt;
    return key;
}

void AccountService::SendVerification(const Backend::Caller& caller, const Message& message) {
    std::optional<Account> account = Find(KeyOfPeer(caller.peer));
    if (!account) throw Refusal("nobody is signed in", "signedOut");
    mailer.Send({account->email, "Confirm your address",
                 "Confirm that this address is yours with this code:\n\n" + NewCode(account->key, "verify") +
                     "\n\nIt is valid for one hour."});
    server.Reply(caller.peer, message, "account.done");
}

void AccountService::Verify(const Backend::Caller& caller, const Message& message) {
    // The account comes from the code and not from the binding, so this method does not need the
    // peer to be signed in.
    std::optional<std::string> key = UseCode(BodyReader(message).String("code", FieldLimits::Name), "verify");
    if (!key) throw Refusal("the code is unknown or too old", "badCode");
    backend.Database().Prepare("UPDATE accounts SET verified = 1 WHERE key = ?").Bind(1, *key).Run();
    server.Reply(caller.peer, message, "account.done");
}

void AccountService::SendReset(const Backend::Caller& caller, const Message& message) {
    std::string email = BodyReader(message).String("email", MaxEmail);
    std::optional<std::string> key = PlayerKey(email);
    // A malformed address goes through the check too, so the installation's limit holds for it,
    // and it then gets the same answer as the others.
    CheckAttempts(caller, key.value_or(""));
    std::optional<Account> account = key ? Find(*key) : std::nullopt;
    // The same answer whether or not the address has an account.
    if (account) {
        // Counted like a failed sign-in, so that nobody floods an address with mails.
        Failed(caller, account->key);
        mailer.Send({account->email, "Reset your password",
                     "Someone asked to reset the password of this account. If it was you, set a new one with "
                     "this code:\n\n" +
                         NewCode(account->key, "reset") + "\n\nIt is valid for one hour."});
    }
    server.Reply(caller.peer, message, "account.done");
}

void AccountService::ResetPassword(const Backend::Caller& caller, const Message& message) {
    BodyReader body(message);
    // Checked before the code is used, so a password that is too short does not cost the player
    // the one-time code.
    std::string password = ReadPassword(body);
    std::optional<std::string> key = UseCode(body.String("code", FieldLimits::Name), "reset");
    if (!key) throw Refusal("the code is unknown or too old", "badCode");
    Database& db = backend.Database();
    Transaction transaction(db);
    db.Prepare("UPDATE accounts SET hash = ? WHERE key = ?")
        .Bind(1, Secrets::HashPassword(password, config.passwordCost))
        .Bind(2, *key)
        .Run();
    // Every device that was signed in must sign in again with the new password.
    db.Prepare("DELETE FROM sessions WHERE key = ?").Bind(1, *key).Run();
    transaction.Commit();
    // Ends the live sign-ins too. A reset does not sign the caller in, who goes on with SignIn.
    for (auto entry = bindings.begin(); entry != bindings.end();) {
        if (entry->second.key != *key) {
            ++entry;
            continue;
        }
        PeerId peer = entry->first;
        entry = bindings.erase(entry);
        backend.AccessChanged(peer);
    }
    // Reset mails and wrong guesses count as failures, so without this the account's limit could
    // refuse the new password.
    ForgetFailures(*key);
    server.Reply(caller.peer, message, "account.done");
}

}  // namespace md
