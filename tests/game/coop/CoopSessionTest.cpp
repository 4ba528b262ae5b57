// Three players through a whole co-op start: each connects with its installation, one creates a
// room that the others find in the lobby and join, the host starts, everyone lands in the hub,
// readies, and loads the dungeon once all are ready. A lost link returns to the title screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/online/Realtime.h"
#include "engine/ui/UiText.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/coop/MultiplayerSession.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "support/CoopFixture.h"

namespace md {

namespace {

// Plays whole co-op sessions with three games that share one set of small overlay scenes, so that
// where a player is can be read from the scene's name. The tests act as one player through In,
// then call Settle so that the calls reach the other games before anything is checked. IntoTheHub
// brings all three from no connection to the hub scene, and most tests go on from there. The
// loader scene serves both the hub and the title screen, which is why a player thrown back to the
// title has a session hub again.
const char* LoaderScene = R"(
loader:
  AssetLoader: {dontDestroyonLoad: keep_alive_root, coreData: core_data, multiplaySession: multiplay_session,
                player: player}
)";

// The dungeon needs no loader or hero here, since the tests look at nothing but its scene name.
const char* PlainScene = R"(
marker: {}
)";

// A base class and not a member, listed before CoopFixture: bases are built in order, so the
// overlay exists when its path goes into the options, and it is destroyed after the games that
// read it.
struct SessionContent {
    ContentOverlay content{{"scenes/Prison.yaml", LoaderScene},
                           {"scenes/Dung1.yaml", PlainScene},
                           {"scenes/StartScreen.yaml", LoaderScene}};
};

/// Three games on the same content, each with the co-op hub and nothing joined yet.
class CoopSession : private SessionContent, public CoopFixture {
public:
    explicit CoopSession(double delay = 0) : CoopFixture(Options(content.Path(), delay)) {}

    // Static because it runs to build the CoopFixture base, before there is an object to call it
    // on.
    static CoopOptions Options(std::filesystem::path folder, double delay) {
        CoopOptions options;
        options.content = std::move(folder);
        options.room = false;
        options.hub = true;
        options.delay = delay;
        // These names come back in what the others are told, such as "player1 left the room".
        options.setUp = [](int i) { PlayerInfo::PlayerName("player" + std::to_string(i)); };
        return options;
    }

    std::string Scene(int index) { return Game(index).GetApp().SceneName(); }
    bool Master(int index) {
        return In(index, [](Realtime&) { return MultiplayerSession::isMaster(); });
    }
    /// The toast on screen and those waiting, in order.
    std::vector<std::string> Toasts(int index) {
        // The toast on screen is counted while its slide runs, so a title left in the text after
        // the slide does not appear. A game with no AnnounceManager gives an empty list.
        return In(index, [](Realtime&) {
            std::vector<std::string> titles;
            AnnounceManager* announce = AnnounceManager::s();
            if (!announce) return titles;
            if (announce->isRunningNotiSlide && announce->notiTit) titles.push_back(announce->notiTit->text);
            for (auto& [title, description] : announce->stackNotiSlide) titles.push_back(title);
            return titles;
        });
    }

    /// Every player connects through its hub; player 0 creates "Den", the others find it in
    /// the lobby and join; the host starts and all reach the hub scene.
    void IntoTheHub() {
        // Each stage ends in Settle because the next depends on the server's answer: a room is
        // made once connected, and it can be listed once it has been made.
        for (int i = 0; i < 3; i++) In(i, [](Realtime&) { MultiplayerSession::Connect(); });
        Settle();
        In(0, [](Realtime& r) { r.CreateRoom("Den", MultiplayerSession::MakeRoomOptions(0)); });
        for (int i = 1; i < 3; i++) In(i, [](Realtime& r) { r.JoinLobby(); });
        Settle();
        for (int i = 1; i < 3; i++) {
            std::vector<RoomInfo> listed = In(i, [](Realtime& r) { return r.RoomList(); });
            // A failed ASSERT leaves this helper before listed[0] is read, but the calling test
            // still goes on.
            ASSERT_EQ(listed.size(), 1u) << "player " << i;
            EXPECT_EQ(listed[0].name, "Den");
            EXPECT_EQ(listed[0].properties["hardMode"], "Normal");
            In(i, [](Realtime& r) { r.JoinRoom("Den"); });
        }
        Settle();
        // The flag is set in the host's game alone; the first test then expects it to be true for
        // all three players.
        In(0, [](Realtime&) {
            *GamePlay::isMultiplay = true;
            MultiplayerSession::Loadlevel(MultiplayerSession::HubScene);
        });
        Settle();
    }
    // The time grows with the link's delay to leave room for several trips: 0.5 without delay, 0.5
    // + 4 * 0.15 = 1.1 with the slower link.
    void Settle() { Run(0.5 + 4 * options.delay); }
};

}  // namespace

