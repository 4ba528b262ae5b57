/*
 * Checks the fixture that other tests run whole games in: game time moves on in fixed frames of
 * the test clock, an exception that reaches the log fails the test, and two games alive at once
 * use different data folders.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace md {

TEST(GameFixture, RunsForGameTimeOnTheTestClock) {
    GameFixture game;
    game.Run(2s);
    EXPECT_NEAR(game.GetApp().Time().Time(), 2.0, 1e-9);
    EXPECT_EQ(game.GetApp().Time().FrameCount(), 120);
    game.GetApp().Time().SetTimeScale(0.5f);
    // Run counts game time: at half scale one second takes 120 frames, so the total is 120 + 120 =
    // 240.
    game.Run(1s);
    EXPECT_NEAR(game.GetApp().Time().Time(), 3.0, 1e-6);
    EXPECT_EQ(game.GetApp().Time().FrameCount(), 240);
}

TEST(GameFixture, AnExceptionLoggedDuringTheGameFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            GameFixture game;
            Log::SetEcho(false);
            Log::Exception("Spikes.OnFrame", "empty reference");
            Log::SetEcho(true);
        },
        "Spikes.OnFrame: empty reference");
}

TEST(GameFixture, EveryGameHasAFreshDataFolder) {
    GameFixture first;
    GameFixture second;
    EXPECT_NE(first.DataFolder(), second.DataFolder());
    EXPECT_TRUE(std::filesystem::is_empty(first.DataFolder()));
}

}  // namespace md
