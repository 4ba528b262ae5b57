/*
 * Plays items lying in the world, from the moment they are laid until they are picked up, bought
 * or refused. ItemManager or a pedestal creates the holder, a few frames let it set itself up, and
 * then a click or the player's nearness starts the pickup. The results are read from the bag, the
 * purse, the save and the run's statistics. The seams stand in for the player, the room, the
 * weapon in use and the network, so a test sets them before the step that uses them.
 */
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "game/combat/run/PlayerStatistics.h"
#include "game/combat/weapons/WeaponPref.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/ItemWorld.h"
#include "game/items/model/ItemSeams.h"
#include "game/items/world/ItemMono.h"

namespace md {
namespace {

/// A shop pedestal in the dungeon, stocked with one item.
ItemMonoSell& Pedestal(ItemWorld& world, int id, bool cursed = false) {
    // The item id is set after the component is added but before the two frames run, in which the
    // pedestal stocks itself. A cursed pedestal comes back as its base type, so tests click both
    // kinds in the same way.
    Object* object = world.game.GetApp().CreateObject("pedestal");
    ItemMonoSell* pedestal = cursed ? object->Add<ItemCursed>() : object->Add<ItemMonoSell>();
    pedestal->spawnSpecificItem = id;
    world.game.Frames(2);
    return *pedestal;
}

TEST(WorldItemTest, MoneyFliesToThePlayerAndIsBooked) {
    ItemWorld world(GameOptions().WithScene("Dung1"));
    // The seam's function holds a reference to this position, and returning true tells the caller
    // that there is a player to fly to.
    glm::vec2 player{0.5f, 0.2f};
    *ItemSeams::playerPosition = [&player](glm::vec2& at) {
        at = player;
        return true;
    };
    // Nobody clicks these four: being near the player is enough. Together they book 4 coins, one
    // rock and one clock, and none of them takes a place in the bag.
    for (int id : {777, 777, 778, 165}) ItemManager::SpawnNewItem({0, 0}, id);
    world.game.Run(2s);
    EXPECT_EQ(PlayerInfo::s().Money(), 4);
    // Coins and rocks are booked twice, in what the player holds and in the totals of the run, and
    // both must agree.
    EXPECT_EQ(PlayerStatistics::s().cointTotal, 4);
    EXPECT_EQ(PlayerInfo::s().UpdateRock(), 1);
    EXPECT_EQ(PlayerStatistics::s().elementStoneTotal, 1);
    EXPECT_EQ(SaveData::clock(), 1);
    EXPECT_TRUE(MyBag::Items().empty());
    EXPECT_TRUE(world.game.FindAll<ItemMono>().empty());
}

TEST(WorldItemTest, APickedItemGoesIntoTheBagOnce) {
    ItemWorld world(GameOptions().WithScene("Dung1"));
    ItemMono& holder = *ItemManager::SpawnNewItem({0, 0}, 155)->Get<ItemMono>();
    ItemMono& gun = *ItemManager::SpawnNewItem({0.3f, 0}, 50)->Get<ItemMono>();
    world.game.Frames(2);
    EXPECT_EQ(holder.spriteRenderer->image, "item_scroll_epic") << "a passive item lies as its rarity's scroll";
    EXPECT_TRUE(holder.lightEffect->IsActive());
    EXPECT_EQ(gun.spriteRenderer->image, "gun_flintlock");
    EXPECT_FALSE(gun.lightEffect->IsActive());
    // The Ref reads as false once the object is destroyed, while the plain reference to the holder
    // must not be used after that.
    Ref<Object> lying(&holder.GetObject());
    holder.Click();
    // The second click comes while the first pickup is still under way, with no frame in between.
    // It must not add a second copy to the bag.
    holder.Click();
    world.game.Run(1s);
    ASSERT_EQ(MyBag::Items().size(), 1u);
    EXPECT_EQ(MyBag::Items()[0]->id, 155);
    EXPECT_FALSE(lying) << "the holder is gone from the world";
}

TEST(WorldItemTest, ShopPricesByRarityLevelAndDiscount) {
    struct Case {
        int level;
        RareType rare;
        int price;
    };
    // Price is called without a world here, so these cases rest on rarity and level alone. The
    // pedestal below repeats the first one, level 1 and rare, and starts from the same 37.
    for (Case c : {Case{1, RareType::Rare, 37}, Case{4, RareType::Legendary, 220}, Case{1, RareType::Common, 18}})
        EXPECT_EQ(ItemMonoSell::Price(c.rare, c.level, 0), c.price);
    ItemWorld world(GameOptions().WithScene("Dung1"));
    *GamePlay::dungeonLevel = [] { return 1; };
    ItemMonoSell& pedestal = Pedestal(world, 141);  // a rare item
    EXPECT_EQ(pedestal.FinalValue(), 37);
    world.Bag().AddItem(ItemIds::Discount80);
    // 37 x 0.8 = 29.6, cut down to 29.
    EXPECT_EQ(pedestal.FinalValue(), 29);
    world.Bag().AddItem(ItemIds::Discount70);
    // With both discounts held the price is 37 x 0.7 = 25.9, cut to 25. The two are not
    // multiplied, which would give 37 x 0.8 x 0.7 = 20.72.
    EXPECT_EQ(pedestal.FinalValue(), 25);
}

TEST(WorldItemTest, APedestalChargesOnlyForAnItemReallyTaken) {
    ItemWorld world(GameOptions().WithScene("Dung1"));
    // The seam hands out this sword's weapon as the one in use, so the test needs no avatar that
    // really holds it.
    ItemPref& sword = world.New(134);
    *ItemSeams::weaponInUse = [&sword] { return sword.weapon(); };
    PlayerInfo::s().Money(500);
    // An ammunition pack bought with a sword in hand is refused by the avatar: no charge.
    ItemMonoSell& ammo = Pedestal(world, ItemIds::AmmoPack);
    ammo.Click();
    EXPECT_EQ(PlayerInfo::s().Money(), 500);
    // A full bag refuses too, with nothing paid.
    world.FillWith(13);
    ItemMonoSell& horn = Pedestal(world, 155);
    horn.Click();
    EXPECT_EQ(PlayerInfo::s().Money(), 500);
    // Taking one item out makes room, and the same pedestal then sells. A refusal must therefore
    // leave the pedestal stocked and ready for another click.
    world.Bag().RemoveItem(260);
    horn.Click();
    EXPECT_EQ(PlayerInfo::s().Money(), 500 - horn.FinalValue());
    EXPECT_EQ(MyBag::GetItem(155) != nullptr, true);
}

TEST(WorldItemTest, NotEnoughCoinsOrTheWrongSceneBuysNothing) {
    for (const char* scene : {"Dung1", "Hub"}) {
        ItemWorld world(GameOptions().WithScene(scene));
        // Each scene has one reason to refuse. In Dung1 the 10 coins are too few; in Hub 1000
        // coins would be enough, so there it is the scene that stops the sale.
        PlayerInfo::s().Money(std::string(scene) == "Dung1" ? 10 : 1000);
        ItemMonoSell& pedestal = Pedestal(world, 155);
        pedestal.Click();
        EXPECT_EQ(MyBag::GetItem(155), nullptr) << scene;
    }
}

TEST(WorldItemTest, ACursedPedestalGivesItsItemAndCurses) {
    ItemWorld world(GameOptions().WithScene("Dung1"));
    int curses = 0;
    *ItemSeams::setCursed = [&curses] { curses++; };
    world.FillWith(13);
    ItemMonoSell& cursed = Pedestal(world, 149, true);
    cursed.Click();
    EXPECT_EQ(curses, 0) << "a full bag takes nothing and curses no one";
    world.Bag().RemoveItem(260);
    cursed.Click();
    EXPECT_EQ(curses, 1);
    EXPECT_NE(MyBag::GetItem(149), nullptr);
    // No money was given in this test, and the item was taken all the same: the curse is what this
    // pedestal asks for.
    EXPECT_EQ(PlayerInfo::s().Money(), 0);
}

TEST(WorldItemTest, ACoopSpawnIsLaidOnceUnderTheSharedId) {
    ItemWorld world(GameOptions().WithScene("Dung1"));
    *GamePlay::isMultiplay = true;
    // The seam stands in for the network: it notes the item id it was asked to spawn and answers
    // with 77 as the shared id, which the holder must then carry.
    std::vector<int> sent;
    *ItemSeams::cmdSpawnItem = [&sent](glm::vec2, int id) {
        sent.push_back(id);
        return 77;
    };
    Object* holder = ItemManager::SpawnNewItem({0, 0}, RareType::Epic);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Get<ItemMono>()->netId, 77);
    ASSERT_EQ(sent.size(), 1u);
    // The spawn is asked for by rarity, so the item is chosen inside the call. The id sent must be
    // that of the item really laid, or the players would see different items.
    EXPECT_EQ(sent[0], holder->Get<ItemMono>()->item->id);
    ItemManager::SpawnNewItem({0, 0}, 155);
    EXPECT_EQ(sent.size(), 1u) << "a spawn by id is local";
    *GamePlay::isMultiplay = false;
}

TEST(WorldItemTest, TheHubsShopChargesGems) {
    ItemWorld world(GameOptions().WithScene("Prison"));
    // Both purses hold 100, so the test can tell which one paid: the gems fall by the price and
    // the coins stay.
    PlayerInfo::Gem(100);
    PlayerInfo::s().Money(100);
    ItemMonoSell& pedestal = Pedestal(world, 155);
    pedestal.Click();
    ASSERT_NE(MyBag::GetItem(155), nullptr);
    EXPECT_EQ(PlayerInfo::Gem(), 100 - pedestal.FinalValue());
    EXPECT_EQ(PlayerInfo::s().Money(), 100);
}

TEST(WorldItemTest, InCoopAPickedItemGoesAtOnceForEveryone) {
    ItemWorld world(GameOptions().WithScene("Dung1"));
    *GamePlay::isMultiplay = true;
    std::vector<int> destroyed;
    *ItemSeams::cmdDestroyNetIdObject = [&destroyed](int id) { destroyed.push_back(id); };
    Object* holder = ItemManager::SpawnNetworkItem({0.2f, 0}, 155, 9);
    world.game.Frames(2);
    holder->Get<ItemMono>()->Click();
    // No frame runs between the click and this check, so the holder has to be destroyed within the
    // click itself. Its shared id 9 goes out so that it can be removed for the others too.
    EXPECT_TRUE(holder->IsDestroyed()) << "no flight in co-op";
    EXPECT_EQ(destroyed, std::vector<int>{9});
    *GamePlay::isMultiplay = false;
}

TEST(WorldItemTest, AScatteredItemThatLeavesTheRoomLandsByThePlayer) {
    ItemWorld world(GameOptions().WithScene("Dung1"));
    *ItemSeams::insideRoom = [](glm::vec2 point) { return point.x < 0.5f; };
    *ItemSeams::playerPosition = [](glm::vec2& at) {
        at = {-1, -1};
        return true;
    };
    // The room ends at x = 0.5. The first item is thrown to x = 0.3 and stays on its target; the
    // second is thrown to 1.5 and must land within 0.15 of the player at (-1, -1).
    Object* inside = ItemManager::SpawnNewItem({0, 0}, 155);
    Object* outside = ItemManager::SpawnNewItem({0, 0}, 155);
    world.game.Frames(2);
    inside->Get<ItemMono>()->MoveAnimation({0.3f, 0.1f}, 0.4f);
    outside->Get<ItemMono>()->MoveAnimation({1.5f, 0}, 0.4f);
    // The run is longer than the 0.4 s throw, which leaves time for the outside item to be brought
    // back as well.
    world.game.Run(1.5s);
    EXPECT_NEAR(inside->Position().x, 0.3f, 1e-4);
    EXPECT_NEAR(inside->Position().y, 0.1f, 1e-4);
    EXPECT_LE(glm::distance(outside->Position(), glm::vec2(-1, -1)), 0.15f);
}

TEST(WorldItemTest, SceneSpawnersLayTheirItems) {
    ItemWorld world(GameOptions().WithScene("Dung1"));
    Object* fixed = world.game.GetApp().CreateObject("spawner");
    Ref<Object> spawner(fixed);
    fixed->SetPosition({0.4f, 0});
    fixed->Add<SpawnItem>()->id = 155;
    world.game.GetApp().CreateObject("random")->Add<SpawnItemRandom>();
    world.game.Run(0.5s);
    std::vector<ItemMono*> holders = world.game.FindAll<ItemMono>();
    // One holder comes from the spawner with a fixed id and one from the random spawner.
    ASSERT_EQ(holders.size(), 2u);
    EXPECT_FALSE(spawner) << "a spawner goes once it has laid its item";
}

TEST(WorldItemTest, TheCharactersAbilityArtifactReplacesAnyOther) {
    ItemWorld world;
    world.Bag().AddItem(158);
    world.Bag().AddItem(50);
    world.Bag().RefeshPlayerItemSkill();  // the archer's first hat
    std::vector<int> ids;
    for (ItemPref* item : MyBag::Items()) ids.push_back(item->id);
    // The hat 156 takes the place of the artifact 158, while the gun 50 is no artifact and stays.
    // The new one is added at the end, so the order is 50, 156.
    EXPECT_EQ(ids, (std::vector<int>{50, 156}));
}

}  // namespace
}  // namespace md
