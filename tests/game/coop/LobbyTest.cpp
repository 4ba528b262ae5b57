// The co-op lobby through its buttons: three players find each other in the room list, the host
// sees the kick on the others' rows and starts, a kick comes only from the host; the region rows,
// the join checks and the invitation's throttle; and the panels as they are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/online/NetworkView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Choosers.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/coop/MultiplayerSession.h"
#include "game/coop/hub/MultiplayerHUB.h"
#include "game/coop/lobby/ServerListPanel.h"
#include "game/coop/lobby/UpdateServerList.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/online/backend/BackendManager.h"
#include "game/online/screens/UserProfilePanel.h"
#include "game/screens/LookSupport.h"
#include "game/screens/character/Win1.h"
#include "game/screens/character/Win3.h"
#include "server/backend/Backend.h"
#include "support/CoopFixture.h"
#include "support/LogCounter.h"

namespace md {

namespace {

// Drives the co-op lobby, its room and the hub's HUD through the same buttons and rows that
// players use, with several games on one server. Two fixtures share the content built here: Lobby
// opens the screen in each game at once, while FriendsInLobby first makes accounts and a
// friendship and opens it on demand. A test acts as one player through In or As, then calls Run so
// that the server's answers and the other games catch up before it checks them. The usual path is
// to create a room, join it from the list, start, and arrive in the hub. The last tests draw these
// screens.
struct LobbyContent {
    explicit LobbyContent(const char* platform = "desktop") {
        std::ifstream in(GameFixture::RepositoryContent() / "settings.yaml");
        std::string settings((std::istreambuf_iterator<char>(in)), {});
        // 17 is the length of "platform: desktop". If the settings no longer hold that text, find
        // gives npos and replace throws, so the fixture fails at once and does not run on the
        // wrong platform.
        settings.replace(settings.find("platform: desktop"), 17, std::string("platform: ") + platform);
        content.Write("settings.yaml", settings);
    }
    // The hub scene holds just the co-op HUD and the dungeon a marker, which is enough to read the
    // HUD and tell the scenes apart by name.
    ContentOverlay content{{"scenes/Prison.yaml", "hud: {template: coop_hud}\n"},
                           {"scenes/Dung1.yaml", "marker: {}\n"}};
};

/// Three players, each with its hub, the toasts and the lobby screen, which connects at once.
class Lobby : private LobbyContent, public CoopFixture {
public:
    /// `dress` runs in each game before its lobby connects, with the player's index.
    /// `backend`: the games' backend clients reach the server too (else they reach none).
    explicit Lobby(const char* platform = "desktop", glm::ivec2 window = {0, 0},
                   std::vector<std::string> regions = {"eu"}, std::function<void(int)> dress = {}, bool backend = false)
        : LobbyContent(platform),
          CoopFixture(Options(content.Path(), window, std::move(regions), std::move(dress), backend)) {
        // Gives each lobby time to connect and join, so that a test starts with all three players
        // able to see rooms.
        Run(0.5);
    }

    static CoopOptions Options(std::filesystem::path folder, glm::ivec2 window, std::vector<std::string> regions,
                               std::function<void(int)> dress = {}, bool backend = false) {
        CoopOptions options;
        options.content = std::move(folder);
        options.room = false;
        options.hub = true;
        options.window = window;
        options.server.regions = std::move(regions);
        options.backend = backend;
        // Hashing passwords at the lowest cost keeps the making of accounts quick.
        options.backendConfig.passwordCost = PasswordCost::Minimal;
        // The order matters: dressing, name and user id are in place before the lobby is made,
        // because it connects as soon as it exists and the others see the player as it was then.
        options.setUp = [dress = std::move(dress)](int i) {
            if (dress) dress(i);
            PlayerInfo::PlayerName("player" + std::to_string(i));
            DataManager::Save("userID", 10 + i);
            App::Current().Instantiate("keep_alive_root", {0, 0});
            App::Current().Instantiate("coop_lobby", {0, 0});
        };
        return options;
    }

