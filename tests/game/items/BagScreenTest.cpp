// The bag screen through a player's fingers: tiles dragged onto each other swap or merge, dragged
// out to the left drop their item, tapped open the detail panel whose buttons sell, equip or
// drop; the lock overlays buy slots. No sequence of these makes or loses an item.
#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/items/ItemWorld.h"
#include "game/items/enchant/DataList.h"
#include "game/items/recipes/MergeBook.h"
#include "game/items/ui/BagScreen.h"
#include "game/items/ui/DetailUI.h"
#include "game/items/ui/EnchantTier.h"
#include "game/items/ui/SellPanel.h"
#include "game/items/world/ItemMono.h"

namespace md {
namespace {

// Drives the bag screen with simulated touches and reads the outcome from three places: the tiles,
// MyBag's list and the holders lying on the floor. Points are kept in canvas units and turned into
// window units only when a touch is sent. The constructor spawns the screen; a test calls Open
// before it touches tiles.
class BagScreenGame : public ItemWorld {
public:
    BagScreenGame() {
        App::Scope scope(game.GetApp());
        game.GetApp().Get<UiSystem>();
        game.Spawn("bag_screen");
        game.Frame();
    }

    BagScreen& Screen() { return *BagScreen::s(); }
    ItemDragManager& Grid() { return *Screen().itemDragManager.Get(); }
    // Looks a tile up by grid position, not by item, so after a swap the same number gives the
    // other item's tile. Keep the item's id, not its position, to follow an item across a drag.
    ItemDragUI& Tile(int position) { return *Grid().GetItemFromSlot(position); }
    // A position without an item still has a tile; its item is null, so this returns null there.
    ItemPref* At(int position) { return Tile(position).item.Get(); }
    // Reads the bag itself, not the tiles, so that a test can compare the two. The order is the
    // bag's own, which drags change.
    std::vector<int> BagIds() {
        std::vector<int> ids;
        for (ItemPref* item : MyBag::Items()) ids.push_back(item->id);
        return ids;
    }
    // A multiset keeps duplicates and ignores the order in which holders are found: two dropped
    // 50s count as two. Holders without an item are passed over.
    std::multiset<int> FloorIds() {
        std::multiset<int> ids;
        for (ItemMono* holder : game.FindAll<ItemMono>())
            if (holder->item.Get()) ids.insert(holder->item->id);
        return ids;
    }

