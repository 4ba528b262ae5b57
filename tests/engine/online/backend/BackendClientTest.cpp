// The engine's backend client against the game's own server: continuations run in the frame,
// a refused path is never sent, and a backend that never answers delays nothing.
#include <gtest/gtest.h>

#include "engine/online/EmbeddedServer.h"
#include "engine/online/Realtime.h"
#include "engine/online/backend/BackendClient.h"
#include "net/LocalLink.h"
#include "support/GameFixture.h"
#include "wiring/EmbeddedHost.h"

namespace md {
namespace {

/// A game whose backend is its own embedded server.
struct OfflineGame : GameFixture {
    // The base fixture is already built when this body runs, so its app can be wired.
    OfflineGame() { Embed(); }
    // Separate from the constructor so that a test can wire the server in again after Restart.
    void Embed() { UseEmbeddedServer(GetApp()); }
    BackendClient& Backend() { return GetApp().Get<BackendClient>(); }
};

// Both sides write into one list, so its order shows whether the continuation ran inside Call or
// in a later frame.
TEST(BackendClient, ContinuationsRunInALaterFrameNeverInsideTheCall) {
    OfflineGame game;
    App::Scope scope(game.GetApp());
    std::vector<std::string> order;
    BackendTask task = game.Backend().Call("GetTime");
    task.Then([&](const BackendResult& result) { order.push_back("answered " + result.value.get<std::string>()); });
    order.push_back("returned");
    game.Frames(2);  // signing in, then the call
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "returned");
    EXPECT_TRUE(order[1].starts_with("answered ")) << order[1];

    // A continuation attached to an ended task waits for the next frame too.
    bool late = false;
    // The task already has its result here; running the continuation straight from Then would set
    // the flag before the check below.
    task.Then([&](const BackendResult&) { late = true; });
    EXPECT_FALSE(late);
    game.Frame();
    EXPECT_TRUE(late);
}

// Two runs of the game use one data folder: the first obtains an id and stores a profile under it,
// the second must get the same id and find that profile.
TEST(BackendClient, TheUserIdIsKeptOfflineAcrossRestarts) {
    OfflineGame game;
    Json first;
    {
        // The scope closes with this block, so none is open when Restart runs; the test opens a
        // new one on the app afterwards.
        App::Scope scope(game.GetApp());
        game.Backend().Call("GetUserID").Then([&](const BackendResult& result) { first = result.value; });
    }
    game.Frames(2);
    ASSERT_TRUE(first.is_number_integer());
    // The id is a JSON integer, so dump gives plain digits without quotes: an id of 7 leads to
    // player, 7, social, publishInfo.
    BackendPath profile = BackendPath("player").Child(first.dump()).Child("social").Child("publishInfo");
    {
        App::Scope scope(game.GetApp());
        game.Backend().Set(profile, {{"PlayerName", "Ann"}});
    }
    game.Frames(2);

    game.Restart();
    game.Embed();
    App::Scope scope(game.GetApp());
    Json again, node;
    game.Backend().Call("GetUserID").Then([&](const BackendResult& result) { again = result.value; });
    // Reads by the id of the first run, so this check does not depend on the answer to the call
    // above.
    game.Backend().Read(profile).Then([&](const BackendResult& r) { node = r.value; });
    game.Frames(2);
    EXPECT_EQ(again, first);
    EXPECT_EQ(node, Json({{"PlayerName", "Ann"}}));
    EXPECT_TRUE(std::filesystem::exists(game.DataFolder() / EmbeddedServer::DatabaseFile));
}

// Bad paths must fail on the client, and a valid node written beforehand shows that the stored
// tree did not change.
TEST(BackendClient, ARefusedPathFailsWithoutReachingTheServer) {
    OfflineGame game;
    App::Scope scope(game.GetApp());
    // The user's id is needed to build the path below, so signing in has to finish first.
    game.Backend().Call("GetUserID");
    game.Frames(2);
    BackendPath mine = BackendPath("player").Child(game.Backend().UserId());
    game.Backend().Set(mine.Child("playerData"), {{"keyInt", 1}});
    // An empty segment, and a segment with a slash that would otherwise reach one level deeper
    // than a single child.
    const BackendPath refused[] = {BackendPath("player").Child(""), BackendPath("player").Child("bob/social")};
    for (const BackendPath& path : refused) {
        BackendTask task = game.Backend().Set(path, 2);
        game.Frame();
        EXPECT_TRUE(task.IsDone() && !task.IsOk()) << path.Text();
        EXPECT_NE(task.Result().error.find("refused"), std::string::npos) << task.Result().error;
    }
    // Zero stands for no subscription: a refused path yields no handle that could be passed to
    // Unsubscribe.
    EXPECT_EQ(game.Backend().Subscribe(BackendPath("a").Child(""), [](const Json&) {}), 0);
    Json node;
    game.Backend().Read(mine).Then([&](const BackendResult& result) { node = result.value; });
    game.Frame();
    EXPECT_EQ(node, Json({{"playerData", {{"keyInt", 1}}}}));
}

// The subscriber should hear two values: the state at the time of subscribing, then the merged
// one.
TEST(BackendClient, SubscribersHearTheValueAndEachChangeInTheFrame) {
    OfflineGame game;
    App::Scope scope(game.GetApp());
    std::vector<Json> heard;
    game.Backend().Call("GetUserID");
    game.Frames(2);
    BackendPath inbox = BackendPath("player").Child(game.Backend().UserId()).Child("message");
    auto subscription = game.Backend().Subscribe(inbox, [&](const Json& value) { heard.push_back(value); });
    // Lets the first value arrive before the merge; nothing is stored at the path yet, so it is
    // null.
    game.Frame();
    game.Backend().Merge(inbox.Child("NotiSlide"), {{"1", {{"tit", "hello"}}}});
    game.Frames(2);
    // Unsubscribing comes before the removal, so the removal must not add a third entry to the
    // list.
    game.Backend().Unsubscribe(subscription);
    game.Backend().Remove(inbox);
    game.Frames(2);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(heard[0].is_null());
    EXPECT_EQ(heard[1]["NotiSlide"]["1"]["tit"], "hello");
}

TEST(BackendClient, ABackendThatNeverAnswersDelaysNoFrame) {
    GameFixture game;
    App& app = game.GetApp();
    App::Scope scope(app);
    auto& backend = app.Get<BackendClient>();
    // Declared outside the dialer so that a reference to this end outlives the dialer's return;
    // the link stays open but silent.
    std::shared_ptr<LocalLink> deaf;  // the server's end, which nobody ever reads
    backend.SetDialer([&] {
        auto [client, server] = LocalLink::MakePair([&] { return game.Platform().RealSeconds(); });
        deaf = server;
        return client;
    });
    std::optional<BackendResult> ended;
    backend.Call("GetTime").Then([&](const BackendResult& result) { ended = result; });
    bool localWorkRan = false;
    // This has to fire within the first run below, so the test needs a timeout of more than about
    // 1.5 seconds.
    app.Delay(1, [&] { localWorkRan = true; });

    double startedAt = app.Time().Time();
    // Stops half a second before the timeout, and the next run ends half a second after it. With a
    // timeout of 10 seconds that is 9.5 and then 10.5, which is why the elapsed time is compared
    // with the timeout plus 0.5.
    game.Run(std::chrono::duration<double>(backend.Timeout() - 0.5));
    EXPECT_TRUE(localWorkRan);
    EXPECT_FALSE(ended.has_value());
    game.Run(1s);
    ASSERT_TRUE(ended.has_value());
    EXPECT_FALSE(ended->ok);
    EXPECT_NE(ended->error.find("no answer"), std::string::npos) << ended->error;
    EXPECT_NEAR(app.Time().Time() - startedAt, backend.Timeout() + 0.5, 0.05) << "every frame ran on time";

    // Once the server answers again, the next request dials it afresh and goes through.
    UseEmbeddedServer(app);
    // Drops the dialer that led to the silent link; the request below then gets through to the
    // embedded server.
    backend.SetDialer({});
    BackendTask later = backend.Call("GetTime");
    game.Frames(3);
    EXPECT_TRUE(later.IsOk()) << later.Result().error;
}

// The failure must arrive within one frame, without waiting for the timeout.
TEST(BackendClient, WithoutAServerEveryRequestFailsAtOnce) {
    GameFixture game;  // no server wired in: nothing can be dialled
    App::Scope scope(game.GetApp());
    BackendTask task = game.GetApp().Get<BackendClient>().Read(BackendPath("player"));
    game.Frame();
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result().error, "the backend cannot be reached");
}

