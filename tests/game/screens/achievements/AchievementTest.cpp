// Achievements: counters unlocking levels in order, claims through the panel's buttons that
// survive a restart, and levels restored from the cloud out of order that do not block later
// ones.
#include <gtest/gtest.h>

#include "engine/ui/UiText.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/items/rewards/RewardsFixture.h"
#include "game/screens/achievements/AchievementPanel.h"

namespace md {
namespace {

// The tile goes into the save keys, so the levels store their flags under achivement.Test0,
// achivement.Test1 and so on, apart from those of the real table. The last value of a level is its
// threshold.
Achievement Made(std::vector<int> thresholds) {
    Achievement a;
    a.id = 99;
    a.tile = "Test";
    for (int t : thresholds) a.achievementLevels.push_back({"icon_achievement_0", 800, t / 2, t});
    return a;
}

// Drops the keys and keeps the flags in level order, so that a case can be compared with a plain
// list such as {true, true, false}.
std::vector<bool> Unlocked(const Achievement& a) {
    std::vector<bool> flags;
    for (auto& [key, value] : a.GetKeyAndValueUnlocked()) flags.push_back(value);
    return flags;
}

TEST(Achievements, TheTableHasSixteenWithThreeToFiveLevelsEach) {
    RewardsGame game;
    App::Scope scope(game.game.GetApp());
    const std::vector<Achievement>& all = AchievementPanel::achievements();
    ASSERT_EQ(all.size(), 16u);
    for (size_t i = 0; i < all.size(); i++) {
        // The id doubles as the position in the table, and Row below counts on this when it uses
        // an id to pick a child of the list.
        EXPECT_EQ(all[i].id, static_cast<int>(i));
        EXPECT_GE(all[i].maxLv(), 3) << all[i].tile;
        EXPECT_LE(all[i].maxLv(), 5) << all[i].tile;
        EXPECT_FALSE(all[i].nameTile().empty()) << all[i].tile;
    }
}

TEST(Achievements, CountersUnlockTheLevelsTheyReachInOrder) {
    RewardsGame game;
    App::Scope scope(game.game.GetApp());
    struct Case {
        std::vector<int> thresholds;
        bool smaller;
        int value;
        std::vector<bool> unlocked;
    } cases[] = {
        {{10, 50, 100}, false, 60, {true, true, false}},
        {{10, 50, 100}, false, 9, {false, false, false}},
        {{60, 40, 30}, true, 35, {true, true, false}},
        {{10, 100, 50}, false, 60, {true, false, false}},  // stops at the first level not reached
    };
    for (const Case& c : cases) {
        // The flags live in the store and not in the Achievement, and the cases share one tile.
        // Without the deletes, levels 0 and 1 unlocked by the first case would still read as
        // unlocked in the second, where 9 reaches nothing.
        DataManager::Store().Delete("achivement.Test0.Unlock");
        DataManager::Store().Delete("achivement.Test1.Unlock");
        DataManager::Store().Delete("achivement.Test2.Unlock");
        Achievement a = Made(c.thresholds);
        // With falling thresholds a smaller value is the better one: 35 has come below 60 and 40
        // but not below 30, so two levels unlock.
        if (c.smaller)
            a.valueCompareSmaller(c.value);
        else
            a.valueCompare(c.value);
        EXPECT_EQ(Unlocked(a), c.unlocked) << c.value;
    }
    std::vector<std::pair<std::string, bool>> pairs = Made({10, 50, 100}).GetKeyAndValueClammed();
    // Saved claims are looked up by this exact key. With any other spelling, levels claimed in an
    // existing save would read as unclaimed.
    EXPECT_EQ(pairs.front().first, "achivement.Test0.Clamed");
}

TEST(Achievements, AToastComesOncePerLevel) {
    RewardsGame game;
    game.Load("Prison");
    // Two levels reached at once give more than one toast, so a toast counts as showing while one
    // slides or while others still wait in the queue.
    auto showing = [&] {
        App::Scope scope(game.game.GetApp());
        AnnounceManager* announce = AnnounceManager::s();
        return announce->isRunningNotiSlide || !announce->stackNotiSlide.empty();
    };
    {
        App::Scope scope(game.game.GetApp());
        SaveData::itemSell(30);  // items sold: the thresholds 5 and 25 are reached
    }
    EXPECT_TRUE(showing());
    game.Run(8);
    // Must hold before the next step, or a leftover toast would be taken for a repeated one.
    ASSERT_FALSE(showing());
    {
        App::Scope scope(game.game.GetApp());
        SaveData::itemSell(30);
    }
    EXPECT_FALSE(showing()) << "levels already reached are not announced again";
    {
        App::Scope scope(game.game.GetApp());
        // A further level is reached here. The toast it brings shows that the silence above came
        // from levels already known, and not from toasts having stopped altogether.
        SaveData::itemSell(120);
    }
    EXPECT_TRUE(showing());
}

// Gives null when the panel or its list is not found. The id has to be that of an existing row, as
// it indexes the children directly.
Object* Row(RewardsGame& game, int id) {
    Object* content = game.Find("achievement_panel", "panel/frame/list/content");
    return content ? content->Children()[static_cast<size_t>(id)] : nullptr;
}

// Call it after the counters or saved flags are set, so that the rows are read in their final
// state.
void Open(RewardsGame& game) {
    {
        App::Scope scope(game.game.GetApp());
        AchievementPanel::s()->SetPanel(true);
    }
    // The toasts of the levels just reached slide over the top of the list until they pass.
    game.Run(8);
}

TEST(Achievements, ClaimingThroughThePanelPaysInOrderAndSurvivesARestart) {
    RewardsGame game;
    game.Load("Prison");
    {
        App::Scope scope(game.game.GetApp());
        // The value lies between the second and third thresholds, which leaves two levels to claim
        // and a third that stays locked.
        SaveData::gemCollectTotal(1500);  // gems collected: the thresholds 200 and 1000 are reached
    }
    Open(game);
    Object* row = Row(game, 1);
    ASSERT_NE(row, nullptr);
    const Achievement* gathered = AchievementPanel::Find(1);
    std::string name = gathered->nameTile();
    // The title names the level to be claimed next, counted from I, while lv() counts from 0:
    // after two claims lv() is 2 and the title ends in III.
    EXPECT_EQ(game.Text(row->Find("title")), name + " I");
    int gems = SaveData::gem();
    game.Tap(row->Find("claim/button"));
    EXPECT_EQ(SaveData::gem(), gems + gathered->achievementLevels[0].numberReward);
    EXPECT_EQ(game.Text(row->Find("title")), name + " II");
    game.Tap(row->Find("claim/button"));
    // Read after the second claim, this is the balance that both the refused third tap and the
    // restart must leave as it is.
    int paid = SaveData::gem();
    game.Tap(row->Find("claim/button"));
    EXPECT_EQ(SaveData::gem(), paid) << "level III is not reached: nothing is paid";
    EXPECT_TRUE(row->Find("icon/lock")->IsActive());

    game.Restart();
    game.Load("Prison");
    Open(game);
    // The row found earlier belongs to the game before the restart, so it has to be looked up
    // again.
    row = Row(game, 1);
    App::Scope scope(game.game.GetApp());
    EXPECT_EQ(game.Text(row->Find("title")), AchievementPanel::Find(1)->nameTile() + " III");
    EXPECT_EQ(AchievementPanel::Find(1)->lv(), 2);
    EXPECT_EQ(SaveData::gem(), paid);
}

TEST(Achievements, LevelsClaimedBeforeACloudRestoreDoNotBlockLaterOnes) {
    RewardsGame game;
    game.Load("Prison");
    {
        App::Scope scope(game.game.GetApp());
        // What a restore writes: the flags of levels 0 and 1 claimed and 2 unlocked, lv behind.
        for (int level = 0; level < 3; level++)
            DataManager::Save("achivement.GemCollector" + std::to_string(level) + ".Unlock", true);
        DataManager::Save("achivement.GemCollector0.Clamed", true);
        DataManager::Save("achivement.GemCollector1.Clamed", true);
        // The saved level says 0 while the flags say that levels 0 and 1 are claimed. The panel
        // has to go by the flags, or it would offer level I, which is already paid, and never get
        // to III.
        DataManager::Save("achivement.GemCollector", 0);
    }
    Open(game);
    Object* row = Row(game, 1);
    const Achievement* gathered = AchievementPanel::Find(1);
    EXPECT_EQ(game.Text(row->Find("title")), gathered->nameTile() + " III");
    ASSERT_TRUE(row->Find("claim")->IsActive());
    int gems = SaveData::gem();
    game.Tap(row->Find("claim/button"));
    EXPECT_EQ(SaveData::gem(), gems + gathered->achievementLevels[2].numberReward);
    App::Scope scope(game.game.GetApp());
    EXPECT_TRUE(DataManager::Load("achivement.GemCollector2.Clamed", false));
    // One claim takes lv() from the stale 0 to 3, past the levels whose claims came with the
    // restore.
    EXPECT_EQ(gathered->lv(), 3);
}

TEST(Achievements, TheLastLevelClaimedReadsAccomplished) {
    RewardsGame game;
    game.Load("Prison");
    {
        App::Scope scope(game.game.GetApp());
        SaveData::gemCollectTotal(30000);
    }
    Open(game);
    Object* row = Row(game, 1);
    // Each tap claims one level, and the same button then stands for the next, so the four taps
    // run through the levels in order.
    for (int i = 0; i < 4; i++) game.Tap(row->Find("claim/button"));
    App::Scope scope(game.game.GetApp());
    const Achievement* gathered = AchievementPanel::Find(1);
    // Claiming the last level leaves lv() on its index and does not step past it, so the end shows
    // in the hidden claim button and the text.
    EXPECT_EQ(gathered->lv(), gathered->maxLv() - 1);
    EXPECT_FALSE(row->Find("claim")->IsActive());
    EXPECT_EQ(game.Text(row->Find("des")), CorvixLocal::GetStringData("UI", "Accomplished"));
}

TEST(Achievements, ALevelFarDownTheListIsClaimedAfterScrollingToIt) {
    RewardsGame game;
    game.Load("Prison");
    {
        App::Scope scope(game.game.GetApp());
        SaveData::itemSell(30);  // items sold: the eighth row, below the fold
    }
    Open(game);
    Object* row = Row(game, 7);
    int gems = SaveData::gem();
    // No scroll is made here: Tap gets the button itself and has to bring it into view.
    game.Tap(row->Find("claim/button"));
    EXPECT_EQ(SaveData::gem(), gems + AchievementPanel::Find(7)->achievementLevels[0].numberReward);
}

}  // namespace
}  // namespace md
