// Accounts: sign-up, sign-in, sign-out, deletion and the sign-in restored from the session file.
#include <algorithm>

#include "base/Log.h"
#include "engine/platform/Platform.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/online/backend/BackendLayout.h"
#include "game/online/backend/BackendManager.h"
#include "game/online/backend/SessionFile.h"

namespace md {

namespace {

void Toast(const std::string& title, const std::string& description) { BackendManager::Notice(title, description); }

std::filesystem::path SessionPath() { return App::Current().GetPlatform().DataFolder() / BackendManager::SessionFile; }

std::string Lower(std::string text) {
    // Changes only A to Z, whatever the locale; the bytes of other UTF-8 letters pass through
    // untouched.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

/// What a failed request tells the player: that the server is away, or the server's reason.
std::string Why(const BackendResult& result) { return result.Unanswered() ? BackendManager::Offline() : result.error; }

}  // namespace

void BackendManager::Notice(const std::string& title, const std::string& description) {
    // Listeners hear the notice even when there is no AnnounceManager to show it.
    noticeRequested->Emit(title, description);
    if (AnnounceManager* announce = AnnounceManager::s()) announce->NotiSlide(title, description);
}

std::string BackendManager::Offline() { return CorvixLocal::GetStringData("Online", "offline"); }

std::string BackendManager::NormallizeEmailName(const std::string& input) { return BackendLayout::PlayerKey(input); }

std::string BackendManager::StoredEmail() { return DataManager::Load(keyEmail, ""); }

std::string BackendManager::email() {
    if (const std::optional<BackendUser>& user = *curUser) return user->key;
    return NormallizeEmailName(StoredEmail());
}

void BackendManager::SetEmail(const std::string& newemail) { DataManager::Save(keyEmail, newemail); }

std::string BackendManager::multiplayID() {
    std::string key = email();
    // With no address stored the player goes by the number; IsAccountKey tells the two forms apart
    // by the '@'.
    return key.empty() ? std::to_string(SaveData::userID()) : key;
}

// The shared last step of sign-up, sign-in and a restored sign-in: keeps the session, sets the
// current user and starts the inbox.
void BackendManager::SignedIn(const BackendResult& result) {
    BackendUser user{result.value.value("email", ""), result.value.value("key", "")};
    // An answer without a key changes nothing, neither the session file nor the current user.
    if (user.key.empty()) return;
    if (std::string session = result.value.value("session", ""); !session.empty()) {
        // A failed write costs only the sign-in at the next start; this run goes on with the
        // session in memory.
        if (!SessionFile::Write(SessionPath(), session))
            Log::Warn("accounts: the sign-in cannot be kept for the next start");
        KeepSession(session);
    }
    const std::optional<BackendUser>& before = *curUser;
    // Has to be worked out before the assignment below: `before` refers to curUser itself and
    // would then show the new key.
    bool changed = !before || before->key != user.key;
    *curUser = user;
    SetEmail(user.email);
    // A restored sign-in comes through here again on each new link, usually for the same account;
    // then the inbox is not subscribed again and listeners are not told.
    if (changed) {
        SubcribePlayerMessage();
        userChanged->Emit();
    }
}

void BackendManager::SignedOut() {
    SessionFile::Remove(SessionPath());
    sessionToken->clear();
    // The empty session replaces the one KeepSession gave the client, which would otherwise be
    // used to sign in again on the next link.
    Client().SetSession({});
    bool changed = curUser->has_value();
    curUser->reset();
    UnsubcribePlayerMessage();
    // Emitted last, so listeners already find IsLogin false and the inbox ended. Signing out when
    // nobody is signed in emits nothing.
    if (changed) userChanged->Emit();
}

void BackendManager::CreateNewUser(Action done) {
    // Only the request uses the lower-case form; the stored address stays as typed until SignedIn
    // saves the one in the answer.
    std::string address = Lower(StoredEmail());
    Log::Info("creating account: {}", address);
    Client()
        .Account("account.signUp", {{"email", address}, {"password", *password}})
        .Then([done = std::move(done)](const BackendResult& result) {
            if (!result.ok) {
                Log::Warn("the account was not made: {}", result.error);
                Toast("Create New User Fail", Why(result));
                return;
            }
            SignedIn(result);
            // Sent once SignedIn has taken over the new session. Nothing waits for its answer, so
            // `done` runs whether or not the message goes out.
            Client().Account("account.sendVerification");
            Log::Info("account made: {}", curUser->has_value() ? curUser->value().key : "");
            if (done) done();
        });
}

void BackendManager::Login(Action done, bool sendNoti) {
    Log::Info("signing in: {}", email());
    Client()
        .Account("account.signIn", {{"email", Lower(StoredEmail())}, {"password", *password}})
        .Then([done = std::move(done), sendNoti](const BackendResult& result) {
            if (!result.ok) {
                Log::Warn("the sign-in failed: {}", result.error);
                // Only a refusal of the password says so; an absent server or a wait says why.
                Toast("Login Faild", result.code == "wrongCredentials" ? std::string("wrong pass") : Why(result));
                return;
            }
            SignedIn(result);
            Log::Info("User signed in successfully: {} ({})", curUser->value().email, curUser->value().key);
            if (done) done();
            // sendNoti silences only this success message; a failed sign-in is always shown.
            if (sendNoti) Toast("Login Success", "");
        });
}

void BackendManager::Logout() {
    // Asked while the client still holds the session, which SignedOut clears. The local sign-out
    // does not wait for the answer, so it also works without a server.
    if (Client().SignedIn()) Client().Account("account.signOut");
    SignedOut();
}

void BackendManager::DeleteAccount(const std::function<void(bool)>& done) { DeleteOnce(done, true); }

// Deletes the account with at most one repeat: DeleteAccount passes retry as true and the second
// round passes false, which ends the recursion.
void BackendManager::DeleteOnce(const std::function<void(bool)>& done, bool retry) {
    // Holds its own copy of `done`, since the caller's reference may be gone by the time the
    // answer arrives.
    auto failed = [done](const BackendResult& result) {
        Toast(CorvixLocal::GetStringData("UI", "Error"), Why(result));
        if (done) done(false);
    };
    Client().Account("account.delete").Then([done, retry, failed](const BackendResult& result) {
        if (result.ok) {
            Log::Info("the account was deleted");
            SignedOut();
            if (done) done(true);
            return;
        }
        Log::Warn("the account was not deleted: {}", result.error);
        // No second try when this was already the second, when the server did not answer, or when
        // no password was given in this process, as after a sign-in restored from the session
        // file.
        if (!retry || password->empty() || result.Unanswered()) return failed(result);
        // Refused, the server may have ended the sign-in: sign in again and try once more.
        Client()
            .Account("account.signIn", {{"email", Lower(StoredEmail())}, {"password", *password}})
            .Then([done, failed](const BackendResult& signIn) {
                if (!signIn.ok) return failed(signIn);
                // Puts the fresh session in place before the second delete request is sent.
                SignedIn(signIn);
                DeleteOnce(done, false);
            });
    });
}

void BackendManager::ResetPass(const std::string& address) {
    // Uses the address passed in and leaves the stored one alone; lower case matches the form used
    // at sign-up.
    Client().Account("account.sendReset", {{"email", Lower(address)}});
}

void BackendManager::RestoreSignIn() {
    std::string session = SessionFile::Read(SessionPath());
    // Only hands the session over: curUser stays empty, and IsLogin false, until the server
    // confirms it. An empty read means there is nothing to restore.
    if (!session.empty()) KeepSession(session);
}

void BackendManager::KeepSession(const std::string& session) {
    *sessionToken = session;
    // Every new link restores the sign-in, so that it outlives a lost connection too.
    Client().SetSession(session, [](const BackendResult& result) {
        if (result.ok) return SignedIn(result);
        // The file and the token are kept here; only a refusal that the server really gave ends
        // the sign-in.
        if (result.Unanswered()) return;  // tried again on the next link
        Log::Info("accounts: the kept sign-in has ended");
        SignedOut();
    });
}

}  // namespace md