    // Each game has its own panel, so the lookup has to happen inside that game's In.
    ServerListPanel& Panel(int index) {
        return *In(index, [](Realtime&) { return ServerListPanel::s(); });
    }
    template <class Call>
    void As(int index, Call&& call) {
        In(index, [&](Realtime&) { call(Panel(index)); });
    }
    std::vector<std::string> Toasts(int index) {
        return In(index, [](Realtime&) {
            std::vector<std::string> titles;
            // There is no check for null here: setUp makes the keep-alive root in every game
            // before the lobby.
            AnnounceManager* announce = AnnounceManager::s();
            if (announce->isRunningNotiSlide) titles.push_back(announce->notiTit->text);
            for (auto& [title, description] : announce->stackNotiSlide) titles.push_back(title);
            return titles;
        });
    }
    bool Toasted(int index, const std::string& title) {
        std::vector<std::string> titles = Toasts(index);
        return std::find(titles.begin(), titles.end(), title) != titles.end();
    }
    /// The active rows under a container, with the component that each row carries.
    template <class T>
    std::vector<T*> Rows(const Ref<Object>& point) {
        // Looks at the row's own active flag, so hidden spare rows are left out, and so are
        // children that carry no T.
        std::vector<T*> rows;
        for (Object* child : point->Children())
            if (child->IsActiveSelf())
                if (T* row = child->Get<T>()) rows.push_back(row);
        return rows;
    }
    /// Player 0 makes "Den"; players 1 and 2 join it from their room lists.
    void MeetInDen() {
        As(0, [](ServerListPanel& p) {
            p.CreateRoomButton();
            p.SetRoomName("Den");
            p.NextButton();
        });
        Run(0.5);
        // The guests join one at a time with a run after each, so the second joins a room that
        // already has two players. With an empty list, at(0) throws and the test fails there.
        for (int i = 1; i < 3; i++) {
            As(i, [&](ServerListPanel& p) { Rows<RoomBarUI>(p.roomBarPoint).at(0)->JoinRoom(); });
            Run(0.5);
        }
    }
};

}  // namespace

TEST(Lobby, ThreePlayersMeetThroughTheRoomListAndTheHostStarts) {
    Lobby lobby;
    for (int i = 0; i < 3; i++) {
        EXPECT_TRUE(lobby.Toasted(i, "Connected"));
        lobby.As(i, [&](ServerListPanel& p) {
            EXPECT_TRUE(p.panel->IsActive()) << "joined the lobby, player " << i;
            // The text must name the region in use; this fixture's server has "eu" alone unless a
            // test gives others.
            EXPECT_NE(p.roomText->text.find("eu"), std::string::npos);
        });
    }
    lobby.As(0, [](ServerListPanel& p) {
        p.CreateRoomButton();
        // The placeholder is also the name a room gets when nothing is typed, as in AnnMakesARoom,
        // whose room is called "New Room".
        EXPECT_EQ(p.roomNamePlaceHolderUI->text, "New Room");
        p.SetRoomName("Den");
        p.NextButton();
    });
    lobby.Run(0.5);
    lobby.As(0, [&](ServerListPanel& p) {
        EXPECT_FALSE(p.roomSettingPanel->IsActive());
        EXPECT_TRUE(p.roomPanel->IsActive());
        EXPECT_EQ(p.roomNameUI->text, "Den");
        EXPECT_TRUE(p.startRoomButton->IsActive());
    });

    // The others see the whole list.
    lobby.As(1, [&](ServerListPanel& p) {
        std::vector<RoomBarUI*> listed = lobby.Rows<RoomBarUI>(p.roomBarPoint);
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0]->text->text, "Den");
        // The host counts as a player, so a fresh room shows one of three.
        EXPECT_EQ(listed[0]->numPlayer->text, "1/3 player");
        EXPECT_EQ(listed[0]->mode->text, "(Normal mode)");
        EXPECT_EQ(listed[0]->version->text, "version: 1.0.0");
    });

    for (int i = 1; i < 3; i++) {
        lobby.As(i, [&](ServerListPanel& p) { lobby.Rows<RoomBarUI>(p.roomBarPoint).at(0)->JoinRoom(); });
        lobby.Run(0.5);
    }
    lobby.As(0, [&](ServerListPanel& p) {
        std::vector<PlayerRoomUI*> rows = lobby.Rows<PlayerRoomUI>(p.playerInRoomPoint);
        ASSERT_EQ(rows.size(), 3u);
        for (PlayerRoomUI* row : rows) {
            // The host may send away anyone but itself: of the three rows, two show the kick and
            // its own does not.
            bool self = row->player.name == "player0";
            EXPECT_EQ(row->kickButtonUI->IsActiveSelf(), !self) << row->player.name;
            EXPECT_FALSE(row->addFriendButtonUI->IsActiveSelf()) << row->player.name << ": nobody has an account";
            EXPECT_EQ(row->avatar->image, "archer_portrait") << "the skin the player chose";
        }
    });
    lobby.As(1, [&](ServerListPanel& p) {
        for (PlayerRoomUI* row : lobby.Rows<PlayerRoomUI>(p.playerInRoomPoint))
            EXPECT_FALSE(row->kickButtonUI->IsActiveSelf()) << "only the host kicks";
        EXPECT_FALSE(p.startRoomButton->IsActive());
    });

    // A guest cannot send another player away; the host can.
    int32_t third = lobby.In(2, [](Realtime& r) { return r.LocalActor(); });
    // Calls LeaveRoom on the third player's panel directly, without the button that guests do not
    // see. The receiver has to drop it because the sender is not the host, so the count stays at
    // 3.
    lobby.In(1, [&](Realtime& r) {
        r.CallPlayer<ServerListPanel>(*lobby.Panel(1).GetObject().Get<NetworkView>(), third, "LeaveRoom");
    });
    lobby.Run(0.3);
    EXPECT_EQ(lobby.In(2, [](Realtime&) { return MultiplayerSession::countPlayerRoom(); }), 3);
    // KickPlayer takes the user id, while the direct call above took the actor number; the two are
    // not interchangeable.
    std::string thirdId = lobby.In(2, [](Realtime& r) { return r.UserId(); });
    lobby.As(0, [&](ServerListPanel& p) { p.KickPlayer(thirdId); });
    lobby.Run(0.5);
    EXPECT_FALSE(lobby.In(2, [](Realtime& r) { return r.InRoom(); }));
    lobby.As(2, [](ServerListPanel& p) { EXPECT_FALSE(p.roomPanel->IsActive()); });
    EXPECT_TRUE(lobby.Toasted(1, "Room message"));
    lobby.As(0, [&](ServerListPanel& p) { EXPECT_EQ(lobby.Rows<PlayerRoomUI>(p.playerInRoomPoint).size(), 2u); });

    // The host starts: the room closes and leaves the list, and both land in the hub.
    lobby.As(0, [](ServerListPanel& p) { p.StartGameButton(); });
    lobby.Run(0.5);
    for (int i = 0; i < 2; i++) EXPECT_EQ(lobby.Game(i).GetApp().SceneName(), "Prison") << "player " << i;
    EXPECT_EQ(lobby.Game(2).GetApp().SceneName(), "");
    // Read by the player who was kicked, who is outside the room. The check holds both when the
    // room has gone from the list and when it is still there but marked as not visible.
    std::vector<RoomInfo> seen = lobby.In(2, [](Realtime& r) { return r.RoomList(); });
    EXPECT_TRUE(std::none_of(seen.begin(), seen.end(), [](const RoomInfo& room) { return room.visible; }));
}

