// Three players in one room and one monster: a hit is applied by the client that owns the
// attacker, mirrored to the others, and the death runs once on every client.
#include <gtest/gtest.h>

#include <memory>

#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "game/combat/CombatFixture.h"
#include "game/foundation/balance/GamePlay.h"
#include "support/CoopFixture.h"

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

struct MonsterContent {
    ContentFolder content{{"templates/monster.yaml", MonsterTemplate}};
    std::vector<CoopPlayers> players{3};
};

/// Three players in a room; player i's hero has view id 100 + i.
class CoopCombat : private MonsterContent, public CoopFixture {
public:
    CoopCombat() : CoopFixture(Options(*this)) {}
    ~CoopCombat() {
        for (int i = 0; i < Players(); i++) In(i, [](Realtime&) { *CombatSeams::players = nullptr; });
    }

    PhysicalBody* Copy(int index, int32_t viewId) {
        NetworkView* view = View(index, viewId);
        return view ? view->Get<PhysicalBody>() : nullptr;
    }
    using MonsterContent::players;

private:
    static CoopOptions Options(MonsterContent& made) {
        CoopOptions options;
        options.content = made.content.Path();
        options.setUp = [&made](int i) {
            made.players[static_cast<size_t>(i)].localViewId = 100 + i;
            *CombatSeams::players = &made.players[static_cast<size_t>(i)];
        };
        return options;
    }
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
