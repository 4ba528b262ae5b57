// A body's health bars, its hit feedback, its death, drop and score, and the owner rules of the
// damage entry.
#include <gtest/gtest.h>

#include "game/combat/CombatFixture.h"
#include "game/foundation/balance/GamePlay.h"

namespace md {

namespace {

// The handler holds a pointer to this object, so it must stay where it was built. connection is
// declared after added and so is destroyed first, while the list it feeds still exists.
struct Scores {
    std::vector<std::pair<int, std::string>> added;
    Connection connection;
    Scores() {
        connection = CombatSeams::scoreAdded->Connect(
            [this](int points, std::string word) { added.emplace_back(points, word); });
    }
};

}  // namespace

// MakeBody leaves the health alone, unlike MakeMonster, so the 21 and the single bar come from the
// body's own reset. The count of 1 shows that the body also reported itself to the monster side.
TEST(PhysicalBody, ResetsToTheMonsterHealthOfItsScale) {
    CombatGame game;
    PhysicalBody* body = game.MakeBody("slime", {0, 0});
    EXPECT_FLOAT_EQ(body->MaxHeath, 21);
    EXPECT_FLOAT_EQ(body->heath, 21);
    EXPECT_EQ(body->stack, 1);
    EXPECT_EQ(game.monsters.MonCount(), 1);
}

// heath is what is left of the current bar and stack the number of bars left, the current one
// included. With bars of 10, a hit of 15 on three bars gives 10 - 15 = -5, and the next bar lifts
// that to 5 with two left. A hit of 25 on two bars gives -15, then -5 on the last one, and the
// body dies with the negative rest kept. Going up, 10 + 25 = 35 moves only one bar's worth into
// the stack, which leaves 25.
TEST(PhysicalBody, HealthRollsOverItsBars) {
    struct Case {
        float heath;
        int stack;
        float dame;
        float heathAfter;
        int stackAfter;
        bool dead;
    };
    const Case cases[] = {
        {10, 3, 15, 5, 2, false},    // one and a half bars
        {10, 1, 10, 0, 1, true},     // exactly to zero kills
        {10, 2, 25, -5, 1, true},    // a hit past every bar
        {10, 2, 0, 10, 2, false},    // nothing: the feedback only
        {10, 2, -4, 4, 3, false},    // a heal at full health adds a bar above MaxStack
        {10, 1, -25, 25, 2, false},  // a heal of more than two bars adds one bar only
    };
    for (const Case& c : cases) {
        CombatGame game;
        PhysicalBody* body = game.MakeMonster({0, 0}, c.heath, c.stack);
        body->Damage2(c.dame, false);
        EXPECT_FLOAT_EQ(body->heath, c.heathAfter) << c.dame;
        EXPECT_EQ(body->stack, c.stackAfter) << c.dame;
        EXPECT_EQ(body->isDead, c.dead) << c.dame;
    }
}

// A critical kill gives 15 from full health and 12 from less, a plain kill gives 10, and a minion
// gives nothing, whatever the hit.
TEST(PhysicalBody, AKillScoresByHowItWasMade) {
    struct Case {
        bool fullBefore;
        bool critical;
        bool minion;
        int points;
    };
    const Case cases[] = {
        {true, true, false, 15}, {false, true, false, 12}, {false, false, false, 10}, {true, false, true, 0}};
    for (const Case& c : cases) {
        CombatGame game;
        Scores scores;
        PhysicalBody* body = game.MakeMonster({0, 0}, 20);
        body->minion = c.minion;
        // This takes the body from 20 to 15, so the killing hit no longer finds it at full health.
        if (!c.fullBefore) body->Damage2(5, false);
        body->Damage2(100, c.critical);
        EXPECT_TRUE(body->isDead);
        // Zero points means that no score is announced at all, not that one of 0 is.
        if (c.points == 0) {
            EXPECT_TRUE(scores.added.empty());
            EXPECT_EQ(game.monsters.drops, 0) << "a minion drops nothing";
        } else {
            // The assertion ends the test here, before added[0] could be read from an empty list.
            ASSERT_EQ(scores.added.size(), 1u);
            EXPECT_EQ(scores.added[0].first, c.points);
            EXPECT_EQ(game.monsters.drops, 1);
        }
    }
}

// Three calls could each kill the body: a hit of 50 on 10 health, a direct Death, and another hit
// while it is already dying. One death event and one drop must come of them.
TEST(PhysicalBody, DeathRunsOnceAndShrinksAwayBeforeItIsGone) {
    CombatGame game;
    PhysicalBody* body = game.MakeMonster({0, 0}, 10);
    body->DeathEffect = -1;
    int deaths = 0;
    body->DeadEvent = [&] { deaths++; };
    // The object is destroyed during the second run, so its end is watched through a Ref. body
    // must not be used after that.
    Ref<Object> object(&body->GetObject());
    body->Damage(50, false, OwnerId::Environment);
    body->Death();
    body->Damage(50, false, OwnerId::Environment);
    game.Run(0.1s);
    ASSERT_TRUE(object.Get());
    EXPECT_LT(object->Local().scale.x, 1);
    game.Run(0.4s);
    EXPECT_FALSE(object.Get());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(game.monsters.drops, 1);
}

// The owner -1 equals the default localViewId of TestPlayers, so the first hit is the local
// player's and grows to 10 * 1.5 = 15. TestPerks ignores the id it is asked about, so the plain 10
// of the second hit shows that the body itself leaves perks out for the environment.
TEST(PhysicalBody, ALocalHitTakesTheAttackersPerks) {
    CombatGame game;
    game.perks.percent[0] = 0.5f;  // more damage
    PhysicalBody* body = game.MakeMonster({0, 0}, 100);
    body->Damage(10, false, -1);
    EXPECT_FLOAT_EQ(body->heath, 85);
    body->Damage(10, false, OwnerId::Environment);  // nobody's perks
    EXPECT_FLOAT_EQ(body->heath, 75);
}

// Expected health is 1000 less the hit and the poison. A sure critical takes 20. Poison takes 10 +
// 6 * 10 = 70, and with perk 68 each tick is 15, so 10 + 6 * 15 = 100. In the rows for perk 16 the
// critical flag alone does not double the hit: 10 is taken and half of it, 5, is healed.
TEST(PhysicalBody, EachPerkOfTheAttackerDoesWhatItsRowSays) {
    struct Case {
        const char* what;
        int perk;
        float percent;
        bool critical, archerHatV2;
        float heathLeft;  // from 1000, of a bar of 100, after a hit of 10 and the poison's ticks
        float healed;
        int ticks;
    };
    const Case cases[] = {
        {"5: a sure critical doubles the hit", 5, 1, false, false, 980, 0, 0},
        {"16: a critical heals half of it while the archer's second hat is on", 16, 0.5f, true, true, 990, 5, 0},
        {"16: not without the hat", 16, 0.5f, true, false, 990, 0, 0},
        {"67: a sure poison for 3 s, six ticks of a tenth of the bar", 67, 1, false, false, 930, 0, 6},
        {"68 (with a sure 67): each tick a tenth and a half", 68, 0.5f, false, false, 900, 0, 6},
    };
    for (const Case& c : cases) {
        CombatGame game;
        game.perks.percent[c.perk] = c.percent;
        // Perk 68 only strengthens poison, so without a sure 67 there would be no ticks to
        // measure.
        if (c.perk == 68) game.perks.percent[67] = 1;
        game.players.archerHatV2 = c.archerHatV2;
        PhysicalBody* body = game.MakeMonster({0, 0}, 100);
        // Only the current health is raised. The bar stays at 100, which keeps a tick at 10.
        body->heath = 1000;
        body->Damage(10, c.critical, -1);
        game.Run(3.5s);
        EXPECT_EQ(body->PoisonTicks(), c.ticks) << c.what;
        EXPECT_FLOAT_EQ(body->heath, c.heathLeft) << c.what;
        EXPECT_FLOAT_EQ(game.players.healed, c.healed) << c.what;
    }
}

// The perk's value adds one second to the three asked for, and 4 s at a tick each half second make
// 8. The run lasts 4.6 s so that a ninth tick would show. Eight ticks of a tenth leave a fifth of
// the bar, so the body is still alive to be read.
TEST(PhysicalBody, Perk66LengthensThePoison) {
    CombatGame game;
    game.perks.value[66] = 1;
    PhysicalBody* body = game.MakeMonster({0, 0}, 1000);
    body->Poison(3, -1);
    game.Run(4.6s);
    EXPECT_EQ(body->PoisonTicks(), 8) << "4 s: a tick each half second";
}

// Of the hit, the heal and the hit of zero, only the first may reach TryLifeSteal, with its full
// 12.
TEST(PhysicalBody, OnlyAHitStealsLife) {
    CombatGame game;
    PhysicalBody* body = game.MakeMonster({0, 0}, 100);
    body->Damage(12, false, -1);
    body->Heal(30);
    body->Damage(0, false, -1);
    ASSERT_EQ(game.players.lifeSteals.size(), 1u);
    EXPECT_FLOAT_EQ(game.players.lifeSteals[0].second, 12);
}

// For 500 health the share is 150 and is cut to 100, while for 200 it is 60 and stays under the
// limit. If the doubling perk counted, the bodies would lose more than that.
TEST(PhysicalBody, PercentDamageIsClampedAndOwnedByTheEnvironment) {
    CombatGame game;
    game.perks.percent[0] = 1;  // would double a local player's hit
    PhysicalBody* big = game.MakeMonster({0, 0}, 500);
    big->DamePercent(0.3f, 100);
    EXPECT_FLOAT_EQ(big->heath, 400);
    PhysicalBody* small = game.MakeMonster({1, 0}, 200, 1, "small");
    small->DamePercent(0.3f, 100);
    EXPECT_FLOAT_EQ(small->heath, 140);
}

TEST(PhysicalBody, InCoopAHitOwnedByNobodyHereIsNotApplied) {
    CombatGame game;
    PhysicalBody* body = game.MakeMonster({0, 0}, 100);
    *GamePlay::isMultiplay = true;
    body->Damage(10, false, OwnerId::Environment);
    // Outside co-op -1 is the local player, but TestPlayers::isAuthMultiplay answers false for
    // every id, so here this hit has no owner either.
    body->Damage(10, false, -1);
    EXPECT_FLOAT_EQ(body->heath, 100);
    body->Damage(10, false, OwnerId::Summon);  // an allied summon's hit is applied here only
    EXPECT_FLOAT_EQ(body->heath, 90);
    *GamePlay::isMultiplay = false;
}

}  // namespace md

namespace md {

// Each run of 0.6 s gives the change of size time to finish. No hit lands in between, so the test
// fixes the health only for an unhurt body: 40, 80 and 40 again.
TEST(PhysicalBody, TheEnchantedBuffDoublesHealthAndGrowsTheBodyUntilItEnds) {
    CombatGame game;
    PhysicalBody* body = game.MakeMonster({0, 0}, 40);
    body->SetEnchantedBuff(true);
    game.Run(0.6s);
    EXPECT_FLOAT_EQ(body->heath, 80);
    EXPECT_NEAR(body->GetObject().Local().scale.x, 1.5f, 1e-3f);
    body->SetEnchantedBuff(false);
    game.Run(0.6s);
    EXPECT_FLOAT_EQ(body->heath, 40);
    EXPECT_NEAR(body->GetObject().Local().scale.x, 1, 1e-3f);
}

}  // namespace md
