// The HUD's strip of the weapons in the bag: it follows the bag, and a tap takes a weapon.
#include <gtest/gtest.h>

#include "engine/ui/UiImage.h"
#include "game/combat/attack/AttackFixture.h"
#include "game/combat/controls/ScreenWeapon.h"

namespace md {
namespace {

/// The items the strip shows, in its order.
std::vector<ItemPref*> Shown(AttackGame& game) {
    std::vector<ItemPref*> items;
    for (Object* child : ScreenWeapon::s()->weaponPoint->Children())
        if (WeaponSelect* entry = child->Get<WeaponSelect>(); entry && child->Local().scale.x == 1)
            items.push_back(entry->itemPref.Get());
    return items;
}

}  // namespace

TEST(ScreenWeapon, TheStripFollowsTheBagsWeaponsAndATapTakesOne) {
    AttackGame game;
    App::Scope scope(game.GetApp());
    MyBag& bag = *MyBag::s();
    bag.ClearAllItem();
    ItemPref* sword = bag.AddItem(134);
    ItemPref* gun = bag.AddItem(50);
    bag.AddItem(ItemIds::EnergyCrystal);  // no weapon: no entry
    ItemSeams::refeshWeapon->Emit();
    game.Run(0.3s);
    ASSERT_EQ(Shown(game), (std::vector<ItemPref*>{sword, gun}));
    Object* gunEntry = ScreenWeapon::s()->weaponPoint->Children()[1];
    EXPECT_EQ(gunEntry->Find("icon")->Get<UiImage>()->image, gun->sprite());
    EXPECT_FLOAT_EQ(gunEntry->Find("icon")->Local().rotation, gun->getRotZ() + 45);

    EXPECT_EQ(game.Attack().weaponInUse(), sword->weapon());
    game.Tap(*gunEntry);
    EXPECT_EQ(game.Attack().weaponInUse(), gun->weapon()) << "the tapped weapon is in hand";

    // The sword leaves the bag: its entry shrinks away; the gun's stays where it is.
    bag.RemoveItem(*sword, true, true);
    game.Run(0.5s);
    EXPECT_EQ(Shown(game), (std::vector<ItemPref*>{gun}));
    EXPECT_EQ(ScreenWeapon::s()->weaponPoint->Children().size(), 1u);
    EXPECT_EQ(ScreenWeapon::s()->weaponPoint->Children()[0], gunEntry);
    ItemPref* axe = bag.AddItem(134);
    game.Frame();
    EXPECT_EQ(Shown(game), (std::vector<ItemPref*>{gun, axe}));
}

}  // namespace md