TEST(CoopSession, ThreePlayersMeetInTheHubAndLoadTheDungeonOnceAllAreReady) {
    // The same session runs on an immediate link and on a slow one, so that nothing in it depends
    // on calls arriving at once.
    for (double delay : {0.0, 0.15}) {
        SCOPED_TRACE(delay);
        CoopSession coop(delay);
        coop.IntoTheHub();
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(coop.Scene(i), "Prison") << "player " << i;
            EXPECT_TRUE(coop.In(i, [](Realtime&) { return *GamePlay::isMultiplay; }));
            EXPECT_EQ(coop.In(i, [](Realtime&) { return MultiplayerSession::countPlayerRoom(); }), 3);
            EXPECT_EQ(coop.Master(i), i == 0) << "player " << i;
            EXPECT_EQ(coop.In(i, [](Realtime&) { return MultiplayerSession::isNotMasterMultiplay(); }), i != 0);
            EXPECT_EQ(coop.Game(i).FindAll<ControllPlayer>().size(), 3u) << "a hero each, seen by player " << i;
        }

        // Two ready, pressed twice: two of three, and nobody leaves.
        for (int i = 0; i < 2; i++)
            for (int press = 0; press < 2; press++)
                coop.In(i, [](Realtime&) { MultiplayerSession::SetPlayerReady(true); });
        coop.Settle();
        for (int i = 0; i < 3; i++) {
            // Four presses by two players must count as 2. If presses were counted, the room of
            // three would already have left.
            EXPECT_EQ(coop.In(i, [](Realtime&) { return *MultiplayerSession::curPlayerReady; }), 2) << "player " << i;
            EXPECT_EQ(coop.Scene(i), "Prison");
        }

        coop.In(2, [](Realtime&) { MultiplayerSession::SetPlayerReady(true); });
        coop.Settle();
        for (int i = 0; i < 3; i++) EXPECT_EQ(coop.Scene(i), "Dung1") << "player " << i;
    }
}

TEST(CoopSession, APlayerWhoLeavesTheHubLetsTheReadyOthersStart) {
    CoopSession coop;
    coop.IntoTheHub();
    for (int i = 0; i < 2; i++) coop.In(i, [](Realtime&) { MultiplayerSession::SetPlayerReady(true); });
    coop.Settle();
    EXPECT_EQ(coop.Scene(0), "Prison");

    // Two of three were ready. With player 2 gone the room holds two, so the same two declarations
    // are enough and nobody presses again.
    coop.In(2, [](Realtime& r) { r.LeaveRoom(); });
    coop.Settle();
    for (int i = 0; i < 2; i++) EXPECT_EQ(coop.Scene(i), "Dung1") << "player " << i;
}

