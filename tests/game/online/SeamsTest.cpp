// What the online services ask of the rest of the game, installed by the parts that own it: an
// invitation from an invite row names the room screen's room and, accepted, joins the host's
// room on the relay; in the hub the cloud save carries the pets, effects, achievements and
// enchantments, the profile the effects in use, and the leaderboard's Play goes down.
#include <gtest/gtest.h>

#include "engine/online/Realtime.h"
#include "engine/ui/ModalWindow.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/online/TwoGames.h"
#include "game/online/save/BackendAdapter.h"
#include "game/online/screens/LeaderboardManager.h"
#include "game/online/screens/UserProfilePanel.h"
#include "game/screens/character/Win3.h"
#include "wiring/EmbeddedHost.h"

namespace md {
namespace {

/// Both games reach the relay of the same server as their backend.
void WireRelay(TwoGames& games, GameFixture& game, const std::string& name) {
    App::Scope scope(game.GetApp());
    game.GetApp().Get<Realtime>().SetDialer([&games, &game] {
        auto [client, serverEnd] = LocalLink::MakePair([&game] { return game.Platform().RealSeconds(); });
        games.server->Accept(serverEnd);
        return std::shared_ptr<Link>(client);
    });
    game.GetApp().Get<Realtime>().Connect(
        {.installationId = game.Platform().DeviceId(), .token = {}, .name = name, .properties = {}, .region = {}});
}

void SignUp(GameFixture& game, const std::string& address, const std::string& name) {
    App::Scope scope(game.GetApp());
    BackendManager::SetEmail(address);
    BackendManager::SetPass("secret-pass");
    BackendManager::CreateNewUser();
    PlayerInfo::PlayerName(name);
}

TEST(OnlineSeams, AnInviteRowNamesTheRoomAndAcceptingJoinsItOnTheRelay) {
    TwoGames games;
    SignUp(games.phone, "ann@example.org", "Ann");
    SignUp(games.tablet, "bob@example.org", "Bob");
    games.Step();
    WireRelay(games, games.phone, "Ann");
    WireRelay(games, games.tablet, "Bob");
    games.tablet.Spawn("core_data");
    games.tablet.Spawn("announce_manager");
    games.tablet.Spawn("multiplay_session");  // the co-op hub, which the scene loader makes
    games.phone.Spawn("core_data");
    games.phone.Spawn("coop_lobby");  // the room screen
    games.Step();
    {
        App::Scope scope(games.phone.GetApp());
        DataManager::Save("roomName", std::string("Night Watch"));
        RoomOptions room;
        room.maxPlayers = 3;
        games.phone.GetApp().Get<Realtime>().CreateRoom("Night Watch", room);
    }
    games.Step();
    {
        App::Scope scope(games.phone.GetApp());
        ASSERT_TRUE(games.phone.GetApp().Get<Realtime>().InRoom());
        // An invite row of Bob, as the room screen lists its players' friends.
        Object* object = games.phone.GetApp().CreateObject("invite_row");
        PlayerInfoBarUI* row = object->Add<PlayerInfoBarUI>();
        auto bob = std::make_shared<PlayerPublishInfo>();
        bob->playerID = "bob@example.org";
        row->Setup(bob, PlayerInfoBarUI::BarType::invite);
        row->Invite();
    }
    games.Step(4);
    App::Scope scope(games.tablet.GetApp());
    ModalWindow* window = AnnounceManager::s()->modalWindow.Get();
    ASSERT_TRUE(window && window->IsOpen());
    EXPECT_EQ(window->descriptionText, "please join my room: Night Watch");
    window->onConfirm();
    window->Close();
    games.Step(8);
    Realtime& relay = games.tablet.GetApp().Get<Realtime>();
    ASSERT_TRUE(relay.InRoom()) << "Bob is in Ann's room";
    EXPECT_EQ(relay.CurrentRoom()->info.name, "Night Watch");
}

TEST(OnlineSeams, TheHubFillsTheCloudSaveAndTheProfileAndItsLeaderboardGoesDown) {
    GameFixture game(GameOptions().WithScene("Prison"));
    game.Run(std::chrono::seconds(1));
    App::Scope scope(game.GetApp());
    ASSERT_FALSE(Win3::effs().empty());
    const Win3::eff& effect = Win3::effs().front();
    DataManager::Save(effect.BoughtKey(), true);
    Win3::SetEffInUse(effect, true);

    ASSERT_TRUE(*BackendManager::effectsInUse);
    EXPECT_EQ((*BackendManager::effectsInUse)(), effect.name + ";");
    Json form = BackendAdapter::ConverPlayerDataToDictionary();
    const Json& flags = form["keyBool"];
    auto has = [&](const std::string& prefix) {
        for (auto& [key, value] : flags.items())
            if (key.starts_with(prefix)) return true;
        return false;
    };
    EXPECT_TRUE(has("pet_")) << "the pets";
    EXPECT_EQ(flags.value("player_eff_" + effect.name, false), true) << "the effects";
    EXPECT_TRUE(has("En_")) << "the enchantments";
    for (auto& [key, value] : flags.items())
        if (key.starts_with("achivement_")) EXPECT_EQ(value, true) << key << ": only the flags that are set";

    ASSERT_TRUE(*LeaderboardManager::startRun);
    (*LeaderboardManager::startRun)();
    for (int second = 0; second < 20 && game.GetApp().SceneName() != "Dung1"; second++)
        game.Run(std::chrono::seconds(1));
    EXPECT_EQ(game.GetApp().SceneName(), "Dung1");
}

}  // namespace
}  // namespace md
