// The weapons a hero holds: the base with its holder, attack and interval and the damage formula
// that turns them into the value of one shot or swing; the gun with its magazine, reserve and
// timed reload, which fires through its shot pattern; the charge gun, released by letting go of
// the fire input; and the sword, whose every use plays the next step of its combo while its
// blade hits what it touches once per swing.
#pragma once

#include <string>
#include <vector>

#include "engine/time/Tween.h"
#include "game/combat/perks/EnchantmentTable.h"
#include "game/combat/shooters/Shooter2D.h"
#include "game/foundation/core/Process.h"
#include "game/items/model/ItemPref.h"

namespace md {

class ControllPlayer;
class ItemShootImediate;
class ItemSword;
class WeaponInteract;

class WeaponPref : public EnchanableItem {
public:
    static void Describe(Type<WeaponPref>& type);

    static constexpr int DashHit = 1;        // enchantment: the next hit after a dash
    static constexpr int ShareOfWeapon = 7;  // enchantment: + a share of the weapon's damage
    static constexpr int FullHealth = 27;    // enchantment: stronger at full health
    static constexpr int LowHealth = 30;     // enchantment: faster and weaker at a third
    static constexpr int KnightsPerk = 21;   // perk: stronger for each knight in the room
    static constexpr int WeaponPerk = 51;    // perk: weapon damage
    static constexpr int GunDamageItem = 155;

    /// The holder; set when the weapon is put in a hero's hand.
    Ref<ControllPlayer> controllPlayer;
    /// Base attack of the weapon, a factor of the hero's attack (about 0.3 to 2).
    float ATK = 1;
    /// Base attack interval in seconds.
    float rateATK = 0.3f;
    bool autoTarget = true;

    ItemType type() const override { return ItemType::Weapon; }
    WeaponPref* weapon() override { return this; }
    virtual Weapontype weaponType() const { return Weapontype::None; }
    virtual float GetTimeATK() const;
    virtual float GetTimeDelay() const { return 0; }
    virtual bool AutoTarget() const { return autoTarget; }
    virtual ItemSword* sword() { return nullptr; }
    virtual ItemShootImediate* gun() { return nullptr; }
    /// The damage of one shot or swing. It uses up the one-shot bonuses of the local hero, so
    /// it is called once per shot or swing.
    virtual float getATK();
    /// The local hero takes this weapon in hand.
    virtual void PlayerUseThisItem();

    /// The weapon's attack with the holder's attack.
    float trueDame();
    float getTimeAll() const { return GetTimeDelay() + GetTimeATK(); }
    /// The holder is another player's copy: its attacks are shown, not counted.
    bool HeldByCopy() const;
    /// The holder's view id (the local hero's outside co-op).
    int HolderId() const;
    /// Whether the local player is at or below a third of the maximum health.
    static bool LowHeath();
};

/// A gun that fires at once.
class ItemShootImediate : public WeaponPref {
public:
    static void Describe(Type<ItemShootImediate>& type);

    static constexpr int BMO = 200;
    static constexpr int EmptyClick = 55;
    static constexpr int ShellEffect = 131;
    static constexpr int BonusLines = 18;  // enchantment: chance of four more fan lines
    static constexpr int FreeShot = 21;    // enchantment: chance that a shot costs nothing

    struct ScreenShakeGun {
        float camshake = 100;
        float time = 0.15f;
    };

    int muzzleId = 107;
    bool playOnReload = false;
    int reloadSound = 50;
    /// Size of the reserve as a factor of BMO; 0 or less: endless.
    float bulletAmounScale = 1;
    bool useScreenShake = false;
    ScreenShakeGun screenShakeGun;
    int _bulletMax = 0;
    int _ammoStorage = 10;
    float _timeReload = 1;
    int _curBullet = 0;
    bool initFirstBullet = false;
    /// The gun's shot pattern: its projectile, fan lines, spread and bursts.
    Ref<Shooter2D> shooter2D;
    float defaultSptiteAngle = 0;
    bool dropBulletAnimation = true;
    int indexSpriteBulletShell = 0;
    int CurBonusBullet = 0;
    bool isReloading = false;

    Weapontype weaponType() const override { return Weapontype::Gun; }
    ItemShootImediate* gun() override { return this; }
    virtual ShootType shootType() const { return ShootType::Imediate; }
    void Use() override { GunAtk(); }
    void PlayerUseThisItem() override;

