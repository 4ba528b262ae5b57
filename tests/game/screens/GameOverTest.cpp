// The game-over screen: the score and gem reward of a run, what the screen leaves behind, and
// the second reward for an ad.
#include <gtest/gtest.h>

#include <fstream>

#include "game/combat/run/PlayerInfo.h"
#include "game/combat/run/PlayerStatistics.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/startup/AssetLoader.h"
#include "game/foundation/store/DataManager.h"
#include "game/screens/ScreensFixture.h"
#include "game/screens/gameover/GameOverPanel.h"

namespace md {
namespace {

// The numbers as Compute takes them and as they are saved under the HardMode key.
constexpr int Normal = 1, Hard = 2;

// Whole minutes cost 10 points each and completion adds 400, both on level 13 only: 25.5 minutes
// give 1000 - 25 * 10 + 400 = 1150. Hard mode then adds a quarter, 1437.5, cut to 1437. With no
// coins or damage the Normal reward is a 25th of the score, so 1150 pays 46.
TEST(GameOver, TheScoreAndRewardOfARun) {
    struct Case {
        const char* story;
        int score, coins, dealt, taken;
        double minutes;
        int level, mode;
        int wantScore, wantReward;
    };
    // The last two rows hold the limits. 1500 minutes cost 15000 points, so the score may fall to
    // 100 - 15000 + 400 = -14500, but the reward stops at 0. Negative minutes count as 0, which
    // leaves 100 + 400 = 500.
    const Case cases[] = {
        {"a completed Normal run of 25 minutes", 1000, 0, 0, 0, 25.5, 13, Normal, 1150, 46},
        {"the same run in Hard mode", 1000, 0, 0, 0, 25.5, 13, Hard, 1437, 57},
        {"a completed run of 45 minutes loses 50", 1000, 0, 0, 0, 45, 13, Normal, 950, 38},
        {"death on level 5: no completion bonus", 1000, 0, 0, 0, 45, 5, Normal, 1000, 40},
        {"death on level 5 in Hard mode still gets the 25 %", 1000, 0, 0, 0, 45, 5, Hard, 1250, 50},
        {"each term truncates by itself", 24, 9, 199, 99, 3, 5, Normal, 24, 1},
        {"a run finished the next day takes no gems", 100, 40, 0, 0, 1500, 13, Normal, -14500, 0},
        {"a clock set back counts no time", 100, 0, 0, 0, -30, 13, Normal, 500, 20},
    };
    for (const Case& c : cases) {
        RunResult result = GameOverPanel::Compute(c.score, c.coins, c.dealt, c.taken, c.minutes, c.level, c.mode);
        EXPECT_EQ(result.score, c.wantScore) << c.story;
        EXPECT_EQ(result.reward, c.wantReward) << c.story;
        // Level 13 alone marks a run as completed, whatever its score or time.
        EXPECT_EQ(result.completeGame, c.level == 13) << c.story;
    }
}

// A run that has just ended, with known figures. It waits in the hub scene until Open loads the
// game-over screen, so a test can still change the statistics in between.
struct FinishedRun : ScreensGame {
    FinishedRun(int level, int mode, const char* platform = "android") : ScreensGame("Prison") {
        std::ofstream(game.DataFolder() / "settings.yaml") << "platform: " << platform << "\n";
        // The platform is written to settings.yaml first and the game started again after it,
        // because the settings already read by the running game would not show the new file.
        game.Restart();
        game.Frame();
        DataManager::Save("platmanager.level", level);
        DataManager::Save("HardMode", mode);
        // Puts a saved run on disk, so that its absence after the screen opens means that the
        // screen removed it.
        PlayerInfo::s().Save(false);
        PlayerStatistics& stats = PlayerStatistics::s();
        stats.score = 1000;
        stats.cointTotal = 200;
        stats.dameInflicted = 4000;
        stats.dameTaken = 300;
        stats.timed = true;
        // Twenty minutes back in milliseconds. The few moments until the screen opens do not reach
        // the next whole minute, so the time counts as 20.
        stats.start = game.GetApp().Time().CalendarMillis() - 20 * 60000;
        PlayerInfo::Gem(10);
        *GameManager::revive = true;
    }
    void Open() { Load("GameOver"); }
};

TEST(GameOver, TheScreenPaysTheRewardAndClosesTheRun) {
    FinishedRun run(13, Normal);
    *GamePlay::isMultiplay = true;
    run.Open();
    // 1000 - 20 * 10 + 400 = 1200; 30 + 48 + 20 + 3 gems.
    EXPECT_EQ(PlayerStatistics::s().score, 1200);
    EXPECT_EQ(PlayerStatistics::s().reward, 101);
    // The 10 gems of the fixture and the reward of 101.
    EXPECT_EQ(PlayerInfo::Gem(), 111);
    EXPECT_FALSE(PlayerInfo::exitSave()) << "the saved run is gone";
    EXPECT_FALSE(*GamePlay::isMultiplay) << "a co-op game ends here";
    EXPECT_FALSE(PlayerStatistics::s().timed);
    EXPECT_FALSE(*GameManager::revive) << "the next run has its revive";

    // The texts are read after 5 seconds, when the figures on the screen have come to rest; the
    // statistics and gems above are right as soon as it is open.
    run.game.Run(5s);
    EXPECT_EQ(run.Text("game_over", "frame/level"), "Normal | Level: 13 (completed)");
    EXPECT_EQ(run.Text("game_over", "frame/time"), "Time: 20m");
    EXPECT_EQ(run.Text("game_over", "frame/rows/score/count"), "Score: 1200");
    EXPECT_EQ(run.Text("game_over", "frame/rows/score/plus"), "+60");
    EXPECT_EQ(run.Text("game_over", "frame/rows/coins/plus"), "+40");
    EXPECT_EQ(run.Text("game_over", "frame/reward/text"), "Reward: 101");
}

TEST(GameOver, AnAdPaysTheRewardAgainThreeTimesAtMost) {
    FinishedRun run(5, Hard);
    run.Open();
    run.game.Run(5s);
    int reward = PlayerStatistics::s().reward;
    EXPECT_EQ(run.Text("game_over", "frame/reward/text"), "Reward: " + std::to_string(reward) + " (Hard mode:+25%)");
    int gems = PlayerInfo::Gem();
    // Calls the handler for a finished ad directly, so no ad has to run. It pays the same reward
    // once more, and the shown sum becomes twice the reward while the gems grow by one reward.
    run.game.Find<GameOverPanel>()->OnCompleteVideo();
    run.game.Run(1s);
    EXPECT_EQ(PlayerInfo::Gem(), gems + reward);
    EXPECT_EQ(run.Text("game_over", "frame/reward/text"),
              "Reward: " + std::to_string(2 * reward) + " (Hard mode:+25%)");
    EXPECT_FALSE(run.Path("game_over", "frame/ad")->IsActiveSelf());

    *GameOverPanel::rewardCount = 3;
    // With the count already at three, a newly loaded screen has no button to offer.
    run.Load("GameOver");
    EXPECT_FALSE(run.Path("game_over", "frame/ad")->IsActiveSelf()) << "hidden from the start";
}

TEST(GameOver, WhereNoAdCanShowTheAdButtonNeverDoes) {
    FinishedRun phone(5, Normal);
    phone.Open();
    EXPECT_TRUE(phone.Path("game_over", "frame/ad")->IsActiveSelf());
    FinishedRun desktop(5, Normal, "desktop");
    desktop.Open();
    // Waits out the same 5 seconds as the other tests, so that a button which came up late would
    // be caught as well.
    desktop.game.Run(5s);
    EXPECT_FALSE(desktop.Path("game_over", "frame/ad")->IsActiveSelf());
}

TEST(GameOver, TheReturnLeadsThroughTheLoadingSceneToTheHub) {
    FinishedRun run(3, Normal);
    run.Open();
    run.Press("game_over", "frame/back");
    // The end-of-level panel with the run's chest pieces comes first.
    run.game.Run(1s);
    // The way back stops at this panel until it is confirmed; only then does the loading scene
    // lead on to the hub.
    run.Press("gear_panel", "panel/frame/okay");
    run.game.Run(1s);
    EXPECT_EQ(run.Scene(), "Prison");
}

TEST(GameOver, ARunWithoutAStartTookNoTime) {
    FinishedRun run(13, Normal);
    // Only the start is cleared and timed stays true, so Zero itself must be read as "no start".
    // No minutes are charged and the score is 1000 + 400.
    PlayerStatistics::s().start = DateTimeSave::Zero;
    run.Open();
    EXPECT_EQ(PlayerStatistics::s().score, 1400) << "the whole completion bonus";
    run.game.Run(1s);
    EXPECT_EQ(run.Text("game_over", "frame/time"), "Time: 0m");
}

}  // namespace
}  // namespace md