    void Open() {
        App::Scope scope(game.GetApp());
        PlayerSeams::bagRequested->Emit();
        game.Frame();
    }
    // Lays the interface out first, since a tile may have moved or a panel opened since the last
    // frame.
    glm::vec2 Centre(Object& object) {
        App::Scope scope(game.GetApp());
        game.GetApp().Get<UiSystem>().Layout();
        return object.Get<UiRect>()->CanvasBounds().Centre();
    }
    glm::vec2 Window(glm::vec2 canvas) { return game.GetApp().Get<UiSystem>().CanvasToWindow(canvas); }
    // The finger goes down in one frame and up in the next, at the same point, so no movement
    // turns the tap into a drag.
    void TapAt(glm::vec2 canvas) {
        game.Platform().Touch(1, TouchPhase::Began, Window(canvas));
        game.Frame();
        game.Platform().Touch(1, TouchPhase::Ended, Window(canvas));
        game.Frame();
    }
    void Tap(Object& object) { TapAt(Centre(object)); }
    // The path starts at the bag screen's object. When nothing is found the assertion leaves this
    // function only, and the test carries on with the failure recorded.
    void Tap(const std::string& path) {
        Object* object = Screen().GetObject().Find(path);
        ASSERT_NE(object, nullptr) << path;
        Tap(*object);
    }
    /// A finger on the tile at one grid position, moved in steps to a canvas point and lifted.
    void DragTo(int from, glm::vec2 to) {
        // The start is measured once, before the touch; the tile moves during the drag and its
        // centre would no longer serve as a fixed origin.
        glm::vec2 start = Centre(Tile(from).GetObject());
        game.Platform().Touch(1, TouchPhase::Began, Window(start));
        game.Frame();
        // Quarter steps, one per frame: for a drag of 400 units the finger is at 100, 200, 300 and
        // 400. The last step already reaches the target, so the finger lifts where it last moved.
        for (int step = 1; step <= 4; step++) {
            game.Platform().Touch(1, TouchPhase::Moved, Window(start + (to - start) * (step / 4.0f)));
            game.Frame();
        }
        game.Platform().Touch(1, TouchPhase::Ended, Window(to));
        game.Frame();
    }
    // Aims at the background cell, not at the tile there, which lets a test aim at an empty or a
    // locked position in the same way.
    void Drag(int from, int to) {
        DragTo(from, Centre(*Screen().GetObject().Find("window/bag/grid/cells/c" + std::to_string(to))));
    }
    glm::vec2 Home(int position) { return Grid().Home(position); }
    // Ends 60 canvas units to the left of panelCompare, level with its middle: a panel whose left
    // edge is at x = 100 gives a target of x = 40.
    void DragOutLeft(int from) {
        Rect panel = Screen().panelCompare->CanvasBounds();
        DragTo(from, {panel.min.x - 60, panel.Centre().y});
    }
    // The three taps depend on each other: the tile opens the detail panel, its sell button opens
    // the confirmation, and yes carries the sale out. An item that may not be sold goes through
    // the same calls and stays in the bag.
    void Sell(int position) {
        Tap(Tile(position).GetObject());
        Tap("window/left/detail/panel/sell");
        Tap("sell/panel/box/yes");
    }
};

TEST(BagScreen, OpensFromTheBagButtonAndTabAndFillsTilesInBagOrder) {
    BagScreenGame world;
    world.Bag().AddItem(world.New(50));
    world.Bag().AddItem(world.New(1));
    world.Open();
    EXPECT_TRUE(world.Screen().isOn);
    EXPECT_EQ(world.At(0)->id, 50);
    EXPECT_EQ(world.At(1)->id, 1);
    EXPECT_EQ(world.At(2), nullptr);
    // The gun is in use from its template: "E"; a potion shows no count, every tile holding one.
    EXPECT_TRUE(world.Tile(0).text->GetObject().IsActiveSelf());
    EXPECT_EQ(world.Tile(0).text->text, "E");
    EXPECT_FALSE(world.Tile(1).text->GetObject().IsActiveSelf());

    // Tab also closes the open screen. The release gets its own frame, so the key is not left held
    // down.
    world.game.Platform().PressKey(Key::Tab);
    world.game.Frame();
    world.game.Platform().ReleaseKey(Key::Tab);
    world.game.Frame();
    EXPECT_FALSE(world.Screen().isOn);
}

TEST(BagScreen, LockedPositionsShowOverlaysAndRefuseTiles) {
    BagScreenGame world;
    MyBag::SlotMax(9);  // 13 slots
    world.FillWith(3, 601);
    world.Open();
    Object& locks = *world.Screen().Lock.Get();
    // With 13 slots, overlays 0 to 12 are hidden and 13, 14 and 15 are shown, one overlay to each
    // of the 16 positions.
    for (int i = 0; i < 16; i++) EXPECT_EQ(locks.Children()[i]->IsActiveSelf(), i >= 13) << i;
    world.Drag(0, 14);
    EXPECT_EQ(world.At(0)->id, 601) << "sent home from a locked position";
    EXPECT_EQ(world.BagIds(), (std::vector<int>{601, 601, 601}));
}

TEST(BagScreen, DragSwapsTilesAndTheBagOrder) {
    BagScreenGame world;
    world.Bag().AddItem(world.New(600));
    world.Bag().AddItem(world.New(601));
    world.Bag().AddItem(world.New(602));
    world.Open();
    // Only the two ends trade places; 601 in the middle keeps its position. The bag's list and the
    // tiles are checked separately because a swap has to change both.
    world.Drag(0, 2);
    EXPECT_EQ(world.BagIds(), (std::vector<int>{602, 601, 600}));
    EXPECT_EQ(world.At(2)->id, 600);
    EXPECT_EQ(world.At(0)->id, 602);
    world.Drag(1, 1);  // onto itself: home again
    EXPECT_EQ(world.At(1)->id, 601);
    // Compares the exact position, so a tile left lying a little off its place after the drop
    // would fail here.
    EXPECT_EQ(world.Tile(1).Rect().position, world.Home(1));
}

TEST(BagScreen, DragOntoACopyThatAMergeRuleNamesMakesTheProduct) {
    BagScreenGame world;
    world.Bag().AddItem(world.New(600));
    world.Bag().AddItem(world.New(260));
    world.Bag().AddItem(world.New(260));
    world.Open();
    // Both 260s leave the bag and one 262 joins it, so three items become two. The product closes
    // up behind 600 at position 1, and position 2 becomes empty.
    world.Drag(1, 2);
    EXPECT_EQ(world.BagIds(), (std::vector<int>{600, 262})) << "the product at the end of the bag";
    ASSERT_NE(world.At(1), nullptr);
    EXPECT_EQ(world.At(1)->id, 262);
    EXPECT_EQ(world.At(2), nullptr);
}

TEST(BagScreen, DraggingOutToTheLeftDropsTheItemWhichCanBeUsedAgain) {
    BagScreenGame world;
    world.Bag().AddItem(world.New(600));
    world.Bag().AddItem(world.New(50));
    world.Open();
    world.DragOutLeft(1);
    EXPECT_EQ(world.BagIds(), (std::vector<int>{600}));
    EXPECT_EQ(world.FloorIds(), (std::multiset<int>{50}));
    ItemMono* holder = world.game.Find<ItemMono>();
    ASSERT_NE(holder, nullptr);
    // Picked up again, the gun goes back into use, as it came from the catalogue.
    EXPECT_TRUE(holder->item->useableItem()->inUse);
}

TEST(BagScreen, ClassArtifactsCanNeitherBeSoldNorDropped) {
    BagScreenGame world;
    world.Bag().AddItem(world.New(156));
    world.Open();
    // The sale comes first and must leave the artifact at position 0, or the drag that follows
    // would have nothing to pick up.
    world.Sell(0);
    world.DragOutLeft(0);
    EXPECT_EQ(world.BagIds(), (std::vector<int>{156}));
    EXPECT_TRUE(world.FloorIds().empty());
}

TEST(BagScreen, TheDetailPanelShowsTheLevelLineAndEquipsOneArmour) {
    BagScreenGame world;
    world.Bag().AddItem(world.New(134));
    world.Bag().AddItem(world.New(1));
    world.Bag().AddItem(world.New(260));
    world.Bag().AddItem(world.New(261));
    world.Open();
    DetailUI& detail = *DetailUI::s();
    world.Tap(world.Tile(0).GetObject());
    // A weapon's line begins with its level, while the potion below has only rarity and type.
    EXPECT_EQ(detail.levelText->text, "Lv 1 - Common\nWeapon");
    EXPECT_FALSE(detail.equipButton->IsActiveSelf()) << "a weapon is in use from its template";
    world.Tap(world.Tile(1).GetObject());
    EXPECT_EQ(detail.levelText->text, "Common\nPotion");

    world.Tap(world.Tile(2).GetObject());
    world.Tap("window/left/detail/panel/equip");
    world.Tap(world.Tile(3).GetObject());
    // Equipping the second armour switches the first off, so at most one is in use. The detail
    // panel still shows the item of tile 3 afterwards, which is why the next tap on equip acts on
    // that one again.
    world.Tap("window/left/detail/panel/equip");
    EXPECT_FALSE(world.At(2)->useableItem()->inUse);
    EXPECT_TRUE(world.At(3)->useableItem()->inUse);
    world.Tap("window/left/detail/panel/equip");
    EXPECT_FALSE(world.At(3)->useableItem()->inUse) << "a second tap leaves no armour in use";
}

TEST(BagScreen, YesOnTheConfirmationRunsItsActionOnce) {
    BagScreenGame world;
    int runs = 0;
    SellPanel& panel = *SellPanel::s->Get();
    panel.SetPanel(true, "Sure?", [&runs] { runs++; });
    // The first call runs the action and uses it up; the second finds nothing to run, so a double
    // tap on yes cannot sell twice.
    panel.InvokeAction();
    panel.InvokeAction();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(panel.IsOpen());
}

// A seeded random run of drags, swaps, merges, drops, sales and slot purchases, each predicted
// from what the tiles show: the bag, the floor and the coins of sales always add up.
TEST(BagScreen, NoSequenceOfTouchesMakesOrLosesAnItem) {
    BagScreenGame world;
    MyBag::SlotMax(9);
    PlayerInfo::s().Add(ItemIds::Ethernal, 1000);
    // The fixed seed repeats the same run on each machine: the standard defines the output of
    // mt19937, and the plain remainders below avoid the library's distributions, whose results may
    // differ between implementations.
    std::mt19937 random(7);
    // Repeated ids make merges likely: two 260s give a 262. The twelve items fit into the 13 slots
    // the run starts with.
    const int pool[] = {260, 260, 260, 50, 50, 134, 134, 600, 601, 1, 650, 262};
    for (int id : pool) world.Bag().AddItem(world.New(id));
    world.Open();

    // These two sets and the coin count are the prediction. They are updated beside each gesture
    // and compared with the game after it.
    std::multiset<int> bag, floor;
    for (int id : world.BagIds()) bag.insert(id);
    int coins = PlayerInfo::s().Money();
    std::map<std::string, int> done;
    for (int step = 0; step < 160; step++) {
        int from = static_cast<int>(random() % 16);
        int to = static_cast<int>(random() % 16);
        int action = static_cast<int>(random() % 10);
        // Sales, drops and merges shrink the bag, so it is topped up below six items to keep drags
        // from hitting mostly empty tiles. The refresh comes before the tiles are read, so that
        // they include the new item.
        if (MyBag::Items().size() < 6) {
            // New loot, as a run brings it.
            int id = pool[random() % std::size(pool)];
            world.Bag().AddItem(world.New(id));
            bag.insert(id);
            world.Screen().RefeshUI();
        }
        // Both tiles are read before the gesture, as the prediction rests on what lay there when
        // the finger went down.
        ItemPref* dragged = world.At(from);
        ItemPref* other = world.At(to);
        bool locked = to >= MyBag::SlotMax();
        if (action == 0 && step % 4 == 0 && MyBag::SlotMax() < 16) {
            // The child at index SlotMax is the first locked position: with 13 slots open, overlay
            // 13. Buying moves no item, so the step ends here and a later gesture's checks cover
            // its effect.
            world.Tap(*world.Screen().Lock->Children()[MyBag::SlotMax()]);
            done["buy"]++;
            continue;
        }
        if (!dragged) continue;
        // The id is copied now because a sale or merge may destroy the item, after which the
        // pointer must not be read.
        int id = dragged->id;
        if (action == 1) {
            world.DragOutLeft(from);
            done["drop"]++;
            // Erasing through find removes a single copy. Erasing by value would take out all
            // equal ids, so dropping one of three 260s would leave none in the prediction instead
            // of two.
            bag.erase(bag.find(id));
            floor.insert(id);
        } else if (action == 2) {
            // The price is taken before the sale for the same reason as the id: the item may be
            // gone afterwards.
            coins += ItemPref::SellPrice(dragged->rareType);
            world.Sell(from);
            done["sell"]++;
            bag.erase(bag.find(id));
        } else {
            // A merge is expected only on an occupied, different and unlocked position, and the
            // dragged item's rules are the ones asked. In the other cases -1 stands for no
            // product.
            int product = other && from != to && !locked ? MyBag::MergeProduct(dragged, other) : -1;
            int otherId = other ? other->id : 0;
            world.Drag(from, to);
            // Counts as a swap whatever did not merge, including drops on the same, an empty or a
            // locked position; none of these changes what the bag holds.
            done[product != -1 ? "merge" : "swap"]++;
            if (product != -1) {
                bag.erase(bag.find(id));
                bag.erase(bag.find(otherId));
                bag.insert(product);
            }
        }
        std::vector<int> ids = world.BagIds();
        // Compared as multisets, since a swap changes the order but not the contents.
        ASSERT_EQ(std::multiset<int>(ids.begin(), ids.end()), bag) << "step " << step;
        ASSERT_EQ(world.FloorIds(), floor) << "step " << step;
        ASSERT_EQ(PlayerInfo::s().Money(), coins) << "step " << step;
        int shown = 0;
        for (int i = 0; i < 16; i++) shown += world.At(i) != nullptr;
        ASSERT_EQ(shown, std::min<int>(static_cast<int>(ids.size()), 16)) << "every copy on a tile, step " << step;
    }
    // These last checks keep the run from passing without having tried anything: an action that
    // never came up has a count of zero and fails.
    EXPECT_GT(MyBag::SlotMax(), 13) << "slots were bought on the way";
    for (const char* kind : {"buy", "drop", "sell", "merge", "swap"}) EXPECT_GT(done[kind], 0) << kind;
}

}  // namespace
}  // namespace md

