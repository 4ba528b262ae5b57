// The strip of owned weapons on the HUD: an entry for each weapon in the bag, in bag order, kept
// in step with the bag; a tap on an entry takes that weapon in hand.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Signal.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class ItemPref;
class UiImage;

/// One entry of the strip: the weapon's picture, a button that takes it in hand.
class WeaponSelect : public Component {
public:
    static void Describe(Type<WeaponSelect>& type);

    Ref<ItemPref> itemPref;
    Ref<UiImage> itemUI;

    /// Keeps the item and shows its picture at its own size, turned as the item lies plus 45°.
    void SetUp(ItemPref& item);
    /// The entry's button: the hero takes this weapon in hand.
    void SetUseItem();
    void RefeshBullet() {}
    /// Shrinks the entry away, then destroys it.
    void DestroyObject();
};

class ScreenWeapon : public Singleton<ScreenWeapon> {
public:
    static void Describe(Type<ScreenWeapon>& type);

    std::vector<Ref<WeaponSelect>> weaponSelect;
    std::string pref = "weapon_select";  // the entry's template
    Ref<Object> weaponPoint;

    /// Keeps the entries of weapons still in the bag, lets the others go, and adds one for each
    /// weapon that has none.
    void Refesh();

    void OnCreate() override;
    void OnFirstFrame() override { Refesh(); }

private:
    Connection bagChanged;
};

}  // namespace md