TEST(Lobby, LeavingTheLobbyEndsCoopAndLeavesTheRoom) {
    Lobby lobby;
    lobby.MeetInDen();
    lobby.As(1, [](ServerListPanel& p) { p.LeaveLobby(); });
    lobby.Run(0.5);
    EXPECT_FALSE(lobby.In(1, [](Realtime&) { return *GamePlay::isMultiplay; }));
    lobby.As(1, [](ServerListPanel& p) { EXPECT_FALSE(p.panel->IsActive()); });
    // Leaving also ends the player's part in the room, yet it must not be reported like a lost
    // link. The room then goes from three players to two.
    EXPECT_FALSE(lobby.Toasted(1, "Connection Refused")) << "leaving is no refusal";
    EXPECT_EQ(lobby.In(0, [](Realtime&) { return MultiplayerSession::countPlayerRoom(); }), 2);
}

TEST(Lobby, RegionRowsListTheMeasuredRegionsAndHideTheSpareOnes) {
    Lobby lobby("desktop", {0, 0}, {"eu", "us", "asia"});
    // Measuring three regions takes longer than the fixture's first half second.
    lobby.Run(2.5);
    std::vector<std::string> codes = lobby.In(0, [](Realtime&) {
        std::vector<std::string> shown;
        // There are more row objects than regions; the ones left over stay hidden and must not be
        // counted.
        for (const Ref<RegionItem>& row : UpdateServerList::s()->regionItems)
            if (row->GetObject().IsActiveSelf()) shown.push_back(row->regionCode);
        return shown;
    });
    EXPECT_EQ(codes.size(), 3u);
    // The order of the rows depends on the measured pings, so the expected choice is taken from
    // the rows shown and not written as a fixed region.
    EXPECT_EQ(lobby.In(0, [](Realtime&) { return UpdateServerList::selectRegion(); }), codes.at(0))
        << "the first row is chosen when nothing was";
    lobby.In(0, [](Realtime&) { UpdateServerList::s()->regionItems[2]->OnSelectRegion(); });
    EXPECT_EQ(lobby.In(0, [](Realtime&) { return UpdateServerList::selectRegion(); }), codes.at(2));

    struct Case {
        int ping;
        std::string list, hud;
    };
    // The two texts change colour at different values. The list is yellow from 100 and red from
    // 170, while the HUD is still green at 100 and still yellow at 170. A ping of 0 leaves the
    // list's text empty, but the HUD prints it.
    for (const Case& c : std::vector<Case>{{0, "", "<color=green>ping: 0</color>"},
                                           {99, "<color=green>99ms</color>", "<color=green>ping: 99</color>"},
                                           {100, "<color=yellow>100ms</color>", "<color=green>ping: 100</color>"},
                                           {169, "<color=yellow>169ms</color>", "<color=yellow>ping: 169</color>"},
                                           {170, "<color=red>170ms</color>", "<color=yellow>ping: 170</color>"},
                                           {171, "<color=red>171ms</color>", "<color=red>ping: 171</color>"}}) {
        EXPECT_EQ(RegionItem::PingHightight(c.ping), c.list) << c.ping;
        EXPECT_EQ(MultiplayerHUB::PingText(c.ping), c.hud) << c.ping;
    }
}

