// With the server gone, every online action and every online screen of the hub tells the player
// so, and the game goes on.
#include <gtest/gtest.h>

#include "game/combat/player/ControllPlayer.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/online/TwoGames.h"

namespace md {
namespace {

/// The phone's player makes an account; then the server goes away.
void SignUpThenLoseTheServer(TwoGames& games) {
    {
        // The static BackendManager calls carry no game argument, so the open scope is what makes
        // this the phone's account.
        App::Scope scope(games.phone.GetApp());
        BackendManager::SetEmail("ann@example.org");
        BackendManager::SetPass("secret-pass");
        BackendManager::CreateNewUser();
    }
    // The default four rounds let the server read the request and the phone read its answer.
    // Dropping the server earlier would leave no sign-in for the tests to keep.
    games.Step();
    // With the pointer empty, the dialer in Wire hands out a null link and Step skips its polls.
    games.server.reset();
}

TEST(ServerGone, EveryActionSaysSoAndTheGameGoesOn) {
    TwoGames games;
    SignUpThenLoseTheServer(games);
    App::Scope scope(games.phone.GetApp());
    ASSERT_TRUE(BackendManager::IsLogin());
    SaveData::gem(33);
    // The toast titles differ by action: some use this localized word, others a literal such as
    // "Login Faild". Has compares exactly, so the table spells each one out.
    const std::string error = CorvixLocal::GetStringData("UI", "Error"), offline = BackendManager::Offline();
    struct Action {
        const char* what;
        std::function<void()> run;
        std::pair<std::string, std::string> told;
    };
    const Action actions[] = {
        {"upload", [] { BackendManager::Upload(); }, {"Error", offline}},
        {"download", [] { BackendManager::Download(); }, {"Error", offline}},
        {"sign-in", [] { BackendManager::Login(); }, {"Login Faild", offline}},
        {"gift code", [] { BackendManager::GiftCode("SPRING"); }, {error, offline}},
        {"chat", [] { BackendManager::SendMessageToGlobal("enUS", "hi"); }, {error, offline}},
        {"leaderboard", [] { BackendManager::RequestLeaderBoard("Hard", {}); }, {error, offline}},
        {"friends", [] { BackendManager::UpdateFriendsList(); }, {"error", offline}},
        {"deletion", [] { BackendManager::DeleteAccount(); }, {error, offline}},
    };
    for (const Action& action : actions) {
        // Every row expects the same description and several share a title, so a toast left from
        // the previous action could pass for this one's.
        games.phoneToasts.shown.clear();
        action.run();
        // The failure is reported only once the request has waited out its time, so the phone
        // alone runs for eleven seconds.
        games.phone.Run(11s);
        EXPECT_TRUE(games.phoneToasts.Has(action.told.first, action.told.second)) << action.what;
    }
    // The list above includes a download and an account deletion, so 33 gems here means that
    // neither touched the local save when it failed.
    EXPECT_EQ(SaveData::gem(), 33) << "nothing local was lost";
    EXPECT_TRUE(BackendManager::IsLogin()) << "the sign-in waits for the server to come back";
}

/// An object of the scene by its root's name and the path below it.
Object* At(GameFixture& game, const std::string& root, const std::string& path) {
    // The first root with the name decides: if the path is missing below it, later roots of the
    // same name are not tried. An empty path gives the root itself.
    for (Object* candidate : game.GetApp().Roots())
        if (candidate->Name() == root) return path.empty() ? candidate : candidate->Find(path);
    return nullptr;
}

TEST(ServerGone, EachOnlineScreenOfTheHubSaysSoAndTheRunStillStarts) {
    TwoGames games;
    SignUpThenLoseTheServer(games);
    GameFixture& game = games.phone;
    {
        // The scene loads after the server is lost, so the requests made on entering the hub fail
        // too.
        App::Scope scope(game.GetApp());
        game.GetApp().LoadScene("Prison");
    }
    game.Run(11s);  // what the hub asked for at once has waited out its time
    App::Scope scope(game.GetApp());
    if (Object* close = At(game, "character_window", "panel/frame/close"); close && close->IsActive()) game.Tap(*close);
    const std::string offline = BackendManager::Offline();
    // Titles vary between the screens, so any toast with the offline description counts.
    auto told = [&] {
        for (const auto& [title, description] : games.phoneToasts.shown)
            if (description == offline) return true;
        return false;
    };
    struct Screen {
        const char* buttonRoot;
        const char* button;
        const char* root;
        const char* close;
    };
    // The chat is opened and closed by the same button, so its row names that button twice.
    const Screen screens[] = {{"online_bar", "profile", "profile", "panel/frame/close"},
                              {"online_bar", "leaderboard", "leaderboard", "panel/frame/close"},
                              {"chat", "button", "chat", "button"}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.button);
        // Clears the toasts of the hub and of the screen before, so that told() speaks for this
        // screen alone.
        games.phoneToasts.shown.clear();
        Object* button = At(game, screen.buttonRoot, screen.button);
        ASSERT_TRUE(button);
        game.Tap(*button);
        game.Run(11s);
        EXPECT_TRUE(told());
        if (Object* close = At(game, screen.root, screen.close)) game.Tap(*close);
        game.Run(1s);
        // The panel must still exist when closed, since the result is dereferenced; closing makes
        // it inactive and does not remove it.
        EXPECT_FALSE(At(game, screen.root, "panel")->IsActive()) << "closed again";
    }
    // The run goes on: through the gate into the dungeon.
    ControllPlayer* hero = ControllPlayer::s();
    Object* threshold = game.FindByName("threshold");
    ASSERT_TRUE(hero && threshold);
    // Puts the hero straight on the threshold, so the test does not depend on walking there.
    hero->GetObject().SetPosition(threshold->Position());
    // Looks once per second and stops as soon as the dungeon is loaded; after 20 seconds the check
    // below fails instead of the loop hanging.
    for (int second = 0; second < 20 && game.GetApp().SceneName() != "Dung1"; second++) game.Run(1s);
    EXPECT_EQ(game.GetApp().SceneName(), "Dung1");
}

}  // namespace
}  // namespace md
