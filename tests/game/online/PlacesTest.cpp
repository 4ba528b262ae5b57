// Where a player finds the online screens: the account under the title's menu, and in the hub a
// column of buttons on the right edge for the profile, the leaderboard, the chat, the exchange,
// the mail and, when one is due, the daily reward. Each opened by a touch, as a player would.
#include <gtest/gtest.h>

#include "engine/ui/UiRect.h"
#include "game/online/backend/BackendManager.h"
#include "game/online/mail/DailyRewardPanel.h"
#include "game/online/mail/EmailPanel.h"
#include "game/online/save/BackendAdapter.h"
#include "game/online/screens/GlobalChatManager.h"
#include "game/online/screens/LeaderboardManager.h"
#include "game/online/screens/UserProfilePanel.h"
#include "game/online/shop/GemExchange.h"
#include "support/GameFixture.h"
#include "wiring/EmbeddedHost.h"

namespace md {
namespace {

/// An object of the scene by its root's name and the path below it.
Object* At(GameFixture& game, const std::string& root, const std::string& path) {
    for (Object* candidate : game.GetApp().Roots())
        if (candidate->Name() == root) return path.empty() ? candidate : candidate->Find(path);
    return nullptr;
}

bool Shown(GameFixture& game, const std::string& root, const std::string& path) {
    Object* object = At(game, root, path);
    return object && object->IsActive();
}

/// A new player's way to the title, with the game's own server as the game wires it: the first
/// scene and its language, and the terms accepted.
void ReachTitle(GameFixture& game) {
    {
        App::Scope scope(game.GetApp());
        ConnectOnlineServices(game.GetApp());
        game.GetApp().LoadScene("Start");
    }
    game.Frames(3);
    if (Object* next = At(game, "language_picker", "panel/frame/next"); next && next->IsActive()) game.Tap(*next);
    for (int second = 0; second < 10 && game.GetApp().SceneName() != "StartScreen"; second++)
        game.Run(std::chrono::seconds(1));
    ASSERT_EQ(game.GetApp().SceneName(), "StartScreen");
    game.Frames(3);
    if (Object* accept = At(game, "eula", "frame/accept"); accept && accept->IsActive()) game.Tap(*accept);
}

/// A new player's way into the hub: from the title a new game with the tutorial's offer skipped,
/// and the character window that greets a new player closed.
void EnterHub(GameFixture& game) {
    ReachTitle(game);
    Object* newGame = At(game, "title", "menu/newGame");
    ASSERT_TRUE(newGame);
    game.Tap(*newGame);
    game.Frames(3);
    if (Object* skip = At(game, "tutorial_offer", "frame/skip"); skip && skip->IsActive()) game.Tap(*skip);
    for (int second = 0; second < 30 && game.GetApp().SceneName() != "Prison"; second++)
        game.Run(std::chrono::seconds(1));
    ASSERT_EQ(game.GetApp().SceneName(), "Prison");
    game.Run(std::chrono::seconds(2));
    if (Object* close = At(game, "character_window", "panel/frame/close"); close && close->IsActive()) game.Tap(*close);
    game.Frames(30);
}

TEST(OnlinePlaces, TheTitleOpensTheAccountScreenWhoseUploadCarriesTheWholeForm) {
    GameFixture game;
    ReachTitle(game);
    ASSERT_FALSE(Shown(game, "account", "panel"));
    Object* button = At(game, "title", "menu/account");
    ASSERT_TRUE(button && button->IsActive());
    game.Tap(*button);
    game.Frames(30);  // the screen's motion
    EXPECT_TRUE(Shown(game, "account", "panel"));
    EXPECT_TRUE(Shown(game, "account", "panel/frame/login")) << "nobody is signed in yet";
    // What an upload from here sends: the tables' flags too, which their own parts supply.
    App::Scope scope(game.GetApp());
    Json flags = BackendAdapter::ConverPlayerDataToDictionary()["keyBool"];
    for (const char* family : {"pet_", "player_eff_", "En_"}) {
        bool found = false;
        for (auto& [key, value] : flags.items()) found = found || key.starts_with(family);
        EXPECT_TRUE(found) << family;
    }
    ASSERT_TRUE(*BackendManager::effectsInUse) << "the profile's effects";
}

TEST(OnlinePlaces, TheHubsColumnOpensEachOnlineScreen) {
    GameFixture game;
    EnterHub(game);
    struct Place {
        const char* root;  // of the screen
        const char* buttonRoot;
        const char* button;
        std::function<void()> close;
    };
    App::Scope scope(game.GetApp());
    const Place places[] = {
        {"profile", "online_bar", "profile", [] { UserProfilePanel::s()->SetPanel(false); }},
        {"leaderboard", "online_bar", "leaderboard", [] { LeaderboardManager::s()->SetPanel(false); }},
        {"chat", "chat", "button", [] { GlobalChatManager::s()->SetPanel(); }},
        {"gem_exchange", "online_bar", "exchange", [] { GemExchange::s()->SetPanel(false); }},
        {"mail", "online_bar", "mail", [] { EmailSys::EmailPanel::s()->SetPanel(false); }},
    };
    float column = 0, above = 0;
    for (const Place& place : places) {
        SCOPED_TRACE(place.root);
        Object* button = At(game, place.buttonRoot, place.button);
        ASSERT_TRUE(button && button->IsActive());
        glm::vec2 at = game.WindowPointOf(*button);
        if (column != 0) {
            EXPECT_FLOAT_EQ(at.x, column) << "in the column";
            EXPECT_GT(at.y, above) << "under the one before";
        }
        column = at.x;
        above = at.y;
        ASSERT_FALSE(Shown(game, place.root, "panel"));
        game.Tap(*button);
        game.Frames(30);
        EXPECT_TRUE(Shown(game, place.root, "panel"));
        place.close();
        game.Frames(30);
        EXPECT_FALSE(Shown(game, place.root, "panel"));
    }
}

TEST(OnlinePlaces, TheDailyRewardsButtonStandsInTheColumnAndOpensItsLadder) {
    GameFixture game;
    EnterHub(game);
    App::Scope scope(game.GetApp());
    Object* button = At(game, "daily_reward", "button");
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->IsActive()) << "a new player's first reward is due";
    glm::vec2 daily = game.WindowPointOf(*button), mail = game.WindowPointOf(*At(game, "online_bar", "mail"));
    EXPECT_FLOAT_EQ(daily.x, mail.x) << "in the column";
    EXPECT_GT(daily.y, mail.y) << "below the mail, windows count downwards";
    game.Tap(*button);
    game.Frames(30);
    EXPECT_TRUE(Shown(game, "daily_reward", "panel"));
}

}  // namespace
}  // namespace md
