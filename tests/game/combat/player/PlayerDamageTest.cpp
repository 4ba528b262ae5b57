// What a hit does to the hero, how it dies alone and comes back, and its life steal.
#include <gtest/gtest.h>

#include "game/combat/player/PlayerFixture.h"
#include "game/combat/run/PlayerStatistics.h"

namespace md {

// Sends hits and heals to the hero through Damage, mostly by the fixture's Hit, and reads the
// outcome from the fixture's plain run record. A positive amount hurts and a negative one heals.
// The hero's side decides scaling, dodging and immunity, while the record's TakeDame spends the
// shield first and caps health at its maximum. A landed hit opens a short immunity, so a test that
// needs a second hit to land runs 0.1 s in between.
TEST(PlayerDamage, AHitIsScaledByItemsCurseAndEnchantments) {
    struct Case {
        const char* what;
        std::vector<int> items;
        bool cursed;
        float e33;
        float heathAfter;  // from 100, a hit of 10
    };
    // A loss of 40 from a hit of 10 is a factor of 4. Items 147 and 149 together give no more than
    // that, so their factors are not multiplied with each other beyond it. Enchantment 33 takes
    // its share off: 10 * (1 - 0.25) = 7.5.
    const Case cases[] = {
        {"plain", {}, false, 0, 90},
        {"items 147 and 149: the highest counts", {147, 149}, false, 0, 60},
        {"cursed with item 148", {148}, true, 0, 60},
        {"enchantment 33 at 0.25", {}, false, 0.25f, 92.5f},
        {"a reduction past the whole hit leaves nothing, never a heal", {}, false, 1.5f, 100},
    };
    for (const Case& c : cases) {
        PlayerGame game;
        for (int item : c.items) game.bag.items[item] = 1;
        if (c.e33 != 0) game.perks.enchantments[33] = c.e33;
        game.avatar->isCursed = c.cursed;
        game.Hit(10);
        EXPECT_FLOAT_EQ(game.run.heath, c.heathAfter) << c.what;
    }
}

TEST(PlayerDamage, AHitGivesAMomentOfImmunityButHealsAlwaysPass) {
    PlayerGame game;
    game.Hit(10);
    game.Hit(10);
    EXPECT_FLOAT_EQ(game.run.heath, 90) << "the second hit in 0.07 s is ignored";
    // The heal comes inside the window that has just swallowed a hit, so immunity must look at the
    // sign of the amount: 90 + 5 = 95.
    game.Hit(-5);
    EXPECT_FLOAT_EQ(game.run.heath, 95);
    game.Run(0.1s);
    game.Hit(10);
    EXPECT_FLOAT_EQ(game.run.heath, 85);
}

// Each 10-point hit is reduced to 7.5 and cut to 7 before it is added, giving 14; adding first and
// cutting afterwards would give 15.
TEST(PlayerDamage, TheRunCountsTheDamageTakenAfterReductionsButNotHealsOrMisses) {
    PlayerGame game;
    game.perks.enchantments[33] = 0.25f;
    game.Hit(10);
    game.Run(0.1s);
    game.Hit(10);
    game.Hit(-5);
    // The immunity has to run out here, so that the flag alone is what stops the last hit.
    game.Run(0.1s);
    game.avatar->noTakeDameBullet = true;
    game.Hit(10);
    App::Scope scope(game.GetApp());
    EXPECT_EQ(PlayerStatistics::s().dameTaken, 14) << "7 and 7, each cut to a whole number";
}

// Adding 1 to the scale makes the first hit 20 and the second a plain 10, so 100 becomes 70. A
// scale that was not used up would leave 60.
TEST(PlayerDamage, TheOneShotScaleDoublesTheNextHitOnly) {
    PlayerGame game;
    ControllPlayer::AddFirstDametakenScale(1);
    game.Hit(10);
    game.Run(0.1s);
    game.Hit(10);
    EXPECT_FLOAT_EQ(game.run.heath, 70);
}

// The shield of 6 absorbs 6 of the 10 points and the remaining 4 come off health.
TEST(PlayerDamage, TheShieldTakesAHitFirst) {
    PlayerGame game;
    game.run.energy = game.run.maxEnergy = 6;
    game.Hit(10);
    EXPECT_FLOAT_EQ(game.run.energy, 0);
    EXPECT_FLOAT_EQ(game.run.heath, 96);
}

TEST(PlayerDamage, DyingAloneOpensTheContinuePanelAndARevivePutsItBack) {
    PlayerGame game;
    int panels = 0;
    Connection panel = PlayerSeams::continuePanelRequested->Connect([&] { panels++; });
    {
        App::Scope scope(game.GetApp());
        // This buff is still running when the hero dies, so its timed undo is pending at the
        // revive. Even halved, the hit of 500 is far more than 100 health.
        ControllPlayer::ScaleDamtakenFor(0.5f, 2);
    }
    game.Hit(500);
    EXPECT_FALSE(game.avatar->GetObject().IsActive());
    EXPECT_TRUE(PlayerSystem::player->empty()) << "a fallen hero leaves the registry";
    // The two runs bracket the delay: no panel 0.4 s after the fall, exactly one by 0.6 s.
    game.Run(0.4s);
    EXPECT_EQ(panels, 0);
    game.Run(0.2s);
    EXPECT_EQ(panels, 1);

    // The continue panel heals the run and brings the hero back.
    game.run.heath = game.run.maxHeath;
    {
        App::Scope scope(game.GetApp());
        game.avatar->SetActive(true);
        game.avatar->StartDogeBullet(3.5f);
    }
    game.Frame();
    EXPECT_TRUE(game.avatar->GetObject().IsActive());
    EXPECT_EQ(PlayerSystem::player->size(), 1u);
    EXPECT_FLOAT_EQ(*ControllPlayer::DamtakenScale, 1);
    // Three seconds pass the moment the 2-second buff would have ended. An undo that still fired
    // would move the scale away from the 1 set by the reset.
    game.Run(3s);
    EXPECT_FLOAT_EQ(*ControllPlayer::DamtakenScale, 1) << "the buff's undo died with the reset";
    // Together with the 3 s above this outlasts the 3.5 s of dodging, so the hit lands, and at
    // full strength: 100 - 10 = 90.
    game.Run(0.6s);
    game.Hit(10);
    EXPECT_FLOAT_EQ(game.run.heath, 90);
}

// The level must be compared with "at or after", since a test for exactly level 5 would never end
// the curse once that level is skipped.
TEST(PlayerDamage, TheCurseEndsAtOrAfterItsLevel) {
    PlayerGame game;
    *ControllPlayer::level = 3;
    game.avatar->SetCursed();
    *ControllPlayer::level = 4;
    game.avatar->CheckCursed();
    EXPECT_TRUE(game.avatar->isCursed);
    *ControllPlayer::level = 6;  // a portal skipped level 5
    game.avatar->CheckCursed();
    EXPECT_FALSE(game.avatar->isCursed);
}

TEST(PlayerDamage, LifeStealHealsOnlyOnHitsAndItsChainWithPerk58Ends) {
    PlayerGame game;
    *PlayerSystem::characterIndex = 5;
    game.run.heath = 50;
    App::Scope scope(game.GetApp());
    EXPECT_FLOAT_EQ(game.avatar->leachRate(), 0.2f);
    game.avatar->TryLifeSteal(-30);
    EXPECT_FLOAT_EQ(game.run.heath, 50) << "a heal of the attacked body steals nothing";
    game.avatar->TryLifeSteal(10);
    // A fifth of the 10-point hit is healed: 50 + 2 = 52.
    EXPECT_FLOAT_EQ(game.run.heath, 52);

    // Perk 58 turns the heal into a hit on a monster, whose hit steals again: the chain fades.
    game.perks.value[58] = 100;
    PhysicalBody* monster = game.MakeMonster({1, 0}, 1000);
    game.avatar->TryLifeSteal(10);
    // The bounds show that the chain ends. The direct steal brings health from 52 to 54; the
    // monster loses less than 1 in total, and a fifth of that adds less than 0.2, hence the limit
    // of 54.2.
    EXPECT_LT(monster->heath, 1000);
    EXPECT_GT(monster->heath, 999);
    EXPECT_GT(game.run.heath, 53.9f);
    EXPECT_LT(game.run.heath, 54.2f);

    // Perk 61 raises the plague doctor's share.
    game.perks.percent[61] = 0.1f;
    // The perk's share is added to the base rate, 0.2 + 0.1, not multiplied with it.
    EXPECT_FLOAT_EQ(game.avatar->leachRate(), 0.3f);
    *PlayerSystem::characterIndex = 0;
    EXPECT_FLOAT_EQ(game.avatar->leachRate(), 0) << "nobody else steals life";
}

}  // namespace md