    int AmmoStorage() const { return _ammoStorage; }
    float TimeReload() const { return _timeReload; }
    int curBullet() const { return _curBullet; }
    void curBullet(int value) { _curBullet = std::max(value, 0); }
    int bulletMax() const { return _bulletMax; }
    bool endless() const { return bulletAmounScale <= 0; }
    int reserveCap() const { return static_cast<int>(BMO * bulletAmounScale); }
    /// An ammunition pack can refill the reserve.
    bool canPickupAmmo() const { return _bulletMax < reserveCap(); }

    void GunAtk();
    void SpawnBullet(float dame);
    void Reload();
    void AddBullet(int amount);
    void AddBulletPercent(float p);
    void AddFullBullet();
    void UpdateBulletUI();
    void SetNumbullet(int Num) { CurBonusBullet = Num; }

    void OnCreate() override;

private:
    void FinishReload();
};

/// A gun held to charge and released to fire; a full charge doubles the damage.
class ItemShootCharge : public ItemShootImediate {
public:
    static void Describe(Type<ItemShootCharge>& type) { type.Extends<ItemShootImediate>(); }
    static constexpr int ChargeBonus = 19;  // enchantment: charge damage
    ShootType shootType() const override { return ShootType::Charge; }
    float getATK() override;
    /// The hold at which the charge is full.
    static float FullCharge(const WeaponPref& weapon);
};

class ItemSword : public WeaponPref {
public:
    static void Describe(Type<ItemSword>& type);

    enum class SwordATKType : int {
        RotateUp = 0,
        RotataDown = 1,
        Rotate360 = 2,
        RotateDownSmall = 3,
        RotataUpSmall = 4,
        Stab = 5,
        StabUp = 6,
        StabDown = 7
    };

    /// One step of the combo.
    struct Combo {
        SwordATKType ID = SwordATKType::RotataDown;
        /// Swing time and extra wait as factors of the attack interval.
        float TimeScale = 1;
        float DelayTime = 0;
        float DameScale = 1;
        float from = 100;
        float to = -60;
        float force = 0.35f;
        Ease ease = Ease::OutQuad;
    };

    static constexpr float ComboGap = 0.5f;
    static constexpr int FasterSwings = 18;  // enchantment: attack interval
    static constexpr int ComboBurst = 2;     // enchantment: a burst at the end of a combo
    static constexpr int ComboBurst2 = 9;
    static constexpr int BurstEffect = 20;
    static constexpr int Burst2Effect = 26;

    /// Each hit doubles with chance Critical x 0.5.
    float Critical = 0.1f;
    std::vector<Combo> IDCombo;
    Ref<Object> movepoint;
    Ref<Object> effPoint;
    Ref<WeaponInteract> weaponInteract;
    float timeATK = 0;
    float timeDelay = 0;
    Process P_ResetPoint;
    int nextCombo = 0;
    float currentCombotime = 0;

    Weapontype weaponType() const override { return Weapontype::Sword; }
    ItemSword* sword() override { return this; }
    float GetTimeDelay() const override { return timeDelay; }
    float getATK() override;
    void Use() override { SwordATK(); }

    const Combo& CurrenCombo() const;
    void SwordATK();
    void EndOfCombo();
    void SwordCombo(const Combo& combo);
    void ResetWeaponPoint();

    void OnCreate() override;
};

/// The blade's trigger: during a swing it hits every damageable thing it touches once, with
/// the sword's damage, the critical rolls, a knockback and the sword enchantments.
class WeaponInteract : public Component {
public:
    static void Describe(Type<WeaponInteract>& type);

    static constexpr int HitEffect = 8;
    static constexpr int HitSound = 74;

    float force = 0.7f;
    Ref<ControllPlayer> controllPlayer;

    static inline AppLocal<float> rateAtk{0.3f};
    static inline AppLocal<std::vector<Ref<Object>>> ListMonster{};
    static inline AppLocal<bool> AtkMode{false};

    static void ResetPreColltion() { ListMonster->clear(); }
    /// The weapon enchantments of a hit on a monster, for a gun's or a sword's hit.
    static void EnchantSetEff(Object& target, EnchantType enchantType, int user);

    /// One touch of the blade with another object.
    void Touch(Object& other);
    void OnContactEnter(const Contact& contact) override;
    void OnContactStay(const Contact& contact) override;
};

}  // namespace md
