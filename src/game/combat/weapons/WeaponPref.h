// The weapon definitions as items: their kinds and the numbers that the catalogue gives each
// weapon. How a weapon fires or swings is the attack's (PlayerAttack and the weapon kinds'
// Use); these classes carry what the catalogue, the bag and the shops read of them.
#pragma once

#include "game/combat/shooters/Shooter2D.h"
#include "game/items/model/ItemPref.h"

namespace md {

class ItemShootImediate;
class ItemSword;

class WeaponPref : public EnchanableItem {
public:
    static void Describe(Type<WeaponPref>& type);

    /// Base attack of the weapon, a factor of the hero's attack (about 0.3 to 2).
    float ATK = 1;
    /// Base attack interval in seconds.
    float rateATK = 0.3f;
    bool autoTarget = true;

    ItemType type() const override { return ItemType::Weapon; }
    WeaponPref* weapon() override { return this; }
    virtual Weapontype weaponType() const { return Weapontype::None; }
    virtual ItemShootImediate* gun() { return nullptr; }
    virtual ItemSword* sword() { return nullptr; }
    virtual float getATK() const { return ATK; }
};

/// A gun that fires at once.
class ItemShootImediate : public WeaponPref {
public:
    static void Describe(Type<ItemShootImediate>& type);

    static constexpr int BMO = 200;
    /// Size of the reserve as a factor of BMO; 0 or less: endless.
    float bulletAmounScale = 1;
    int _ammoStorage = 10;
    float _timeReload = 1;
    /// The gun's shot pattern: its projectile, fan lines, spread and bursts.
    Ref<Shooter2D> shooter2D;

    Weapontype weaponType() const override { return Weapontype::Gun; }
    ItemShootImediate* gun() override { return this; }
    virtual ShootType shootType() const { return ShootType::Imediate; }
    /// An ammunition pack refills it: its reserve is not endless.
    bool canPickupAmmo() const { return bulletAmounScale > 0; }
};

/// A gun held to charge and released to fire.
class ItemShootCharge : public ItemShootImediate {
public:
    static void Describe(Type<ItemShootCharge>& type) { type.Extends<ItemShootImediate>(); }
    ShootType shootType() const override { return ShootType::Charge; }
};

class ItemSword : public WeaponPref {
public:
    static void Describe(Type<ItemSword>& type);
    /// Each hit doubles with chance Critical x 0.5.
    float Critical = 0.1f;
    Weapontype weaponType() const override { return Weapontype::Sword; }
    ItemSword* sword() override { return this; }
};

}  // namespace md