namespace md {

TEST(PlayerDamage, EachPerkOnTheHeroDoesWhatItsRowSays) {
    struct Case {
        const char* what;
        int perk;
        float percent;
        float value;
        float energy;
        float heathAfter;  // from 100, a hit of 30
    };
    // With an empty shield perk 29 cuts 30 to 20. With 1 point of shield the hit stays 30, the
    // shield takes 1 and health loses 29, leaving 71.
    const Case cases[] = {
        {"15: a sure dodge", 15, 1, 0, 0, 100},
        {"29: a third off while the shield is empty", 29, 1.0f / 3, 0, 0, 80},
        {"29: nothing while the shield holds", 29, 1.0f / 3, 0, 1, 71},
        {"57: the others are healed, the hero is not spared", 57, 0.5f, 0, 0, 70},
    };
    for (const Case& c : cases) {
        PlayerGame game;
        game.perks.percent[c.perk] = c.percent;
        game.run.energy = game.run.maxEnergy = c.energy;
        float healedOthers = 0;
        Connection heal = PlayerSeams::healOthersRequested->Connect([&](float amount) { healedOthers += amount; });
        game.Hit(30);
        EXPECT_FLOAT_EQ(game.run.heath, c.heathAfter) << c.what;
        // The others receive half of the 30-point hit, while the hero still loses all 30.
        if (c.perk == 57) EXPECT_FLOAT_EQ(healedOthers, 15) << c.what;
    }
}

// Half of the hit stays with the hero and the other half is split evenly over the hero and the
// knights: 15 / 3 = 5.
TEST(PlayerDamage, Perk22SharesTheHitWithTheAlliedKnights) {
    PlayerGame game;
    game.perks.percent[22] = 0.5f;
    PhysicalBody* knights[] = {game.MakeMonster({1, 0}, 100, 1, "knight"), game.MakeMonster({2, 0}, 100, 1, "knight")};
    App::Scope scope(game.GetApp());
    for (PhysicalBody* knight : knights) PlayerSystem::knightBodys->emplace_back(knight);
    EXPECT_EQ(PlayerSystem::knightCount(), 2);
    // Of a 30-point hit the hero keeps 15 + 5 and each knight takes 5.
    game.avatar->Damage(30, false, OwnerId::Environment);
    EXPECT_FLOAT_EQ(game.run.heath, 80);
    for (PhysicalBody* knight : knights) EXPECT_FLOAT_EQ(knight->heath, 95);
    // The list is emptied by hand before the game that made these bodies is destroyed.
    PlayerSystem::knightBodys->clear();
}

TEST(PlayerDamage, Perk58TurnsAHealIntoAHitOnAMonster) {
    PlayerGame game;
    game.perks.value[58] = 30;
    PhysicalBody* monster = game.MakeMonster({1, 0}, 100);
    game.run.heath = 50;
    game.Hit(-10);
    // The hero keeps the whole heal; the monster's loss comes on top and is not taken out of it.
    EXPECT_FLOAT_EQ(game.run.heath, 60);
    EXPECT_FLOAT_EQ(monster->heath, 96);
}

}  // namespace md
