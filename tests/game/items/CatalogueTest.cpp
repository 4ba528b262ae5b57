/*
 * Checks the item catalogue and the behaviour of single items. The CatalogueTest cases read
 * ItemManager's templates, draw items by rarity and roll enchantment offers from pools that the
 * test sets itself; the ItemModelTest cases cover locks, merge rules and selling. Templates are
 * shared, so changing one that GetItem returned affects later draws, while New and GetNewItem
 * supply items to work on. Sales go through a seam: the test keeps the action handed to the
 * confirmation panel and calls it as the player's yes.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/combat/weapons/WeaponPref.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/ItemWorld.h"
#include "game/items/model/ItemSeams.h"
#include "game/items/world/ItemMono.h"

namespace md {
namespace {

TEST(CatalogueTest, HoldsTheWeaponsAndArmoursOfEveryRarity) {
    ItemWorld world;
    int guns = 0, charges = 0, swords = 0, armours = 0;
    std::set<std::string> projectiles;
    std::map<RareType, int> weaponsByRarity;
    for (const TemplateRef& entry : ItemManager::s()->itemPrefs) {
        ItemPref* item = entry.target->Get<ItemPref>();
        // GetItem searches by id, so if two templates had the same one, at least one of them would
        // get the other back and fail here.
        ASSERT_EQ(ItemManager::GetItem(item->id), item) << "two templates share id " << item->id;
        EXPECT_FALSE(item->sprite().empty()) << item->id;
        if (WeaponPref* weapon = item->weapon()) {
            weaponsByRarity[item->rareType]++;
            EXPECT_GE(weapon->ATK, 0.3f) << item->id;
            EXPECT_LE(weapon->ATK, 2.0f) << item->id;
            EXPECT_TRUE(weapon->inUse) << "weapons are in use from their template";
            // A weapon without a gun part has to be a sword. A new kind of weapon would fail in
            // the other branch until it is given its own count.
            if (ItemShootImediate* gun = weapon->gun()) {
                (gun->shootType() == ShootType::Charge ? charges : guns)++;
                if (Shooter2D* shooter = gun->shooter2D.Get())
                    projectiles.insert(shooter->bullet.name);
                else
                    ADD_FAILURE() << "gun " << item->id << " has no shot pattern";
            } else {
                EXPECT_EQ(weapon->weaponType(), Weapontype::Sword);
                swords++;
            }
        }
        // The comparison adds 1 for an armour and 0 otherwise.
        armours += item->armor() != nullptr;
    }
    // Exact totals: 18 guns, 6 charge weapons and 16 swords make 40 weapons. Adding or removing a
    // template means changing these numbers along with it, and a new projectile has to join the
    // set below.
    EXPECT_EQ(guns, 18);
    EXPECT_EQ(charges, 6);
    EXPECT_EQ(swords, 16);
    EXPECT_EQ(armours, 8);
    EXPECT_EQ(weaponsByRarity.size(), 4u);
    EXPECT_EQ(projectiles,
              (std::set<std::string>{"bullet_player", "bullet_player_arrow", "bullet_player_bounce",
                                     "bullet_player_ice", "bullet_player_effect", "bullet_player_fire",
                                     "bullet_player_magic", "bullet_player_pierce", "bullet_player_portal"}));
    for (int id : {1,   15,  50,  116, 134, 141, 144, 147, 148, 149, 150, 151, 153, 154, 155, 158, 160,
                   162, 165, 166, 172, 175, 176, 177, 650, 651, 652, 653, 777, 778, 779, 800, 801})
        EXPECT_NE(ItemManager::GetItem(id), nullptr) << id;
    EXPECT_EQ(ItemManager::GetItem(777)->type(), ItemType::Money);
    EXPECT_FALSE(ItemManager::GetItem(777)->getTranslatedName().empty());
}

TEST(CatalogueTest, SlotsByRarityEachOfferingOneToThree) {
    ItemWorld world;
    world.Pools({{1, EnchantKind::Gun},
                 {2, EnchantKind::Gun},
                 {3, EnchantKind::GunAndSword},
                 {4, EnchantKind::Sword},
                 {5, EnchantKind::Armor},
                 {6, EnchantKind::Armor}});
    struct Case {
        int id;
        int slots;
        std::set<int> pool;
    };
    // The pool follows from the kind of item: gun 50 may draw 1 and 2, plus 3, which guns and
    // swords share; sword 134 gets 3 and 4; armour 266 gets 5 and 6. Slot numbers run from 1 to 3.
    for (Case c : {Case{50, 1, {1, 2, 3}}, Case{215, 3, {1, 2, 3}}, Case{134, 1, {3, 4}}, Case{266, 3, {5, 6}}}) {
        // The offers are random, so ten copies are made to give a wrong one more chances to
        // appear.
        for (int copy = 0; copy < 10; copy++) {
            EnchanableItem* item = world.New(c.id).enchanable();
            ASSERT_EQ(item->slotCapacity, c.slots) << c.id;
            for (const SlotEnchantMent& slot : item->slotEnchantMents) {
                EXPECT_GE(slot.enchantments.size(), 1u);
                EXPECT_LE(slot.enchantments.size(), 3u);
                for (const EnchantmentLite& offer : slot.enchantments) {
                    EXPECT_TRUE(c.pool.count(offer.id)) << c.id << " offered " << offer.id;
                    // A fresh offer carries tier -1, the mark of one not yet taken.
                    EXPECT_EQ(offer.tier, -1);
                }
            }
        }
    }
}

TEST(CatalogueTest, APoolOfOneRepeatsItsOfferAfterTenDraws) {
    ItemWorld world;
    world.Pools({{9, EnchantKind::Gun}});
    // The size of the vector tells the function how many offers to make.
    std::vector<EnchantmentLite> offers(3);
    EnchanableItem& gun = *world.New(50).enchanable();
    // Making the gun rolls its own offers from the same pool and may log too, so the log is
    // cleared just before the call under test.
    world.lines.clear();
    ItemManager::CreateRandEnchantment(offers, gun);
    ASSERT_EQ(offers.size(), 3u);
    for (const EnchantmentLite& offer : offers) EXPECT_EQ(offer.id, 9);
    EXPECT_EQ(world.Logged("Infinity loop"), 3) << "once for the second offer, twice for the third";
}

TEST(CatalogueTest, AnEmptyPoolOrAnItemThatIsNoWeaponOffersNothing) {
    ItemWorld world;
    world.Pools({});
    std::vector<EnchantmentLite> offers(2);
    ItemManager::CreateRandEnchantment(offers, *world.New(260).enchanable());
    // Two offers were asked for and none can be drawn; the vector is emptied rather than left with
    // two blank entries.
    EXPECT_TRUE(offers.empty());
}

TEST(CatalogueTest, GeneratingDataOnce) {
    ItemWorld world;
    world.Pools({{1, EnchantKind::Gun}});
    EnchanableItem& kept = *ItemManager::GetNewItem(50, false, true)->enchanable();
    EXPECT_TRUE(kept.dataGenerated) << "marked generated, with nothing rolled";
    EXPECT_TRUE(kept.slotEnchantMents.empty());
    // Passing false rolls the data although the item is already marked as generated. The call
    // without an argument further down respects the mark and returns false.
    EXPECT_TRUE(kept.TryGenerateData(false));
    EXPECT_EQ(kept.slotEnchantMents.size(), 1u);
    // Cleared so that an unwanted second roll would show up as a new slot.
    kept.slotEnchantMents.clear();
    EXPECT_FALSE(kept.TryGenerateData());
    EXPECT_TRUE(kept.slotEnchantMents.empty());
    EXPECT_EQ(kept.Lv(), 1);
    EXPECT_EQ(ItemManager::GetNewItem(12345, false, false), nullptr);
}

TEST(CatalogueTest, ADrawWithNoItemOfTheRarityTakesTheNextLower) {
    ItemWorld world;
    // Lock every legendary and epic item: the draw falls to rare.
    for (const TemplateRef& entry : ItemManager::s()->itemPrefs) {
        ItemPref* item = entry.target->Get<ItemPref>();
        // The comparison relies on the enum running from low to high rarity, so it covers epic and
        // legendary. A legendary draw then has to fall two steps, past epic, to reach rare.
        if (item->rareType >= RareType::Epic) item->lockItem = true;
    }
    for (int i = 0; i < 20; i++) {
        ItemPref* drawn = ItemManager::GetRandItemForSell(RareType::Legendary);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->rareType, RareType::Rare);
    }
    // Spawning on the floor makes its own draw, and has to fall back in the same way.
    Object* holder = ItemManager::SpawnNewItem({0.3f, 0}, RareType::Legendary);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Get<ItemMono>()->item->rareType, RareType::Rare);
}

TEST(CatalogueTest, AnUnlockJoinsTheDropsOnlyAfterTheCacheIsRebuilt) {
    ItemWorld world;
    ItemPref* horn = ItemManager::GetItem(155);
    horn->lockItem = true;
    // Called for its side effect: it builds the cached list while the horn is still locked.
    // Without this line the first call would come after the unlock and would include it.
    ItemManager::spawnableItem();  // built without it
    horn->isUnlock(true);
    auto contains = [horn](const std::vector<ItemPref*>& list) {
        return std::find(list.begin(), list.end(), horn) != list.end();
    };
    EXPECT_FALSE(contains(ItemManager::spawnableItem()));
    // The chest draw is random, so up to 400 tries are allowed and the loop stops at the first
    // horn.
    bool chestDrew = false;
    for (int i = 0; i < 400 && !chestDrew; i++)
        chestDrew = ItemManager::GetRandSpawbableItemForChest(RareType::Epic) == horn;
    EXPECT_TRUE(chestDrew) << "a chest reads the catalogue itself";
}

TEST(ItemModelTest, LocksMergesAndUseability) {
    ItemWorld world;
    ItemPref& horn = world.New(155);
    EXPECT_TRUE(horn.isUnlock());
    DataManager::Save(horn.keyLockItem(), false);
    EXPECT_TRUE(horn.isUnlock()) << "an item that is not locked ignores its key";
    horn.lockItem = true;
    // With the saved key removed and lockItem set, nothing says the item was unlocked, so it
    // counts as locked.
    DataManager::Store().Delete(horn.keyLockItem());
    EXPECT_FALSE(horn.isUnlock());
    EXPECT_EQ(horn.keyLockItem(), "155.locked");
    // Two rules name the same partner, 1; the first in the list wins, giving 10. A partner without
    // a rule gives -1.
    horn.mergeItems = {MergeItems(1, 10), MergeItems(1, 11)};
    EXPECT_EQ(horn.CanMerge(1), 10);
    EXPECT_EQ(horn.CanMerge(2), -1);
    EXPECT_FALSE(horn.isUseable()) << "a passive item is no useable item";
    EXPECT_TRUE(world.New(260).isUseable());
}

TEST(ItemModelTest, SellingPaysByRarityAndOnlyForAnItemStillThere) {
    ItemWorld world;
    std::function<void()> yes;
    std::string asked;
    *ItemSeams::openSellPanel = [&](const std::string& text, std::function<void()> action) {
        asked = text;
        yes = std::move(action);
    };
    struct Case {
        RareType rare;
        int coins;
    };
    // Rarity 9 is outside the price table: the item is still sold and counted, but for 0 coins.
    for (Case c : {Case{RareType::Common, 5}, Case{RareType::Legendary, 40}, Case{static_cast<RareType>(9), 0}}) {
        ItemPref& item = world.New(260);
        item.rareType = c.rare;
        world.Bag().AddItem(item);
        // Money and sales carry over from one case to the next, so the checks use the difference
        // from these values.
        int before = PlayerInfo::s().Money();
        int sold = SaveData::itemSell();
        item.OpenSellPanel();
        EXPECT_EQ(asked, "Sell this item for " + std::to_string(c.coins) + " coins ?");
        yes();
        EXPECT_EQ(PlayerInfo::s().Money() - before, c.coins);
        EXPECT_EQ(SaveData::itemSell(), sold + 1);
        EXPECT_TRUE(MyBag::Items().empty());
    }
    ItemPref& gone = world.New(149);
    gone.OpenSellPanel();
    // The item is destroyed while the confirmation is still open, and the frame lets the
    // destruction finish. The kept action then has to notice that its item is gone instead of
    // paying for it.
    world.game.GetApp().Destroy(&gone.GetObject());
    world.game.Frame();
    int before = PlayerInfo::s().Money();
    yes();
    EXPECT_EQ(PlayerInfo::s().Money(), before) << "an item that is gone pays nothing";
}

TEST(ItemModelTest, SellingFromTheFloorInCoopRemovesItForEveryone) {
    ItemWorld world;
    std::function<void()> yes;
    *ItemSeams::openSellPanel = [&](const std::string&, std::function<void()> action) { yes = std::move(action); };
    std::vector<int> destroyed;
    *ItemSeams::cmdDestroyNetIdObject = [&destroyed](int id) { destroyed.push_back(id); };
    *GamePlay::isMultiplay = true;
    Object* holder = ItemManager::SpawnNetworkItem({0.2f, 0}, 260, 42);
    // This only opens the confirmation; nothing is removed until yes is called. The 42 given at
    // the spawn is the network id that the destroy command must then receive, while the local
    // holder is destroyed as well.
    holder->Get<ItemMono>()->SellThisItem();
    yes();
    EXPECT_EQ(destroyed, std::vector<int>{42});
    EXPECT_TRUE(holder->IsDestroyed());
    *GamePlay::isMultiplay = false;
}

}  // namespace
}  // namespace md
