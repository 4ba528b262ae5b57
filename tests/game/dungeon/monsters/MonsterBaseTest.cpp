// The monster base: a melee and a ranged monster find the hero, wind up, hit it through the
// real damage path, and die by its hits into the registry's kill count.
#include <gtest/gtest.h>

#include "game/combat/run/PlayerStatistics.h"
#include "game/dungeon/monsters/MonsterFixture.h"
#include "game/foundation/store/DataManager.h"

namespace md {

namespace {

float Distance(glm::vec2 a, glm::vec2 b) {
    glm::vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace

TEST(MonsterBase, AMeleeMonsterWalksToTheHeroAndHitsIt) {
    MonsterGame game;
    EnemyAI* slime = game.MonsterById(200, {0.8f, 0.1f});
    ASSERT_NE(slime, nullptr);
    Ref<Object> object(&slime->GetObject());
    EXPECT_EQ(game.MonCount(), 1);
    float start = Distance(slime->GetObject().Position(), game.Where());
    game.Run(1.5s);
    EXPECT_LT(Distance(slime->GetObject().Position(), game.Where()), start - 0.3f) << "it walks to the hero";
    game.Run(4s);
    float hit = game.MonsterHit();
    EXPECT_LE(game.run.heath, 100 - hit + 0.01f) << "its wind-up ends in a hit";
    EXPECT_NEAR(std::remainder(100 - game.run.heath, hit), 0, 0.01f) << "whole hits only";
}

TEST(MonsterBase, ARangedMonsterKeepsItsDistanceAndShoots) {
    MonsterGame game;
    EnemyAI* ghost = game.MonsterById(216, {1.6f, 0});
    ASSERT_NE(ghost, nullptr);
    game.Run(8s);
    float d = Distance(ghost->GetObject().Position(), game.Where());
    EXPECT_GT(d, 0.35f) << "it does not close in";
    EXPECT_LT(d, 1.4f) << "it comes into range";
    EXPECT_LT(game.run.heath, 100) << "its bullets hit";
}

TEST(MonsterBase, AMonsterKilledByTheHeroCountsOneKill) {
    MonsterGame game;
    EnemyAI* slime = game.MonsterById(202, {1.5f, 0});  // a rat: it does not split
    Ref<Object> object(&slime->GetObject());
    int killsBefore = SaveData::monsterKillTotal();
    game.Strike(*slime, slime->MaxHeath / 2);
    EXPECT_FALSE(slime->isDead);
    game.Strike(*slime, slime->MaxHeath);
    game.Strike(*slime, slime->MaxHeath);  // a hit on a dead body is no second kill
    EXPECT_TRUE(slime->isDead);
    game.Run(1s);
    EXPECT_FALSE(object.Get());
    EXPECT_EQ(game.MonCount(), 0);
    App::Scope scope(game.GetApp());
    EXPECT_EQ(SaveData::monsterKillTotal(), killsBefore + 1);
    EXPECT_EQ(PlayerStatistics::s().monsterKillTotal, 1);
    EXPECT_GT(PlayerStatistics::s().dameInflicted, 0);
}

}  // namespace md
