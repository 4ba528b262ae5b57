/*
 * Runs a real Server with raw peers on in-process links and checks what the relay answers, passes
 * on and refuses. A peer first trades its installation for a token, connects with that token, and
 * then creates or joins a room. Nothing moves by itself: messages advance when the server is
 * polled and the peers are pumped, so a test settles the world between sending and checking.
 * Players and actors are numbered from 1 in the order they come, and the expected numbers rest on
 * the order of the calls.
 */
#include <gtest/gtest.h>

#include "server/Relay.h"
#include "server/RelayPeer.h"

namespace md {
namespace {

// Three places let a test fill the room with two guests. "secret" is missing from lobbyProperties,
// so it must not show up in the room list.
Json DenOptions() {
    return {{"name", "Den"},
            {"maxPlayers", 3},
            {"properties", {{"version", "1.0.0"}, {"hardMode", "Normal"}, {"secret", "x"}}},
            {"lobbyProperties", {"version", "hardMode"}}};
}

struct Room : RelayWorld {
    // Initialised after the RelayWorld base and before the constructor body, so the server is
    // ready for it. Ann thus becomes peers[0], and by creating the room also actor 1 and its
    // master.
    RelayPeer& host = Connected("install-a", "Ann");
    Room() {
        host.Send("relay.createRoom", DenOptions());
        Settle();
        EXPECT_EQ(host.Last("relay.joinedRoom")["actor"], 1);
    }
};

TEST(Relay, TheUserIdComesFromTheTokenAndAForgedTokenIsRefused) {
    RelayWorld world;
    RelayPeer& ann = world.Connected("install-a", "Ann");
    RelayPeer& again = world.Connected("install-a", "Ann on a second visit");
    RelayPeer& bob = world.Connected("install-b", "Bob");
    (void)ann;
    (void)again;
    (void)bob;
    const Relay& relay = world.server.GetRelay();
    // Players 1 and 2 come from one installation under two names and share a user id, while Bob's
    // installation gives another. The name plays no part in it.
    EXPECT_EQ(relay.FindPlayer(1)->userId, relay.FindPlayer(2)->userId);
    EXPECT_NE(relay.FindPlayer(1)->userId, relay.FindPlayer(3)->userId);

    RelayPeer& forger = world.AddPeer();
    // The forger also sends Ann's real user id. It must not help, as identity is taken from the
    // token.
    forger.Send("relay.connect", {{"token", "0000"}, {"name", "Eve"}, {"userId", relay.FindPlayer(1)->userId}});
    world.Settle();
    EXPECT_EQ(forger.Last("server.refused")["cause"], "InvalidAuthentication");
    EXPECT_FALSE(forger.IsOpen());
    EXPECT_EQ(forger.GetLink().CloseReason(), "invalid authentication");
}

TEST(Relay, ASignedInPlayerIsKnownByItsAccountOnlyWithALiveSession) {
    // RelayWorld builds its server with default settings, so this test makes its own server and
    // peers to pass a backend configuration.
    BackendConfig backend;
    backend.passwordCost = PasswordCost::Minimal;
    Server server({}, backend);
    double now = 0;
    // Held by pointer, so the references handed out by peer() stay valid when the vector grows.
    // The peers' clocks refer to now, which is therefore declared before them.
    std::vector<std::unique_ptr<RelayPeer>> peers;
    auto peer = [&]() -> RelayPeer& {
        RelayPeer& made = *peers.emplace_back(std::make_unique<RelayPeer>(server, now));
        made.Send("auth.installation", {{"installation", "install-a"}});
        for (int i = 0; i < 3; i++) server.Poll(), made.Pump();
        return made;
    };
    RelayPeer& account = peer();
    std::string token = account.Last("auth.token")["token"];
    account.Send("account.signUp", {{"token", token}, {"email", "ann@example.org"}, {"password", "secret-pass"}});
    for (int i = 0; i < 3; i++) server.Poll(), account.Pump();
    std::string session = account.Last("account.signedIn")["session"];
    ASSERT_FALSE(session.empty());

    // Connects a new player with the same token each time, so a different user id can come only
    // from the session shown.
    auto userIdWith = [&](const std::string& shown) {
        RelayPeer& player = peer();
        Json body = {{"token", token}, {"name", "Ann"}};
        if (!shown.empty()) body["session"] = shown;
        player.Send("relay.connect", body);
        for (int i = 0; i < 3; i++) server.Poll(), player.Pump();
        return player.Last("relay.connected").value("userId", "");
    };
    // The account's user id is its email with the dot turned into an underscore.
    EXPECT_EQ(userIdWith(session), "ann@example_org");
    // Without a session the player still connects, under the id of its installation. The later
    // cases must fall back to this same id and are not turned away.
    std::string number = userIdWith("");
    EXPECT_NE(number, "");
    EXPECT_EQ(userIdWith("made-up"), number) << "a session the server never gave proves nothing";
    account.Send("account.signOut", {{"token", token}});
    for (int i = 0; i < 3; i++) server.Poll(), account.Pump();
    EXPECT_EQ(userIdWith(session), number) << "nor does one that has ended";
}

TEST(Relay, AProcessServesOneRegionAndTellsWhereTheOthersAre) {
    ServerConfig config{.regions = {"eu", "us"},
                        .maxPeers = 1000,
                        .limits = {},
                        .region = "us",
                        .addresses = {{"eu", "wss://eu.example.org:7750"}, {"us", "wss://us.example.org:7750"}}};
    Server server(config);
    double now = 0;
    auto connect = [&](RelayPeer& peer, const std::string& region) {
        peer.Send("auth.installation", {{"installation", "install-a"}});
        for (int i = 0; i < 3; i++) server.Poll(), peer.Pump();
        Json body = {{"token", peer.Last("auth.token")["token"]}, {"name", "Ann"}};
        // Left out when empty, so that the server's own choice of region can be tested as well.
        if (!region.empty()) body["region"] = region;
        peer.Send("relay.connect", body);
        for (int i = 0; i < 3; i++) server.Poll(), peer.Pump();
        return peer.Last("relay.connected");
    };
    RelayPeer ann(server, now);
    Json connected = connect(ann, "");
    EXPECT_EQ(connected["region"], "us") << "its own region by default";
    EXPECT_EQ(connected["regions"], Json::array({"eu", "us"}));
    // The list holds the other regions and leaves out "us", the one this process serves.
    EXPECT_EQ(connected["addresses"], Json({{"eu", "wss://eu.example.org:7750"}})) << "where the others are";

    RelayPeer astray(server, now);
    EXPECT_TRUE(connect(astray, "eu").is_null());
    EXPECT_FALSE(astray.IsOpen()) << "another region's rooms are not here";
    EXPECT_TRUE(ann.IsOpen());
}

TEST(Relay, TheRoomListIsWholeShowsOnlyListedPropertiesAndHidesInvisibleRooms) {
    Room world;
    RelayPeer& looker = world.Connected("install-b", "Bob");
    // From here on the looker asks for nothing more: each later list is sent to it because a room
    // changed.
    looker.Send("relay.joinLobby");
    world.Settle();
    Json rooms = looker.Last("relay.roomList")["rooms"];
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0]["name"], "Den");
    EXPECT_EQ(rooms[0]["players"], 1);
    // An exact comparison, so a leaked "secret" would fail it just as a missing property would.
    EXPECT_EQ(rooms[0]["properties"], (Json{{"version", "1.0.0"}, {"hardMode", "Normal"}}));

