// Bosses among three players in a room with an embedded server: the master decides and the
// others replay its calls, a guest's boss call is dropped, and a boss's death leaves every
// client exactly one level-3 chest.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/coop/MultiplayerSession.h"
#include "game/dungeon/bosses/BossAI.h"
#include "game/dungeon/bosses/KnightBosses.h"
#include "game/dungeon/bosses/SwordWarden.h"
#include "game/foundation/effects/UnitID.h"
#include "game/items/chests/Chest.h"
#include "support/CoopHubFixture.h"

namespace md {

namespace {

// The unit id by which Swords picks out the volley among all the effects.
constexpr int FallingSword = 289;

/// Three players in a room, a hub and a hero each, the item catalogue and the effect pool, and
/// a boss that the master spawns for everyone.
class CoopBoss : public CoopHubFixture {
public:
    /// The master spawns a boss on every client; its view id.
    int32_t SpawnBoss(const std::string& name) {
        // The boss is created on client 0, the master, and its view id is read there. That id
        // names the same boss on every client; the 0.3 s run lets the spawn reach the others
        // before a test looks it up.
        int32_t id =
            In(0, [&name](Realtime& r) { return r.Instantiate(name, {1.2f, 0.5f})->Get<NetworkView>()->ViewId(); });
        Run(0.3);
        return id;
    }
    // The boss as one client has it. The view must already exist on that client, as nothing is
    // checked here, and the tests call this inside In for the same index.
    BossAI& Boss(int index, int32_t id) { return *View(index, id)->GetObject().Get<BossAI>(); }

