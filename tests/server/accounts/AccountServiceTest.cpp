// Accounts: sign-up and its refusals, sign-in with its limit on attempts, sessions that outlive
// the link and the server, sign-out and deletion, the mails and what the database keeps.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "server/accounts/AccountService.h"
#include "server/backend/BackendPeer.h"
#include "support/TempFolder.h"

namespace md {
namespace {

// Runs a Server inside the test and talks to it through BackendPeers, each of them a link signed
// in as one installation. The tests check the answers, then what is left in the data tree, the
// mail folder and the database files. Code takes the refusal code from an answer and gives "" when
// there is none, so comparing with "" means the request was accepted. Time comes from a TestClock,
// so limits and lifetimes pass by advancing it, without waiting.
std::string Code(const Json& answer) { return answer.value("code", ""); }

TEST(Accounts, SignUpIsRefusedForAKeyThatAnotherAddressHasAlready) {
    TestClock clock;
    Server server({}, clock.Config());
    BackendPeer ann(server, "install-ann"), other(server, "install-other");
    // The key is the address in lower case with dots turned into underscores, here
    // "a_b@example_org", while the email is kept as typed. Different addresses can therefore meet
    // in one key.
    Json made = ann.SignUp("A.B@Example.org");
    EXPECT_EQ(ann.lastType, "account.signedIn");
    EXPECT_EQ(made["key"], "a_b@example_org");
    EXPECT_EQ(made["email"], "A.B@Example.org");

    // These share the key, and so the saved game, of the first.
    for (const char* sameKey : {"a_b@example.org", "a.b@example_org", "a.b@example.org"})
        EXPECT_EQ(Code(other.SignUp(sameKey)), "emailTaken") << sameKey;
    struct Case {
        const char* email;
        const char* password;
        const char* code;
    };
    for (const Case& refused :
         {Case{"no-at-sign", "secret-pass", "badEmail"}, Case{"two@@x.org", "secret-pass", "badEmail"},
          Case{"a/b@x.org", "secret-pass", "badEmail"}, Case{"@x.org", "secret-pass", "badEmail"},
          Case{"short@x.org", "12345", "weakPassword"}})
        EXPECT_EQ(Code(other.SignUp(refused.email, refused.password)), refused.code) << refused.email;
    // A refusal is an ordinary answer; it does not cost the peer its link.
    EXPECT_TRUE(other.link->IsOpen());
}

TEST(Accounts, AWrongPasswordAndAnUnknownAddressLookAlikeAndAttemptsAreLimited) {
    TestClock clock;
    Server server({}, clock.Config());
    BackendPeer ann(server, "install-ann"), thief(server, "install-thief");
    ann.SignUp("ann@example.org");
    EXPECT_EQ(Code(thief.SignIn("ann@example.org", "guess-1")), "wrongCredentials");
    // The same code as for a wrong password, so the answer does not reveal which addresses have an
    // account.
    EXPECT_EQ(Code(thief.SignIn("nobody@example.org", "guess-1")), "wrongCredentials");
    EXPECT_EQ(Code(thief.SignIn("ANN@example.org", "secret-pass")), "") << "the address is taken in lower case";

    // As many wrong guesses as the limit allows, so it is used up whether or not the attempts
    // above still count.
    for (int i = 0; i < AccountService::AttemptsPerAccount; i++) thief.SignIn("ann@example.org", "guess");
    EXPECT_EQ(Code(thief.SignIn("ann@example.org", "secret-pass")), "tooManyAttempts")
        << "even the right password waits";
    BackendPeer elsewhere(server, "install-elsewhere");
    // Another installation that has not tried before is refused as well: the count belongs to the
    // account, not to the link.
    EXPECT_EQ(Code(elsewhere.SignIn("ann@example.org", "secret-pass")), "tooManyAttempts") << "per account";
    // One millisecond past the window, counted from the last attempt, since the clock stood still
    // until now.
    clock.Advance(AccountService::AttemptWindowMillis + 1);
    EXPECT_EQ(Code(elsewhere.SignIn("ann@example.org", "secret-pass")), "");
    EXPECT_EQ(elsewhere.lastType, "account.signedIn");
}

TEST(Accounts, ASessionRestoresTheSignInAfterARestartUntilSignOut) {
    TempFolder folder;
    TestClock clock;
    BackendConfig config = clock.Config();
    config.database = folder / "server.sqlite";
    std::string session;
    {
        // The block destroys this server before the next one opens the same database file.
        Server server({}, config);
        BackendPeer ann(server, "install-ann");
        session = ann.SignUp("ann@example.org")["session"];
        ann.Ask("db.set", {{"path", Path({"player", "ann@example_org", "playerData"})}, {"value", {{"keyInt", 1}}}});
    }
    Server restarted({}, config);
    BackendPeer ann(restarted, "install-ann");
    EXPECT_EQ(ann.lastType, "auth.token");
    // Being the same installation is not enough: the player's data stays closed until the session
    // is restored.
    EXPECT_EQ(ann.Ask("db.read", {{"path", Path({"player", "ann@example_org", "playerData"})}})["code"], "refused");
    Json restored = ann.Ask("account.restore", {{"session", session}});
    EXPECT_EQ(restored["key"], "ann@example_org");
    EXPECT_FALSE(restored.contains("session")) << "a restore hands out no new token";
    EXPECT_EQ(ann.Ask("db.read", {{"path", Path({"player", "ann@example_org", "playerData"})}})["value"],
              Json({{"keyInt", 1}}));

    ann.Ask("account.signOut");
    EXPECT_EQ(ann.lastType, "account.signedOut");
    BackendPeer again(restarted, "install-ann");
    // Signing out ends the session in the server's records, so the token fails on a new link too.
    // A token that never existed gets the same code.
    EXPECT_EQ(Code(again.Ask("account.restore", {{"session", session}})), "sessionEnded");
    EXPECT_EQ(Code(again.Ask("account.restore", {{"session", "forged"}})), "sessionEnded");
}

TEST(Accounts, DeletingAnAccountTakesItsDataAndOnlyThenAndEndsItsSessions) {
    TestClock clock;
    Server server({}, clock.Config());
    BackendPeer ann(server, "install-ann"), phone(server, "install-phone"), bob(server, "install-bob");
    std::string session = ann.SignUp("ann@example.org")["session"];
    // A second session for the same account, which the deletion must end along with the first.
    phone.SignIn("ann@example.org");
    Json data = {{"keyInt", {{"gem", 3}}}};
    ann.Ask("db.set", {{"path", Path({"player", "ann@example_org", "playerData"})}, {"value", data}});

    // Bob's link has an installation but no account, so the request is refused, and the read that
    // follows shows Ann's data untouched.
    EXPECT_EQ(Code(bob.Ask("account.delete")), "signedOut") << "nobody signed in on that link";
    EXPECT_EQ(ann.Ask("db.read", {{"path", Path({"player", "ann@example_org", "playerData"})}})["value"], data);

    ann.Ask("account.delete");
    EXPECT_EQ(ann.lastType, "account.deleted");
    // Read straight from the tree, because no peer may read this path any more; null means nothing
    // is left there.
    EXPECT_TRUE(server.GetBackend().Tree().Read({"player", "ann@example_org"}).is_null());
    EXPECT_EQ(phone.Ask("db.read", {{"path", Path({"player", "ann@example_org", "playerData"})}})["code"], "refused")
        << "the other device is signed out too";
    EXPECT_EQ(Code(ann.Ask("account.restore", {{"session", session}})), "sessionEnded");
    EXPECT_EQ(Code(ann.SignIn("ann@example.org")), "wrongCredentials");
    EXPECT_EQ(Code(bob.SignUp("ann@example.org")), "") << "the address is free again";
}

std::vector<std::string> MailsIn(const std::filesystem::path& folder) {
    std::vector<std::string> mails;
    // No folder means no mail has been written, which is an empty result and not an error.
    if (!std::filesystem::exists(folder)) return mails;
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    // A directory is listed in no particular order. The tests rely on the names sorting in the
    // order the mails were written: the first is the oldest, back() the newest.
    std::sort(files.begin(), files.end());
    for (auto& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        mails.push_back(text.str());
        // The mask keeps the nine read, write and execute bits. Only the owner may read or write,
        // mode 0600, because a mail holds a code that can reset a password.
        EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    return mails;
}

/// The code on the line after the blank line that follows the request.
std::string CodeIn(const std::string& mail) {
    // The searched text is 7 characters long, five for "code:" and two line breaks. Found at 100,
    // the code starts at 107 and takes 64 characters. A shorter mail gives a shorter result, so
    // the test checks the size.
    size_t at = mail.find("code:\n\n");
    return at == std::string::npos ? "" : mail.substr(at + 7, 64);
}

TEST(Accounts, ResetAndVerificationMailsGoIntoTheFolderWithCodesThatWorkOnce) {
    TempFolder folder;
    TestClock clock;
    BackendConfig config = clock.Config();
    config.mail.folder = folder / "mail";
    Server server({}, config);
    BackendPeer ann(server, "install-ann"), phone(server, "install-phone");
    ann.SignUp("ann@example.org");
    phone.SignIn("ann@example.org");
    ann.Ask("account.sendVerification");
    phone.Ask("account.sendReset", {{"email", "nobody@example.org"}});
    EXPECT_EQ(phone.lastType, "account.done") << "an unknown address is answered alike";
    phone.Ask("account.sendReset", {{"email", "Ann@example.org"}});

    std::vector<std::string> mails = MailsIn(folder / "mail");
    // One verification and one reset; the request for the unknown address was answered but wrote
    // no mail.
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_NE(mails[0].find("To: ann@example.org"), std::string::npos);
    EXPECT_NE(mails[1].find("Subject: Reset your password"), std::string::npos);
    // In the order of the requests: the verification was asked for first.
    std::string verify = CodeIn(mails[0]), reset = CodeIn(mails[1]);
    ASSERT_EQ(reset.size(), 64u);

    // The failed try must not use the code up, since the same code resets the password below.
    EXPECT_EQ(Code(phone.Ask("account.verify", {{"code", reset}})), "badCode") << "a code serves its own purpose";
    EXPECT_EQ(Code(ann.Ask("account.verify", {{"code", verify}})), "");
    EXPECT_EQ(Code(phone.Ask("account.resetPassword", {{"code", reset}, {"password", "new-secret"}})), "");
    // The second use fails even with another password: the first one spent the code.
    EXPECT_EQ(Code(phone.Ask("account.resetPassword", {{"code", reset}, {"password", "other-one"}})), "badCode");
    EXPECT_EQ(ann.Ask("db.read", {{"path", Path({"player", "ann@example_org", "playerData"})}})["code"], "refused")
        << "a new password signs every device out";
    // The old password no longer works, only the new one does.
    EXPECT_EQ(Code(ann.SignIn("ann@example.org")), "wrongCredentials");
    EXPECT_EQ(Code(ann.SignIn("ann@example.org", "new-secret")), "");

    phone.Ask("account.sendReset", {{"email", "ann@example.org"}});
    // One millisecond past the code's life, so this unused code is refused for its age alone.
    clock.Advance(AccountService::CodeLifeMillis + 1);
    EXPECT_EQ(Code(phone.Ask("account.resetPassword",
                             {{"code", CodeIn(MailsIn(folder / "mail").back())}, {"password", "too-late"}})),
              "badCode");
}

/// Every byte of the files of a database, the write-ahead log included.
std::string Bytes(const std::filesystem::path& database) {
    std::string all;
    // SQLite keeps recent changes in the "-wal" file beside the database until they are copied
    // over, so the main file alone could miss them. A file that is not there adds nothing.
    for (const char* suffix : {"", "-wal"}) {
        std::ifstream in(database.string() + suffix, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        all += bytes.str();
    }
    return all;
}

TEST(Accounts, TheDatabaseHoldsNoPasswordTokenOrInstallationIdInTheClear) {
    TempFolder folder;
    TestClock clock;
    BackendConfig config = clock.Config();
    config.database = folder / "server.sqlite";
    Server server({}, config);
    BackendPeer ann(server, "install-ann-7f3a9c");
    Json signedIn = ann.SignUp("ann@example.org", "hunter2-secret");
    std::string session = signedIn["session"];
    // Signing out and in again makes the server check the password and open another session, so
    // the traces of those steps are searched too.
    ann.Ask("account.signOut");
    ann.SignIn("ann@example.org", "hunter2-secret");

    std::string bytes = Bytes(config.database);
    // Without a text that must be there, the searches below would also pass on files that were
    // empty or not found.
    ASSERT_NE(bytes.find("ann@example.org"), std::string::npos) << "the files were read";
    for (const std::string& secret :
         {std::string("hunter2-secret"), session, ann.token, std::string("install-ann-7f3a9c")})
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
    // The prefix of an encoded Argon2id hash, which shows that the password is stored in hashed
    // form.
    EXPECT_NE(bytes.find("$argon2id$"), std::string::npos);
}

}  // namespace
}  // namespace md
