// The balance formulas for the dungeon level, the difficulty and the co-op room size.
#include <gtest/gtest.h>

#include "game/foundation/balance/GamePlay.h"
#include "support/GameFixture.h"

namespace md {

namespace {

/// Sets the readers that the dungeon run and the co-op hub install.
void Place(int level, GamePlay::Mode mode, bool coop = false, int players = 1) {
    *GamePlay::dungeonLevel = [level] { return level; };
    *GamePlay::dungeonMode = [mode] { return mode; };
    *GamePlay::countPlayerRoom = [players] { return players; };
    *GamePlay::isMultiplay = coop;
}

}  // namespace

// Level 3 on Normal leaves 10 as it is and level 4 multiplies it by 1.25. Level 8 on Hard gives 10
// * 1.5 * 1.25 * 1.25 = 23.4375.
TEST(GamePlay, ScaleValueByDifficultyAndLevel) {
    GameFixture game;
    struct Case {
        int level;
        GamePlay::Mode mode;
        float value;
    };
    const Case cases[] = {
        {3, GamePlay::Mode::Normal, 10}, {4, GamePlay::Mode::Normal, 12.5f}, {8, GamePlay::Mode::Hard, 23.4375f},
        {1, GamePlay::Mode::Hard, 15},   {7, GamePlay::Mode::Easy, 12.5f},   {12, GamePlay::Mode::Extream, 15.625f},
    };
    for (const Case& c : cases) {
        Place(c.level, c.mode);
        EXPECT_FLOAT_EQ(GamePlay::ScaleValue(10), c.value) << c.level;
    }
}

// The co-op flag alone raises damage by a quarter but leaves health at 21. With three players the
// factors are 1.75 for damage and 1.7 for health.
TEST(GamePlay, MonsterDamageAndHealthGrowWithTheRoom) {
    GameFixture game;
    Place(1, GamePlay::Mode::Normal);
    EXPECT_FLOAT_EQ(GamePlay::GetDameForMon(1, 1), 17.655f);
    EXPECT_FLOAT_EQ(GamePlay::GetHeathMonser(1, 1), 21);
    Place(1, GamePlay::Mode::Normal, true, 1);
    EXPECT_FLOAT_EQ(GamePlay::GetHeathMonser(1, 1), 21);
    EXPECT_FLOAT_EQ(GamePlay::GetDameForMon(1, 1), 17.655f * 1.25f);
    Place(1, GamePlay::Mode::Normal, true, 3);
    EXPECT_FLOAT_EQ(GamePlay::GetHeathMonser(1, 1), 21 * 1.7f);
    EXPECT_FLOAT_EQ(GamePlay::GetDameForMon(1, 1), 17.655f * 1.75f);
    // The product is 160.65. The same 70 * 0.3 gives the 21 expected for (1, 1).
    EXPECT_FLOAT_EQ(GamePlay::GetHeathMonser(5, 2), 2.25f * 70 * 2 * 0.3f * 1.7f);
}

// Place is not called, so this relies on a new GameFixture starting without the readers that
// earlier tests installed.
TEST(GamePlay, WithNoRunTheFormulasReadTheFirstLevel) {
    GameFixture game;
    EXPECT_FLOAT_EQ(GamePlay::GetHeathMonser(1, 1), 21);
    // Without an attack reader the base is 10, giving 30; once playerAtk is set, its 12 takes the
    // place of that base.
    EXPECT_FLOAT_EQ(GamePlay::CountDame(2, 3), 10 * 1.5f * 2);
    *GamePlay::playerAtk = [] { return 12.0f; };
    EXPECT_FLOAT_EQ(GamePlay::CountDame(1, 1), 12);
    EXPECT_FLOAT_EQ(GamePlay::CountHeath(1, 2), 125);
}

// Indexes -1 and 200 lie outside the table and read as 0. Since 0 is also a legal seed, it does
// not by itself mark a bad index.
TEST(GamePlay, ItemSeedsAreRefilledPerRun) {
    GameFixture game;
    GamePlay::InitSeedItem();
    int first = GamePlay::GetSeed(7);
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 99999);
    EXPECT_EQ(GamePlay::GetSeed(-1), 0);
    EXPECT_EQ(GamePlay::GetSeed(200), 0);
}

}  // namespace md