namespace md {
namespace {

// Taking a slot's choice costs nothing, the first upgrade nothing, the second one element stone;
// at the top tier the button only refuses.
TEST(BagScreen, TheTierPanelTakesAChoiceAndUpgradesItForElementStones) {
    BagScreenGame world;
    std::vector<const EnchantmentRecord*> percent;
    // Keeps percent enchantments with exactly three values, because the steps below climb through
    // tiers 0, 1 and 2 and expect 2 to be the last.
    for (const EnchantmentRecord* record : DataList::singleton()->avaliblesEnchantments())
        if (record->calculateMode == EnchantmentRecord::CalculateMode::Percent && record->Value.size() == 3)
            percent.push_back(record);
    ASSERT_GE(percent.size(), 2u);
    ItemPref& armour = world.New(260);
    EnchanableItem& enchantable = *armour.enchanable();
    // The random roll is replaced by a known state: nothing taken yet, and one slot offering two
    // enchantments. Tier -1 marks an offer that has not been taken.
    enchantable.enchantments.clear();
    enchantable.slotEnchantMents = {SlotEnchantMent{{{percent[0]->Id(), -1}, {percent[1]->Id(), -1}}}};
    world.Bag().AddItem(armour);
    world.Open();
    world.Tap(world.Tile(0).GetObject());
    world.Tap("window/left/detail/panel/slots/s0");
    EnchantmentPanel& tiers = *EnchantmentPanel::s->Get();
    ASSERT_TRUE(tiers.Bigpanel->IsActiveSelf());
    // The panel starts on the first offer, so one step shows the second, which the remaining
    // checks follow.
    world.Tap("tiers/panel/box/next");
    EXPECT_EQ(tiers.slotEnchant.id, percent[1]->Id());
    // The small addition guards the truncation against rounding in the float product: 28.99999
    // would be cut to 28, but with 0.0001 added it becomes 29.
    EXPECT_EQ(
        tiers.Tiers[0]->text,
        "+" + std::to_string(static_cast<int>(std::trunc(percent[1]->Value[0] * 100 + 1e-4f))) + percent[1]->NameTier);

    world.Tap("tiers/panel/box/upgrade");  // taken, free
    world.Tap("tiers/panel/box/upgrade");  // tier 1, free
    EXPECT_EQ(enchantable.enchantments.at(0).id, percent[1]->Id());
    EXPECT_EQ(enchantable.enchantments.at(0).tier, 1);
    EXPECT_TRUE(enchantable.slotEnchantMents[0].enchantments.empty()) << "the slot is decided";
    // Without a stone the tap changes nothing and the tier stays at 1. After one stone is given,
    // the same tap reaches tier 2 and spends it.
    world.Tap("tiers/panel/box/upgrade");
    EXPECT_EQ(enchantable.enchantments.at(0).tier, 1) << "no element stone";
    PlayerInfo::s().UpdateRock(1);
    world.Tap("tiers/panel/box/upgrade");
    EXPECT_EQ(enchantable.enchantments.at(0).tier, 2);
    EXPECT_EQ(PlayerInfo::s().UpdateRock(), 0);
    // Three values make tier 2 the highest, so the panel now reports the maximum in place of a
    // cost.
    EXPECT_TRUE(tiers.isMaximum);
    EXPECT_EQ(tiers.Cost->text, "Maximum");
}

}  // namespace
}  // namespace md

namespace md {
namespace {

TEST(BagScreen, TheDetailPanelsMergeBookShowsWhatAnItemMergesInto) {
    BagScreenGame world;
    world.Bag().AddItem(world.New(50));
    world.Bag().AddItem(world.New(1));
    world.Open();
    world.Tap(world.Tile(0).GetObject());
    BookCraftPanel* book = DetailUI::s()->bookCraftPanel.Get();
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->GetObject().IsActive());
    // The count is asserted before the first child is used below, so that an empty book stops the
    // test instead of being indexed.
    ASSERT_EQ(book->Entries(), 1);
    auto* entry = book->itemPoint->Children()[0]->Get<BookCraftItem>();
    EXPECT_EQ(entry->item1->image, ItemManager::GetSprite(50));
    EXPECT_EQ(entry->item2->image, ItemManager::GetSprite(50));
    EXPECT_EQ(entry->product->image, ItemManager::GetSprite(207));
    EXPECT_NE(entry->product->image, "");

    world.Tap(world.Tile(1).GetObject());
    EXPECT_FALSE(book->GetObject().IsActiveSelf()) << "a potion merges with nothing";
    EXPECT_EQ(book->Entries(), 0);
}

}  // namespace
}  // namespace md