    RelayPeer& other = world.Connected("install-c", "Cid");
    other.Send("relay.createRoom", {{"name", "Attic"}});
    world.Settle();
    // The new list names Den again beside Attic. A list with just the change would hold one room.
    EXPECT_EQ(looker.Last("relay.roomList")["rooms"].size(), 2u);

    world.host.Send("relay.setRoom", {{"open", false}, {"visible", false}});
    world.Settle();
    rooms = looker.Last("relay.roomList")["rooms"];
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0]["name"], "Attic");
}

TEST(Relay, JoiningIsRefusedWhenTheRoomIsFullClosedOrAbsent) {
    Room world;
    // Ann, Bob and Cid take the three places, so Dan finds the room full.
    world.InRoom("install-b", "Bob", "Den");
    world.InRoom("install-c", "Cid", "Den");
    RelayPeer& fourth = world.Connected("install-d", "Dan");
    fourth.Send("relay.joinRoom", {{"name", "Den"}});
    world.Settle();
    EXPECT_EQ(fourth.Last("relay.joinFailed")["code"], "full");
    fourth.Send("relay.joinRoom", {{"name", "Nowhere"}});
    world.Settle();
    EXPECT_EQ(fourth.Last("relay.joinFailed")["code"], "missing");

    fourth.Send("relay.createRoom", {{"name", "Den"}});
    world.Settle();
    EXPECT_EQ(fourth.Last("relay.createFailed")["code"], "exists");
    world.host.Send("relay.setRoom", {{"open", false}});
    // peers[1] is Bob. His leaving frees a place, so the refusal that follows can be due to the
    // closed room and no longer to a full one.
    world.peers[1]->Send("relay.leaveRoom");
    world.Settle();
    fourth.Send("relay.joinRoom", {{"name", "Den"}});
    world.Settle();
    EXPECT_EQ(fourth.Last("relay.joinFailed")["code"], "closed");
}

