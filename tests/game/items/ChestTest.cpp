// Dungeon chests: the loot each level rolls, the chest breaking into it, locks and keys, the
// tutorial's fixed chest, and a chest opened by one player of a room opening for all.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/online/Realtime.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAnimator.h"
#include "game/coop/MultiplayerSession.h"
#include "game/dungeon/objects/ObjectManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/effects/UnitID.h"
#include "game/items/ItemWorld.h"
#include "game/items/chests/Chest.h"
#include "game/items/world/ItemMono.h"
#include "support/CoopFixture.h"

namespace md {
namespace {

// Checks chests by comparing two things: the list of item ids a chest has rolled and the item
// objects found lying in the world after it opens. The single-player tests use one game with the
// effect manager spawned, and read the result as a map from id to count. The room tests run two
// clients, each with its own app, so objects must be created and searched inside the client's own
// call, and time must pass between an action on one client and the check on the other.
class ChestWorld : public ItemWorld {
public:
    explicit ChestWorld(GameOptions options = {}) : ItemWorld(std::move(options)) { game.Spawn("effect_manager"); }

    // Spawns through the same call the dungeon uses and lets one frame pass, so the caller gets a
    // chest that has been through its first update.
    Chest& Spawn(int level, glm::vec2 at = {0, 0}) {
        Object* object = ObjectManager::SpawnChest(at, level);
        EXPECT_NE(object, nullptr);
        game.Frame();
        return *object->Get<Chest>();
    }
    /// The ids lying in the world, with their counts.
    std::map<int, int> Lying() {
        std::map<int, int> ids;
        for (ItemMono* mono : game.FindAll<ItemMono>())
            if (mono->item) ids[mono->item->id]++;
        return ids;
    }
};

// Rolls 500 chests for each level and holds the counts against ranges rather than exact numbers,
// since the loot is random. For level 0 the item share of 0.52 to 0.68 means 260 to 340 chests;
// for level 3 between 140 and 215 legendary items are accepted. Ammunition must land within 30 of
// 125 at each level.
TEST(Chest, EachLevelRollsItsLootTable) {
    struct Case {
        int level;
        double itemFrom, itemTo;  // share of chests with an item
        double legendFrom, legendTo;
        int coinsFrom, coinsTo;  // the draw's range, the upper end excluded
    };
    const Case cases[] = {
        {0, 0.52, 0.68, 0, 0, 2, 9},
        {1, 1, 1, 0, 0, 3, 15},
        {2, 1, 1, 0.05, 0.16, 6, 19},
        {3, 1, 1, 0.28, 0.43, 12, 39},
    };
    ChestWorld world;
    constexpr int Chests = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        int withItem = 0, legendary = 0, ammo = 0, coinsLow = 1000, coinsHigh = 0;
        for (int i = 0; i < Chests; i++) {
            Chest* chest = world.game.GetApp().CreateObject("chest")->Add<Chest>();
            // The level is set and the roll called by hand, with no frame in between, so the list
            // read below is the one this call produced.
            chest->chestLevel(c.level);
            chest->GenerateRateBaseOnLevel();
            int coins = 0;
            // The list is flat: a coin takes one entry per piece, so counting entries gives the
            // amount. What is neither coin nor ammunition counts as the chest's item.
            for (int id : chest->chest) {
                if (id == ItemIds::Coin) {
                    coins++;
                } else if (id == ItemIds::AmmoPack) {
                    ammo++;
                } else {
                    withItem++;
                    // Ends the test on an id of 0 before the lookup below dereferences the item
                    // found for it.
                    ASSERT_NE(id, 0) << "the catalogue has items of every rarity";
                    legendary += ItemManager::GetItem(id)->rareType == RareType::Legendary;
                }
            }
            EXPECT_EQ(coins, chest->NumberOfCoint);
            coinsLow = std::min(coinsLow, coins);
            coinsHigh = std::max(coinsHigh, coins);
            world.game.GetApp().Destroy(&chest->GetObject());
        }
        EXPECT_GE(withItem, c.itemFrom * Chests);
        EXPECT_LE(withItem, c.itemTo * Chests);
        EXPECT_GE(legendary, c.legendFrom * Chests);
        EXPECT_LE(legendary, c.legendTo * Chests);
        EXPECT_NEAR(ammo, 0.25 * Chests, 0.06 * Chests) << "one chest in four has ammunition";
        // Both ends of the coin range must actually turn up among the 500 rolls. The widest range,
        // level 3, has 27 values from 12 to 38, so an even draw hits each about 18 times.
        EXPECT_EQ(coinsLow, c.coinsFrom);
        EXPECT_EQ(coinsHigh, c.coinsTo - 1);
        world.game.Frame();
    }
}

TEST(Chest, AChestOfEachLevelBreaksIntoItsLootOnce) {
    for (int level = 0; level < Chest::Levels; level++) {
        SCOPED_TRACE("level " + std::to_string(level));
        // A fresh world for each level keeps the loot and the purse of one level out of the next
        // one's counts.
        ChestWorld world;
        glm::vec2 at{0.4f, -0.2f};
        Chest& chest = world.Spawn(level, at);
        EXPECT_EQ(chest.chestLevel(), level);
        EXPECT_EQ(chest.Get<Sprite>()->image, "chest_level" + std::to_string(level));
        EXPECT_EQ(chest.GetObject().Position(), at);
        std::map<int, int> rolled;
        for (int id : chest.chest)
            if (id != 0) rolled[id]++;
        // This reference turns false once the chest is destroyed, which lets the test ask about
        // the chest after it is gone.
        Ref<Object> held(&chest.GetObject());
        chest.Click();
        chest.Click();
        EXPECT_EQ(world.Lying(), rolled) << "every entry once, a second press adds nothing";
        world.game.Run(0.4s);
        // Items must come to rest within 0.4 sideways and 0.3 up or down of the chest. Coins are
        // passed over because they leave for the purse.
        for (ItemMono* mono : world.game.FindAll<ItemMono>()) {
            glm::vec2 offset = mono->GetObject().Position() - at;
            if (mono->item->type() == ItemType::Money) continue;
            EXPECT_LE(std::abs(offset.x), 0.4f + 1e-4f);
            EXPECT_LE(std::abs(offset.y), 0.3f + 1e-4f);
        }
        EXPECT_FALSE(held) << "the chest is gone";
        bool opening = false;
        // The opening is played by an object other than the chest, which no longer exists here, so
        // it is looked for among all animators by its state and its controller.
        for (SpriteAnimator* animator : world.game.FindAll<SpriteAnimator>())
            if (animator->State() == "opening") opening = animator->controller == "chest_level" + std::to_string(level);
        EXPECT_TRUE(opening) << "its own picture opens where it stood";
        world.game.Run(3s);
        // The purse starts empty in this new world, so five rolled coins, for example, must leave
        // exactly ten.
        EXPECT_EQ(PlayerInfo::s().Money(), 2 * rolled[ItemIds::Coin]) << "the coins fly to the purse, two each";
    }
}

TEST(Chest, ALockedChestOpensOnlyAfterAHitFindsAKey) {
    ChestWorld world;
    Chest& chest = world.Spawn(1);
    chest.Locked = true;
    chest.Locker->SetActive(true);
    // Without a key neither repeated hits nor a press get through: the lock stays and nothing
    // drops.
    for (int i = 0; i < 5; i++) chest.Damage(3, false, -1);
    chest.Click();
    EXPECT_FALSE(chest.broke) << "no key in the bag";
    EXPECT_TRUE(chest.Locker->IsActive());
    EXPECT_TRUE(world.Lying().empty());

    world.Bag().AddItem(ItemIds::ChestKey);
    world.Bag().AddItem(ItemIds::ChestKey);
    // Opening takes two steps in this order: a hit with a key in the bag removes the lock, then a
    // press breaks the chest. Two keys are carried so that taking both would show.
    chest.Damage(1, false, -1);
    EXPECT_FALSE(chest.Locked) << "the hit used a key";
    EXPECT_FALSE(chest.Locker->IsActive());
    EXPECT_EQ(MyBag::Items().size(), 1u) << "one key, not both";
    EXPECT_FALSE(chest.broke) << "unlocking is not opening";
    chest.Click();
    EXPECT_TRUE(chest.broke);
    EXPECT_FALSE(world.Lying().empty());
}

// This chest comes from its own template and its contents are fixed, so the list can be compared
// exactly, order included, where the other chests need ranges.
TEST(Chest, TheTutorialChestAlwaysGivesTwoStonesAndTwoOfItsMaterial) {
    ChestWorld world;
    Object* object = world.game.Spawn("chest_tutorial");
    world.game.Frame();
    auto* chest = object->Get<ChestTutorial>();
    EXPECT_EQ(chest->chest, (std::vector<int>{778, 778, 651, 651}));
    EXPECT_EQ(chest->Get<Sprite>()->image, "chest_tutorial");
    chest->Click();
    EXPECT_EQ(world.Lying(), (std::map<int, int>{{651, 2}, {778, 2}}));
}

/// Two players in one room, each with the effect pool, the catalogue and a bag.
class CoopChests : public CoopFixture {
public:
    // The services are instantiated once inside each client, because each has an app of its own
    // and finds only its own objects.
    CoopChests() : CoopFixture(Options()) {
        for (int i = 0; i < 2; i++)
            In(i, [](Realtime&) {
                for (const char* service : {"effect_manager", "item_manager", "bag"})
                    App::Current().Instantiate(service, {0, 0});
            });
        Run(0.1);
    }
    static CoopOptions Options() {
        CoopOptions options;
        options.players = 2;
        return options;
    }
    // Counts the loot of one client only; the two clients may hold different items for the same
    // chest.
    std::map<int, int> Lying(int index) {
        return In(index, [](Realtime&) {
            std::map<int, int> ids;
            for (ItemMono* mono : App::Current().FindAll<ItemMono>())
                if (mono->item) ids[mono->item->id]++;
            return ids;
        });
    }
};

TEST(Chest, InARoomOnePlayerOpensTheChestForAllAndOnlyTheMasterDropsItems) {
    CoopChests coop;
    // Every client spawns the chest where the master said, as the spawn call does.
    std::vector<Ref<Object>> chests;
    for (int i = 0; i < 2; i++)
        coop.In(i, [&](Realtime&) { chests.emplace_back(ObjectManager::SpawnChest({1.2f, 0.8f}, 3)); });
    coop.Run(0.1);
    // The guest, client 1, does the pressing, so the master's copy can open only if the press
    // travels across the room.
    coop.In(1, [&](Realtime&) { chests[1]->Get<Chest>()->Click(); });
    coop.Run(0.3);
    EXPECT_FALSE(chests[0]) << "the master's copy opened too";
    EXPECT_FALSE(chests[1]);
    std::map<int, int> master = coop.Lying(0), guest = coop.Lying(1);
    // A level 3 chest holds an item and at least 12 coins, so the master shows two different ids
    // or more, while the guest's map must have the coin as its single key.
    EXPECT_GE(master.size(), 2u) << "the master drops the item and its coins";
    ASSERT_EQ(guest.size(), 1u) << "the guest drops only its own coins";
    EXPECT_EQ(guest.begin()->first, ItemIds::Coin);
}

}  // namespace
}  // namespace md

namespace md {
namespace {

// Here the chest is spawned by one command from client 0 instead of by each client for itself.
// Finding exactly one chest on both clients shows that the command reaches the guest and does not
// leave the master with a second copy.
TEST(Chest, TheMastersChestAppearsOnEveryClientAtItsPlaceAndLevel) {
    CoopOptions options;
    options.players = 2;
    options.hub = true;
    CoopFixture coop(options);
    for (int i = 0; i < 2; i++)
        coop.In(i, [](Realtime&) {
            for (const char* service : {"effect_manager", "item_manager", "bag"})
                App::Current().Instantiate(service, {0, 0});
        });
    coop.Run(0.2);
    coop.In(0, [](Realtime&) { MultiplayerSession::CmdSpawnChest({0.8f, -0.4f}, 2); });
    coop.Run(0.3);
    for (int i = 0; i < 2; i++)
        coop.In(i, [i](Realtime&) {
            auto chests = App::Current().FindAll<Chest>();
            ASSERT_EQ(chests.size(), 1u) << "client " << i;
            EXPECT_EQ(chests[0]->chestLevel(), 2);
            EXPECT_EQ(chests[0]->GetObject().Position(), glm::vec2(0.8f, -0.4f));
        });
}

}  // namespace
}  // namespace md