TEST(CoopSession, ACutLinkShowsTheToastAndReturnsToTheTitle) {
    CoopSession coop;
    coop.IntoTheHub();
    coop.Cut(1);
    coop.Settle();
    EXPECT_EQ(coop.Scene(1), "StartScreen");
    EXPECT_FALSE(coop.In(1, [](Realtime&) { return *GamePlay::isMultiplay; }));
    std::vector<std::string> toasts = coop.Toasts(1);
    // The whole list is searched, since other toasts may be shown before this one.
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "Connection Refused"), toasts.end());
    EXPECT_NE(coop.In(1, [](Realtime&) { return MultiplayerSession::Hub(); }), nullptr)
        << "the title screen's loader made a new hub";

    // The others stay, and hear that player 1 left.
    for (int i : {0, 2}) {
        EXPECT_EQ(coop.Scene(i), "Prison");
        EXPECT_EQ(coop.In(i, [](Realtime&) { return MultiplayerSession::countPlayerRoom(); }), 2);
        toasts = coop.Toasts(i);
        EXPECT_NE(std::find(toasts.begin(), toasts.end(), "player1 left the room"), toasts.end()) << "player " << i;
    }

    // Alone on the title screen, another lost link only shows the toast.
    coop.In(1, [](Realtime&) { MultiplayerSession::Connect(); });
    coop.Settle();
    coop.Cut(1);
    coop.Settle();
    EXPECT_EQ(coop.Scene(1), "StartScreen");
}

}  // namespace md

namespace md {

TEST(CoopSession, AReconnectRejoinsTheLastRoom) {
    CoopSession coop;
    for (int i = 0; i < 2; i++) coop.In(i, [](Realtime&) { MultiplayerSession::Connect(); });
    coop.Settle();
    coop.In(0, [](Realtime& r) { r.CreateRoom("Den", MultiplayerSession::MakeRoomOptions(0)); });
    coop.Settle();
    coop.In(1, [](Realtime& r) { r.JoinRoom("Den"); });
    coop.Settle();
    coop.Cut(1);
    coop.Settle();
    // The server must have dropped player 1 first; otherwise the count of 2 at the end could be
    // the old membership and not a rejoin.
    ASSERT_EQ(coop.In(0, [](Realtime&) { return MultiplayerSession::countPlayerRoom(); }), 1);
    DisconnectCause cause = coop.In(1, [](Realtime& r) { return r.LastCause(); });
    EXPECT_TRUE(MultiplayerSession::CanRecoverFromDisconnect(cause));
    EXPECT_FALSE(MultiplayerSession::CanRecoverFromDisconnect(DisconnectCause::InvalidAuthentication));

    // No room name is given, so the hub has to remember "Den" from the earlier join.
    coop.In(1, [](Realtime&) {
        MultiplayerSession* hub = MultiplayerSession::Hub();
        hub->Start(hub->MainReconnect());
    });
    coop.Run(2);
    EXPECT_TRUE(coop.In(1, [](Realtime& r) { return r.InRoom(); }));
    EXPECT_EQ(coop.In(0, [](Realtime&) { return MultiplayerSession::countPlayerRoom(); }), 2);
}

}  // namespace md

namespace md {

TEST(CoopSession, RegionsAreMeasuredInAscendingPingAndAWaitingCallbackRunsOnce) {
    CoopSession coop;
    int calls = 0;
    // Asked for before any connection, the callback has to wait for the region list. It holds a
    // reference to the local counter, which outlives every run below.
    coop.In(0, [&](Realtime&) { MultiplayerSession::Hub()->RefeshPing([&calls] { calls++; }); });
    coop.Run(0.2);
    EXPECT_EQ(calls, 0) << "no region list yet";
    coop.In(0, [](Realtime&) { MultiplayerSession::Connect(); });
    coop.Settle();
    EXPECT_EQ(calls, 1);
    // A null callback is accepted, and this second measurement must not run the first callback
    // again.
    coop.In(0, [](Realtime&) { MultiplayerSession::Hub()->RefeshPing(nullptr); });
    coop.Settle();
    EXPECT_EQ(calls, 1);

    coop.In(0, [](Realtime&) {
        *MultiplayerSession::allRegionPing = {{"a", 50}, {"b", 20}, {"c", 50}, {"d", 10}, {"e", 20}};
        // Sorted by ping: d with 10, then b and e with 20, then a and c with 50.
        MultiplayerSession::SortPing();
        std::string order;
        for (const auto& region : *MultiplayerSession::allRegionPing) order += region.code;
        EXPECT_EQ(order, "dbeac") << "equal pings keep their order";
    });
}

}  // namespace md
