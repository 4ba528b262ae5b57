// A game whose backend is a server that the test holds, so that a test can change what the
// server's functions answer, and that records what the game logs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/online/backend/BackendClient.h"
#include "net/LocalLink.h"
#include "server/Server.h"
#include "server/backend/Backend.h"
#include "support/GameFixture.h"

namespace md {

class ServedGame : public GameFixture {
public:
    explicit ServedGame(GameOptions options = {}) : GameFixture(std::move(options)) {
        logSink = Log::AddSink([this](const LogLine& line) { logged.push_back(line.text); });
        App::Scope scope(GetApp());
        GetApp().Get<BackendClient>().SetDialer([this] {
            auto [client, serverEnd] = LocalLink::MakePair([this] { return Platform().RealSeconds(); });
            server->Accept(serverEnd);
            return client;
        });
    }
    ~ServedGame() { Log::RemoveSink(logSink); }

    static BackendConfig Config() {
        BackendConfig config;
        config.calendarMillis = [] { return int64_t{1709622540000}; };  // 2024-03-05 07:09:00 UTC
        return config;
    }

    /// Frames in which the server reads its links before the game reads its own.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; i++) {
            server->Poll();
            Frame();
        }
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : logged)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<Server> server = std::make_unique<Server>(ServerConfig{}, Config());
    std::vector<std::string> logged;

private:
    int logSink;
};

}  // namespace md