TEST(Lobby, ARoomRowRefusesAClosedHiddenOrOtherVersionRoom) {
    Lobby lobby;
    struct Case {
        bool open, visible;
        std::string version, toast;
    };
    // Each case reaches one check further. The first room is both closed and hidden and is
    // reported as started, so being closed is checked before being hidden; the last is open and
    // visible and fails on its version alone, against the game's 1.0.0.
    for (const Case& c : std::vector<Case>{{false, false, "1.0.0", "This room has already started"},
                                           {true, false, "1.0.0", "This room is not visible"},
                                           {true, true, "0.9.0", "The version is not match"}}) {
        lobby.Run(8);  // the toasts before have gone
        lobby.In(0, [&](Realtime& r) {
            // The row is made on a bare object without its text fields, so SetUp and JoinRoom have
            // to work with none of them assigned.
            RoomBarUI* row = App::Current().CreateObject("row")->Add<RoomBarUI>();
            row->SetUp({.name = "Den",
                        .playerCount = 1,
                        .maxPlayers = 3,
                        .open = c.open,
                        .visible = c.visible,
                        .properties = {{"version", c.version}}});
            row->JoinRoom();
            EXPECT_FALSE(r.InRoom());
        });
        lobby.Run(0.1);
        lobby.In(0, [&](Realtime&) {
            EXPECT_EQ(AnnounceManager::s()->notiTit->text, "Error");
            EXPECT_EQ(AnnounceManager::s()->notiDes->text, c.toast);
        });
    }
}

TEST(Lobby, AnInvitationIsSentOnceAPanelVisitAndItsToastIsThrottled) {
    Lobby lobby("desktop", {0, 0}, {"eu"}, {}, true);
    lobby.MeetInDen();
    // What the global chat of the player's language holds.
    auto sent = [&] {
        // Reads the posts from the server's own store, so it counts what really arrived, whatever
        // the toasts say.
        std::vector<Json> posts;
        for (auto& [id, post] : lobby.server.GetBackend().Docs().List({"GlobalChat", "enUS", "players"}))
            posts.push_back(post);
        return posts;
    };
    // Counts the toast on screen and those waiting behind it, so a second "Invite sent" shows up
    // before the first has gone.
    auto toasts = [&] {
        std::vector<std::string> titles = lobby.Toasts(0);
        return std::count(titles.begin(), titles.end(), "Invite sent");
    };
    lobby.Run(8);  // the toasts before have gone
    lobby.As(0, [](ServerListPanel& p) {
        p.SendInviteToGlobal();
        p.SendInviteToGlobal();  // within 200 ms: nothing
    });
    lobby.Run(0.1);
    EXPECT_EQ(toasts(), 1);
    lobby.Run(0.3);
    // 0.4 after the first press the throttle has passed and a second toast is queued, but still no
    // second post: the toast and the message have separate limits.
    lobby.As(0, [](ServerListPanel& p) { p.SendInviteToGlobal(); });
    EXPECT_EQ(toasts(), 2);
    lobby.Run(0.3);
    ASSERT_EQ(sent().size(), 1u) << "one invitation while the panel stays open";
    EXPECT_EQ(sent().at(0)["roomName"], "Den");
    EXPECT_EQ(sent().at(0)["name"], "player0");

    lobby.Run(3);  // past the chat's gap between two posts
    // Closing and reopening the room panel starts a new visit, which allows one more invitation.
    // Without it the count of posts would stay at 1.
    lobby.As(0, [](ServerListPanel& p) {
        p.SetRoomPanel(false);
        p.SetRoomPanel(true);
        p.SendInviteToGlobal();
    });
    lobby.Run(0.3);
    EXPECT_EQ(sent().size(), 2u);
}

/// Ann (player 0) and Bob (player 1), signed in and friends, with public profiles, on one
/// server for both the backend and co-op; Ann also lists a friend who never made a profile. The
/// lobby is opened by each when the test asks.
namespace {

class FriendsInLobby : private LobbyContent, public CoopFixture {
public:
    explicit FriendsInLobby(glm::ivec2 window = {0, 0}) : CoopFixture(Options(content.Path(), window)) {
        // Both accounts are made and signed in before any lobby opens. The backend names an
        // account by its address with the dot turned into an underscore, which is why both
        // spellings appear in this file.
        for (int i = 0; i < 2; i++)
            In(i, [i](Realtime&) {
                BackendManager::SetEmail(i == 0 ? "ann@example.org" : "bob@example.org");
                BackendManager::SetPass("secret-pass");
                BackendManager::CreateNewUser();
            });
        Run(0.5);
        // Request, fetch, accept: each step needs the server's answer to the one before, hence a
        // run between them. Bob sends, and Ann has to fetch her requests before she accepts his.
        In(1, [](Realtime&) { BackendManager::SendFriendRequest(BackendManager::email(), "ann@example.org"); });
        Run(0.3);
        In(0, [](Realtime&) { BackendManager::UpdateRequestList(); });
        Run(0.3);
        In(0, [](Realtime&) { BackendManager::AcceptFriendRequest("bob@example_org"); });
        Run(0.5);
        // Publishes the profiles. A friend gets a row in the lobby from the profile, so without
        // this step Ann would see nobody.
        for (int i = 0; i < 2; i++) In(i, [](Realtime&) { BackendManager::UpdatePublicinfo(); });
        Run(0.3);
        // Listed before Bob, so that a lookup that stopped at a friend without a profile would
        // never reach him.
        server.GetBackend().Tree().Set({"player", "ann@example_org", "social", "friend", "abe@example_org"}, 0);
    }

