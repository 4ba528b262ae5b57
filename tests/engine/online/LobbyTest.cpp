/*
 * Covers what surrounds play in a room: connecting, measuring and choosing regions, the room list,
 * friends, player properties, and how connections end and come back. Requests are made through
 * Realtime inside Coop::In, and their results are read after Run has moved the shared clock far
 * enough for the answers to return. The tests with a second region process add a Server that Coop
 * does not know about, so they must poll it themselves in every frame.
 */
#include <gtest/gtest.h>

#include "engine/online/Coop.h"

namespace md {
namespace {

TEST(Lobby, RegionsAreMeasuredByTheirRoundTrip) {
    // No region has an address here, so all three are measured against this one server and come
    // out with equal pings.
    Coop coop({.regions = {"eu", "us", "asia"}, .maxPeers = 1000, .limits = {}, .region = {}, .addresses = {}});
    int ann = coop.Add("Ann");
    coop.SetDelay(ann, 0.05);  // set at once, so that it applies from the first message
    int measured = 0;
    // Attached before the first frame, so the count includes every time the signal fires. It is
    // expected once for the whole list, not once per region.
    Connection listening = coop.In(ann, [&](Realtime& r) { return r.regionsMeasured.Connect([&] { measured++; }); });
    coop.Run(1);
    auto regions = coop.In(ann, [](Realtime& r) { return r.Regions(); });
    EXPECT_EQ(measured, 1);
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_EQ(regions[0].code, "eu");  // equal pings keep the service's order
    EXPECT_EQ(regions[2].code, "asia");
    for (const RegionPing& region : regions) {
        // A delay of 0.05 seconds each way makes 100 ms the least possible; the other 40 ms leave
        // room for messages that wait for the next frame to be read.
        EXPECT_GE(region.pingMs, 100) << region.code;
        EXPECT_LE(region.pingMs, 140) << region.code;
    }
    EXPECT_EQ(coop.In(ann, [](Realtime& r) { return r.Region(); }), "eu");
    EXPECT_GE(coop.In(ann, [](Realtime& r) { return r.PingMs(); }), 100);
}

TEST(Lobby, StartingClosesAndHidesTheRoomForEveryoneInTheLobby) {
    Coop coop;
    int ann = coop.Add("Ann"), bob = coop.Add("Bob"), cid = coop.Add("Cid");
    coop.Run(0.2);
    coop.In(ann, [](Realtime& r) { r.CreateRoom("Den", {}); });
    coop.In(cid, [](Realtime& r) { r.JoinLobby(); });
    coop.Run(0.2);
    coop.In(bob, [](Realtime& r) { r.JoinRoom("Den"); });
    coop.Run(0.2);
    // Ann and Bob. The lobby's entry has to follow a join made after Cid first received the list.
    EXPECT_EQ(coop.In(cid, [](Realtime& r) { return r.RoomList().at(0).playerCount; }), 2);

    // The two flags close the room and hide it, as the checks on Bob's copy show; he stays in it
    // and also receives the new property.
    coop.In(ann, [](Realtime& r) { r.SetRoomProperties({{"stage", "hub"}}, false, false); });
    coop.Run(0.2);
    EXPECT_TRUE(coop.In(cid, [](Realtime& r) { return r.RoomList().empty(); }));
    auto seenByBob = coop.In(bob, [](Realtime& r) { return r.CurrentRoom()->info; });
    EXPECT_FALSE(seenByBob.open);
    EXPECT_FALSE(seenByBob.visible);
    EXPECT_EQ(seenByBob.properties.at("stage"), "hub");

    std::string refusal;
    Connection refused = coop.In(cid, [&](Realtime& r) {
        return r.joinRoomFailed.Connect([&](std::string code, std::string) { refusal = code; });
    });
    // Cid can still ask by name for a room that is no longer listed. The answer has to be that it
    // is closed, which is a different thing from being full.
    coop.In(cid, [](Realtime& r) { r.JoinRoom("Den"); });
    coop.Run(0.2);
    EXPECT_EQ(refusal, "closed");
}

TEST(Lobby, FriendsAreReportedOnlineAndInTheirRoom) {
    Coop coop;
    int ann = coop.Add("Ann"), bob = coop.Add("Bob");
    coop.Run(0.2);
    coop.In(ann, [](Realtime& r) { r.CreateRoom("Den", {}); });
    coop.Run(0.2);
    std::vector<FriendInfo> friends;
    Connection listed = coop.In(bob, [&](Realtime& r) {
        return r.friendsListed.Connect([&](const std::vector<FriendInfo>& list) { friends = list; });
    });
    // The id is known only once Ann is connected, so it is read after the frames above.
    std::string annId = coop.In(ann, [](Realtime& r) { return r.UserId(); });
    coop.In(bob, [&](Realtime& r) { r.FindFriends({annId, "424242"}); });
    coop.Run(0.2);
    // Answers come in the order asked, and an id that is not online still gets an entry, so the
    // indexes below match the request.
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_TRUE(friends[0].online);
    EXPECT_EQ(friends[0].room, "Den");
    EXPECT_FALSE(friends[1].online);
}

TEST(Lobby, AFullServerRefusesWithItsCause) {
    // There is room for one peer. Ann is added first and takes it, which leaves Bob to be refused.
    Coop coop({.regions = {"eu"}, .maxPeers = 1, .limits = {}, .region = {}, .addresses = {}});
    int ann = coop.Add("Ann"), bob = coop.Add("Bob");
    coop.Run(0.2);
    EXPECT_TRUE(coop.In(ann, [](Realtime& r) { return r.IsConnected(); }));
    EXPECT_EQ(coop.In(bob, [](Realtime& r) { return r.LastCause(); }), DisconnectCause::ServerFull);
}

TEST(Lobby, AMalformedMessageFromTheServerEndsTheConnectionAsAProtocolError) {
    Coop coop;
    int ann = coop.Add("Ann");
    coop.Run(0.2);
    // The text is valid JSON of a known type, but "rooms" holds a string where a list belongs, so
    // it is the check of the content that must catch it.
    coop.ServerEnd(ann).SendText(R"({"type":"relay.roomList","body":{"rooms":"all of them"}})");
    coop.Run(0.1);
    EXPECT_EQ(coop.In(ann, [](Realtime& r) { return r.LastCause(); }), DisconnectCause::ProtocolError);
    // The client gives up the link on its side, and the server has to drop the peer as well.
    EXPECT_EQ(coop.server.PeerCount(), 0u);
}

TEST(Lobby, PlayerPropertiesTravelIntoTheRoomAndChangesReachTheOthers) {
    Coop coop;
    int ann = coop.Add("Ann"), bob = coop.Add("Bob");
    coop.Run(0.2);
    coop.In(ann, [](Realtime& r) { r.CreateRoom("Den", {}); });
    coop.Run(0.2);
    coop.In(bob, [](Realtime& r) { r.JoinRoom("Den"); });
    coop.Run(0.2);
    // Bob joined second, so he is actor 2. He set this property when connecting, before he was in
    // any room.
    EXPECT_EQ(coop.In(ann, [](Realtime& r) { return r.FindPlayer(2)->properties.at("skinPath"); }), "Bob;0");
    coop.In(bob, [](Realtime& r) { r.SetPlayerProperties({{"effPath", "glow;"}}); });
    coop.Run(0.2);
    // Returned by value, so the copy can be examined outside In and does not change with later
    // frames.
    auto bobSeenByAnn = coop.In(ann, [](Realtime& r) { return *r.FindPlayer(2); });
    EXPECT_EQ(bobSeenByAnn.properties.at("effPath"), "glow;");
    // Only effPath was sent: a change is merged into the properties and leaves the other keys as
    // they were.
    EXPECT_EQ(bobSeenByAnn.properties.at("skinPath"), "Bob;0");
    EXPECT_EQ(bobSeenByAnn.name, "Bob");
}

TEST(Lobby, AfterALostConnectionTheSameInstallationComesBackAsTheSameUser) {
    Coop coop;
    int ann = coop.Add("Ann");
    coop.Run(0.2);
    std::string before = coop.In(ann, [](Realtime& r) { return r.UserId(); });
    coop.Cut(ann);
    coop.Run(0.1);
    EXPECT_FALSE(coop.In(ann, [](Realtime& r) { return r.IsConnected(); }));
    // The dialer set in Add is still in place and makes a new pair of links. The installation id
    // must equal the one Add built, "install-" + "Ann", for the user to be the same.
    coop.In(ann, [](Realtime& r) {
        r.Connect({.installationId = "install-Ann", .token = {}, .name = "Ann", .properties = {}, .region = {}});
    });
    coop.Run(0.2);
    EXPECT_TRUE(coop.In(ann, [](Realtime& r) { return r.IsConnected(); }));
    EXPECT_EQ(coop.In(ann, [](Realtime& r) { return r.UserId(); }), before);
    // One and not two: the peer of the cut link is gone.
    EXPECT_EQ(coop.server.PeerCount(), 1u);
}

TEST(Lobby, ARegionOfAProcessOfItsOwnIsReachedAtTheAddressThatTheServerNames) {
    ServerConfig eu{.regions = {"eu", "us"},
                    .maxPeers = 1000,
                    .limits = {},
                    .region = "eu",
                    .addresses = {{"us", "wss://us.example.org:7750"}}};
    // Both processes share the list of regions and addresses and differ only in which region they
    // serve.
    ServerConfig usConfig = eu;
    usConfig.region = "us";
    Coop coop(eu);
    Server us(usConfig);
    std::vector<std::string> dialed;
    int ann = coop.Add("Ann");
    coop.In(ann, [&](Realtime& r) {
        // Called for regions that have an address; the server Coop owns is reached by the dialer
        // from Add. The new link reads Coop's clock, so time is the same on both servers.
        r.SetAddressDialer([&](const std::string& address) -> std::shared_ptr<Link> {
            dialed.push_back(address);
            auto [client, serverEnd] = LocalLink::MakePair([&coop] { return coop.now; });
            us.Accept(serverEnd);
            return client;
        });
    });
    // Coop::Run polls only its own server, so time moves one frame at a time with a poll of the
    // second server before each.
    auto run = [&](double seconds) {
        for (int frame = 0; frame * Clock::FrameSeconds < seconds; frame++) {
            us.Poll();
            coop.Run(Clock::FrameSeconds);
        }
    };
    // Runs frames before returning, so callers can check the outcome at once.
    auto reconnect = [&](const std::string& region) {
        coop.In(ann, [&](Realtime& r) {
            r.Disconnect();
            r.Connect(
                {.installationId = "install-Ann", .token = {}, .name = "Ann", .properties = {}, .region = region});
        });
        run(0.3);
    };
    run(0.3);
    EXPECT_EQ(coop.In(ann, [](Realtime& r) { return r.Region(); }), "eu");
    // Measuring the regions reached the other process once, by a link that is closed again.
    EXPECT_EQ(dialed, std::vector<std::string>{"wss://us.example.org:7750"});
    EXPECT_EQ(us.PeerCount(), 0u);

    reconnect("us");
    // The second entry is the connection itself. Measuring the first server from there goes
    // through Add's dialer and leaves no entry.
    EXPECT_EQ(dialed, (std::vector<std::string>{"wss://us.example.org:7750", "wss://us.example.org:7750"}));
    EXPECT_EQ(coop.In(ann, [](Realtime& r) { return r.Region(); }), "us");
    EXPECT_EQ(us.PeerCount(), 1u);
    EXPECT_EQ(coop.server.PeerCount(), 0u) << "the first server was measured by a link of its own, closed again";

    // The first server's own region has no address of its own: it is the one the game was given.
    reconnect("eu");
    // The third entry comes from measuring "us" again; the connection to "eu" is not recorded
    // here.
    EXPECT_EQ(dialed.size(), 3u);
    EXPECT_EQ(coop.In(ann, [](Realtime& r) { return r.Region(); }), "eu");
    EXPECT_EQ(coop.server.PeerCount(), 1u);
}

TEST(Lobby, EachRegionIsMeasuredByARoundTripToTheProcessThatServesIt) {
    ServerConfig eu{.regions = {"eu", "us", "asia"},
                    .maxPeers = 1000,
                    .limits = {},
                    .region = "eu",
                    .addresses = {{"us", "wss://us.example.org:7750"}, {"asia", "wss://asia.example.org:7750"}}};
    Coop coop(eu);
    ServerConfig usConfig = eu;
    usConfig.region = "us";
    Server us(usConfig);
    int ann = coop.Add("Ann");
    // Add has already dialed, so the link exists, and no frame has run yet, so the delay holds
    // from the first message.
    coop.SetDelay(ann, 0.02);
    coop.In(ann, [&](Realtime& r) {
        r.SetAddressDialer([&](const std::string& address) -> std::shared_ptr<Link> {
            // Returning null stands for an address that cannot be reached; measuring must still
            // finish for the other regions.
            if (address != "wss://us.example.org:7750") return nullptr;  // asia is down
            auto [client, serverEnd] = LocalLink::MakePair([&coop] { return coop.now; });
            client->SetDelay(0.15);
            serverEnd->SetDelay(0.15);
            us.Accept(serverEnd);
            return client;
        });
    });
    // One second is ample for a round trip of 0.3 seconds to the slower server, including the
    // messages that open the link.
    for (int frame = 0; frame * Clock::FrameSeconds < 1; frame++) {
        us.Poll();
        coop.Run(Clock::FrameSeconds);
    }
    auto regions = coop.In(ann, [](Realtime& r) { return r.Regions(); });
    ASSERT_EQ(regions.size(), 3u);
    // Each a round trip and a frame or two of reading at either end.
    EXPECT_EQ(regions[0].code, "eu");
    EXPECT_GE(regions[0].pingMs, 40);
    EXPECT_LE(regions[0].pingMs, 90);
    EXPECT_EQ(regions[1].code, "us");
    EXPECT_GE(regions[1].pingMs, 300);
    EXPECT_LE(regions[1].pingMs, 350);
    EXPECT_EQ(regions[2].code, "asia") << "a region that does not answer goes last";
    // Zero means not measured. It is the smallest number but must not sort as the fastest region.
    EXPECT_EQ(regions[2].pingMs, 0);
    EXPECT_EQ(us.PeerCount(), 0u) << "the measuring link is closed";
}

}  // namespace
}  // namespace md