    /// The active swords of each client, by position.
    std::vector<glm::vec2> Swords(int index) {
        // In makes that client's app the current one, so FindAll sees its objects alone. Inactive
        // units are passed over, as they are not on show.
        return In(index, [](Realtime&) {
            std::vector<glm::vec2> at;
            for (UnitID* unit : App::Current().FindAll<UnitID>())
                if (unit->UnitId == FallingSword && unit->GetObject().IsActive())
                    at.push_back(unit->GetObject().Position());
            return at;
        });
    }
};

bool Near(glm::vec2 a, glm::vec2 b) { return std::hypot(a.x - b.x, a.y - b.y) < 0.02f; }

}  // namespace

TEST(CoopBoss, TheMastersSwordVolleyFallsOnEveryClientAtTheSamePoints) {
    CoopBoss coop;
    int32_t boss = coop.SpawnBoss("sword_warden");
    std::vector<std::vector<glm::vec2>> seen(3);
    // Seven seconds sampled frame by frame, so that a sword shown briefly is not missed. Each
    // point is kept once: a sword standing still for 30 frames adds one entry, since later
    // sightings lie within 0.02 of the first.
    for (int frame = 0; frame < 60 * 7; frame++) {
        coop.Run(1.0 / 60);
        for (int i = 0; i < 3; i++)
            for (glm::vec2 at : coop.Swords(i)) {
                bool known = false;
                for (glm::vec2 was : seen[static_cast<size_t>(i)]) known = known || Near(was, at);
                if (!known) seen[static_cast<size_t>(i)].push_back(at);
            }
    }
    ASSERT_GE(seen[0].size(), 1u) << "the master dropped its volley";
    // Equal counts together with every master point found on the guest mean that neither side has
    // a sword the other lacks.
    for (int i = 1; i < 3; i++) {
        EXPECT_EQ(seen[static_cast<size_t>(i)].size(), seen[0].size()) << "player " << i;
        for (glm::vec2 at : seen[0]) {
            bool found = false;
            for (glm::vec2 other : seen[static_cast<size_t>(i)]) found = found || Near(at, other);
            EXPECT_TRUE(found) << "player " << i << " has no sword at " << at.x << ", " << at.y;
        }
    }
    coop.In(1, [&](Realtime&) { EXPECT_FALSE(dynamic_cast<GWSAIAtk*>(coop.Boss(1, boss).Attack())->shieldSkill); });
}

TEST(CoopBoss, AGuestsBossCallIsDroppedEverywhere) {
    CoopBoss coop;
    int32_t boss = coop.SpawnBoss("sword_warden");
    // Player 1 is a guest and sends to the others, so players 0 and 2 are the ones who would show
    // the shield had the call been obeyed.
    coop.In(1, [&](Realtime& r) { r.Call<BossAI>(*coop.View(1, boss), RpcTarget::Others, "RpcSheild"); });
    coop.Run(0.5);
    for (int i : {0, 2})
        coop.In(i, [&](Realtime&) {
            EXPECT_FALSE(dynamic_cast<GWSAIAtk*>(coop.Boss(i, boss).Attack())->shieldSkill) << "player " << i;
        });
    // The counterpart: raised by the master, the shield does reach both guests, which shows that
    // the sender made the difference above.
    coop.In(0, [&](Realtime&) { dynamic_cast<GWSAIAtk*>(coop.Boss(0, boss).Attack())->CmdSheild(); });
    coop.Run(0.5);
    for (int i : {1, 2})
        coop.In(i, [&](Realtime&) {
            EXPECT_TRUE(dynamic_cast<GWSAIAtk*>(coop.Boss(i, boss).Attack())->shieldSkill) << "player " << i;
        });
}

TEST(CoopBoss, TheMasterDecidesEachSlamAndTheOthersSlamWithIt) {
    CoopBoss coop;
    int32_t boss = coop.SpawnBoss("hammer_knight");
    coop.Run(6);  // released and past its intro everywhere
    for (int i = 0; i < 3; i++)
        coop.In(i, [&](Realtime&) {
            auto* knight = dynamic_cast<HeavyKnight2AiAtk*>(coop.Boss(i, boss).Attack());
            // Puts the slam timer out of reach on every client, so that no slam comes until the
            // test sets time1 back to 0 on one chosen client.
            knight->time1 = 1e9;
            knight->atkRate = 0;
        });
    // A guest's own timer passing starts nothing there.
    coop.In(1, [&](Realtime&) { dynamic_cast<HeavyKnight2AiAtk*>(coop.Boss(1, boss).Attack())->time1 = 0; });
    coop.Run(0.3);
    coop.In(1, [&](Realtime&) { EXPECT_NE(coop.Boss(1, boss).animatorID, "ATK2"); });
    // Now the master's timer passes while the guests' stay where they were, so a slam on player 2
    // can only have come from the master.
    coop.In(0, [&](Realtime&) { dynamic_cast<HeavyKnight2AiAtk*>(coop.Boss(0, boss).Attack())->time1 = 0; });
    coop.Run(0.3);
    for (int i = 0; i < 3; i++)
        coop.In(i, [&](Realtime&) { EXPECT_EQ(coop.Boss(i, boss).animatorID, "ATK2") << "player " << i; });
}

TEST(CoopBoss, OnlyTheMastersSummonerCallsAndTheOthersSeeItsSummonEffect) {
    CoopBoss coop;
    int32_t boss = coop.SpawnBoss("bone_seeker");
    // Latches, one for each client: the effect comes and goes, so a single look at the end could
    // miss it. The 40 s leave time for at least one summon.
    std::vector<bool> shown(3, false);
    for (int frame = 0; frame < 60 * 40; frame++) {
        coop.Run(1.0 / 60);
        for (int i = 0; i < 3; i++)
            coop.In(i, [&](Realtime&) {
                auto* seeker = dynamic_cast<AiATK_SkeletonSheeker*>(coop.Boss(i, boss).Attack());
                if (seeker->SpawnEff->IsActiveSelf()) shown[static_cast<size_t>(i)] = true;
            });
    }
    for (int i = 0; i < 3; i++) EXPECT_TRUE(shown[static_cast<size_t>(i)]) << "player " << i;
    // A guest's copy runs no summons of its own: its effect shows only with the master's.
    coop.In(0, [&](Realtime&) {
        auto* seeker = dynamic_cast<AiATK_SkeletonSheeker*>(coop.Boss(0, boss).Attack());
        // Stops the summons on the master alone; the guests' copies keep running, so any effect
        // seen later would be of their own making.
        seeker->StopAllRoutines();
    });
    // Lets an effect that is already showing run out first; the latches are cleared after this, or
    // it would count against the guests.
    coop.Run(1.6);
    for (int i = 0; i < 3; i++) shown[static_cast<size_t>(i)] = false;
    for (int frame = 0; frame < 60 * 40; frame++) {
        coop.Run(1.0 / 60);
        for (int i = 1; i < 3; i++)
            coop.In(i, [&](Realtime&) {
                auto* seeker = dynamic_cast<AiATK_SkeletonSheeker*>(coop.Boss(i, boss).Attack());
                if (seeker->SpawnEff->IsActiveSelf()) shown[static_cast<size_t>(i)] = true;
            });
    }
    EXPECT_FALSE(shown[1]);
    EXPECT_FALSE(shown[2]);
}

TEST(CoopBoss, ABossDeathLeavesEachClientExactlyOneTopChestBelowTheCentre) {
    CoopBoss coop;
    int32_t boss = coop.SpawnBoss("iron_brute");
    coop.Run(1);
    coop.In(0, [&](Realtime&) {
        BossAI& body = coop.Boss(0, boss);
        // The blow lands on the master alone; the guests must learn of the death over the network,
        // and 8 s cover the whole ending.
        body.Damage(body.MaxHeath * 10, false, ControllPlayer::getMainPlayerViewId());
    });
    coop.Run(8);
    for (int i = 0; i < 3; i++)
        coop.In(i, [&](Realtime& r) {
            EXPECT_EQ(r.FindView(boss), nullptr) << "player " << i << ": the boss is gone";
            std::vector<Chest*> chests = App::Current().FindAll<Chest>();
            // A failed assert leaves just this lambda, so the remaining clients are still checked.
            ASSERT_EQ(chests.size(), 1u) << "player " << i;
            EXPECT_EQ(chests[0]->chestLevel(), BossAI::ChestLevel);
            // The offset is compared with a world position directly, which works because the
            // centre here is the origin.
            EXPECT_TRUE(Near(chests[0]->GetObject().Position(), BossAI::ChestOffset));
        });
}

}  // namespace md