// The dialer keeps hold of the newest link, so the test can slow it down and then cut it while a
// request is under way.
TEST(BackendClient, ALostLinkFailsWhatWasInFlightAndTheNextRequestReconnects) {
    OfflineGame game;
    App::Scope scope(game.GetApp());
    auto& backend = game.Backend();
    std::shared_ptr<LocalLink> current;
    backend.SetDialer([&] {
        auto link = std::dynamic_pointer_cast<LocalLink>(game.GetApp().Get<EmbeddedServer>().Dial());
        current = link;
        return link;
    });
    backend.Call("GetTime");
    game.Frame();
    // One second of delay keeps the second request unanswered over the single frame before the
    // cut; without it the answer might arrive first and nothing would be in flight.
    current->SetDelay(1);
    BackendTask lost = backend.Call("GetTime");
    game.Frame();
    current->Cut("network unreachable");
    game.Frame();
    EXPECT_TRUE(lost.IsDone() && !lost.IsOk());
    game.Run(4s);  // past the pause before dialling again
    // The dialer is still set, so this request opens a new link through it and replaces the one
    // that was cut.
    BackendTask next = backend.Call("GetUserID");
    game.Frames(3);
    EXPECT_TRUE(next.IsOk()) << next.Result().error;
}

TEST(BackendClient, TheRealtimeClientAndTheBackendShareOneEmbeddedServer) {
    GameFixture game;
    App& app = game.GetApp();
    ConnectOnlineServices(app);
    auto& realtime = app.Get<Realtime>();
    // Realtime signs in with the platform's device id. The ids compared below agree only if the
    // server takes the backend's sign-in for the same installation.
    realtime.Connect(
        {.installationId = game.Platform().DeviceId(), .token = {}, .name = "Ann", .properties = {}, .region = {}});
    Json backendUser;
    app.Get<BackendClient>().Call("GetUserID").Then([&](const BackendResult& r) { backendUser = r.value; });
    game.Frames(4);
    ASSERT_TRUE(realtime.IsConnected());
    // Realtime holds the id as text and the backend returns a number, so the text is converted
    // before comparing.
    EXPECT_EQ(backendUser, std::stoll(realtime.UserId())) << "one server knows this installation once";
}

}  // namespace
}  // namespace md