    static CoopOptions Options(std::filesystem::path folder, glm::ivec2 window) {
        CoopOptions options;
        options.players = 2;
        options.content = std::move(folder);
        options.room = false;
        options.hub = true;
        options.window = window;
        options.backend = true;
        options.backendConfig.passwordCost = PasswordCost::Minimal;
        // The lobby is left out here, unlike in the other fixture: the players have to sign in
        // first, so that they connect under their account's id.
        options.setUp = [](int i) {
            PlayerInfo::PlayerName(i == 0 ? "Ann" : "Bob");
            App::Current().Instantiate("keep_alive_root", {0, 0});
        };
        return options;
    }

    Object& Screen(int index) {
        return *In(index, [](Realtime&) { return &ServerListPanel::s()->GetObject(); });
    }
    // The run covers connecting as well as the lookup of the friends' profiles and status.
    void OpenLobby(int index) {
        In(index, [](Realtime&) { App::Current().Instantiate("coop_lobby", {0, 0}); });
        Run(1);
    }
    /// The friend rows that player `index`'s lobby shows.
    std::vector<PlayerInfoBarUI*> FriendRows(int index) {
        return In(index, [](Realtime&) {
            std::vector<PlayerInfoBarUI*> rows;
            for (Object* child : ServerListPanel::s()->friendsPoints->Children())
                if (child->IsActiveSelf())
                    if (auto* row = child->Get<PlayerInfoBarUI>()) rows.push_back(row);
            return rows;
        });
    }
    /// Ann makes a room as a player does: "Create room", then "Create" in its settings.
    void AnnMakesARoom() {
        // Real taps on the screen's objects, so a button that is covered or not wired fails here.
        // No name is typed.
        Game(0).Tap(*Screen(0).Find("lobby/create"));
        Game(0).Tap(*Screen(0).Find("settings/frame/next"));
        Run(0.5);
    }
};

}  // namespace

