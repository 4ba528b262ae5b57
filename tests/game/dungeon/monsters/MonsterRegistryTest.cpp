// The registry of live monsters: who counts as alive, the nearest-monster queries, and which
// removals count as kills.
#include <gtest/gtest.h>

#include "game/combat/run/PlayerInfo.h"
#include "game/dungeon/monsters/MonsterFixture.h"
#include "game/foundation/store/DataManager.h"

namespace md {

TEST(MonsterRegistry, AMonsterCountsFromItsAnnouncedSpawnUntilItIsGone) {
    MonsterGame game;
    App::Scope scope(game.GetApp());
    // The count already goes up here, before an object exists, so a level cannot look cleared
    // while a monster is still on its way.
    MonsterSystem::BeginSpawn();
    EXPECT_EQ(game.MonCount(), 1) << "the warning of a spawn already counts";
    // Spawning by hand between BeginSpawn and EndSpawn opens the gap in which the monster is
    // enabled but has not run a frame. The count must stay 1 across it, neither dropping to 0 nor
    // reaching 2 once the monster registers.
    Object* object = game.EffManager().Spawn({1, 0}, 202);
    MonsterSystem::EndSpawn();
    EXPECT_EQ(game.MonCount(), 1) << "enabled, not yet reset: still alive";
    game.Frames(2);
    EXPECT_EQ(game.MonCount(), 1) << "registered once";
    game.Strike(*object->Get<EnemyAI>(), 1000);
    game.Run(1s);
    EXPECT_EQ(game.MonCount(), 0);
}

TEST(MonsterRegistry, TheNearestMonsterMayStandAtTheOrigin) {
    // The hero stands off the origin, so the fallback position cannot be confused with a monster
    // found at {0, 0}.
    MonsterGame game({}, {0.5f, 0.5f});
    App::Scope scope(game.GetApp());
    EXPECT_EQ(MonsterSystem::GetAvalibleTargetTrans({0, 0}), nullptr);
    EXPECT_EQ(MonsterSystem::GetAvalibleTarget({0, 0}), game.Where()) << "none: the hero's position";
    EnemyAI* far = game.Monster("slime", {1, 0});
    far->Freeze(true);
    EnemyAI* atOrigin = game.Monster("slime", {0, 0});
    atOrigin->Freeze(true);
    // Placed by hand after the freeze, so the distances are exact: 0.1 from the query point here,
    // about 0.9 for the other monster. A result of {0, 0} has to mean a real target, not "none".
    atOrigin->GetObject().SetPosition({0, 0});
    EXPECT_EQ(MonsterSystem::GetAvalibleTargetTrans({0.1f, 0}), &atOrigin->GetObject());
    EXPECT_EQ(MonsterSystem::GetAvalibleTarget({0.1f, 0}), atOrigin->GetObject().Position());
}

TEST(MonsterRegistry, OfTwoAsNearTheFirstRegisteredWins) {
    MonsterGame game({}, {3, 3});
    App::Scope scope(game.GetApp());
    EnemyAI* first = game.Monster("slime", {1, 0});
    first->Freeze(true);
    EnemyAI* second = game.Monster("slime", {-1, 0});
    second->Freeze(true);
    // Both now stand exactly 1 from the query point, on opposite sides, so only the order of
    // registration can decide.
    first->GetObject().SetPosition({1, 0});
    second->GetObject().SetPosition({-1, 0});
    EXPECT_EQ(MonsterSystem::GetAvalibleTargetTrans({0, 0}), &first->GetObject());
}

TEST(MonsterRegistry, OnlyAMonsterThatDiedCountsAsAKill) {
    struct Case {
        const char* how;
        int kills;
    };
    const Case cases[] = {{"killed", 1}, {"destroy all", 0}, {"scene left", 0}, {"dying, then destroy all", 0}};
    for (const Case& c : cases) {
        MonsterGame game;
        App::Scope scope(game.GetApp());
        EnemyAI* slime = game.Monster("slime", {1, 0});
        // The test compares a difference, so whatever total the save starts with does not matter.
        int before = SaveData::monsterKillTotal();
        float shield = PlayerInfo::s().Energy();
        std::string how = c.how;
        if (how == "killed") {
            game.Strike(*slime, 1000);
        } else if (how == "destroy all") {
            MonsterSystem::DestroyAllMonster();
            EXPECT_EQ(game.MonCount(), 0) << "gone at once";
        } else if (how == "scene left") {
            game.GetApp().LoadScene("Start");
        } else {
            // The blow is fatal but no frame runs before the clearing. The expected 0 shows that
            // the strike alone does not credit a kill.
            game.Strike(*slime, 1000);
            MonsterSystem::DestroyAllMonster();
        }
        // A death is completed over the following frames, so the totals are read only after a
        // second of play.
        game.Run(1s);
        EXPECT_EQ(SaveData::monsterKillTotal() - before, c.kills) << how;
        EXPECT_EQ(PlayerInfo::s().Energy() > shield, c.kills > 0) << how << ": the shield point of a kill";
    }
}

TEST(MonsterRegistry, GetPosRandEnemyOnNoMonsterFails) {
    MonsterGame game;
    App::Scope scope(game.GetApp());
    // The two random queries differ on an empty registry: this one throws, while GetRandEnemy
    // returns null. A caller of the first must know that a monster exists.
    EXPECT_THROW(MonsterSystem::GetPosRandEnemy(), std::out_of_range);
    EXPECT_EQ(MonsterSystem::GetRandEnemy(), nullptr);
}

}  // namespace md
