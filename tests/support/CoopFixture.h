// Several players in one test: a game each on its own data folder and installation, one server
// that they reach over in-process links with a settable delay on the test's clock, and, unless
// told otherwise, a room "Den" that the first creates and the others join, and a hero each.
//     CoopFixture coop;
//     coop.In(1, [](Realtime& r) { ... });  // as player 1
//     coop.Run(0.5);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "engine/online/backend/BackendClient.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/balance/GamePlay.h"
#include "net/LocalLink.h"
#include "server/Server.h"
#include "support/GameFixture.h"

namespace md {

struct CoopOptions {
    int players = 3;
    /// Content to read; empty: the repository's.
    std::filesystem::path content;
    /// Seconds each message takes, both ways.
    double delay = 0;
    /// Connects every player, makes the room and joins it, and sets the co-op switch.
    bool room = true;
    /// The co-op hub in every game (the repository's template).
    bool hub = false;
    /// A networked hero each ("player"), once in the room.
    bool heroes = false;
    /// Run in each game before it connects, with the player's index.
    std::function<void(int)> setUp;
    /// Player 0 plays in an offscreen window of this size, for a test that looks; zero: none.
    glm::ivec2 window{0, 0};
    ServerConfig server;
    /// The games' backend clients (accounts, friends, messages) reach the same server too.
    bool backend = false;
    BackendConfig backendConfig;
};

class CoopFixture {
public:
    explicit CoopFixture(CoopOptions options = {})
        : options(std::move(options)), server(this->options.server, OnTestClock(this->options.backendConfig)) {
        for (int i = 0; i < this->options.players; i++) Add(i);
        if (this->options.room) {
            for (int i = 0; i < this->options.players; i++) Connect(i);
            Run(0.2 + 2 * this->options.delay);
            CreateRoom(0);
            Run(0.2 + 2 * this->options.delay);
            for (int i = 1; i < this->options.players; i++) JoinRoom(i);
            Run(0.3 + 2 * this->options.delay);
            for (int i = 0; i < this->options.players; i++) In(i, [](Realtime&) { *GamePlay::isMultiplay = true; });
        }
        if (this->options.heroes) {
            for (int i = 0; i < this->options.players; i++)
                In(i, [&](Realtime& r) {
                    PlayerInfo::NewPlayerInFo();
                    heroes[static_cast<size_t>(i)] =
                        r.Instantiate("player", {0.5f * static_cast<float>(i), 0})->Get<NetworkView>()->ViewId();
                });
            Run(0.5 + 2 * this->options.delay);
        }
    }
    ~CoopFixture() {
        while (!games.empty()) games.pop_back();
    }
    CoopFixture(const CoopFixture&) = delete;
    CoopFixture& operator=(const CoopFixture&) = delete;

    int Players() const { return static_cast<int>(games.size()); }
    GameFixture& Game(int index) { return *games[static_cast<size_t>(index)]; }

    /// Runs a call as player `index`: its App is the current one.
    template <class Call>
    auto In(int index, Call&& call) -> decltype(call(std::declval<Realtime&>())) {
        App::Scope scope(Game(index).GetApp());
        return call(Game(index).GetApp().Get<Realtime>());
    }
    /// Runs a call as each player in turn, with the player's index.
    void InEach(const std::function<void(int)>& call) {
        for (int index = 0; index < static_cast<int>(games.size()); index++) In(index, [&](Realtime&) { call(index); });
    }
    /// Frames in which the server reads its links before every game takes its frame.
    void Run(double seconds) {
        int frames = static_cast<int>(std::lround(seconds / Clock::FrameSeconds));
        for (int frame = 0; frame < frames; frame++) {
            now += Clock::FrameSeconds;
            server.Poll();
            for (auto& game : games) game->Frame();
        }
    }

    /// Connects with the installation's id, as the hub does.
    void Connect(int index) {
        In(index, [index](Realtime& r) {
            r.Connect({.installationId = App::Current().GetPlatform().DeviceId(),
                       .token = {},
                       .name = "player" + std::to_string(index),
                       .properties = {},
                       .region = {}});
        });
    }
    void CreateRoom(int index, const std::string& name = "Den") {
        In(index, [&name](Realtime& r) {
            RoomOptions room;
            room.maxPlayers = 3;
            r.CreateRoom(name, room);
        });
    }
    void JoinRoom(int index, const std::string& name = "Den") {
        In(index, [&name](Realtime& r) { r.JoinRoom(name); });
    }

    /// The delay of every link made from now on and of those already made.
    void SetDelay(double seconds) {
        options.delay = seconds;
        for (auto& [client, serverEnd] : links) {
            client->SetDelay(seconds);
            serverEnd->SetDelay(seconds);
        }
    }
    /// Breaks player `index`'s links, as a lost network would.
    void Cut(int index) {
        for (auto& [owner, pair] : linksOf)
            if (owner == index) pair.first->Cut("network lost");
    }

    /// Player `index`'s copy of the view, or null.
    NetworkView* View(int index, int32_t viewId) {
        return In(index, [viewId](Realtime& r) { return r.FindView(viewId); });
    }
    /// The view id of the hero that player `owner` steers.
    int32_t HeroView(int owner) const { return heroes[static_cast<size_t>(owner)]; }

    CoopOptions options;
    Server server;
    double now = 0;

private:
    /// With the backend, its calendar follows the test's clock from 2024-03-05 07:09:00 UTC,
    /// unless the test sets one.
    BackendConfig OnTestClock(BackendConfig config) {
        if (options.backend && !config.calendarMillis)
            config.calendarMillis = [this] { return 1709622540000 + std::llround(now * 1000); };
        return config;
    }

    void Add(int index) {
        GameOptions game;
        game.WithDeviceId("device-" + std::to_string(index));
        if (!options.content.empty()) game.WithContent(options.content);
        if (index == 0 && options.window.x > 0) game.WithWindow(options.window);
        games.push_back(std::make_unique<GameFixture>(game));
        heroes.push_back(0);
        In(index, [this, index](Realtime& realtime) {
            realtime.SetDialer([this, index] {
                auto [client, serverEnd] = LocalLink::MakePair([this] { return now; });
                client->SetDelay(options.delay);
                serverEnd->SetDelay(options.delay);
                server.Accept(serverEnd);
                links.emplace_back(client, serverEnd);
                linksOf.emplace_back(index, links.back());
                return client;
            });
            if (options.backend)
                App::Current().Get<BackendClient>().SetDialer([this] {
                    auto [client, serverEnd] = LocalLink::MakePair([this] { return now; });
                    client->SetDelay(options.delay);
                    serverEnd->SetDelay(options.delay);
                    server.Accept(serverEnd);
                    return std::shared_ptr<Link>(client);
                });
            if (options.hub) Game(index).Spawn("multiplay_session");
            if (options.setUp) options.setUp(index);
        });
    }

    std::vector<std::unique_ptr<GameFixture>> games;
    std::vector<int32_t> heroes;
    std::vector<std::pair<std::shared_ptr<LocalLink>, std::shared_ptr<LocalLink>>> links;
    std::vector<std::pair<int, std::pair<std::shared_ptr<LocalLink>, std::shared_ptr<LocalLink>>>> linksOf;
};

}  // namespace md
