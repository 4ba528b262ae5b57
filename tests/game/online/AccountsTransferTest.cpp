// Accounts and the cloud save between two games of one player: sign up on one, upload, sign in
// on the other and download the same progress; the sign-in kept across a restart in a file only
// its owner reads; and the faults of a sign-in that the player must be told apart.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "game/combat/run/Characters.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/online/TwoGames.h"
#include "game/online/save/BackendAdapter.h"
#include "support/GameFixture.h"
#include "support/LogCounter.h"

namespace md {
namespace {

// This text is the sign-up password and the default sign-in password, and one test searches the
// game's files and the log for it. It has to be something that no other file or log line would
// hold by chance.
constexpr const char* Password = "correct-horse-7";

// The BackendManager calls are static and work on whichever App is current, so the scope picks the
// game that signs up. E-mail and password must be set before CreateNewUser. The call only starts
// the request, so a caller has to step the games before checking IsLogin or the toasts.
void SignUp(TwoGames& games, GameFixture& game, const std::string& address) {
    App::Scope scope(game.GetApp());
    BackendManager::SetEmail(address);
    BackendManager::SetPass(Password);
    BackendManager::CreateNewUser();
}

// Works like SignUp: it sets the address and password in the given game and starts the request,
// and the answer comes with a later Step. The password can be replaced to try a wrong one.
void SignIn(GameFixture& game, const std::string& address, const std::string& password = Password) {
    App::Scope scope(game.GetApp());
    BackendManager::SetEmail(address);
    BackendManager::SetPass(password);
    BackendManager::Login({}, true);
}

/// Every byte of every file in a folder and below.
std::string AllBytes(const std::filesystem::path& folder) {
    std::string all;
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // A fresh stream for each file matters: inserting the buffer of an empty file sets the
        // stream's fail bit, which would make later inserts into a shared stream do nothing.
        std::stringstream bytes;
        bytes << in.rdbuf();
        all += bytes.str();
    }
    return all;
}

// The phone signs up, changes its progress and uploads; the tablet, which starts without that
// progress, signs in and downloads. Each request is followed by a Step in which its answer
// arrives, so the flags set by the callbacks are read only after that.
TEST(CloudSave, SignUpUploadThenSignInOnTheOtherGameAndDownloadTheSameProgress) {
    TwoGames games;
    // Capitals and a dot are used here and small letters at the tablet's sign-in. Both spellings
    // become the key ann_lee@example_org, so the two games must reach the same account and the
    // same save.
    SignUp(games, games.phone, "Ann.Lee@Example.org");
    games.Step();
    Json phoneForm;
    bool uploaded = false;
    {
        App::Scope scope(games.phone.GetApp());
        ASSERT_TRUE(BackendManager::IsLogin());
        EXPECT_EQ(BackendManager::email(), "ann_lee@example_org");
        SaveData::gem(120);
        SaveData::ethernal(7);
        const InternalData::Player& first = Characters::players().front();
        first.isBought(true);
        first.ATK(first.MaxATK);
        DataManager::Save("PassTutorial", true);
        // Taken after the changes and before the upload. The tablet's form is compared with it at
        // the end, so an entry lost or altered on the way fails the test even if no line checks it
        // by name.
        phoneForm = BackendAdapter::ConverPlayerDataToDictionary();
        BackendManager::Upload([&] { uploaded = true; });
    }
    games.Step();
    EXPECT_TRUE(uploaded);
    EXPECT_TRUE(games.phoneToasts.Has("Finish Uploading", ""));

    SignIn(games.tablet, "ann.lee@example.org");
    games.Step();
    bool downloaded = false;
    {
        App::Scope scope(games.tablet.GetApp());
        ASSERT_TRUE(BackendManager::IsLogin());
        EXPECT_TRUE(games.tabletToasts.Has("Login Success", ""));
        // Signing in alone brings no progress over. The zero here proves that the 120 gems seen
        // later come from Download.
        EXPECT_EQ(SaveData::gem(), 0);
        BackendManager::Download([&] { downloaded = true; });
    }
    games.Step();
    App::Scope scope(games.tablet.GetApp());
    EXPECT_TRUE(downloaded);
    EXPECT_TRUE(games.tabletToasts.Has("Dowloaded", ""));
    EXPECT_EQ(SaveData::gem(), 120);
    EXPECT_EQ(SaveData::ethernal(), 7);
    EXPECT_TRUE(Characters::players().front().isBought());
    EXPECT_EQ(BackendAdapter::ConverPlayerDataToDictionary(), phoneForm) << "the same progress on both";
}

// Covers two ways for the cloud to fail the player: first the server answers but holds no save for
// the account, then the server is gone and the request has to run into its time-out.
TEST(CloudSave, WithoutACloudCopyTheBalancesAreZeroedAndAFailedUploadSaysSo) {
    TwoGames games;
    SignUp(games, games.phone, "bob@example.org");
    games.Step();
    App::Scope scope(games.phone.GetApp());
    SaveData::gem(50);
    SaveData::clock(3);
    bool done = false;
    BackendManager::Download([&] { done = true; });
    games.Step();
    // The callback runs even though there was no copy to restore, so done reports that the
    // download has ended, not that data was found.
    EXPECT_TRUE(done);
    EXPECT_TRUE(games.phoneToasts.Has("data is not exit", ""));
    EXPECT_EQ(SaveData::gem(), 0);
    EXPECT_EQ(SaveData::clock(), 3) << "nothing else changes";

    // Destroying the server leaves the upload without an answer. The 11 seconds run below outlast
    // the request's time-out, after which the error toast is due.
    games.server.reset();
    bool uploaded = false;
    BackendManager::Upload([&] { uploaded = true; });
    games.Step();
    games.phone.Run(11s);
    EXPECT_FALSE(uploaded);
    // Calling back() on an empty vector is undefined, so the test stops here if no toast was
    // shown.
    ASSERT_FALSE(games.phoneToasts.shown.empty());
    EXPECT_EQ(games.phoneToasts.shown.back().first, "Error") << "the player is told, not left at \"Please Wait\"";
}

// Feeds a hand-made form straight to the restore, with no server answer involved. Each section
// mixes entries that belong there with entries that do not, and only the first kind may reach the
// store.
TEST(CloudSave, ARestoreWritesOnlyKeysThatTheFormCanHold) {
    TwoGames games;
    App::Scope scope(games.phone.GetApp());
    const InternalData::Player& first = Characters::players().front();
    // Stored beforehand with a value other than the form's 7, so that an ignored key and an
    // overwritten one can be told apart.
    DataManager::Save("userID", 42);
    BackendAdapter::ConvertJsonToPlayerDataRealtimeDatabase(
        Json({
                 {"keyFloat", {{BackendAdapter::ToCloudKey(first.GetKeyATK()), first.MaxATK}, {"playerdata_gem", 1e9}}},
                 {"keyInt", {{"playerdata_gem", 30}, {"userID", 7}, {"HardMode", 4}, {"playerdata_ethernal", "5"}}},
                 {"keyBool", {{BackendAdapter::ToCloudKey(first.GetKeySkill(0)), true}, {"eulaaccept", true}}},
             })
            .dump());
    // The gem key stands in two sections: 1e9 under keyFloat and 30 under keyInt. A key counts
    // only in the section of its own type, so 30 is the result.
    EXPECT_EQ(SaveData::gem(), 30);
    EXPECT_FLOAT_EQ(first.ATK(), first.MaxATK);
    // Written to hold whatever the character data says: with at least one skill the purchase must
    // be restored, and with none the entry must change nothing.
    EXPECT_EQ(first.GetBoughSkill(0), !first.skills.empty());
    EXPECT_EQ(SaveData::userID(), 42) << "a key outside the form stays as it was";
    // The second argument is the value returned when the key is absent. Getting 1 rather than the
    // form's 4 shows that HardMode was never written.
    EXPECT_EQ(DataManager::Load("HardMode", 1), 1);
    EXPECT_FALSE(DataManager::Load("eulaaccept", false));
    // The form gives this number as the text "5", which the restore does not convert.
    EXPECT_EQ(SaveData::ethernal(), 0) << "a value of the wrong kind is skipped";
}

TEST(CloudSave, AFloatBeyondWhatAFloatHoldsIsRejectedAndTheRestRestored) {
    GameFixture game;
    const InternalData::Player& first = Characters::players().front();
    first.ATK(first.MinATK);
    float speed = first.Speed();
    // The largest float is about 3.4028e38, so 3.5e38 lies just past the limit and 1e300 far past
    // it. The negative value checks the lower end too.
    for (double beyond : {1e300, -1e300, 3.5e38}) {
        // A new counter for each value, so that the expected count of 1 belongs to this pass
        // alone.
        LogCounter log;
        Log::SetEcho(false);
        BackendAdapter::ConvertJsonToPlayerDataRealtimeDatabase(
            Json({{"keyFloat",
                   {{BackendAdapter::ToCloudKey(first.GetKeySpeed()), beyond},
                    {BackendAdapter::ToCloudKey(first.GetKeyATK()), first.MaxATK}}},
                  {"keyInt", {{"playerdata_gem", 30}, {"playerdata_ethernal", 18446744073709551611ull}}}})
                .dump());
        Log::SetEcho(true);
        // Exact equality is meant: the stored speed must be left alone, not clamped to the largest
        // float or turned into infinity.
        EXPECT_EQ(first.Speed(), speed) << beyond;
        std::string speedKey = BackendAdapter::ToCloudKey(first.GetKeySpeed());
        EXPECT_EQ(log.Count("the downloaded save's \"" + speedKey + "\" is out of range"), 1) << beyond;
        // The number sent is 2^64 - 5. Cut down to 32 bits it would read as -5, so the restore has
        // to check the range before converting.
        EXPECT_EQ(SaveData::ethernal(), 0) << "a whole number beyond an int is not cut to one";
        EXPECT_FLOAT_EQ(first.ATK(), first.MaxATK) << "the other values are restored";
        EXPECT_EQ(SaveData::gem(), 30);
    }
}

TEST(Accounts, TheSignInOutlivesARestartInAFileOnlyItsOwnerReads) {
    std::vector<std::string> logged;
    // Added before the sign-up so that the lines of the whole sign-in, restart and sign-out are
    // collected. The sink writes into the local vector by reference, so it must be removed before
    // that vector goes away.
    int sink = Log::AddSink([&](const LogLine& line) { logged.push_back(line.text); });
    TwoGames games;
    SignUp(games, games.phone, "cat@example.org");
    games.Step();
    std::filesystem::path file = games.phone.DataFolder() / BackendManager::SessionFile;
    ASSERT_TRUE(std::filesystem::exists(file));
    std::string session;
    std::ifstream(file) >> session;
    // Besides checking the length, this protects the log search at the end: find with an empty
    // text matches every line, so an unread session would make each of those checks fail.
    ASSERT_EQ(session.size(), 64u);
    struct stat info{};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // st_mode also holds the file type, and the mask leaves just the permission bits. 0600 means
    // that the owner can read and write and nobody else can do either.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    games.phone.Restart();
    games.Wire(games.phone, games.phoneToasts);
    {
        App::Scope scope(games.phone.GetApp());
        EXPECT_TRUE(BackendManager::password->empty()) << "the password lives only in the process";
        EXPECT_FALSE(BackendManager::IsLogin());
        // The password is empty at this point, so the sign-in that follows can only rest on the
        // session file left by the earlier run.
        BackendManager::RestoreSignIn();
    }
    games.Step();
    {
        App::Scope scope(games.phone.GetApp());
        ASSERT_TRUE(BackendManager::IsLogin());
        EXPECT_EQ(BackendManager::email(), "cat@example_org");
        BackendManager::Logout();
    }
    games.Step();
    // Signing out removes the session file, so a later start has no sign-in to restore.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(AllBytes(games.phone.DataFolder()).find(Password), std::string::npos)
        << "no password in the save or any file of the game";
    Log::RemoveSink(sink);
    // With no collected lines the loop below would pass without checking a thing.
    ASSERT_FALSE(logged.empty());
    for (const std::string& line : logged) {
        EXPECT_EQ(line.find(Password), std::string::npos) << line;
        EXPECT_EQ(line.find(session), std::string::npos) << line;
    }
}

// The toasts are the only way the player learns why a sign-in failed, so each cause must give its
// own: a refused sign-up, a wrong password and an unreachable server.
TEST(Accounts, WrongPassOnlyForAWrongPasswordAndASecondAccountForOneKeyIsRefused) {
    TwoGames games;
    SignUp(games, games.phone, "a.b@example.org");
    games.Step();
    // A dot and an underscore give the same key, so a.b and a_b would both become a_b@example_org.
    // The second sign-up must therefore be refused although the addresses differ.
    SignUp(games, games.tablet, "a_b@example.org");
    games.Step();
    {
        App::Scope scope(games.tablet.GetApp());
        EXPECT_FALSE(BackendManager::IsLogin());
        ASSERT_FALSE(games.tabletToasts.shown.empty());
        EXPECT_EQ(games.tabletToasts.shown.back().first, "Create New User Fail") << "the two would share one save";
    }
    SignIn(games.tablet, "a.b@example.org", "wrong-password");
    games.Step();
    EXPECT_TRUE(games.tabletToasts.Has("Login Faild", "wrong pass"));

    games.server.reset();
    // The password is right this time and the server is gone. The toast has the same title as for
    // a wrong password, so its second text must name the lost connection.
    SignIn(games.tablet, "a.b@example.org");
    games.Step();
    games.tablet.Run(11s);
    App::Scope scope(games.tablet.GetApp());
    EXPECT_FALSE(BackendManager::IsLogin());
    ASSERT_FALSE(games.tabletToasts.shown.empty());
    EXPECT_EQ(games.tabletToasts.shown.back(),
              std::pair(std::string("Login Faild"), CorvixLocal::GetStringData("Online", "offline")));
}

TEST(Accounts, DeletingTakesTheDataWithTheAccountAndARefusalIsReported) {
    TwoGames games;
    SignUp(games, games.phone, "dan@example.org");
    games.Step();
    // Three states are needed: empty while no answer has come, then true or false as the callback
    // reports. A plain bool could not tell a refusal from a callback that never ran.
    std::optional<bool> deleted;
    {
        App::Scope scope(games.phone.GetApp());
        BackendManager::Upload();
    }
    games.Step();
    // The record must be there before the deletion, or the null found afterwards would prove
    // nothing. The path uses the player's key, with the underscore, not the address as typed.
    EXPECT_FALSE(games.server->GetBackend().Tree().Read({"player", "dan@example_org"}).is_null());
    {
        App::Scope scope(games.phone.GetApp());
        BackendManager::DeleteAccount([&](bool ok) { deleted = ok; });
    }
    games.Step();
    EXPECT_EQ(deleted, true);
    EXPECT_TRUE(games.server->GetBackend().Tree().Read({"player", "dan@example_org"}).is_null());
    App::Scope scope(games.phone.GetApp());
    EXPECT_FALSE(BackendManager::IsLogin());

    // Cleared so that the false below has to come from the second call's own callback.
    deleted.reset();
    BackendManager::DeleteAccount([&](bool ok) { deleted = ok; });
    games.Step();
    EXPECT_EQ(deleted, false) << "with nobody signed in the deletion fails, and says so";
    EXPECT_EQ(games.phoneToasts.shown.back().first, CorvixLocal::GetStringData("UI", "Error"));
}

}  // namespace
}  // namespace md
