// The leaderboard screen: a long board, the player's own place, the countdown, and a reward
// that waits on the server until it is collected, once.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/foundation/store/DataManager.h"
#include "game/online/TwoGames.h"
#include "game/online/screens/LeaderboardManager.h"

namespace md {
namespace {

// One phone with the leaderboard screen and a server whose reward table pays for first place only.
// The server's boards are filled directly or through the game, and Open then shows them.
struct BoardScreen {
    TwoGames games{[](BackendConfig& config) { config.leaderboardRewards = {{"1", {{"800", 500}, {"801", 5}}}}; },
                   GameOptions().WithWindow()};
    LeaderboardManager* screen = nullptr;
    std::string me;

    BoardScreen() {
        {
            App::Scope scope(games.phone.GetApp());
            games.phone.GetApp().Get<UiSystem>();
            games.phone.Platform().SetCalendarMillis(*games.serverMillis);
            // The user id has to be asked for and answered before DeviceID is read below, because
            // the tests use that value as the player's key on the boards.
            BackendManager::InitUserID();
        }
        games.Step();
        App::Scope scope(games.phone.GetApp());
        me = LeaderboardManager::DeviceID();
        games.phone.Spawn("core_data");
        games.phone.Spawn("announce_manager");
        screen = games.phone.Spawn("leaderboard_screen")->Get<LeaderboardManager>();
        games.Step(1);
    }
    // Shows the panel and then steps 40 times, one at a time, which gives the board's answers and
    // its rows time to appear before a test looks at them.
    void Open() {
        App::Scope scope(games.phone.GetApp());
        screen->SetPanel(true);
        for (int i = 0; i < 40; i++) games.Step(1);
    }
    // Counts the rows that the player can see: IsActive also looks at the parents, and destroyed
    // rows may still be in the list. Each true adds 1 to the sum.
    int Rows(const Ref<Object>& list) {
        int rows = 0;
        for (Object* row : list->Children()) rows += row->IsActive() && !row->IsDestroyed();
        return rows;
    }
    void Shot(const char* name) {
        App::Scope scope(games.phone.GetApp());
        games.phone.GetApp().Draw();
        if (const char* shots = std::getenv("MORROWDEEP_TEST_SHOTS"))
            games.phone.GetApp().Get<Renderer>().CaptureFrame().SavePng(std::filesystem::path(shots) / name);
    }
};

TEST(LeaderboardScreen, SixtyEntriesShowFiftyOneRowsAndTheOwnPlaceBeyondThem) {
    BoardScreen board;
    JsonTree& tree = board.games.server->GetBackend().Tree();
    const char* names[] = {"Ann", "Bob", "Cat", "Dan", "Eve"};
    // The scores fall from 1000 to 410 in steps of 10, and the player's own 5 puts them in place
    // 61. Names repeat every five entries, so the rows must be kept apart by device and not by
    // name.
    for (int i = 0; i < 60; i++)
        tree.Set({"leaderboard", "Normal", "players", "device" + std::to_string(i)},
                 {{"name", names[i % 5]}, {"score", 1000 - i * 10}, {"skinKey", "Knight;Knight"}});
    tree.Set({"leaderboard", "Normal", "players", board.me},
             {{"name", "Me"}, {"score", 5}, {"skinKey", "Archer;Archer"}});
    // Gives the screen a known time of the last reset. Without it the countdown would stay at its
    // unknown text and the checks on it below would fail.
    tree.Set({"leaderboard", "lastUpdate"}, "4/3/2024/0/0/0");
    board.Open();
    App::Scope scope(board.games.phone.GetApp());
    LeaderboardManager& screen = *board.screen;
    // The limit plus one row: 51 rows for a board of 61 entries. The player's place is far beyond
    // them, so the rank text has to get it another way.
    EXPECT_EQ(board.Rows(screen.scrollRect), LeaderboardManager::LIMIT_SHOW + 1);
    EXPECT_EQ(screen.rankText->text, "Rank:61#");
    EXPECT_EQ(screen.bestScoreText->text, "Best Score: 5");
    // Mode 1 is the Hard board, on which the player has no record. The rank must change to dashes
    // instead of keeping the 61 from Normal.
    screen.ChangeMode(1);
    board.games.Step(2);
    EXPECT_EQ(screen.rankText->text, "Rank:--#");
    EXPECT_EQ(screen.bestScoreText->text, "Best Score: 5") << "no record on Hard leaves the best score";
    screen.ChangeMode(0);
    board.games.Step(2);
    // 86400 s make the day, 10800 s the 3 hours and 240 s the 4 minutes, which leaves 5 s.
    EXPECT_EQ(LeaderboardManager::CountdownText(86400 + 3 * 3600 + 4 * 60 + 5), "Reset In: 1days 3h 4m 5s");
    // rfind with position 0 can match only at the very start, so this checks how the text begins.
    // The rest changes with the clock and is not compared.
    EXPECT_EQ(screen.timeRemainText->text.rfind("Reset In: ", 0), 0u);
    EXPECT_EQ(screen.timeRemainText->text.find('-'), std::string::npos) << screen.timeRemainText->text;
    board.Shot("leaderboard_board.png");
}

// Until the server has said when the boards were last reset, the countdown says nothing of it;
// a reset already due counts down no further than zero.
TEST(LeaderboardScreen, TheCountdownWaitsForTheServersTimeAndIsNeverNegative) {
    BoardScreen board;
    {
        App::Scope scope(board.games.phone.GetApp());
        board.games.Step(1);
        EXPECT_EQ(board.screen->timeRemainText->text, LeaderboardManager::UnknownCountdown);
    }
    // The second value is about -63.9 thousand million seconds, far beyond a 32-bit int, which is
    // why the product is formed in int64_t.
    for (int64_t passed : {int64_t{-1}, int64_t{-739614} * 86400})
        EXPECT_EQ(LeaderboardManager::CountdownText(passed), "Reset In: 0days 0h 0m 0s") << passed;
}

// Follows one reward through its life: the score is written, the reset turns first place into a
// reward, the screen offers it, and collecting it pays. Until then it must survive the screen
// being closed.
TEST(LeaderboardScreen, ARewardWaitsUntilCollectedAndIsPaidOnce) {
    BoardScreen board;
    {
        App::Scope scope(board.games.phone.GetApp());
        // The only score on Hard, so it takes first place, the one place that the reward table
        // pays for.
        BackendManager::WriteNewScore(board.me, "Me", 900, "Hard");
    }
    board.games.Step();
    *board.games.serverMillis += 2 * 86'400'000;  // into the next period: the reset runs
    board.games.Step();
    board.Open();
    App::Scope scope(board.games.phone.GetApp());
    LeaderboardManager& screen = *board.screen;
    LeaderboardManager::RequestTopPlayer();
    board.games.Step();
    ASSERT_TRUE(screen.panelReward->IsActive());
    // First place pays two items, each of them an entry of its own. The rank text below names the
    // place once per entry, hence twice.
    EXPECT_EQ(screen.rewards.size(), 2u);
    EXPECT_EQ(screen.rank->text, "Rank (Hard)#1   Rank (Hard)#1   ");
    board.games.Step(200);
    board.Shot("leaderboard_reward.png");

    // Leaving without collecting: the place is offered again on the next visit.
    screen.SetPanel(false);
    // From here on the reference screen points to a destroyed object; the test goes on with the
    // new screen alone.
    App::Current().Destroy(&screen.GetObject());
    board.games.Step(1);
    LeaderboardManager* again = board.games.phone.Spawn("leaderboard_screen")->Get<LeaderboardManager>();
    board.games.Step(1);
    LeaderboardManager::RequestTopPlayer();
    board.games.Step();
    // The new screen got the reward from the server again, so merely showing it had not used it
    // up.
    ASSERT_EQ(again->rewards.size(), 2u);
    again->ReciveCoin();
    again->ReciveCoin();  // a second press before the answer
    board.games.Step();
    // A third press, after the answer has come. Neither the press made while waiting nor this one
    // may pay again, so the balance must be 500 and not 1000 or 1500.
    again->ReciveCoin();
    board.games.Step();
    EXPECT_EQ(SaveData::gem(), 500);
    EXPECT_EQ(SaveData::ethernal(), 5);
    EXPECT_FALSE(again->panelReward->IsActive());
    // Asks the server once more, to show that the reward is gone there too and not just hidden on
    // this screen.
    LeaderboardManager::RequestTopPlayer();
    board.games.Step();
    EXPECT_TRUE(again->rewards.empty()) << "paid once";
}

}  // namespace
}  // namespace md
