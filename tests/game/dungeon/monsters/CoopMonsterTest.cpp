// Monsters in a three-player room: a slime spawned for the room dies on every client, and the
// small slimes each client splits it into, which the room does not know, take every player's
// hits and die on each client by themselves.
#include <gtest/gtest.h>

#include <memory>

#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "game/combat/CombatFixture.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/dungeon/monsters/BodyKinds.h"
#include "game/dungeon/monsters/MonsterSystem.h"
#include "game/foundation/balance/GamePlay.h"
#include "net/LocalLink.h"
#include "server/Server.h"

namespace md {

namespace {

struct CoopPlayers : TestPlayers {
    bool isAuthMultiplay(int id) override { return *GamePlay::isMultiplay && id == localViewId; }
};

class CoopMonsters {
public:
    CoopMonsters() {
        for (int i = 0; i < 3; i++) Add(i);
        Run(0.2);
        In(0, [](Realtime& r) {
            RoomOptions options;
            options.maxPlayers = 3;
            r.CreateRoom("Den", options);
        });
        Run(0.2);
        for (int i = 1; i < 3; i++) In(i, [](Realtime& r) { r.JoinRoom("Den"); });
        Run(0.3);
        for (int i = 0; i < 3; i++) In(i, [](Realtime&) { *GamePlay::isMultiplay = true; });
    }
    ~CoopMonsters() {
        while (!games.empty()) {
            In(static_cast<int>(games.size()) - 1, [](Realtime&) {
                *CombatSeams::players = nullptr;
                *GamePlay::isMultiplay = false;
            });
            games.pop_back();
        }
    }

    template <class Call>
    auto In(int index, Call&& call) -> decltype(call(std::declval<Realtime&>())) {
        App::Scope scope(games[static_cast<size_t>(index)]->GetApp());
        return call(games[static_cast<size_t>(index)]->GetApp().Get<Realtime>());
    }
    void Run(double seconds) {
        int frames = static_cast<int>(std::lround(seconds / Clock::FrameSeconds));
        for (int frame = 0; frame < frames; frame++) {
            now += Clock::FrameSeconds;
            server.Poll();
            for (auto& game : games) game->Frame();
        }
    }
    int MonCount(int index) {
        return In(index, [](Realtime&) { return MonsterSystem::MonCount(); });
    }
    /// The same hit from one player on every client's copies of the monsters.
    void HitAll(int fromPlayer, float dame) {
        for (int i = 0; i < 3; i++)
            In(i, [&](Realtime&) {
                for (const Ref<Object>& entry : std::vector<Ref<Object>>(*MonsterSystem::monster))
                    if (entry)
                        if (auto* body = entry->Get<PhysicalBody>()) body->Damage(dame, false, fromPlayer);
            });
    }

    Server server;
    double now = 0;
    std::vector<CoopPlayers> players{3};

private:
    void Add(int index) {
        games.push_back(std::make_unique<GameFixture>());
        players[static_cast<size_t>(index)].localViewId = 100 + index;
        In(index, [&](Realtime& realtime) {
            games.back()->Spawn("effect_manager");
            *CombatSeams::players = &players[static_cast<size_t>(index)];
            realtime.SetDialer([this] {
                auto [client, serverEnd] = LocalLink::MakePair([this] { return now; });
                server.Accept(serverEnd);
                links.emplace_back(client, serverEnd);
                return client;
            });
            std::string name = "player" + std::to_string(index);
            realtime.Connect(
                {.installationId = "install-" + name, .token = {}, .name = name, .properties = {}, .region = {}});
        });
    }

    std::vector<std::unique_ptr<GameFixture>> games;
    std::vector<std::pair<std::shared_ptr<LocalLink>, std::shared_ptr<LocalLink>>> links;
};

}  // namespace

TEST(CoopMonsters, OnlyTheMasterMovesAMonsterAndTheOthersFollowIt) {
    CoopMonsters coop;
    int32_t viewId = coop.In(0, [](Realtime& r) { return r.Instantiate("rat", {0, 0})->Get<NetworkView>()->ViewId(); });
    coop.Run(0.6);
    auto position = [&](int i) {
        return coop.In(i, [&](Realtime& r) { return r.FindView(viewId)->GetObject().Position(); });
    };
    // Player 1 stands at (1, 0) on every client; only the master's rat walks there.
    for (int i = 0; i < 3; i++)
        coop.In(i, [&](Realtime&) {
            Object* hero = App::Current().CreateObject("hero");
            hero->SetTag("Player");
            hero->SetPosition({1, 0});
            PlayerSystem::Add(*hero);
        });
    coop.Run(3);
    EXPECT_GT(position(0).x, 0.4f) << "the master's rat walked";
    for (int i = 1; i < 3; i++) {
        glm::vec2 d = position(i) - position(0);
        EXPECT_LT(std::sqrt(d.x * d.x + d.y * d.y), 0.1f) << "player " << i << " sees it where the master has it";
    }
}

TEST(CoopMonsters, SplitSlimesTakeEveryPlayersHitsAndDieOnEachClient) {
    CoopMonsters coop;
    coop.In(0, [](Realtime& r) { r.Instantiate("slime", {0, 0}); });
    coop.Run(0.6);
    for (int i = 0; i < 3; i++) ASSERT_EQ(coop.MonCount(i), 1) << "player " << i;

    // Player 1 kills the room's slime: it dies everywhere, and each client splits it.
    coop.HitAll(101, 100000);
    coop.Run(1);
    for (int i = 0; i < 3; i++) EXPECT_EQ(coop.MonCount(i), 2) << "player " << i << " has its own two";

    // Player 2 hits them: the small slimes are nobody's to mirror, so each client applies it.
    coop.HitAll(102, 100000);
    coop.Run(1);
    for (int i = 0; i < 3; i++) EXPECT_EQ(coop.MonCount(i), 0) << "player " << i;
}

}  // namespace md
