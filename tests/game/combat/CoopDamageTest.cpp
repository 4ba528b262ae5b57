// Three players in one room and one monster: a hit is applied by the client that owns the
// attacker, mirrored to the others, and the death runs once on every client.
#include <gtest/gtest.h>

#include <memory>

#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "game/combat/CombatFixture.h"
#include "game/foundation/balance/GamePlay.h"
#include "net/LocalLink.h"
#include "server/Server.h"

namespace md {

namespace {

const char* MonsterTemplate = R"(
coop_monster:
  tag: enemy
  NetworkView: {}
  PhysicalBody: {spawnType: 2, DeathEffect: -2}
)";

/// Each player's client: the local avatar's view id is 100 plus the player's index, and the
/// avatar is owned here.
struct CoopPlayers : TestPlayers {
    bool isAuthMultiplay(int id) override { return *GamePlay::isMultiplay && id == localViewId; }
};

class CoopCombat {
public:
    CoopCombat() : content{{"templates/monster.yaml", MonsterTemplate}} {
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
    ~CoopCombat() {
        while (!games.empty()) {
            In(static_cast<int>(games.size()) - 1, [](Realtime&) { *CombatSeams::players = nullptr; });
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
    PhysicalBody* Copy(int index, int32_t viewId) {
        return In(index, [&](Realtime& r) -> PhysicalBody* {
            NetworkView* view = r.FindView(viewId);
            return view ? view->Get<PhysicalBody>() : nullptr;
        });
    }

    Server server;
    double now = 0;
    std::vector<CoopPlayers> players{3};

private:
    void Add(int index) {
        games.push_back(std::make_unique<GameFixture>(GameOptions().WithContent(content.Path())));
        players[static_cast<size_t>(index)].localViewId = 100 + index;
        In(index, [&](Realtime& realtime) {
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

    ContentFolder content;
    std::vector<std::unique_ptr<GameFixture>> games;
    std::vector<std::pair<std::shared_ptr<LocalLink>, std::shared_ptr<LocalLink>>> links;
};

}  // namespace

TEST(CoopDamage, AHitIsAppliedOnceAndHealthAgreesEverywhere) {
    CoopCombat coop;
    int32_t viewId =
        coop.In(0, [](Realtime& r) { return r.Instantiate("coop_monster", {0, 0})->Get<NetworkView>()->ViewId(); });
    coop.Run(0.5);
    std::vector<int> deaths(3, 0);
    for (int i = 0; i < 3; i++) {
        PhysicalBody* copy = coop.Copy(i, viewId);
        ASSERT_NE(copy, nullptr) << "player " << i;
        EXPECT_FLOAT_EQ(copy->heath, 21);
        copy->DeadEvent = [&deaths, i] { deaths[static_cast<size_t>(i)]++; };
    }

    // Player 1's shot hits every copy: only player 1's client applies it, and mirrors it.
    for (int i = 0; i < 3; i++) coop.In(i, [&](Realtime&) { coop.Copy(i, viewId)->Damage(5, false, 101); });
    coop.Run(0.3);
    for (int i = 0; i < 3; i++) EXPECT_FLOAT_EQ(coop.Copy(i, viewId)->heath, 16) << "player " << i;
    for (int i = 0; i < 3; i++) EXPECT_EQ(coop.players[static_cast<size_t>(i)].lifeSteals.size(), i == 1 ? 1u : 0u);

    // A trap's hit (the environment's) is applied nowhere in co-op.
    for (int i = 0; i < 3; i++)
        coop.In(i, [&](Realtime&) { coop.Copy(i, viewId)->Damage(5, false, OwnerId::Environment); });
    coop.Run(0.3);
    for (int i = 0; i < 3; i++) EXPECT_FLOAT_EQ(coop.Copy(i, viewId)->heath, 16);

    // Player 2 kills it: every client sees the health reach zero and the death runs once on each.
    coop.In(2, [&](Realtime&) { coop.Copy(2, viewId)->Damage(100, false, 102); });
    coop.Run(0.5);
    EXPECT_EQ(deaths, (std::vector<int>{1, 1, 1}));
    for (int i = 0; i < 3; i++) EXPECT_EQ(coop.Copy(i, viewId), nullptr) << "gone for player " << i;
}

}  // namespace md