TEST(LobbyFriends, AFriendOnlineIsListedWithItsStatusInvitedByATapAndJoinsTheRoom) {
    FriendsInLobby friends;
    // Bob goes first, so that he is already online when Ann's lobby asks about her friends.
    friends.OpenLobby(1);
    // Counting starts just before Ann's lobby opens, so the message about the friend without a
    // profile is caught, and it has to come exactly once.
    LogCounter log;
    friends.OpenLobby(0);
    EXPECT_EQ(friends.In(0, [](Realtime& r) { return r.UserId(); }), "ann@example_org")
        << "a signed-in player is known by its account";
    EXPECT_EQ(friends.In(0, [](Realtime&) { return *PlayerInfo::allMyFriendList; }),
              (std::vector<std::string>{"abe@example_org", "bob@example_org"}));
    EXPECT_EQ(log.Count("no profile for friend abe@example_org"), 1);

    // Two friends are listed but one has no profile, so one row is left.
    std::vector<PlayerInfoBarUI*> rows = friends.FriendRows(0);
    ASSERT_EQ(rows.size(), 1u) << "a row for each friend with a profile";
    PlayerInfoBarUI& bob = *rows[0];
    Object* invite = friends.In(0, [&](Realtime&) {
        EXPECT_EQ(bob.playerNameUI->text, "Bob");
        EXPECT_EQ(bob.status->text, "Online") << "the lookup went on past the friend without a profile";
        EXPECT_EQ(bob.status->colour, glm::vec4(0, 1, 0, 0.6f));
        return &bob.inviteButton->GetObject();
    });

    friends.AnnMakesARoom();
    friends.In(0, [&](Realtime&) {
        EXPECT_TRUE(ServerListPanel::s()->roomPanel->IsActive());
        EXPECT_TRUE(invite->IsActive()) << "an online friend can be invited";
    });
    friends.Game(0).Tap(*invite);
    friends.Run(0.5);
    friends.In(0, [&](Realtime&) {
        // Half a second after the tap the label still reads "10s" and the row refuses another
        // invitation.
        EXPECT_FALSE(bob.alowToInvite) << "one invitation each ten seconds";
        EXPECT_EQ(invite->Children().front()->Get<UiText>()->text, "10s");
    });

    // Bob is asked, says yes, and is in Ann's room.
    Object* yes = friends.In(1, [](Realtime&) -> Object* {
        // The invitation reaches Bob as a dialog with the sender's name as its title and the
        // room's name in the text. Its confirm button is returned so that it can be tapped outside
        // the call.
        ModalWindow* dialog = AnnounceManager::s()->modalWindow.Get();
        EXPECT_TRUE(dialog->IsOpen());
        EXPECT_EQ(dialog->titleText, "Ann");
        EXPECT_EQ(dialog->descriptionText, "please join my room: New Room");
        return &dialog->confirmButton->GetObject();
    });
    friends.Game(1).Tap(*yes);
    friends.Run(1);
    // The current room is read only after InRoom says there is one; otherwise the empty text makes
    // the comparison fail cleanly.
    EXPECT_EQ(friends.In(1, [](Realtime& r) { return r.InRoom() ? r.CurrentRoom()->info.name : ""; }), "New Room");
    // The rows are gathered afresh at each call, since they change as players join and the panel
    // is refreshed.
    auto players = [&] {
        return friends.In(0, [](Realtime&) {
            std::vector<PlayerRoomUI*> shown;
            for (Object* child : ServerListPanel::s()->playerInRoomPoint->Children())
                if (child->IsActiveSelf())
                    if (auto* row = child->Get<PlayerRoomUI>()) shown.push_back(row);
            return shown;
        });
    };
    friends.In(0, [&](Realtime&) {
        ASSERT_EQ(players().size(), 2u);
        for (PlayerRoomUI* row : players())
            EXPECT_FALSE(row->addFriendButtonUI->IsActiveSelf()) << row->player.name << ": no request to a friend";
        // Asked again, Bob is in a room and cannot be invited.
        MultiplayerSession::RetriveAllMyFriendInfo();
    });
    friends.Run(0.3);
    // The row found at the start is read again, so refreshing the friends has to update the rows
    // already shown and not replace them.
    friends.In(0, [&](Realtime&) {
        EXPECT_EQ(bob.status->text, "IsInRoom");
        EXPECT_FALSE(invite->IsActiveSelf());
    });

    // No longer friends, Bob's row in the room offers the request, which reaches his account.
    friends.In(0, [&](Realtime&) {
        BackendManager::DeleteFriend("bob@example_org");
        ServerListPanel::s()->RefeshRoomUI();
    });
    friends.Run(0.3);
    // The button needs a player with an account who is not yet a friend. Bob's row hid it while he
    // was a friend and shows it now.
    Object* addFriend = friends.In(0, [&](Realtime&) -> Object* {
        for (PlayerRoomUI* row : players())
            if (row->player.name == "Bob") return row->addFriendButtonUI.Get();
        return nullptr;
    });
    ASSERT_NE(addFriend, nullptr);
    friends.In(0, [&](Realtime&) { EXPECT_TRUE(addFriend->IsActive()); });
    friends.Game(0).Tap(*addFriend);
    friends.Run(0.3);
    // The request is stored under the receiver, keyed by the sender's account.
    EXPECT_EQ(friends.server.GetBackend().Tree().Read({"player", "bob@example_org", "social", "friendRequest"}),
              Json({{"ann@example_org", "0"}}));

    // Opening the panel again lists the friends anew, and with no account signed in that list has
    // to come out empty.
    friends.In(0, [](Realtime&) {
        BackendManager::Logout();
        ServerListPanel::s()->SetPanel(true);
    });
    friends.Run(0.3);
    EXPECT_TRUE(friends.FriendRows(0).empty()) << "signed out, the lobby lists no friends";
}

TEST(Lobby, OnAPhoneTheHostNeedsAFriendAndTheHubReadiesWhoeverWaitsTwoMinutes) {
    Lobby lobby("android");
    lobby.As(0, [](ServerListPanel& p) {
        p.CreateRoomButton();
        p.NextButton();
    });
    lobby.Run(0.5);
    // Alone in the room, the host is refused with a toast and stays in the lobby's scene. One
    // guest is enough for the second try below.
    lobby.As(0, [](ServerListPanel& p) { p.StartGameButton(); });
    lobby.Run(0.3);
    EXPECT_TRUE(lobby.Toasted(0, "Cant start"));
    EXPECT_EQ(lobby.Game(0).GetApp().SceneName(), "");

    lobby.As(1, [&](ServerListPanel& p) { lobby.Rows<RoomBarUI>(p.roomBarPoint).at(0)->JoinRoom(); });
    lobby.Run(0.5);
    lobby.As(0, [](ServerListPanel& p) { p.StartGameButton(); });
    lobby.Run(0.5);
    // The HUD exists in the hub scene, so going on without having arrived would use a missing
    // object.
    ASSERT_EQ(lobby.Game(1).GetApp().SceneName(), "Prison");
    lobby.In(1, [](Realtime&) { EXPECT_TRUE(MultiplayerHUB::s()->countDownPanel->IsActive()); });
    lobby.Run(60);
    lobby.In(1, [](Realtime&) {
        MultiplayerHUB* hud = MultiplayerHUB::s();
        // Cuts the label off and reads the number; stoi throws if none follows. The countdown
        // starts at 120 and about 60.5 have passed, so 59 or 60 is expected, with 58 allowed.
        int left = std::stoi(hud->timeUI->text.substr(std::string("Auto Start In: ").size()));
        EXPECT_GE(left, 58);
        EXPECT_LE(left, 60);
        EXPECT_EQ(hud->playerReadyText->text, "Player Ready : 0/2");
    });
    // In all about 121.5 have now passed, just over the two minutes. Both players are readied
    // without a press, and a full count starts the run.
    lobby.Run(61);
    for (int i = 0; i < 2; i++) EXPECT_EQ(lobby.Game(i).GetApp().SceneName(), "Dung1") << "player " << i;
}

