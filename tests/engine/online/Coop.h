// Players in one test: several Apps, each with its own test platform, and a server, joined by
// in-process links on one clock. A round advances the clock by a frame, lets the server read
// its links, and runs one frame of every App.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "net/LocalLink.h"
#include "server/Server.h"
#include "support/GameFixture.h"

namespace md {

/// Records the remote calls that reach its object.
struct CoopProbe : Component {
    std::vector<int> numbers;
    std::vector<int32_t> senders;
    static void Describe(Type<CoopProbe>& type) {
        type.Method("RpcNumber", &CoopProbe::RpcNumber).Method("RpcLoad", &CoopProbe::RpcLoad);
    }
    void RpcNumber(int n) {
        numbers.push_back(n);
        senders.push_back(GetApp().Get<Realtime>().CallSender());
    }
    void RpcLoad(std::string scene) { GetApp().Get<Realtime>().LoadScene(scene); }
};

inline const char* PawnTemplate = R"(
pawn:
  NetworkView: {}
  NetworkTransform: {}
  CoopProbe: {}
roomHub:
  NetworkView: {viewId: 2}
  CoopProbe: {}
)";

inline const char* HubScene = R"(
Hub:
  NetworkView: {viewId: 1}
  CoopProbe: {}
)";

class Coop {
public:
    explicit Coop(ServerConfig config = {})
        : server(std::move(config)), content{{"templates/pawn.yaml", PawnTemplate}, {"scenes/hub.yaml", HubScene}} {}
    ~Coop() {
        // Last made, first gone: each App restores the one made before it as current.
        while (!players.empty()) players.pop_back();
    }

    /// Runs `call` with player `index`'s App current.
    template <class Call>
    auto In(int index, Call&& call) {
        App::Scope scope(players[index]->GetApp());
        return call(players[index]->GetApp().Get<Realtime>());
    }
    /// A player whose realtime client reaches this server; connected when `name` is given.
    int Add(const std::string& name) {
        int index = static_cast<int>(players.size());
        players.push_back(std::make_unique<GameFixture>(GameOptions().WithContent(content.Path())));
        links.emplace_back();
        In(index, [&](Realtime& realtime) {
            realtime.SetDialer([this, index] {
                auto [client, server] = LocalLink::MakePair([this] { return now; });
                this->server.Accept(server);
                links[index] = {client, server};
                return client;
            });
            realtime.Connect({.installationId = "install-" + name,
                              .token = {},
                              .name = name,
                              .properties = {{"skinPath", name + ";0"}, {"effPath", ""}},
                              .region = {}});
        });
        return index;
    }

    GameFixture& Player(int index) { return *players[index]; }

    void Run(double seconds) {
        int frames = static_cast<int>(std::lround(seconds / Clock::FrameSeconds));
        for (int frame = 0; frame < frames; frame++) {
            now += Clock::FrameSeconds;
            server.Poll();
            for (auto& player : players) player->Frame();
        }
    }

    /// Both directions of a player's link take this long.
    void SetDelay(int index, double seconds) {
        links[index].first->SetDelay(seconds);
        links[index].second->SetDelay(seconds);
    }
    void Cut(int index) { links[index].first->Cut("network unreachable"); }
    /// The server's end of a player's link, to speak as a faulty server would.
    LocalLink& ServerEnd(int index) { return *links[index].second; }

    Server server;
    double now = 0;

private:
    ContentFolder content;
    std::vector<std::unique_ptr<GameFixture>> players;
    std::vector<std::pair<std::shared_ptr<LocalLink>, std::shared_ptr<LocalLink>>> links;
};

}  // namespace md
