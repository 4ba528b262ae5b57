// The timed reward chests of the hub: granting into three slots, the countdown by the device's
// clock and the ready check by the server's, the skip panel, the opening, and the pieces that
// earn a chest.
#include <gtest/gtest.h>

#include "engine/platform/RecordingDevice.h"
#include "engine/render/WorldText.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/rewards/RewardChest.h"
#include "game/items/rewards/RewardsFixture.h"
#include "game/items/world/ItemMono.h"
#include "game/online/backend/BackendManager.h"

namespace md {
namespace {

// Drives the chests through grant, wait, skip and opening while the test moves two clocks: the
// countdown label follows the device's, and readiness is settled by the server's. A grant is
// written to stored keys numbered by slot, so one made before the hub loads appears once the scene
// is up. A changed server clock counts after the game has asked for the time and some frames have
// carried the answer. The checks read the labels, the store and the notices scheduled on the
// device.
RewardChest* Slot(RewardsGame& hub, int index) {
    Object* object = hub.Find("reward_chest_" + std::to_string(index));
    return object ? object->Get<RewardChest>() : nullptr;
}

std::string Countdown(RewardChest& chest) { return chest.richLabel->text; }

// The cast is unchecked, so it relies on the fixture's platform handing out a RecordingDevice.
size_t Pending(RewardsGame& hub) {
    return static_cast<RecordingDevice&>(hub.game.GetApp().GetPlatform().Device()).Pending().size();
}

TEST(RewardChests, AChestCountsDownAcrossARestartAndOpensOnlyWhenTheServerAgrees) {
    RewardsGame hub;
    hub.Load("Prison");
    {
        App::Scope scope(hub.game.GetApp());
        EXPECT_FALSE(Slot(hub, 0)->GetObject().IsActive()) << "an empty slot shows no chest";
        RewardChest::AddNewRewardChest(1);
        EXPECT_EQ(Pending(hub), 1u) << "the ready notice is scheduled";
    }
    hub.Restart();
    hub.SetDeviceClock(hub.DeviceClock() + 30 * 60'000);
    hub.serverMillis += 30 * 60'000;
    hub.Load("Prison");
    RewardChest* chest = Slot(hub, 0);
    ASSERT_TRUE(chest->GetObject().IsActive());
    // A level 1 chest takes two hours, so thirty minutes after the grant 1:30 is left. rfind with
    // position 0 is a starts-with test, which leaves the seconds unchecked.
    EXPECT_EQ(Countdown(*chest).rfind("1:30:", 0), 0u) << Countdown(*chest);

    // The device's clock set forward ends the countdown; the server has not seen the time pass.
    hub.SetDeviceClock(hub.DeviceClock() + 3 * HourMillis);
    hub.Run(2);
    // The device now stands 3 h 30 min past the grant, beyond the two hours, while the server
    // stands at 30 min. The label stops at zero instead of going negative.
    EXPECT_EQ(Countdown(*chest), "0:0:0");
    EXPECT_FALSE(chest->chestReady);
    {
        App::Scope scope(hub.game.GetApp());
        chest->Click();
    }
    hub.Step();
    EXPECT_TRUE(hub.Find("unlock_chest_panel", "panel")->IsActive()) << "a chest not ready offers the skip";
    EXPECT_EQ(hub.Text(hub.Find("unlock_chest_panel", "panel/frame/price/amount")), "100");
    hub.Tap(hub.Find("unlock_chest_panel", "panel/frame/close"));

    // Once the server's clock is past the unlock time too, the next question (a minute on) agrees.
    hub.serverMillis += 2 * HourMillis;
    // The server is now 2 h 30 min past the grant. The run is 61 seconds, or 3,660 frames, to pass
    // the minute between two questions; a shorter one could end before the chest has asked again.
    hub.Run(61);
    ASSERT_TRUE(chest->chestReady);
    EXPECT_TRUE(chest->shineEff[1]->IsActive());
    // Counted before the click, so items already on the floor cannot pass for loot.
    size_t lying = hub.game.FindAll<ItemMono>().size();
    {
        App::Scope scope(hub.game.GetApp());
        chest->Click();
        // No frame runs between the click and these two checks, so the click itself must free the
        // slot, not the end of the opening.
        EXPECT_FALSE(chest->exit()) << "the slot is free as soon as the opening starts";
        EXPECT_TRUE(RewardChest::HaveAvalibleSlot());
    }
    hub.Run(2);
    EXPECT_GT(hub.game.FindAll<ItemMono>().size(), lying) << "the loot bursts out";
    EXPECT_TRUE(chest->GetObject().IsActive()) << "the open chest stays where it stood";
}

// A level 2 chest takes 180 minutes. With the server 168 minutes on it is refused, and at 170,
// exactly ten minutes short, it is accepted, so the limit itself counts as ready. Both cases use
// the same chest, so the refused one has to come first.
TEST(RewardChests, WithinTenMinutesOfTheEndTheServerConfirms) {
    RewardsGame hub;
    hub.Load("Prison");
    App::Scope scope(hub.game.GetApp());
    RewardChest::AddNewRewardChest(2);
    RewardChest* chest = Slot(hub, 0);
    struct Case {
        int64_t serverAhead;
        bool ready;
    } cases[] = {{3 * HourMillis - 12 * 60'000, false}, {3 * HourMillis - 10 * 60'000, true}};
    int64_t start = hub.serverMillis;
    for (const Case& c : cases) {
        // Measured from the fixed start, so the offsets do not add up from case to case.
        hub.serverMillis = start + c.serverAhead;
        BackendManager::GetTimeServer();
        // The answer needs frames to arrive; without them ConfirmWithServer would judge by an
        // older time.
        hub.Step(3);
        chest->ConfirmWithServer();
        EXPECT_EQ(chest->chestReady, c.ready) << c.serverAhead / 60'000 << " minutes on";
    }
}

TEST(RewardChests, ThreeSlotsHoldThreeChestsAndAFourthIsDropped) {
    RewardsGame hub;
    App::Scope scope(hub.game.GetApp());
    for (int i = 0; i < 3; i++) {
        EXPECT_TRUE(RewardChest::HaveAvalibleSlot());
        // The middle slot gets the level 2 chest, so a mix-up of slots shows in the stored level
        // and hours below: 3 for slot 1, 2 for slot 2.
        RewardChest::AddNewRewardChest(i == 1 ? 2 : 1);
    }
    EXPECT_FALSE(RewardChest::HaveAvalibleSlot());
    RewardChest::AddNewRewardChest(1);
    // The dropped fourth chest was level 1, so a 2 here also shows that it did not overwrite this
    // slot.
    EXPECT_EQ(DataManager::Load("RewardChest.1.chestLv", 0), 2);
    EXPECT_EQ(DataManager::Load("UnlockTimeRewardChest.hour.1", 0), 3);
    EXPECT_EQ(DataManager::Load("UnlockTimeRewardChest.hour.2", 0), 2);
    EXPECT_EQ(Pending(hub), 3u);
}

// Three pieces make a set. The last case reaches 1 + 11 = 12, enough for four sets, yet grants one
// chest and leaves 0 pieces. The cases share one store, so the chests granted by the third and
// fourth land in slots 0 and 1.
TEST(RewardChests, PiecesCompleteASetAndTheSurplusIsLost) {
    RewardsGame hub;
    App::Scope scope(hub.game.GetApp());
    struct Case {
        int before, add;
        bool granted;
        int after;
    } cases[] = {{0, 0, false, 0}, {0, 2, false, 2}, {2, 1, true, 0}, {1, 11, true, 0}};
    for (const Case& c : cases) {
        RewardChestPiece::ChestCollect(c.before);
        // Read before AddPiece, which may itself fill a slot.
        bool free = RewardChest::HaveAvalibleSlot();
        EXPECT_EQ(RewardChestPiece::AddPiece(c.add), c.granted) << c.before << "+" << c.add;
        EXPECT_EQ(RewardChestPiece::ChestCollect(), c.after);
        EXPECT_TRUE(free);
    }
    EXPECT_TRUE(DataManager::Store().Exists("RewardChest.1")) << "the two sets granted two chests";
    EXPECT_FALSE(DataManager::Store().Exists("RewardChest.2"));
}

// A level 2 chest costs 200 gems to skip. With 150 the payment is refused; 100 more make 250, and
// paying leaves 50.
TEST(RewardChests, SkippingCostsGemsByLevelCancelsTheEarlierNoticeAndIsRefusedCleanly) {
    RewardsGame hub;
    {
        App::Scope scope(hub.game.GetApp());
        RewardChest::AddNewRewardChest(2);
    }
    hub.Load("Prison");
    {
        App::Scope scope(hub.game.GetApp());
        PlayerInfo::s().Add(800, 150);
        // Asks for the server's time ahead of the skip, which is refused without it, as the next
        // test shows.
        BackendManager::GetTimeServer();
    }
    hub.Step(3);
    RewardChest* chest = Slot(hub, 0);
    ASSERT_TRUE(chest->GetObject().IsActive());
    {
        App::Scope scope(hub.game.GetApp());
        chest->Click();
    }
    hub.Step();
    Object* pay = hub.Find("unlock_chest_panel", "panel/frame/pay");
    EXPECT_EQ(hub.Text(hub.Find("unlock_chest_panel", "panel/frame/price/amount")), "200");
    hub.Tap(pay);
    EXPECT_EQ(SaveData::gem(), 150) << "too few gems: nothing is taken";
    EXPECT_FALSE(chest->chestReady);
    EXPECT_EQ(Pending(hub), 1u);
    {
        App::Scope scope(hub.game.GetApp());
        PlayerInfo::s().Add(800, 100);
    }
    hub.Tap(pay);
    EXPECT_EQ(SaveData::gem(), 50);
    EXPECT_TRUE(chest->chestReady);
    EXPECT_FALSE(hub.Find("unlock_chest_panel", "panel")->IsActive());
    // Two pending notices here would mean that the old one had not been cancelled.
    EXPECT_EQ(Pending(hub), 1u) << "the three-hour notice gave way to the one for now";
}

TEST(RewardChests, WithoutTheServerTheSkipSaysSoAndChangesNothing) {
    RewardsGame hub;
    {
        App::Scope scope(hub.game.GetApp());
        RewardChest::AddNewRewardChest(1);
    }
    hub.Load("Prison");
    {
        App::Scope scope(hub.game.GetApp());
        // 500 gems cover the level 1 price of 100, so a refusal cannot come from the price. No
        // time is requested here, and the few frames run leave the skip without a server time.
        PlayerInfo::s().Add(800, 500);
    }
    hub.Step();
    RewardChest* chest = Slot(hub, 0);
    {
        App::Scope scope(hub.game.GetApp());
        chest->Click();
    }
    hub.Step();
    hub.Tap(hub.Find("unlock_chest_panel", "panel/frame/pay"));
    EXPECT_EQ(SaveData::gem(), 500);
    EXPECT_FALSE(chest->chestReady);
}

}  // namespace
}  // namespace md