TEST(Relay, TheRelayStampsTheSenderAndDeliversToTheChosenTargets) {
    Room world;
    RelayPeer& bob = world.InRoom("install-b", "Bob", "Den");
    RelayPeer& cid = world.InRoom("install-c", "Cid", "Den");
    // Bob is actor 2 but claims to be sender 1.
    Json call = {{"view", 1}, {"component", "Hub"}, {"method", "RpcPing"}, {"args", {1}}, {"sender", 1}};
    call["target"] = "others";
    bob.Send("relay.call", call);
    call["target"] = "player";
    call["actor"] = 3;
    bob.Send("relay.call", call);
    world.Settle();
    // "others" reaches Ann and Cid, and "player" with actor 3 reaches Cid alone. That makes one
    // call for Ann, two for Cid and none for Bob, who sent both.
    EXPECT_EQ(bob.Take("relay.call").size(), 0u);
    std::vector<Message> atAnn = world.host.Take("relay.call"), atCid = cid.Take("relay.call");
    ASSERT_EQ(atAnn.size(), 1u);
    ASSERT_EQ(atCid.size(), 2u);
    EXPECT_EQ(atAnn[0].body["sender"], 2);  // not the 1 that Bob claimed
    EXPECT_EQ(atCid[1].body["sender"], 2);

    // Unlike "others", this includes the sender. The call still carries actor 3 from before, which
    // must not narrow it.
    call["target"] = "all";
    world.host.Send("relay.call", call);
    world.Settle();
    EXPECT_EQ(world.host.Take("relay.call").size(), 1u);
    EXPECT_EQ(bob.Take("relay.call").size(), 1u);
}

TEST(Relay, WhenTheMasterLeavesTheLongestPresentTakesOverAndTheLeaversObjectsGo) {
    Room world;
    RelayPeer& bob = world.InRoom("install-b", "Bob", "Den");
    RelayPeer& cid = world.InRoom("install-c", "Cid", "Den");
    // View numbers come in blocks by actor: 100001 belongs to actor 1, 200001 to actor 2 and
    // 300001 to actor 3. A view outside the sender's own block is refused, as the last test shows.
    world.host.Send("relay.instantiate", {{"view", 100001}, {"template", "avatar"}, {"position", {0, 0}}});
    bob.Send("relay.instantiate", {{"view", 200001}, {"template", "avatar"}, {"position", {1, 0}}});
    world.Settle();
    // The link is cut without a relay.leaveRoom, so the relay has to notice the loss itself and
    // clear up after Ann.
    world.host.GetLink().Cut("gone");
    world.Settle();
    EXPECT_EQ(cid.Last("relay.playerLeft")["actor"], 1);
    // Bob joined before Cid, so actor 2 takes over.
    EXPECT_EQ(cid.Last("relay.masterChanged")["actor"], 2);
    EXPECT_EQ(cid.Last("relay.destroyed")["view"], 100001);
    EXPECT_EQ(world.server.GetRelay().FindRoom("eu", "Den")->master, 2);
    // Ann's object went with her, and Bob's 200001 is the one left.
    EXPECT_EQ(world.server.GetRelay().FindRoom("eu", "Den")->instances.size(), 1u);
}

TEST(Relay, ALateJoinerGetsTheObjectsThatExistWhereTheyAreNow) {
    Room world;
    world.host.Send("relay.instantiate", {{"view", 100001}, {"template", "avatar"}, {"position", {0, 0}}});
    world.host.Send("relay.instantiate", {{"view", 100002}, {"template", "chest"}, {"position", {2, 2}}});
    world.host.Send("relay.state", {{"view", 100001}, {"position", {0.5, 0.25}}});
    // The chest is gone before Bob joins, so he must not hear of it at all.
    world.host.Send("relay.destroy", {{"view", 100002}});
    world.Settle();
    RelayPeer& late = world.InRoom("install-b", "Bob", "Den");
    std::vector<Message> made = late.Take("relay.instantiated");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].body["view"], 100001);
    EXPECT_EQ(made[0].body["owner"], 1);
    // The position from the last relay.state, and not the {0, 0} the object was made with.
    EXPECT_EQ(made[0].body["position"], (Json{0.5, 0.25}));
}

