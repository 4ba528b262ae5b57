// What a monster's death gives: the enchantments of a kill, and the small drop with its chance.
#include <gtest/gtest.h>

#include "game/combat/run/PlayerInfo.h"
#include "game/dungeon/monsters/MonsterFixture.h"
#include "game/items/world/ItemMono.h"

namespace md {

// Kills monsters with enchantments set on the hero's perks and measures what the hero or the room
// gains. Values go into game.perks before the kill, and the game then runs until the death has
// been counted, since the rewards come with that and not with the blow. Effects that depend on
// chance are repeated many times and checked against wide bounds around the expected count. The
// drop test skips the kill and calls the roll itself.
TEST(KillRewards, AKillHealsAndBlastsWithItsEnchantments) {
    MonsterGame game;
    game.perks.enchantments[MonsterSystem::EnchantHeal] = 7;
    game.perks.enchantments[MonsterSystem::EnchantDeathBlast] = 0.5f;  // half of the maximum health
    App::Scope scope(game.GetApp());
    EnemyAI* victim = game.Monster("rat", {1.5f, 1.5f});
    EnemyAI* near = game.Monster("mummy", {1.6f, 1.5f});
    victim->Freeze(true);
    near->Freeze(true);
    // Each Monster call simulates 0.35 s, in which bodies can shift, so both are put back: the
    // death point is compared exactly below, and the mummy has to stand 0.1 from the blast.
    victim->GetObject().SetPosition({1.5f, 1.5f});
    near->GetObject().SetPosition({1.6f, 1.5f});
    game.run.heath = 50;
    game.Strike(*victim, 100000);
    game.Run(0.6s);
    EXPECT_FLOAT_EQ(game.run.heath, 57) << "enchantment 15 heals by its value";
    EXPECT_NEAR(near->heath, near->MaxHeath * 0.5f, 0.5f) << "enchantment 13's blast took half of its health";
    EXPECT_EQ(*MonsterSystem::lastPointMonDie, glm::vec2(1.5f, 1.5f));
}

TEST(KillRewards, RampageComesOnAboutOneKillInNineAndEndsWithItsTime) {
    MonsterGame game;
    game.perks.enchantments[MonsterSystem::EnchantRampage] = 0.2f;  // seconds
    App::Scope scope(game.GetApp());
    int rampages = 0;
    for (int i = 0; i < 120; i++) {
        EnemyAI* rat = game.Monster("rat", {2, 2});
        game.Strike(*rat, 100000);
        game.Run(0.45s);  // its death animation is over: the kill is counted
        rampages += *GamePlay::Rampaging ? 1 : 0;
        // The extra 0.25 s is longer than the 0.2 s a rampage lasts, so one seen above must be
        // over here and cannot be counted again for the next rat.
        game.Run(0.25s);
        EXPECT_FALSE(*GamePlay::Rampaging) << "a rampage ends after its time";
    }
    EXPECT_GE(rampages, 4);  // 11 in 101 of 120: about 13
    EXPECT_LE(rampages, 26);
}

TEST(KillRewards, BulwarkGivesItsWholeShieldOnAboutOneKillInThree) {
    MonsterGame game;
    game.perks.enchantments[MonsterSystem::EnchantShield] = 2.7f;  // whole: 2
    App::Scope scope(game.GetApp());
    ASSERT_GE(PlayerInfo::MaxEnergy(), 3);
    int gains = 0;
    for (int i = 0; i < 90; i++) {
        // Starting from zero leaves room below MaxEnergy for the 1 + 2 points a lucky kill gives;
        // energy kept from earlier kills would reach the maximum and cut the gain short.
        PlayerInfo::s().Energy(0);
        EnemyAI* rat = game.Monster("rat", {2, 2});
        game.Strike(*rat, 100000);
        game.Run(0.45s);
        float gained = PlayerInfo::s().Energy() - 1;  // past the shield point of every kill
        EXPECT_TRUE(gained == 0 || gained == 2) << gained;
        gains += gained > 0;
    }
    EXPECT_GE(gains, 15);  // 30 % of 90: 27
    EXPECT_LE(gains, 40);
}

TEST(KillRewards, TheSmallDropRollsItsChanceWithEnchantmentThree) {
    struct Case {
        float bonus;
        int low, high;  // drops of 400 rolls at 1 %
    };
    // Without a bonus about 4 of 400 rolls drop, so 14 is a generous limit. A bonus of 0.99 on top
    // of 1 % makes a drop all but certain. Each case builds its own game, so items of the first
    // are not counted in the second.
    for (Case c : {Case{0, 0, 14}, Case{0.99f, 396, 400}}) {
        MonsterGame game;
        game.Spawn("item_manager");
        game.perks.enchantments[MonsterSystem::EnchantDropChance] = c.bonus;
        App::Scope scope(game.GetApp());
        *MonsterSystem::tempPos = {1, 1};
        for (int i = 0; i < 400; i++) MonsterSystem::DropItem(777, 1);
        int drops = static_cast<int>(game.FindAll<ItemMono>().size());
        EXPECT_GE(drops, c.low) << c.bonus;
        EXPECT_LE(drops, c.high) << c.bonus;
    }
}

}  // namespace md
