/*
 * Drives the request throttle on a platform clock that the tests advance by hand, so every gap is
 * exact and nothing waits in real time.
 */
#include <gtest/gtest.h>

#include "game/foundation/AntiDDOS.h"
#include "support/GameFixture.h"

namespace md {
namespace {

TEST(AntiDDOS, TheFirstRequestPassesAndOneExactlyAGapLaterIsRefused) {
    GameFixture game;
    AntiDDOS throttle(50);
    EXPECT_TRUE(throttle.ActionAllow());
    game.Platform().Advance(0.05);
    EXPECT_FALSE(throttle.ActionAllow());
    game.Platform().Advance(0.001);
    EXPECT_TRUE(throttle.ActionAllow());
}

TEST(AntiDDOS, RequestsEvery30MsAgainstA50MsGapPassEverySecondTime) {
    GameFixture game;
    AntiDDOS throttle(50);
    std::vector<bool> passed;
    for (int request = 0; request < 6; request++) {
        // Requests pass at 0, 60 and 120 ms. The refusal at 30 ms does not restart the gap, or the
        // one at 60 ms would be refused too.
        passed.push_back(throttle.ActionAllow());
        game.Platform().Advance(0.03);
    }
    EXPECT_EQ(passed, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST(AntiDDOS, SettingTheCalendarBackNeitherBlocksNorOpensIt) {
    GameFixture game;
    AntiDDOS throttle(2000);
    EXPECT_TRUE(throttle.ActionAllow());
    // An hour back on the calendar changes nothing: 1 s later is still inside the 2 s gap, and 2.5
    // s is past it.
    game.Platform().SetCalendarMillis(game.Platform().CalendarMillis() - 3'600'000);
    game.Platform().Advance(1);
    EXPECT_FALSE(throttle.ActionAllow());
    game.Platform().Advance(1.5);
    EXPECT_TRUE(throttle.ActionAllow());
}

}  // namespace
}  // namespace md