TEST(Relay, OnlyAnOwnerMovesItsObject) {
    Room world;
    RelayPeer& bob = world.InRoom("install-b", "Bob", "Den");
    world.host.Send("relay.instantiate", {{"view", 100001}, {"template", "avatar"}, {"position", {0, 0}}});
    world.Settle();
    bob.Send("relay.state", {{"view", 100001}, {"position", {9, 9}}});
    world.Settle();
    // Bob's move is neither passed on to the owner nor stored, so a late joiner would not see it
    // either.
    EXPECT_TRUE(world.host.Last("relay.state").is_null());
    EXPECT_EQ(world.server.GetRelay().FindRoom("eu", "Den")->instances.at(100001).position, (Json{0, 0}));
}

TEST(Relay, OnlyTheOwnerOrTheMasterDestroysAnObject) {
    Room world;
    RelayPeer& bob = world.InRoom("install-b", "Bob", "Den");
    RelayPeer& cid = world.InRoom("install-c", "Cid", "Den");
    world.host.Send("relay.instantiate", {{"view", 100001}, {"template", "avatar"}, {"position", {0, 0}}});
    cid.Send("relay.instantiate", {{"view", 300001}, {"template", "avatar"}, {"position", {0, 0}}});
    world.Settle();
    // Bob is neither the owner nor the master, and the attempt costs him his link.
    bob.Send("relay.destroy", {{"view", 100001}});
    world.Settle();
    EXPECT_FALSE(bob.IsOpen());
    EXPECT_EQ(bob.GetLink().CloseReason(), "relay.destroy: view belongs to another player");

    // Ann does not own 300001 but may destroy it as the master.
    world.host.Send("relay.destroy", {{"view", 300001}});
    world.Settle();
    EXPECT_EQ(cid.Last("relay.destroyed")["view"], 300001);
    // Ann's 100001 is still there, which shows that Bob's refused destroy had no effect.
    EXPECT_EQ(world.server.GetRelay().FindRoom("eu", "Den")->instances.size(), 1u);
}

TEST(Relay, FriendsAreFoundOnlineAndInTheirRoom) {
    Room world;
    RelayPeer& bob = world.Connected("install-b", "Bob");
    // Taken from the relay, because the server gives out user ids and Ann's peer does not choose
    // hers.
    std::string annId = world.server.GetRelay().FindPlayer(1)->userId;
    bob.Send("relay.findFriends", {{"ids", {annId, "nobody"}}});
    world.Settle();
    Json friends = bob.Last("relay.friends")["friends"];
    // An unknown id still gets an entry, marked offline, so the answers line up with the ids asked
    // for.
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0], (Json{{"userId", annId}, {"online", true}, {"room", "Den"}}));
    EXPECT_EQ(friends[1]["online"], false);
}

TEST(Relay, ABrokenMessageClosesOnlyItsSendersLink) {
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    struct Case {
        std::string text, reason;
    };
    // The deep text counts 102 levels: 100 arrays within the body and the envelope. The long one
    // is valid JSON padded with 200 KiB of spaces, so its size alone refuses it. View 5 lies
    // outside the block of Cid, who is actor 3.
    const Case cases[] = {
        {"{\"type\": \"relay.call\"", "message is not JSON"},
        {R"({"type":"relay.call","body":{"args":)" + std::string(200 * 1024, ' ') + "[]}}", "over the limit"},
        {R"({"type":"relay.call","body":{"args":)" + deep + "}}", "nested 102 deep"},
        {R"({"type":"relay.call","body":{"view":"one","target":"all"}})", "relay.call: view is not a whole number"},
        {R"({"type":"relay.instantiate","body":{"view":5,"template":"t","position":[0,0]}})",
         "view is outside the sender's block"},
        {R"({"type":"relay.teleport"})", "relay.teleport: no such message"},
    };
    for (const Case& c : cases) {
        // A new room for each case, since the broken message costs Cid his link.
        Room world;
        RelayPeer& bob = world.InRoom("install-b", "Bob", "Den");
        RelayPeer& cid = world.InRoom("install-c", "Cid", "Den");
        cid.SendText(c.text);
        world.Settle();
        EXPECT_FALSE(cid.IsOpen()) << c.text.substr(0, 80);
        EXPECT_NE(cid.GetLink().CloseReason().find(c.reason), std::string::npos) << cid.GetLink().CloseReason();
        EXPECT_EQ(bob.Last("relay.playerLeft")["actor"], 3);

        // Sent without args, which may be left out. That it reaches Ann shows that the room
        // outlives the peer who broke the rules.
        bob.Send("relay.call", {{"view", 1}, {"component", "Hub"}, {"method", "RpcPing"}, {"target", "others"}});
        world.Settle();
        EXPECT_TRUE(bob.IsOpen());
        EXPECT_EQ(world.host.Take("relay.call").size(), 1u) << "the room goes on";
    }
}

}  // namespace
}  // namespace md
