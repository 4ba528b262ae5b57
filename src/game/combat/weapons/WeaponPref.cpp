#include "game/combat/weapons/WeaponPref.h"

namespace md {

void WeaponPref::Describe(Type<WeaponPref>& type) {
    type.Extends<EnchanableItem>()
        .Field("ATK", &WeaponPref::ATK)
        .Field("rateATK", &WeaponPref::rateATK)
        .Field("autoTarget", &WeaponPref::autoTarget);
}

void ItemShootImediate::Describe(Type<ItemShootImediate>& type) {
    type.Extends<WeaponPref>()
        .Field("bulletAmounScale", &ItemShootImediate::bulletAmounScale)
        .Field("_ammoStorage", &ItemShootImediate::_ammoStorage)
        .Field("_timeReload", &ItemShootImediate::_timeReload)
        .Field("shooter2D", &ItemShootImediate::shooter2D);
}

void ItemSword::Describe(Type<ItemSword>& type) { type.Extends<WeaponPref>().Field("Critical", &ItemSword::Critical); }

MD_COMPONENT(WeaponPref);
MD_COMPONENT(ItemShootImediate);
MD_COMPONENT(ItemShootCharge);
MD_COMPONENT(ItemSword);

}  // namespace md