TEST(Lobby, EveryPlayerSeesTheOthersWearingTheirEffectsInUse) {
    // Player 0 has bought "Wave" and has it in use; the others have none.
    Lobby lobby("desktop", {0, 0}, {"eu"}, [](int i) {
        Win1::InstallSeams();
        if (i != 0) return;
        // The effect is marked as bought before it is put in use. As this runs before the lobby
        // connects, the player already wears it on joining.
        DataManager::Save(Win3::FindEff("Wave")->BoughtKey(), true);
        Win3::SetEffInUse(*Win3::FindEff("Wave"), true);
    });
    lobby.MeetInDen();
    for (int i = 0; i < 3; i++)
        lobby.In(i, [&](Realtime& r) {
            r.Instantiate("player", {0.5f * static_cast<float>(i), 0});
            ASSERT_EQ(r.CurrentRoom()->players.size(), 3u);
            // An effect in use is written as its name and a semicolon, none as an empty text. The
            // property has to be there for every player, because at throws when it is missing.
            for (const NetPlayer& p : r.CurrentRoom()->players)
                EXPECT_EQ(p.properties.at("effPath"), p.name == "player0" ? "Wave;" : "") << p.name << " seen by " << i;
        });
    lobby.Run(1);
    // Starts at 1 because the point is how the copies look in the other players' games, not player
    // 0's own view.
    for (int i = 1; i < 3; i++)
        lobby.In(i, [&](Realtime& r) {
            std::vector<ControllPlayer*> heroes = App::Current().FindAll<ControllPlayer>();
            ASSERT_EQ(heroes.size(), 3u);
            for (ControllPlayer* hero : heroes) {
                // The owner is found through the hero's network view, since the order in which
                // FindAll returns the heroes says nothing about whose they are.
                const NetPlayer* owner = r.FindPlayer(hero->Get<NetworkView>()->Owner());
                ASSERT_TRUE(owner);
                Sprite* sprite = hero->GetObject().GetInChildren<Sprite>();
                ASSERT_TRUE(sprite);
                EXPECT_EQ(sprite->material.wave, owner->name == "player0" ? 1.5f : 0.0f)
                    << owner->name << "'s hero seen by " << i;
            }
        });

    // On the effects page player 0 takes "Wave" off: the copies follow, and are plain again.
    lobby.In(0, [](Realtime&) {
        auto* page = App::Current().CreateObject("effects_page")->Add<Win3>();
        while (page->curEff()->name != "Wave") page->Next(true);
        // For an effect already bought and in use, the same button takes it off.
        page->BuyButton();
    });
    lobby.Run(1);
    for (int i = 0; i < 3; i++)
        lobby.In(i, [i](Realtime& r) {
            for (const NetPlayer& p : r.CurrentRoom()->players)
                if (p.name == "player0") EXPECT_EQ(p.properties.at("effPath"), "") << "seen by " << i;
        });
    // The heroes are not spawned again, so the change of the property alone has to reset the
    // material on the existing copies.
    for (int i = 1; i < 3; i++)
        lobby.In(i, [i](Realtime&) {
            for (ControllPlayer* hero : App::Current().FindAll<ControllPlayer>())
                EXPECT_EQ(hero->GetObject().GetInChildren<Sprite>()->material.wave, 0.0f) << "seen by " << i;
        });
}

TEST(Lobby, TheHubNeverReadiesADesktopPlayerByItself) {
    Lobby lobby;
    lobby.MeetInDen();
    lobby.As(0, [](ServerListPanel& p) { p.StartGameButton(); });
    lobby.Run(0.5);
    // Well past the two minutes after which a phone player is readied.
    lobby.Run(150);
    EXPECT_EQ(lobby.Game(0).GetApp().SceneName(), "Prison");
    lobby.In(0, [](Realtime&) {
        EXPECT_TRUE(MultiplayerHUB::s()->readyButton->IsActive());
        // Pressing the button hides it and counts this player alone, hence one of three.
        MultiplayerHUB::s()->PlayerReady();
    });
    lobby.Run(0.5);
    lobby.In(0, [](Realtime&) {
        EXPECT_FALSE(MultiplayerHUB::s()->readyButton->IsActive());
        EXPECT_EQ(MultiplayerHUB::s()->playerReadyText->text, "Player Ready : 1/3");
    });
}

}  // namespace md

