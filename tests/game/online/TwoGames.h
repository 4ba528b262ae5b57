// Two games against one server that the test holds, each in its own data folder, and what each
// was told in toasts.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/online/backend/BackendClient.h"
#include "game/online/backend/BackendManager.h"
#include "net/LocalLink.h"
#include "server/Server.h"
#include "server/backend/Backend.h"
#include "support/GameFixture.h"

namespace md {

struct Toasts {
    std::vector<std::pair<std::string, std::string>> shown;
    bool Has(const std::string& title, const std::string& description) const {
        return std::find(shown.begin(), shown.end(), std::pair{title, description}) != shown.end();
    }
};

class TwoGames {
public:
    /// The server's calendar, which a test may move: 2024-03-05 07:09:00 UTC at first.
    std::shared_ptr<int64_t> serverMillis = std::make_shared<int64_t>(1709622540000);

    BackendConfig Config() const {
        BackendConfig config;
        config.passwordCost = PasswordCost::Minimal;
        config.calendarMillis = [millis = serverMillis] { return *millis; };
        return config;
    }

    TwoGames() : TwoGames(nullptr) {}
    /// The phone may have a window, for pictures of its screens.
    explicit TwoGames(const std::function<void(BackendConfig&)>& configure, GameOptions phoneOptions = {})
        : phone(std::move(phoneOptions)) {
        BackendConfig config = Config();
        if (configure) configure(config);
        server = std::make_unique<Server>(ServerConfig{}, config);
        Wire(phone, phoneToasts);
        Wire(tablet, tabletToasts);
    }

    /// Connects a game to the server again, after its Restart.
    void Wire(GameFixture& game, Toasts& toasts) {
        App::Scope scope(game.GetApp());
        game.GetApp().Get<BackendClient>().SetDialer([this, &game] {
            if (!server) return std::shared_ptr<Link>();
            auto [client, serverEnd] = LocalLink::MakePair([&game] { return game.Platform().RealSeconds(); });
            server->Accept(serverEnd);
            return std::shared_ptr<Link>(client);
        });
        connections.push_back(BackendManager::noticeRequested->Connect(
            [&toasts](const std::string& title, const std::string& description) {
                toasts.shown.emplace_back(title, description);
            }));
    }

    /// Frames of both games, the server reading its links before each.
    void Step(int frames = 4) {
        for (int i = 0; i < frames; i++) {
            if (server) server->Poll();
            phone.Frame();
            if (server) server->Poll();
            tablet.Frame();
        }
    }

    std::unique_ptr<Server> server;
    GameFixture phone, tablet;
    Toasts phoneToasts, tabletToasts;
    std::vector<Connection> connections;
};

}  // namespace md
