// The unlock shop: the first three locked entries of a tab on cards, bought with clocks.
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/ItemWorld.h"
#include "game/items/enchant/DataList.h"
#include "game/items/ui/UnlockShop.h"

namespace md {
namespace {

// Spawns the unlock shop and gives the tests its three cards. The shop starts closed, so a test
// opens it before it reads a card.
class ShopGame : public ItemWorld {
public:
    ShopGame() {
        App::Scope scope(game.GetApp());
        game.GetApp().Get<UiSystem>();
        game.Spawn("unlock_shop");
        game.Frame();
    }
    UnlockItemPanel& Shop() { return *UnlockItemPanel::s(); }
    ItemUnlockUI& Card(int k) { return *Shop().itemUnlockUIs[k].Get(); }
    void Tap(Object& object) { game.Tap(object); }
    void Tap(const std::string& path) { Tap(*Shop().GetObject().Find(path)); }
    // A card that is switched off or has no item is left out, so the result is shorter than three
    // when fewer items are on offer. The ids keep the order of the cards.
    std::vector<int> OfferedItems() {
        std::vector<int> ids;
        for (int k = 0; k < 3; k++)
            if (Card(k).GetObject().IsActiveSelf() && Card(k).itemPref.Get()) ids.push_back(Card(k).itemPref->id);
        return ids;
    }
};

TEST(UnlockShop, BuyingTheFirstLockedItemMovesTheNextUp) {
    ShopGame world;
    world.Shop().Open();
    EXPECT_EQ(world.OfferedItems(), (std::vector<int>{213, 214, 217}));

    world.Tap(*world.Card(0).GetObject().Find("buy"));
    // The same three ids show that a refused purchase neither unlocks the item nor moves the cards
    // on.
    EXPECT_EQ(world.OfferedItems(), (std::vector<int>{213, 214, 217})) << "no clocks: nothing unlocked";

    // The clocks are set while the shop is open, and the next tap already counts them. The item
    // costs 3: 12 - 3 = 9, which the money label must show as well.
    SaveData::clock(12);
    world.Tap(*world.Card(0).GetObject().Find("buy"));
    EXPECT_TRUE(ItemManager::GetItem(213)->isUnlock());
    EXPECT_EQ(SaveData::clock(), 9);
    // Item 213 has left, 214 and 217 move up one card, and 223 fills the third.
    EXPECT_EQ(world.OfferedItems(), (std::vector<int>{214, 217, 223}));
    EXPECT_EQ(world.Shop().moneyUI->text, "9");
}

TEST(UnlockShop, ThePowerTabOffersOnlyLockedEnchantmentsThatCarryTheFlag) {
    ShopGame world;
    world.Shop().Open();
    world.Tap("panel/box/powers");
    DataList& table = *DataList::singleton();
    // The expected offer is worked out from the table itself: the first three rows that have a
    // name and carry lockItem. Nothing is unlocked at this point, so the saved state need not be
    // checked.
    std::vector<int> expected;
    for (const EnchantmentRecord& record : table.enchantments)
        if (!record.Name.empty() && record.lockItem && expected.size() < 3) expected.push_back(record.Id());
    std::vector<int> offered;
    for (int k = 0; k < 3; k++)
        if (world.Card(k).GetObject().IsActiveSelf()) offered.push_back(world.Card(k).enchantment);
    EXPECT_EQ(offered, expected);

    SaveData::clock(20);
    world.Tap(*world.Card(0).GetObject().Find("buy"));
    EXPECT_TRUE(table.enchantments[expected[0]].isUnlock());
    // The first card must move on to another enchantment, since the one just bought is no longer
    // locked.
    EXPECT_NE(world.Card(0).enchantment, expected[0]);
}

}  // namespace
}  // namespace md

namespace md {
namespace {

// Uses the shop's world only as a running game with taps; the reward panel is spawned into it
// separately.
TEST(SpellReward, OffersEnchantmentTwoWhileItIsLockedAndUnlocksWhatItOffers) {
    ShopGame world;
    world.game.Spawn("spell_reward");
    world.game.Frame();
    SpellRewardItemPanel& reward = *world.game.Find<SpellRewardItemPanel>();
    DataList& table = *DataList::singleton();
    // The handler captures this counter by reference. It is declared before the connection and so
    // outlives it.
    int signals = 0;
    Connection heard = SpellRewardItemPanel::received->Connect([&signals] { signals++; });
    reward.Open();
    EXPECT_EQ(reward.enchantment, SpellRewardItemPanel::FirstOffer);
    world.Tap(*reward.GetObject().Find("panel/box/receive"));
    EXPECT_TRUE(table.enchantments[SpellRewardItemPanel::FirstOffer].isUnlock());
    EXPECT_EQ(signals, 1);

    // The first offer is unlocked by now, so opening the panel again has to pick another one.
    reward.Open();
    // The enchantment is used as an index into the table below, so a negative value must end the
    // test here.
    ASSERT_GE(reward.enchantment, 0);
    EXPECT_NE(reward.enchantment, SpellRewardItemPanel::FirstOffer);
    EXPECT_FALSE(table.enchantments[reward.enchantment].isUnlock()) << "a locked one is offered";
}

}  // namespace
}  // namespace md
