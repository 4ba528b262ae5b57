// The monster base: a melee and a ranged monster find the hero, wind up, hit it through the
// real damage path, and die by its hits into the registry's kill count.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/combat/projectiles/Bullet.h"
#include "game/combat/projectiles/BulletSystem.h"
#include "game/combat/run/PlayerStatistics.h"
#include "game/combat/shooters/Shooter2D.h"
#include "game/dungeon/monsters/MonsterFixture.h"
#include "game/foundation/store/DataManager.h"

namespace md {

// Puts monsters near the real hero, lets the game run and checks where they went and what health
// the hero or the monster lost. The monsters' own AI drives most tests; where the moment of an
// attack matters, the test pushes the attack's next time far away and fires it by hand.
// Enchantments are set on the hero's perks and change how monsters aim and walk. Reads of global
// state need an App::Scope, which some tests open only after spawning.
TEST(MonsterBase, AMeleeMonsterWalksToTheHeroAndHitsIt) {
    MonsterGame game;
    EnemyAI* slime = game.MonsterById(200, {0.8f, 0.1f});
    ASSERT_NE(slime, nullptr);
    Ref<Object> object(&slime->GetObject());
    EXPECT_EQ(game.MonCount(), 1);
    float start = glm::distance(slime->GetObject().Position(), game.Where());
    game.Run(1.5s);
    EXPECT_LT(glm::distance(slime->GetObject().Position(), game.Where()), start - 0.3f) << "it walks to the hero";
    game.Run(4s);
    float hit = game.MonsterHit(slime->GetInChildren<EnemyAIATK>()->dameScale);
    EXPECT_LE(game.run.heath, 100 - hit + 0.01f) << "its wind-up ends in a hit";
    // The remainder is taken to the nearest multiple, so a loss of two hits that rounding leaves
    // slightly short gives a tiny negative number, not almost a whole hit. With hits of 3, a loss
    // of 6 gives 0 and a loss of 7 gives 1.
    EXPECT_NEAR(std::remainder(100 - game.run.heath, hit), 0, 0.01f) << "whole hits only";
}

TEST(MonsterBase, ARangedMonsterKeepsItsDistanceAndShoots) {
    MonsterGame game;
    EnemyAI* ghost = game.MonsterById(216, {1.6f, 0});
    ASSERT_NE(ghost, nullptr);
    game.Run(8s);
    float d = glm::distance(ghost->GetObject().Position(), game.Where());
    EXPECT_GT(d, 0.35f) << "it does not close in";
    EXPECT_LT(d, 1.4f) << "it comes into range";
    EXPECT_LT(game.run.heath, 100) << "its bullets hit";
}

TEST(MonsterBase, ARangedShotLeavesOnItsAnimationsShootingFrame) {
    MonsterGame game;
    auto* ghost = game.Monster<EnemyAI>("ghost", {0.8f, 0});
    EnemyAIATK* attack = ghost->enemyAIATK.Get();
    // The rate of an attack is the game time at which it may next start, so a huge value keeps the
    // AI from firing and every new bullet comes from the Shot calls below.
    attack->rate = 1e9;  // the story's shot only
    App::Scope scope(game.GetApp());
    auto flying = [&game] { return game.GetApp().FindAll<Bullet>().size(); };
    size_t before = flying();
    attack->Mycollison = Ref<Object>(&game.avatar->GetObject());
    attack->Shot();
    // The two runs bracket the release: the first stops 0.05 s before delayShot and the second
    // ends 0.05 s after it.
    game.Run(std::chrono::duration<double>(attack->delayShot - 0.05));
    EXPECT_EQ(flying(), before) << "still winding up";
    game.Run(0.1s);
    EXPECT_GT(flying(), before) << "and then it fires";
    EXPECT_FLOAT_EQ(attack->shot->scaleRandom, 1) << "as its spread stands";

    game.perks.enchantments[41] = 0.2f;  // Unnerve: shots at the hero spread wider
    attack->Shot();
    game.Run(std::chrono::duration<double>(attack->delayShot + 0.05));
    EXPECT_FLOAT_EQ(attack->shot->scaleRandom, 1.2f);
}

TEST(MonsterBase, DreadSlowsAMonstersWalk) {
    float walked[2];
    for (int dread : {0, 1}) {
        MonsterGame game;
        if (dread) game.perks.enchantments[40] = 0.5f;  // monsters walk at half speed
        EnemyAI* slime = game.MonsterById(200, {1.2f, 0});
        ASSERT_NE(slime, nullptr);
        glm::vec2 start = slime->GetObject().Position();
        game.Run(0.6s);
        walked[dread] = Distance(slime->GetObject().Position(), start);
    }
    // Without this floor the comparison below would also pass for two slimes that never moved, as
    // half of nothing is nothing.
    EXPECT_GT(walked[0], 0.1f);
    EXPECT_NEAR(walked[1], walked[0] * 0.5f, walked[0] * 0.15f);
}

TEST(MonsterBase, AMonsterKilledByTheHeroCountsOneKill) {
    MonsterGame game;
    EnemyAI* slime = game.MonsterById(202, {1.5f, 0});  // a rat: it does not split
    // Taken while the rat is alive, because the plain pointer must not be used once the game has
    // run and removed the body; the Ref then reads as empty.
    Ref<Object> object(&slime->GetObject());
    // The saved total may already hold kills, so the test compares the difference, while the run's
    // own statistics are expected to start from zero.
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

namespace md {

TEST(MonsterBase, ADamageTakenFactorScalesHitsButNotHeals) {
    MonsterGame game;
    EnemyAI* mummy = game.Monster("mummy", {1.5f, 0});
    mummy->moveRate = 0;
    float max = mummy->MaxHeath;
    mummy->dameTakeScale = 0.2f;
    // Of 10 damage the factor 0.2 lets 2 through, leaving max - 2. The heal below is a damage of
    // -1 and counts in full, giving max - 1; scaled, it would have given max - 1.8.
    game.Strike(*mummy, 10);
    EXPECT_FLOAT_EQ(mummy->heath, max - 2);
    App::Scope scope(game.GetApp());
    mummy->Damage(-1, false, OwnerId::Environment);
    EXPECT_FLOAT_EQ(mummy->heath, max - 1);
    EXPECT_FLOAT_EQ(mummy->weight, 0.2f + mummy->heathScale * 2) << "the kill weight counts its two stacks";
}

TEST(MonsterBase, ASmartRangedMonsterOnlyShufflesWhereItStands) {
    MonsterGame game;
    EnemyAI* eye = game.Monster("eye", {1.5f, 0});
    glm::vec2 start = eye->GetObject().Position();
    game.Run(6s);
    EXPECT_LT(glm::distance(eye->GetObject().Position(), start), 0.45f);
}

TEST(MonsterBase, FrozenMonstersNeitherWalkNorAttackAndFrozenBulletsAreNotFired) {
    MonsterGame game;
    App::Scope scope(game.GetApp());
    EnemyAI* rat = game.Monster("rat", {0.15f, 0});
    EnemyAI* ghost = game.Monster("ghost", {1, 0});
    MonsterSystem::Freeze(true);
    BulletSystem::SetFreeze(true);
    glm::vec2 ghostAt = ghost->GetObject().Position();
    // The rat stands within reach and had time to strike while the ghost was landing, so the
    // health is filled up again once everything is frozen.
    game.run.heath = 100;
    game.Run(4s);
    EXPECT_FLOAT_EQ(game.run.heath, 100);
    EXPECT_LT(glm::distance(ghost->GetObject().Position(), ghostAt), 0.01f);
    // The second half is the control: the same monsters hurt the hero as soon as both freezes are
    // lifted, so the quiet before came from the freeze and not from their positions.
    MonsterSystem::Freeze(false);
    BulletSystem::SetFreeze(false);
    game.Run(4s);
    EXPECT_LT(game.run.heath, 100);
    (void)rat;
}

TEST(MonsterBase, AQuickStunnedMonsterPutsItsAttackOff) {
    MonsterGame game;
    EnemyAI* rat = game.Monster("rat", {0.15f, 0});
    rat->moveRate = 0;
    App::Scope scope(game.GetApp());
    for (int i = 0; i < 60 * 3; i++) {
        rat->QuickStun();  // a hit every frame keeps it stunned
        game.Frame();
        if (i == 30) game.run.heath = 100;  // a hit it began while landing still lands
    }
    EXPECT_FLOAT_EQ(game.run.heath, 100);
    // The delay is counted from the current time and does not add up. If it did, 180 stuns of 0.2
    // s would have put the attack off by 36 s.
    EXPECT_LE(rat->enemyAIATK->rate, game.GetApp().Time().Time() + 0.21) << "each contact puts it off by 0.2 s";
}

}  // namespace md
