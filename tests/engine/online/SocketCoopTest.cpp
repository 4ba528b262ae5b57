// The game's realtime client over a real loopback WebSocket to the socket server: the link reads
// as open while it connects, and rooms, objects and calls work as over the in-process link.
#include <gtest/gtest.h>

#include "engine/online/Coop.h"
#include "net/Socket.h"
#include "server/SocketServer.h"

namespace md {
namespace {

// One server and two games run in a single process and talk over loopback WebSockets: the first
// player opens a room, the second joins it, an object made by the first shows up at the second,
// and calls sent by the second reach both. The sockets work on a thread of their own, so after a
// request the test steps the server and both games until the effect is visible instead of counting
// frames. Each stage relies on the one before: the calls need the view, the view needs the shared
// room, and the room needs both connections.
TEST(SocketCoop, PlayersMeetAndCallEachOtherOverRealSockets) {
    SocketServer server(SocketServerOptions{});
    SocketContext sockets(SocketContext::Mode::OwnThread);
    std::string url = "ws://127.0.0.1:" + std::to_string(server.Port());
    ContentFolder content{{"templates/pawn.yaml", PawnTemplate}};
    std::vector<std::unique_ptr<GameFixture>> players;
    // Two apps live side by side here, so the player's own app is made current for the length of
    // the call and its client is fetched inside that scope.
    auto in = [&](size_t index, auto&& call) {
        App::Scope scope(players[index]->GetApp());
        return call(players[index]->GetApp().Get<Realtime>());
    };
    for (std::string name : {"Ann", "Bob"}) {
        players.push_back(std::make_unique<GameFixture>(GameOptions().WithContent(content.Path())));
        in(players.size() - 1, [&](Realtime& r) {
            r.SetDialer([&] { return DialSocket(sockets, {url, "", {}}); });
            r.Connect({.installationId = "install-" + name, .token = {}, .name = name, .properties = {}, .region = {}});
        });
    }
    auto runUntil = [&](const std::function<bool()>& condition) {
        // The limit of 3000 rounds ends a wait whose condition never comes true.
        for (int round = 0; round < 3000 && !condition(); round++) {
            server.Step(0.001);
            for (auto& player : players) player->Frame();
        }
        // The condition is evaluated once more after the loop, so it must be free of side effects.
        return condition();
    };
    ASSERT_TRUE(runUntil([&] {
        return in(0, [](Realtime& r) { return r.IsConnected(); }) && in(1, [](Realtime& r) { return r.IsConnected(); });
    }));

    in(0, [](Realtime& r) { r.CreateRoom("Den", {}); });
    ASSERT_TRUE(runUntil([&] { return in(0, [](Realtime& r) { return r.InRoom(); }); }));
    in(1, [](Realtime& r) { r.JoinRoom("Den"); });
    ASSERT_TRUE(runUntil([&] { return in(0, [](Realtime& r) { return r.CurrentRoom()->players.size() == 2; }); }));

    // The view id is the name both games share for the object; the pointer is valid in the first
    // game only.
    int32_t pawn = in(0, [](Realtime& r) { return r.Instantiate("pawn", {0.2f, 0.1f})->Get<NetworkView>()->ViewId(); });
    ASSERT_TRUE(runUntil([&] { return in(1, [&](Realtime& r) { return r.FindView(pawn) != nullptr; }); }));
    // All three calls leave without a frame between them, so the lists checked below also prove
    // that their order is kept.
    for (int n = 1; n <= 3; n++)
        in(1, [&](Realtime& r) { r.Call<CoopProbe>(*r.FindView(pawn), RpcTarget::All, "RpcNumber", n); });
    auto heard = [&](size_t index) {
        return in(index, [&](Realtime& r) { return r.FindView(pawn)->Get<CoopProbe>()->numbers; });
    };
    EXPECT_TRUE(runUntil([&] { return heard(0).size() == 3 && heard(1).size() == 3; }));
    EXPECT_EQ(heard(0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(heard(1), (std::vector<int>{1, 2, 3}));
    while (!players.empty()) players.pop_back();
}

}  // namespace
}  // namespace md