namespace md {

namespace {

/// Draws player 0's screen and keeps it when MORROWDEEP_TEST_SHOTS names a folder.
Image Shoot(Lobby& lobby, const std::string& name) {
    // Drawing and capturing happen in one call inside player 0's game, so the frame returned is
    // the one just drawn. Without the environment variable nothing is written to disk.
    return lobby.In(0, [&](Realtime&) {
        App& app = App::Current();
        app.Draw();
        Image frame = app.Get<Renderer>().CaptureFrame();
        if (const char* shots = std::getenv("MORROWDEEP_TEST_SHOTS"))
            frame.SavePng(std::filesystem::path(shots) / name);
        return frame;
    });
}

}  // namespace

TEST(LobbyLook, TheLobbyTheNewRoomAndTheRoomPanelAreDrawn) {
    Lobby lobby("desktop", {1280, 720}, {"eu", "us", "asia"});
    // Drawing needs a window; on a machine that cannot open one, the test is skipped and not
    // failed.
    if (!lobby.Game(0).Platform().WindowError().empty()) GTEST_SKIP() << lobby.Game(0).Platform().WindowError();
    lobby.In(0, [](Realtime&) { App::Current().Get<UiSystem>(); });
    lobby.In(2, [](Realtime&) { PlayerInfo::CompleteNormal(true); });
    // Two rooms in different modes, so that the picture of player 0's list shows both kinds of
    // row.
    for (auto [index, name, mode] : std::vector<std::tuple<int, std::string, int>>{{1, "Den", 0}, {2, "Crypt", 1}})
        lobby.As(index, [&](ServerListPanel& p) {
            p.SetRoomName(name);
            p.SetMode(mode);
            p.NextButton();
        });
    lobby.Run(3);
    Image list = Shoot(lobby, "coop_lobby.png");
    EXPECT_EQ(list.size, glm::ivec2(1280, 720));

    lobby.As(0, [](ServerListPanel& p) { p.CreateRoomButton(); });
    lobby.Run(0.5);
    Shoot(lobby, "coop_new_room.png");

    lobby.As(0, [&](ServerListPanel& p) {
        // The settings left open for the last picture are closed before joining. The row is picked
        // by name, as two rooms are listed and their order is not fixed.
        p.RoomSettingPanel(false);
        for (RoomBarUI* row : lobby.Rows<RoomBarUI>(p.roomBarPoint))
            if (row->room.name == "Den") row->JoinRoom();
    });
    lobby.Run(0.5);
    // Player 2 is still in its own room, "Crypt", and has to be out of it before it can join
    // another; the run between the two calls lets the leaving finish.
    lobby.In(2, [](Realtime& r) { r.LeaveRoom(); });
    lobby.Run(0.5);
    lobby.In(2, [](Realtime& r) { r.JoinRoom("Den"); });
    lobby.Run(1);
    lobby.As(0, [&](ServerListPanel& p) {
        EXPECT_EQ(lobby.Rows<PlayerRoomUI>(p.playerInRoomPoint).size(), 3u);
        p.ShowChatButton();
    });
    lobby.Run(3);
    Shoot(lobby, "coop_room.png");

    // The host starts; in the hub, player 0 readies and waits for the others.
    lobby.As(1, [](ServerListPanel& p) { p.StartGameButton(); });
    // Player 1 made "Den" and is its host, so it is the one to start; player 0 is a guest here and
    // follows into the hub.
    lobby.Run(1);
    ASSERT_EQ(lobby.Game(0).GetApp().SceneName(), "Prison");
    lobby.In(0, [](Realtime&) {
        App::Current().Get<UiSystem>();
        MultiplayerHUB::s()->PlayerReady();
    });
    lobby.Run(2.5);
    Shoot(lobby, "coop_hud.png");
}

TEST(LobbyLook, TheRoomPanelListsTheFriendsBesideThePlayers) {
    // A wide and a narrower screen, 16:9 and 4:3, because the friends' list takes room beside the
    // players. Each size gets its own server, accounts and games.
    for (glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{1024, 768}}) {
        FriendsInLobby friends(size);
        if (!friends.Game(0).Platform().WindowError().empty()) GTEST_SKIP() << friends.Game(0).Platform().WindowError();
        friends.OpenLobby(1);
        friends.OpenLobby(0);
        friends.Run(8);  // the toasts have gone
        friends.In(0, [&](Realtime&) { Look(App::Current(), "coop_lobby_friends", size); });
        friends.AnnMakesARoom();
        friends.Run(3);
        friends.In(0, [&](Realtime&) { Look(App::Current(), "coop_room_friends", size); });
    }
}

}  // namespace md
