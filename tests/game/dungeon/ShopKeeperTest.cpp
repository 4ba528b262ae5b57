// The chicken keeps the dungeon's shops: it stands in every theme's shop rooms with its podium
// of three wares, re-rolls them for the run's coins and sells them through the pick-up button.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Renderer.h"
#include "game/combat/controls/CameraFollowPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/dungeon/RunSupport.h"
#include "game/dungeon/hub/HubPeople.h"
#include "game/dungeon/rooms/RoomAssembly.h"
#include "game/items/bag/MyBag.h"
#include "game/items/world/ItemMono.h"

namespace md {
namespace {

using M = PlatManager::HardMode;

/// The shop rooms of the level's theme, built apart from the level from that seed and given
/// time to stock.
std::vector<PlatfomBlueprint*> Shops(RunLevel& run, int seed = 7) {
    MapGenerate::Platform& theme = run.Run().CurrPlat();
    Object* parent = run.game.GetApp().CreateObject("shops");
    parent->SetPosition({40, 40});
    std::vector<PlatfomBlueprint*> shops;
    for (const auto& other : theme.otherRooms)
        if (other.tag == "SellRoom")
            for (const auto& entry : other.plats.ObjectList)
                shops.push_back(BuildRoom(entry.Object, theme.NameMap, seed, parent));
    run.game.Run(1.5s);
    return shops;
}

/// With MORROWDEEP_TEST_SHOTS set to a folder, the picture is kept there.
void Shot(RunLevel& run, const std::string& name) {
    run.game.GetApp().Draw();
    if (const char* shots = std::getenv("MORROWDEEP_TEST_SHOTS"))
        EXPECT_TRUE(run.game.GetApp().Get<Renderer>().Screenshot(std::filesystem::path(shots) / name));
}

NpcInteractive_chicken* KeeperOf(PlatfomBlueprint& shop) {
    NpcInteractive_chicken* found = nullptr;
    int count = 0;
    for (Object* child : shop.GetObject().Children())
        if (auto* keeper = child->Get<NpcInteractive_chicken>()) {
            found = keeper;
            count++;
        }
    EXPECT_EQ(count, 1) << shop.templ->name << ": one keeper";
    return found;
}

TEST(ShopKeeper, EveryThemesShopsAreKeptByTheChickenWithItsWares) {
    struct ThemeLevel {
        const char* theme;
        int level;
        M mode;
    };
    for (ThemeLevel at :
         {ThemeLevel{"prison", 1, M::Normal}, ThemeLevel{"forest", 1, M::Hard}, ThemeLevel{"crypt", 5, M::Normal},
          ThemeLevel{"ice", 5, M::Hard}, ThemeLevel{"desert", 9, M::Normal}}) {
        SCOPED_TRACE(at.theme);
        RunLevel run(at.level, at.mode);
        ASSERT_EQ(run.Run().CurrPlat().NameMap, at.theme);
        std::vector<PlatfomBlueprint*> shops = Shops(run);
        ASSERT_FALSE(shops.empty());
        for (PlatfomBlueprint* shop : shops) {
            NpcInteractive_chicken* keeper = KeeperOf(*shop);
            ASSERT_TRUE(keeper);
            Object* podium = keeper->podium.Get();
            ASSERT_TRUE(podium);
            for (Object* slot : podium->Children()) {
                ASSERT_EQ(slot->Children().size(), 1u);
                auto* ware = slot->Children().front()->Get<ItemMonoSell>();
                ASSERT_TRUE(ware && ware->item) << "each slot sells an item";
            }
        }
    }
}

std::vector<int> WaresOf(NpcInteractive_chicken& keeper) {
    std::vector<int> ids;
    for (Object* slot : keeper.podium->Children())
        for (Object* offer : slot->Children())
            if (auto* ware = offer->Get<ItemMonoSell>(); ware && ware->item) ids.push_back(ware->item->id);
    return ids;
}

// The keeper draws from its room's seed, never from the run's generator: the same room seed
// stocks the same wares whatever the run drew before, so a shop moves no draw of the level.
TEST(ShopKeeper, ItsDrawsComeFromItsRoomsSeed) {
    RunLevel run(1, M::Normal);
    std::vector<PlatfomBlueprint*> first = Shops(run, 11);
    for (int burn = 0; burn < 37; burn++) run.game.GetApp().Rand().NextU64();
    std::vector<PlatfomBlueprint*> again = Shops(run, 11);
    ASSERT_EQ(first.size(), again.size());
    for (size_t at = 0; at < first.size(); at++) {
        NpcInteractive_chicken* one = KeeperOf(*first[at]);
        NpcInteractive_chicken* other = KeeperOf(*again[at]);
        ASSERT_TRUE(one && other);
        EXPECT_EQ(one->RefeshTimeMax, other->RefeshTimeMax);
        EXPECT_EQ(WaresOf(*one).size(), 3u);
        EXPECT_EQ(WaresOf(*one), WaresOf(*other));
    }
}

// Walking up to the chicken and pressing the pick-up button twice re-rolls its wares for the
// run's coins; walking up to a ware and pressing it buys the item.
TEST(ShopKeeper, TheChickenRerollsForCoinsAndItsWaresSellByTheButton) {
    RunLevel run(RunLevel::Options{.window = true});
    PlatfomBlueprint* shop = Shops(run).front();
    NpcInteractive_chicken* keeper = KeeperOf(*shop);
    ASSERT_TRUE(keeper);
    ControllPlayer& avatar = run.Avatar();
    auto press = [&](Object& at) {
        avatar.GetObject().SetPosition(at.Position());
        run.game.Run(0.2s);
        avatar.PickupClick();
        run.game.Frame();
    };
    Object* slot = keeper->podium->Children().front();
    Ref<Object> before(slot->Children().front());
    PlayerInfo::s().Money(10);
    press(keeper->GetObject());
    // The shops stand apart from the level's rooms, so the view may leave the current room.
    *CameraFollowPlayer::viewArea = nullptr;
    run.game.Run(1s);  // its bubble asks for the coins
    Shot(run, "shop-keeper.png");
    press(keeper->GetObject());
    EXPECT_EQ(PlayerInfo::s().Money(), 0) << "the first re-roll costs 10 coins";
    run.game.Run(1.5s);
    EXPECT_FALSE(before) << "the old ware is gone";
    ASSERT_EQ(slot->Children().size(), 1u);

    auto* ware = slot->Children().front()->Get<ItemMonoSell>();
    ASSERT_TRUE(ware && ware->item);
    int id = ware->item->id;
    int price = ware->FinalValue();
    PlayerInfo::s().Money(price - 1);
    press(ware->GetObject());
    EXPECT_EQ(PlayerInfo::s().Money(), price - 1) << "too few coins buy nothing";
    EXPECT_EQ(MyBag::GetItem(id), nullptr);
    PlayerInfo::s().Money(price + 5);
    press(ware->GetObject());
    run.game.Run(1s);
    EXPECT_EQ(PlayerInfo::s().Money(), 5);
    EXPECT_NE(MyBag::GetItem(id), nullptr) << "the ware is in the bag";
}

}  // namespace
}  // namespace md
