/*
 * Plays multiplayer sessions in one process: several Apps and a server exchange messages over
 * in-process links, and the tests compare what the players see. Requests travel only while
 * Coop::Run steps frames, so a test acts through In, runs long enough for the messages to cross,
 * and then checks. Each App holds its own copy of a shared object, and the copies are matched by
 * view id. Delays are simulated on the shared clock, so waits are counted in game time and not in
 * real time.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/online/Coop.h"
#include "server/RelayPeer.h"

namespace md {

MD_COMPONENT(CoopProbe);

namespace {

// Three places let Ann, Bob and Cid in and leave none for Dan. Only keys named in lobbyProperties
// are asked to be shown in the room list, which is where Bob reads "version".
RoomOptions DenOptions() {
    RoomOptions options;
    options.maxPlayers = 3;
    options.properties = {{"version", "1.0.0"}, {"hardMode", "Normal"}};
    options.lobbyProperties = {"version", "hardMode"};
    return options;
}

/// The copy of the object with this view id in a player's scene, or null.
Object* CopyOf(Coop& coop, int player, int32_t viewId) {
    // The pointer belongs to that player's scene and is good only while the object lives there, so
    // look it up again after frames in which it may have been removed.
    return coop.In(player, [&](Realtime& realtime) -> Object* {
        NetworkView* view = realtime.FindView(viewId);
        return view ? &view->GetObject() : nullptr;
    });
}

// One long session whose steps build on each other: the pawn's view id, Bob's actor number and the
// link delays set midway are all used by later steps, so moving a step changes what the following
// ones check.
TEST(Coop, ThreePlayersMeetCallInOrderShareObjectsAndOutliveTheirMaster) {
    Coop coop;
    int ann = coop.Add("Ann"), bob = coop.Add("Bob"), cid = coop.Add("Cid"), dan = coop.Add("Dan");
    coop.Run(0.2);
    // Add only starts connecting; the handshake needs the frames run just before this check.
    for (int player : {ann, bob, cid, dan}) EXPECT_TRUE(coop.In(player, [](Realtime& r) { return r.IsConnected(); }));
    EXPECT_NE(coop.In(ann, [](Realtime& r) { return r.UserId(); }),
              coop.In(bob, [](Realtime& r) { return r.UserId(); }));

    // Ann makes a room; the others see it listed with the properties it shows in the lobby.
    coop.In(ann, [](Realtime& r) { r.CreateRoom("Den", DenOptions()); });
    for (int player : {bob, cid, dan}) coop.In(player, [](Realtime& r) { r.JoinLobby(); });
    coop.Run(0.2);
    auto rooms = coop.In(bob, [](Realtime& r) { return r.RoomList(); });
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].name, "Den");
    EXPECT_EQ(rooms[0].properties.at("version"), "1.0.0");

    // Two join; the fourth is refused because the room holds three.
    coop.In(bob, [](Realtime& r) { r.JoinRoom("Den"); });
    coop.In(cid, [](Realtime& r) { r.JoinRoom("Den"); });
    coop.Run(0.2);
    std::string refusal;
    // The handler is attached before Dan asks, so the refusal cannot pass unheard. It writes to a
    // local by reference, and that local is declared first so that it outlives the Connection.
    Connection refused = coop.In(dan, [&](Realtime& r) {
        return r.joinRoomFailed.Connect([&](std::string code, std::string) { refusal = code; });
    });
    coop.In(dan, [](Realtime& r) { r.JoinRoom("Den"); });
    coop.Run(0.2);
    EXPECT_EQ(refusal, "full");
    EXPECT_FALSE(coop.In(dan, [](Realtime& r) { return r.InRoom(); }));
    // Still three: Dan's refused attempt left no entry in the room.
    EXPECT_EQ(coop.In(ann, [](Realtime& r) { return r.CurrentRoom()->players.size(); }), 3u);
    // Actor numbers start at 1 with the room's maker, so 1 is Ann, although her index in Coop is
    // 0. The value is the one Add built from her name, "Ann" + ";0".
    EXPECT_EQ(coop.In(cid, [](Realtime& r) { return r.FindPlayer(1)->properties.at("skinPath"); }), "Ann;0");
    EXPECT_TRUE(coop.In(ann, [](Realtime& r) { return r.IsMasterClient(); }));
    EXPECT_FALSE(coop.In(bob, [](Realtime& r) { return r.IsMasterClient(); }));

    // Ann makes a pawn; it appears on every client, owned by her.
    coop.SetDelay(ann, 0.08);
    coop.SetDelay(bob, 0.15);
    coop.SetDelay(cid, 0.03);
    // The view id is the pawn's name across Apps. To reach Bob, the news crosses Ann's link and
    // then his, 0.08 + 0.15 = 0.23 seconds and a few frames, which the half second below covers.
    int32_t pawn =
        coop.In(ann, [](Realtime& r) { return r.Instantiate("pawn", {0.2f, 0.1f})->Get<NetworkView>()->ViewId(); });
    coop.Run(0.5);
    for (int player : {ann, bob, cid}) {
        Object* copy = CopyOf(coop, player, pawn);
        ASSERT_NE(copy, nullptr) << "player " << player;
        EXPECT_EQ(copy->Get<NetworkView>()->IsMine(), player == ann);
    }

    // Bob calls it ten times to all while his delay changes; everyone hears 1 to 10 from him.
    for (int n = 1; n <= 10; n++) {
        // Call 4 leaves with a delay of 0.15 seconds and call 5 leaves 1/30 second later with
        // 0.01, so by delay alone call 5 would be due about 0.1 seconds before call 4. The order
        // must hold all the same.
        if (n == 5) coop.SetDelay(bob, 0.01);
        coop.In(bob, [&](Realtime& r) { r.Call<CoopProbe>(*r.FindView(pawn), RpcTarget::All, "RpcNumber", n); });
        coop.Run(1.0 / 30);
    }
    coop.Run(0.6);
    // Taken while the calls are being checked and used again below, once Ann has left, to name the
    // new master.
    int32_t bobActor = coop.In(bob, [](Realtime& r) { return r.LocalActor(); });
    for (int player : {ann, bob, cid}) {
        auto* probe = CopyOf(coop, player, pawn)->Get<CoopProbe>();
        // Comparing the full list catches a lost, repeated or reordered call, on Bob's own copy as
        // well.
        EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "player " << player;
        // The parentheses matter: this is ten copies of Bob's actor number, where braces would
        // make a list of two values.
        EXPECT_EQ(probe->senders, std::vector<int32_t>(10, bobActor));
    }

    // Ann walks her pawn; the copies follow and settle where it stops.
    for (int frame = 1; frame <= 60; frame++) {
        // Only the owner's copy is moved. The last frame puts it at 0.2 + 60 * 0.01 = 0.8, the
        // point the other copies are compared with.
        coop.In(ann, [&](Realtime&) { CopyOf(coop, ann, pawn)->SetPosition({0.2f + frame * 0.01f, 0.1f}); });
        coop.Run(Clock::FrameSeconds);
    }
    coop.Run(1.0);
    for (int player : {bob, cid}) {
        glm::vec2 at = coop.In(player, [&](Realtime&) { return CopyOf(coop, player, pawn)->Position(); });
        // The tolerance is half of one 0.01 step, so a copy that stopped a single step short would
        // fail.
        EXPECT_LT(glm::distance(at, glm::vec2(0.8f, 0.1f)), 0.005f) << "player " << player;
    }

    // Ann leaves: Bob, in the room longest after her, becomes master, and her pawn goes.
    coop.In(ann, [](Realtime& r) { r.LeaveRoom(); });
    coop.Run(0.5);
    EXPECT_TRUE(coop.In(bob, [](Realtime& r) { return r.IsMasterClient(); }));
    EXPECT_EQ(coop.In(cid, [](Realtime& r) { return r.CurrentRoom()->master; }), bobActor);
    EXPECT_EQ(CopyOf(coop, cid, pawn), nullptr);
    // Every pawn carries one CoopProbe, so counting probes counts the shared objects left in Cid's
    // scene.
    EXPECT_EQ(coop.Player(cid).FindAll<CoopProbe>().size(), 0u);

    // Cid's network fails: he hears the cause, the room's objects leave his scene, and Bob
    // sees him leave.
    coop.In(bob, [](Realtime& r) { r.Instantiate("pawn", {0, 0}); });
    coop.Run(0.3);
    // Establishes that Bob's new pawn reached Cid, without which the count of zero after the cut
    // would prove nothing.
    EXPECT_EQ(coop.Player(cid).FindAll<CoopProbe>().size(), 1u);
    // Starts as None, so the later check also shows that the signal fired.
    DisconnectCause cause = DisconnectCause::None;
    Connection lost = coop.In(
        cid, [&](Realtime& r) { return r.disconnected.Connect([&](DisconnectCause value) { cause = value; }); });
    coop.Cut(cid);
    coop.Run(0.3);
    EXPECT_EQ(cause, DisconnectCause::ConnectionLost);
    EXPECT_FALSE(coop.In(cid, [](Realtime& r) { return r.IsConnected(); }));
    EXPECT_EQ(coop.Player(cid).FindAll<CoopProbe>().size(), 0u);
    // The pawn is Bob's own and he is still in the room, so Cid's loss must not touch it.
    EXPECT_EQ(coop.Player(bob).FindAll<CoopProbe>().size(), 1u);
    EXPECT_EQ(coop.In(bob, [](Realtime& r) { return r.CurrentRoom()->players.size(); }), 1u);
}

TEST(Coop, AnOwnerSendsItsPositionAboutFifteenTimesASecondWhileItMoves) {
    Coop coop;
    int ann = coop.Add("Ann");
    coop.Run(0.2);
    coop.In(ann, [](Realtime& r) { r.CreateRoom("Den", {}); });
    coop.Run(0.2);
    // The listener is a bare protocol peer without an App, which lets the test count the messages
    // themselves and not just their effect on a scene.
    RelayPeer listener(coop.server, coop.now);
    listener.Send("auth.installation", {{"installation", "install-listener"}});
    coop.Run(0.1);
    // The token in the next message comes from the server's reply, so that reply has to be pumped
    // in first.
    listener.Pump();
    listener.Send("relay.connect", {{"token", listener.Last("auth.token")["token"]}, {"name", "Lis"}});
    listener.Send("relay.joinRoom", {{"name", "Den"}});
    Object* pawn = coop.In(ann, [](Realtime& r) { return r.Instantiate("pawn", {0, 0}); });
    coop.Run(0.5);
    listener.Pump();
    // Called to discard what arrived while the pawn was being made, so that the count below covers
    // only the walk.
    listener.Take("relay.state");

    for (int frame = 1; frame <= 60; frame++) {
        coop.In(ann, [&](Realtime&) { pawn->SetPosition({frame * 0.01f, 0}); });
        coop.Run(Clock::FrameSeconds);
    }
    listener.Pump();
    size_t whileMoving = listener.Take("relay.state").size();
    // One message either side of fifteen is allowed, because sending need not start in step with
    // the counted frames.
    EXPECT_GE(whileMoving, 14u);
    EXPECT_LE(whileMoving, 16u);
    coop.Run(1);
    listener.Pump();
    // One message may still follow, carrying the last position of the walk.
    EXPECT_LE(listener.Take("relay.state").size(), 1u) << "a still object is not sent";
}

TEST(Coop, ALateJoinerFindsTheRoomsObjectsWhereTheyAreNow) {
    Coop coop;
    int ann = coop.Add("Ann"), bob = coop.Add("Bob");
    coop.Run(0.2);
    coop.In(ann, [](Realtime& r) { r.CreateRoom("Den", {}); });
    coop.Run(0.2);
    Object* pawn = coop.In(ann, [](Realtime& r) { return r.Instantiate("pawn", {0, 0}); });
    coop.Run(0.1);
    // Moved away from where it was made before Bob joins, so a join that only repeated the
    // creation would show him (0, 0).
    coop.In(ann, [&](Realtime&) { pawn->SetPosition({0.4f, -0.2f}); });
    coop.Run(0.2);

    coop.In(bob, [](Realtime& r) { r.JoinRoom("Den"); });
    coop.Run(0.2);
    int32_t viewId = coop.In(ann, [&](Realtime&) { return pawn->Get<NetworkView>()->ViewId(); });
    Object* copy = CopyOf(coop, bob, viewId);
    ASSERT_NE(copy, nullptr);
    // Compared exactly, unlike the walking pawn: the newcomer's copy must already be at the
    // current position, with no remainder left to close.
    EXPECT_EQ(coop.In(bob, [&](Realtime&) { return copy->Position(); }), glm::vec2(0.4f, -0.2f));
    EXPECT_FALSE(coop.In(bob, [&](Realtime&) { return copy->Get<NetworkView>()->IsMine(); }));
}

TEST(Coop, ACallToOnePlayerReachesOnlyThatPlayer) {
    Coop coop;
    int ann = coop.Add("Ann"), bob = coop.Add("Bob"), cid = coop.Add("Cid");
    coop.Run(0.2);
    coop.In(ann, [](Realtime& r) { r.CreateRoom("Den", {}); });
    coop.Run(0.2);
    for (int player : {bob, cid}) coop.In(player, [](Realtime& r) { r.JoinRoom("Den"); });
    coop.Run(0.2);
    int32_t pawn =
        coop.In(ann, [](Realtime& r) { return r.Instantiate("pawn", {0, 0})->Get<NetworkView>()->ViewId(); });
    coop.Run(0.2);
    int32_t cidActor = coop.In(cid, [](Realtime& r) { return r.LocalActor(); });
    // The target is an actor number given by the room, not the index that Add returned.
    coop.In(ann, [&](Realtime& r) { r.CallPlayer<CoopProbe>(*r.FindView(pawn), cidActor, "RpcNumber", 3); });
    coop.Run(0.2);
    EXPECT_EQ(CopyOf(coop, cid, pawn)->Get<CoopProbe>()->numbers, std::vector<int>{3});
    EXPECT_TRUE(CopyOf(coop, bob, pawn)->Get<CoopProbe>()->numbers.empty());
    EXPECT_TRUE(CopyOf(coop, ann, pawn)->Get<CoopProbe>()->numbers.empty());
}

TEST(Coop, AloneACallToAllRunsHereInTheNextFrameAndACallToOthersGoesNowhere) {
    Coop coop;
    int ann = coop.Add("Ann");
    coop.Run(0.2);
    // No room has been made: Ann is connected but alone, and the object exists only in her App.
    Object* pawn = coop.In(ann, [](Realtime& r) { return r.Instantiate("pawn", {0, 0}); });
    coop.In(ann, [&](Realtime& r) {
        r.Call<CoopProbe>(*pawn->Get<NetworkView>(), RpcTarget::Others, "RpcNumber", 1);
        r.Call<CoopProbe>(*pawn->Get<NetworkView>(), RpcTarget::All, "RpcNumber", 2);
    });
    // Checked before any frame runs, so a call to All that ran inside Call itself would fail here.
    EXPECT_TRUE(pawn->Get<CoopProbe>()->numbers.empty());
    coop.Run(Clock::FrameSeconds);
    // Only the 2 arrives; the call to Others is dropped and not kept for later.
    EXPECT_EQ(pawn->Get<CoopProbe>()->numbers, std::vector<int>{2});
}

TEST(Coop, ACallForAViewOfASceneStillLoadingWaitsForIt) {
    Coop coop;
    int ann = coop.Add("Ann"), bob = coop.Add("Bob");
    coop.Run(0.2);
    coop.In(ann, [](Realtime& r) { r.CreateRoom("Den", DenOptions()); });
    coop.Run(0.2);
    coop.In(bob, [](Realtime& r) { r.JoinRoom("Den"); });
    coop.Run(0.2);
    // Each player makes this object locally, and the two copies are joined by the fixed view id 2
    // in the template. It must outlive the scene load, since it carries the call that makes Bob
    // load the hub.
    for (int player : {ann, bob})
        coop.In(player, [&](Realtime&) {
            App& app = coop.Player(player).GetApp();
            app.KeepAcrossLoads(app.Instantiate("roomHub", {0, 0}));
        });
    coop.In(ann, [](Realtime& r) { r.LoadScene("hub"); });
    coop.Run(0.1);

    // Ann's two calls arrive at Bob together: the second is for a view of the scene that the
    // first makes him load.
    coop.In(ann, [](Realtime& r) {
        // The argument is a std::string to match RpcLoad's parameter. This call has to come first,
        // as it brings in the scene that holds view 1.
        r.Call<CoopProbe>(*r.FindView(2), RpcTarget::Others, "RpcLoad", std::string("hub"));
        r.Call<CoopProbe>(*r.FindView(1), RpcTarget::Others, "RpcNumber", 7);
    });
    coop.Run(0.2);
    EXPECT_EQ(coop.Player(bob).GetApp().SceneName(), "hub");
    NetworkView* hub = coop.In(bob, [](Realtime& r) { return r.FindView(1); });
    ASSERT_NE(hub, nullptr);
    // Exactly one 7: the early call was neither lost nor run twice.
    EXPECT_EQ(hub->Get<CoopProbe>()->numbers, std::vector<int>{7});
}

TEST(Coop, ACallWithArgumentsOfTheWrongKindIsRefusedAndTheRoomGoesOn) {
    Coop coop;
    int ann = coop.Add("Ann"), bob = coop.Add("Bob");
    coop.Run(0.2);
    coop.In(ann, [](Realtime& r) { r.CreateRoom("Den", DenOptions()); });
    coop.Run(0.2);
    coop.In(bob, [](Realtime& r) { r.JoinRoom("Den"); });
    coop.Run(0.2);
    int32_t pawn =
        coop.In(ann, [](Realtime& r) { return r.Instantiate("pawn", {0, 0})->Get<NetworkView>()->ViewId(); });
    coop.Run(0.2);
    coop.In(bob, [&](Realtime& r) {
        NetworkView& view = *r.FindView(pawn);
        // Call accepts these arguments at compile time, so the mismatch with RpcNumber's int shows
        // only at run time. The 1.5 must not be cut down to 1 either.
        r.Call<CoopProbe>(view, RpcTarget::All, "RpcNumber", std::string("seven"));
        r.Call<CoopProbe>(view, RpcTarget::All, "RpcNumber", 1.5f);
        r.Call<CoopProbe>(view, RpcTarget::All, "RpcNumber", 7);
    });
    coop.Run(0.2);
    // The valid call was sent last, so its arrival shows that the two refused ones did not hold up
    // those behind them.
    EXPECT_EQ(CopyOf(coop, ann, pawn)->Get<CoopProbe>()->numbers, std::vector<int>{7});
    EXPECT_TRUE(coop.In(ann, [](Realtime& r) { return r.InRoom(); }));
}

}  // namespace
}  // namespace md
