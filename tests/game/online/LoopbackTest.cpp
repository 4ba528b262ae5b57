// Two games against a socket server on loopback, as against a hosted one: one signs up and
// uploads, the other signs in and downloads the same progress, and after the server restarts
// on its files the kept sign-in comes back without the password.
#include <gtest/gtest.h>

#include "game/foundation/store/DataManager.h"
#include "game/online/TwoGames.h"
#include "net/Socket.h"
#include "server/SocketServer.h"
#include "support/TempFolder.h"

namespace md {
namespace {

struct Loopback {
    TempFolder folder;
    std::unique_ptr<SocketServer> server;
    SocketContext sockets{SocketContext::Mode::OwnThread};
    GameFixture phone, tablet;
    std::vector<std::pair<std::string, std::string>> toasts;
    std::vector<Connection> connections;
    uint16_t port = 0;

    void Start() {
        SocketServerOptions options;
        options.listen.port = 0;  // a free port each time; the games dial the current one
        options.backend.database = folder / "backend.sqlite";
        options.backend.passwordCost = PasswordCost::Minimal;
        server = std::make_unique<SocketServer>(options);
        port = server->Port();
    }
    void Wire(GameFixture& game) {
        App::Scope scope(game.GetApp());
        game.GetApp().Get<BackendClient>().SetDialer(
            [this] { return DialSocket(sockets, {"ws://127.0.0.1:" + std::to_string(port), "", {}}); });
        connections.push_back(BackendManager::noticeRequested->Connect(
            [this](const std::string& title, const std::string& text) { toasts.emplace_back(title, text); }));
    }
    Loopback() {
        Start();
        Wire(phone);
        Wire(tablet);
    }
    bool RunUntil(const std::function<bool()>& condition) {
        for (int round = 0; round < 3000 && !condition(); round++) {
            if (server) server->Step(0.001);
            phone.Frame();
            tablet.Frame();
        }
        return condition();
    }
    bool Told(const std::string& title) {
        return std::any_of(toasts.begin(), toasts.end(), [&](auto& toast) { return toast.first == title; });
    }
};

TEST(Loopback, ProgressTravelsBetweenTwoGamesAndTheSignInOutlivesARestart) {
    Loopback net;
    auto in = [&](GameFixture& game, auto&& call) {
        App::Scope scope(game.GetApp());
        return call();
    };
    in(net.phone, [] {
        BackendManager::SetEmail("ann@example.org");
        BackendManager::SetPass("secret-pass");
        BackendManager::CreateNewUser();
    });
    ASSERT_TRUE(net.RunUntil([&] { return in(net.phone, [] { return BackendManager::IsLogin(); }); }));
    in(net.phone, [] {
        SaveData::gem(321);
        BackendManager::Upload();
    });
    ASSERT_TRUE(net.RunUntil([&] { return net.Told("Finish Uploading"); }));

    in(net.tablet, [] {
        BackendManager::SetEmail("ann@example.org");
        BackendManager::SetPass("secret-pass");
        BackendManager::Login({}, false);
    });
    ASSERT_TRUE(net.RunUntil([&] { return in(net.tablet, [] { return BackendManager::IsLogin(); }); }));
    in(net.tablet, [] { BackendManager::Download(); });
    ASSERT_TRUE(net.RunUntil([&] { return net.Told("Dowloaded"); }));
    EXPECT_EQ(in(net.tablet, [] { return SaveData::gem(); }), 321);

    // The server restarts on its files; the phone, restarted too, has only its session file.
    net.server.reset();
    net.Start();
    net.phone.Restart();
    net.Wire(net.phone);
    in(net.phone, [] {
        EXPECT_TRUE(BackendManager::password->empty());
        SaveData::gem(0);
        BackendManager::Init();
    });
    ASSERT_TRUE(net.RunUntil([&] { return in(net.phone, [] { return BackendManager::IsLogin(); }); }));
    net.toasts.clear();
    in(net.phone, [] { BackendManager::Download(); });
    ASSERT_TRUE(net.RunUntil([&] { return net.Told("Dowloaded"); }));
    EXPECT_EQ(in(net.phone, [] { return SaveData::gem(); }), 321);
}

}  // namespace
}  // namespace md
