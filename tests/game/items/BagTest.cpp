/*
 * Checks the rules of the bag without its screen, by calling MyBag directly in a new ItemWorld for
 * each test. Items made with New go in through AddItem, and the effects are read back from MyBag's
 * static queries, from PlayerInfo and from the SaveData counters. Where the bag asks the rest of
 * the game something, such as which weapon is in hand, a lambda put into the seam answers.
 * GamePlay's multiplayer flag is shared state, so the test that raises it lowers it again at its
 * end.
 */
#include <gtest/gtest.h>

#include "engine/store/SaveStore.h"
#include "game/combat/weapons/WeaponPref.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/ItemWorld.h"
#include "game/items/model/ItemSeams.h"

namespace md {
namespace {

TEST(BagTest, PairsOfStackableItemsShareASlot) {
    struct Case {
        int singles, potions;
        int used;
        bool refusesAnotherPotion;
    };
    // Used slots are the singles plus half the potions, rounded up: 11 singles and 3 potions give
    // 11 + 2 = 13. With 13 slots in use another potion is refused even if the last one has no
    // partner, as in the case of 12 and 1.
    for (Case c : {Case{13, 0, 13, true}, Case{12, 2, 13, true}, Case{12, 1, 13, true}, Case{11, 3, 13, true},
                   Case{11, 1, 12, false}}) {
        ItemWorld world;
        world.FillWith(c.singles);
        for (int i = 0; i < c.potions; i++) world.Bag().AddItem(world.New(651));
        EXPECT_EQ(MyBag::UsedSlots(), c.used) << c.singles << " + " << c.potions;
        EXPECT_EQ(world.Bag().isFull(world.New(651)), c.refusesAnotherPotion) << c.singles << " + " << c.potions;
    }
}

TEST(BagTest, AFullBagTakesAnAmmunitionPackOnlyForAGunThatTakesIt) {
    ItemWorld world;
    world.FillWith(13);
    ItemPref& gun = world.New(50);
    ItemPref& wand = world.New(206);  // a wand's reserve is endless
    ItemPref& sword = world.New(134);
    WeaponPref* hand = nullptr;
    *ItemSeams::weaponInUse = [&hand] { return hand; };
    for (auto [weapon, admitted] : {std::pair{&gun, true}, {&wand, false}, {&sword, false}}) {
        // The seam's lambda holds this variable by reference, so assigning it changes the weapon
        // in hand for the next isFull call.
        hand = weapon->weapon();
        EXPECT_EQ(world.Bag().isFull(world.New(ItemIds::AmmoPack)), !admitted) << weapon->nameItem;
    }
}

TEST(BagTest, TheFirstTwoArtifactsComeSwitchedOn) {
    ItemWorld world;
    ItemPref& first = world.New(169);
    ItemPref& second = world.New(170);
    ItemPref& third = world.New(171);
    for (ItemPref* item : {&first, &second, &third}) world.Bag().AddItem(*item);
    EXPECT_TRUE(first.useableItem()->inUse);
    EXPECT_TRUE(second.useableItem()->inUse);
    EXPECT_FALSE(third.useableItem()->inUse);
    // Switching the first off leaves one artifact on, so the next one added takes the free place
    // and comes switched on.
    first.useableItem()->SwitchInUse();
    ItemPref& fourth = world.New(173);
    world.Bag().AddItem(fourth);
    EXPECT_TRUE(fourth.useableItem()->inUse);
}

TEST(BagTest, TheArmourInUseIsTheFirstSwitchedOn) {
    ItemWorld world;
    ItemPref& leather = world.New(260);
    ItemPref& chain = world.New(261);
    world.Bag().AddItem(leather);
    world.Bag().AddItem(chain);
    // The flag is set on the second armour while the first stays off, so the query has to look
    // past an armour that is carried but not worn.
    chain.useableItem()->inUse = true;
    EXPECT_EQ(MyBag::GetArmorInUse(), chain.armor());
    chain.useableItem()->SwitchInUse();
    EXPECT_EQ(MyBag::GetArmorInUse(), nullptr);
}

TEST(BagTest, AMergeTakesTheDraggedItemsProduct) {
    ItemWorld world;
    ItemPref& a = world.New(600);
    ItemPref& b = world.New(601);
    // The two rules disagree on purpose: 600 dragged onto 601 gives 602, the reverse gives 603.
    // The first argument is the dragged item, and its rule decides.
    a.mergeItems = {MergeItems(601, 602)};
    b.mergeItems = {MergeItems(600, 603)};
    world.Bag().AddItem(a);
    world.Bag().AddItem(b);
    EXPECT_EQ(MyBag::MergeProduct(&a, &b), 602);
    EXPECT_EQ(MyBag::MergeProduct(&b, &a), 603);
    EXPECT_EQ(MyBag::MergeProduct(&a, nullptr), -1);
    ItemPref* product = world.Bag().Merge(a, b);
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->id, 602);
    ASSERT_EQ(MyBag::Items().size(), 1u);
}

TEST(BagTest, ASlotCostsEthernalsAndAddsOne) {
    ItemWorld world;
    EXPECT_EQ(MyBag::SlotMax(), 13);
    EXPECT_EQ(MyBag::SlotPrice(), 20);
    EXPECT_FALSE(world.Bag().BuySlot());
    EXPECT_EQ(MyBag::SlotMax(), 13);
    PlayerInfo::s().Ethernal(25);
    EXPECT_TRUE(world.Bag().BuySlot());
    // The saved number is four below the slot count: 10 in the store means 14 slots. The price
    // rises with the count, from 20 to 40, and 25 Ethernals less 20 leave 5.
    EXPECT_EQ(DataManager::Load(MyBag::slotBagKey, 0), 10);
    EXPECT_EQ(MyBag::SlotMax(), 14);
    EXPECT_EQ(PlayerInfo::s().Ethernal(), 5);
    EXPECT_EQ(MyBag::SlotPrice(), 40);
}

TEST(BagTest, TheCountCacheIsPerPlayerAndSentInCoop) {
    ItemWorld world;
    world.Bag().AddItem(world.New(155));
    world.Bag().AddItem(world.New(141));
    world.Bag().AddItem(world.New(141));
    // One entry for three items: the cache is keyed by player first, here -1, and holds the counts
    // by item id inside. A player without an entry, like 7, counts as having none.
    EXPECT_EQ(world.Bag().countItemCache.size(), 1u);
    EXPECT_TRUE(CombatSeams::HaveItem(155, -1));
    EXPECT_EQ(CombatSeams::CountItem(141, -1), 2);
    EXPECT_EQ(CombatSeams::CountItem(141, 7), 0);
    int sent = 0;
    *MyBag::cmdSetItemCache = [&sent](const std::map<int, int>&, int) { sent++; };
    world.Bag().AddItem(world.New(1));
    EXPECT_EQ(sent, 0) << "nothing is sent outside co-op";
    *GamePlay::isMultiplay = true;
    world.Bag().AddItem(world.New(1));
    EXPECT_EQ(sent, 1);
    // Stands for the counts arriving from player 7, after which queries about that player find
    // item 155.
    world.Bag().UpdateOtherPlayerItemCountCache({{155, 1}}, 7);
    EXPECT_TRUE(CombatSeams::HaveItem(155, 7));
    *GamePlay::isMultiplay = false;
}

TEST(BagTest, TheStartingKitAndCollectionCounters) {
    ItemWorld world;
    world.Bag().AddItem(world.New(149));
    world.Bag().SetDefaultItem();
    world.game.Frame();
    std::vector<int> ids;
    for (ItemPref* item : MyBag::Items()) ids.push_back(item->id);
    EXPECT_EQ(ids, (std::vector<int>{134, 50, 1}));
    // The counter includes the 149 that the starting kit replaced: one earlier item plus the kit's
    // three make 4.
    EXPECT_EQ(SaveData::itemCollector(), 4);
    EXPECT_EQ(SaveData::legendItemCollector(), 1);
    EXPECT_TRUE(world.Bag().FindAndRemove(50));
    EXPECT_FALSE(world.Bag().FindAndRemove(50));
}

// Each level's load puts the saved run's bag back; a restore is not a pick-up, so the counters
// behind the collecting achievements stay where they were on a fresh profile.
TEST(BagTest, ARestoredBagIsNotCountedAsCollected) {
    ItemWorld world;
    ItemPref* epic = ItemManager::GetRandSpawbableItemForChest(RareType::Epic);
    ASSERT_TRUE(epic && epic->rareType == RareType::Epic);
    // The id is copied here and used for both the saved run and the later pick-up, so the same
    // epic item is restored without counting and then counted.
    int epicId = epic->id;
    PlayerInfo::NewPlayerInFo();
    PlayerInfo::s().items = {epicId, 149, 50};
    std::string saved = nlohmann::json(PlayerInfo::s()).dump();
    for (int load = 0; load < 2; load++) {
        world.game.GetApp().Get<SaveStore>().File(PlayerInfo::filePath).Save(PlayerInfo::key, saved);
        ASSERT_TRUE(PlayerInfo::s().LoadFromSave(true));
        EXPECT_EQ(MyBag::Items().size(), 3u);
        // Emptied before the next load, so that the three items found there come from that load
        // alone.
        world.Bag().ClearAllItem();
        world.game.Frame();
    }
    EXPECT_EQ(SaveData::itemCollector(), 0);
    EXPECT_EQ(SaveData::epicItemCollector(), 0);
    EXPECT_EQ(SaveData::legendItemCollector(), 0);
    world.Bag().AddItem(world.New(epicId));
    EXPECT_EQ(SaveData::itemCollector(), 1);
    EXPECT_EQ(SaveData::epicItemCollector(), 1) << "a pick-up still counts";
}

}  // namespace
}  // namespace md
