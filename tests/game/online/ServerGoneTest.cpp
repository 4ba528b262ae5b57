// With the server gone, every online action tells the player so, and the game goes on.
#include <gtest/gtest.h>

#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/online/TwoGames.h"

namespace md {
namespace {

TEST(ServerGone, EveryActionSaysSoAndTheGameGoesOn) {
    TwoGames games;
    {
        App::Scope scope(games.phone.GetApp());
        BackendManager::SetEmail("ann@example.org");
        BackendManager::SetPass("secret-pass");
        BackendManager::CreateNewUser();
    }
    games.Step();
    games.server.reset();
    App::Scope scope(games.phone.GetApp());
    ASSERT_TRUE(BackendManager::IsLogin());
    SaveData::gem(33);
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
        games.phoneToasts.shown.clear();
        action.run();
        games.phone.Run(11s);
        EXPECT_TRUE(games.phoneToasts.Has(action.told.first, action.told.second)) << action.what;
    }
    EXPECT_EQ(SaveData::gem(), 33) << "nothing local was lost";
    EXPECT_TRUE(BackendManager::IsLogin()) << "the sign-in waits for the server to come back";
}

}  // namespace
}  // namespace md
