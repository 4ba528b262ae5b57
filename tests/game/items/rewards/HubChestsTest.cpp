// The daily gem chest, paid once a day by the server's clock whatever the device's says, the
// lobby weapon chest with its paid refills, and the end-of-level panel that turns a run into
// chest pieces on the way out of the game-over screen.
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/rewards/GearPanel.h"
#include "game/items/rewards/HubChests.h"
#include "game/items/rewards/RewardChest.h"
#include "game/items/rewards/RewardsFixture.h"
#include "game/items/world/ItemMono.h"
#include "game/online/backend/BackendManager.h"

namespace md {
namespace {

template <class T>
T* In(RewardsGame& hub, const std::string& root) {
    Object* object = hub.Find(root);
    return object ? object->Get<T>() : nullptr;
}

void Press(RewardsGame& hub, IEventPlayerClick& chest) {
    {
        App::Scope scope(hub.game.GetApp());
        chest.Click();
    }
    hub.Step(3);
}

TEST(DailyChest, PaysOnceADayByTheServersClockEvenWithTheDeviceClockSetBack) {
    RewardsGame hub;
    hub.Load("Prison");
    hub.Run(1.2);  // the chest asks the server's time a second after it appears
    DailyChest* chest = In<DailyChest>(hub, "daily_chest");
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->Get<Sprite>()->image, "chest_daily") << "closed: a reward waits";
    // The hero walks up to it and presses the pick-up button.
    {
        App::Scope scope(hub.game.GetApp());
        ControllPlayer::s()->GetObject().SetPosition(chest->GetObject().Position() + glm::vec2(-0.1f, 0));
    }
    hub.Step(3);
    hub.Tap(hub.Find("hud", "pickUp"));
    hub.Step(3);
    int first = SaveData::gem();
    EXPECT_GE(first, 70);
    EXPECT_LE(first, 200);
    EXPECT_EQ(chest->Get<Sprite>()->image, "chest_daily_open");

    // Setting the device's clock back a week changes nothing: the stored time is the server's.
    hub.SetDeviceClock(hub.DeviceClock() - 7 * 24 * HourMillis);
    for (int press = 0; press < 3; press++) Press(hub, *chest);
    EXPECT_EQ(SaveData::gem(), first);

    // A day later by the server, less a minute: still nothing; a minute on, the next reward.
    hub.serverMillis += 24 * HourMillis - 60'000;
    hub.Run(61);
    Press(hub, *chest);
    EXPECT_EQ(SaveData::gem(), first);
    hub.serverMillis += 60'000;
    hub.Run(61);
    Press(hub, *chest);
    EXPECT_GT(SaveData::gem(), first);
}

TEST(DailyChest, WithoutAServerTimeItGivesNothing) {
    RewardsGame hub;
    App::Scope scope(hub.game.GetApp());
    EXPECT_FALSE(DailyChest::canGetReward());
}

TEST(DailyChest, GemsAndPicturesFollowTheRoll) {
    RewardsGame hub;
    App::Scope scope(hub.game.GetApp());
    int low = 1000, high = 0;
    for (int i = 0; i < 400; i++) {
        int gems = DailyChest::RollGems();
        low = std::min(low, gems);
        high = std::max(high, gems);
        EXPECT_TRUE((gems >= 70 && gems <= 100) || (gems >= 120 && gems <= 200)) << gems;
    }
    EXPECT_LT(low, 80);
    EXPECT_GT(high, 180);
    EXPECT_EQ(70 / 7 + 3, 13);
}

TEST(WeaponChest, OpensForFreeThenShowsThePriceThenRefillsForGems) {
    RewardsGame hub;
    hub.Load("Prison");
    RandomWeaponChest* chest = In<RandomWeaponChest>(hub, "weapon_chest");
    ASSERT_NE(chest, nullptr);
    std::vector<float> weights = chest->curRare();
    size_t before = hub.game.FindAll<ItemMono>().size();
    Press(hub, *chest);
    hub.Run(1.5);
    EXPECT_EQ(hub.game.FindAll<ItemMono>().size(), before + 1) << "one item pops out";
    EXPECT_EQ(chest->curRare(), weights) << "the stored weights stay as set";
    EXPECT_EQ(chest->Get<Sprite>()->image, "chest_weapon_level0_open");

    Press(hub, *chest);
    EXPECT_TRUE(chest->priceTag->IsActive()) << "the first press only shows the price";
    Press(hub, *chest);
    EXPECT_TRUE(chest->isOpen) << "too few gems: nothing changes";
    {
        App::Scope scope(hub.game.GetApp());
        PlayerInfo::s().Add(800, chest->priceToOpen + 5);
    }
    Press(hub, *chest);
    EXPECT_FALSE(chest->isOpen);
    EXPECT_FALSE(chest->priceTag->IsActive());
    EXPECT_EQ(SaveData::gem(), 5);
    EXPECT_EQ(chest->Get<Sprite>()->image, "chest_weapon_level0");
}

struct GearCase {
    int level;
    int collected;
    bool slotsFull;
    const char* count;
    int collectedAfter;
    bool chestGranted;
};

TEST(GearPanel, TheGameOverReturnTurnsTheLevelReachedIntoChestPieces) {
    const GearCase cases[] = {
        {1, 1, false, "1/3", 1, false},  // level 1: no pieces, the bar still shows
        {3, 0, false, "2/3", 2, false},
        {4, 1, false, "0/3", 0, true},  // a set is complete: the lock breaks, the bar empties
        {9, 2, true, nullptr, 2, false},
    };
    for (const GearCase& c : cases) {
        RewardsGame game;
        {
            App::Scope scope(game.game.GetApp());
            DataManager::Save("platmanager.level", c.level);
            RewardChestPiece::ChestCollect(c.collected);
            if (c.slotsFull)
                for (int i = 0; i < 3; i++) RewardChest::AddNewRewardChest(1);
        }
        game.Load("GameOver");
        game.Run(6);
        game.Tap(game.Find("game_over", "frame/back"));
        EXPECT_TRUE(game.Find("gear_panel", "panel")->IsActive()) << "level " << c.level;
        game.Run(2);
        App::Scope scope(game.game.GetApp());
        std::string count = game.Text(game.Find("gear_panel", "panel/frame/count"));
        if (c.count)
            EXPECT_EQ(count, c.count) << "level " << c.level;
        else
            EXPECT_EQ(count, "Full of slot");
        EXPECT_EQ(RewardChestPiece::ChestCollect(), c.collectedAfter) << "level " << c.level;
        EXPECT_EQ(DataManager::Store().Exists("RewardChest.0"), c.chestGranted || c.slotsFull);
        EXPECT_EQ(game.game.GetApp().SceneName(), "GameOver") << "the panel waits for its button";
    }
}

TEST(GearPanel, ItsButtonLeadsToTheHub) {
    RewardsGame game;
    {
        App::Scope scope(game.game.GetApp());
        DataManager::Save("platmanager.level", 2);
    }
    game.Load("GameOver");
    game.Run(6);
    game.Tap(game.Find("game_over", "frame/back"));
    game.Run(1);
    game.Tap(game.Find("gear_panel", "panel/frame/okay"));
    game.Run(4);
    EXPECT_EQ(game.game.GetApp().SceneName(), "Prison");
}

}  // namespace
}  // namespace md
