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
#include "game/foundation/effects/EffManager.h"
#include "support/CoopFixture.h"

namespace md {

namespace {

struct CoopPlayers : TestPlayers {
    bool isAuthMultiplay(int id) override { return *GamePlay::isMultiplay && id == localViewId; }
};

// Made before the games, which install their stand-in as they start.
struct StandInPlayers {
    std::vector<CoopPlayers> players{3};
};

// The shared three-player set-up, with a stand-in player side in each game.
class CoopMonsters : public StandInPlayers, public CoopFixture {
public:
    explicit CoopMonsters(bool hub = false) : CoopFixture(Options(*this, hub)) {}
    ~CoopMonsters() {
        for (int i = Players() - 1; i >= 0; i--)
            In(i, [](Realtime&) {
                *CombatSeams::players = nullptr;
                *GamePlay::isMultiplay = false;
            });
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

private:
    static CoopOptions Options(CoopMonsters& self, bool hub) {
        CoopOptions options;
        options.hub = hub;
        options.setUp = [&self](int index) {
            App::Current().Instantiate("effect_manager", {0, 0});
            self.players[static_cast<size_t>(index)].localViewId = 100 + index;
            *CombatSeams::players = &self.players[static_cast<size_t>(index)];
        };
        return options;
    }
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

TEST(CoopMonsters, AHitAndADeathReachEveryCopyOfEachBodyKind) {
    for (const char* name : {"rat", "robot", "flower", "piranha", "gunbot", "eye"}) {
        CoopMonsters coop;
        int32_t viewId =
            coop.In(0, [&](Realtime& r) { return r.Instantiate(name, {0, 0})->Get<NetworkView>()->ViewId(); });
        coop.Run(0.6);
        auto heath = [&](int i) {
            return coop.In(i, [&](Realtime& r) {
                NetworkView* view = r.FindView(viewId);
                return view ? view->Get<PhysicalBody>()->heath : -1.0f;
            });
        };
        float full = heath(0);
        coop.HitAll(101, 3);  // player 1's hit: applied on its client and mirrored
        coop.Run(0.3);
        for (int i = 0; i < 3; i++) EXPECT_FLOAT_EQ(heath(i), full - 3) << name << ", player " << i;
        coop.HitAll(102, 100000);
        coop.Run(1);
        for (int i = 0; i < 3; i++) EXPECT_EQ(coop.MonCount(i), 0) << name << ", player " << i;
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

TEST(CoopMonsters, AWaveMonsterTheMasterSpawnsIsOneMonsterThatAGuestsHitKillsForAll) {
    CoopMonsters coop(true);
    constexpr int Slime = 200;
    // The room's wave spawn on the master: a network spawn, which hands back no object.
    coop.In(0, [](Realtime&) { EXPECT_EQ(EffManager::s()->Spawn({0, 0}, Slime, true), nullptr); });
    coop.Run(0.6);
    for (int i = 0; i < 3; i++)
        coop.In(i, [i](Realtime&) {
            ASSERT_EQ(MonsterSystem::MonCount(), 1) << "player " << i;
            const NetworkView* view = (*MonsterSystem::monster)[0]->Get<NetworkView>();
            ASSERT_TRUE(view) << "player " << i;
            EXPECT_NE(view->ViewId(), 0) << "player " << i << " holds a copy of the one networked slime";
        });
    // Player 1's hit kills it on every client, where it splits into small slimes of their own.
    coop.HitAll(101, 100000);
    coop.Run(1);
    for (int i = 0; i < 3; i++) EXPECT_EQ(coop.MonCount(i), 2) << "player " << i;
}

}  // namespace md
