// The attack's statics: the timed and one-shot modifiers, the critical roll, and the sides of
// the attack that combat and the items ask through their seams.
#include "engine/scene/App.h"
#include "game/combat/attack/PlayerAttack.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/perks/SkillSystem.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/combat/weapons/WeaponPref.h"
#include "game/foundation/random/RandV2.h"
#include "game/items/enchant/DataList.h"
#include "game/items/model/ItemSeams.h"

namespace md {

// The raise is a sum and the undo subtracts the same amount, so overlapping raises may end in any
// order. With critRate at 0, a raise of 0.1 for 5 seconds and one of 0.2 for 2 seconds give 0.3,
// then 0.1, then 0.
void PlayerAttack::ScaleCritRate(float scaleVal, float time) {
    *critRate += scaleVal;
    Process::Wait([scaleVal] { *critRate -= scaleVal; }, time);
}

void PlayerAttack::ScaleCritx(float scaleVal, float time) {
    *critX += scaleVal;
    Process::Wait([scaleVal] { *critX -= scaleVal; }, time);
}

void PlayerAttack::ScaleBulletCost(int scaleVal, float time) {
    *bulletCost += scaleVal;
    Process::Wait([scaleVal] { *bulletCost -= scaleVal; }, time);
}

// This modifier is a factor, so its undo divides. Scales of 0.5 and 0.8 together give 0.4, and
// when the first ends 0.4 / 0.5 leaves the other's 0.8.
void PlayerAttack::ScaleTimeATK(float scaleVal, float time) {
    if (scaleVal == 0) return;  // its undo would divide by zero
    *timeAtkScale *= scaleVal;
    Process::Wait([scaleVal] { *timeAtkScale /= scaleVal; }, time);
}

void PlayerAttack::AddDameScaleOveral(float p, float time) {
    *DameScaleOveral += p;
    // The undo remembers the generation it was made in. Without that, a raise of 0.5 followed by a
    // reset to 1 would later be subtracted from the fresh value and leave 0.5.
    int generation = *overallGeneration;
    Process::Wait(
        [p, generation] {
            if (generation == *overallGeneration) *DameScaleOveral -= p;
        },
        time);
}

void PlayerAttack::ResetDameScaleOveral() {
    *DameScaleOveral = 1;
    ++*overallGeneration;
}

// Reading spends the bonus: the value is handed out once and the store goes back to 0, so a caller
// must keep what it gets.
float PlayerAttack::GetCritRateFirst() {
    float value = *critRateFirst;
    *critRateFirst = 0;
    return value;
}

float PlayerAttack::GetCritRateXFirst() {
    float value = *scaleCritRateDameFirst;
    *scaleCritRateDameFirst = 0;
    return value;
}

// Spent by reading like the two above, but this one is a factor, so its neutral value is 1 and not
// 0.
float PlayerAttack::GetBuffFistDame() {
    float value = *BuffFirstDame;
    *BuffFirstDame = 1;
    return value;
}

// Two independent rolls, and both may succeed: 10 damage becomes 30 by the enchantment, then 60 by
// the ordinary critical while critX is 1 and no first-hit bonus is stored.
bool PlayerAttack::CalulateCrit(float& dame) {
    bool result = false;
    if (CombatSeams::EnchantmentInUse(TripleCrit) &&
        RandV2::Rand(0.0f, 1.0f) <= SkillSystem::GetPercentEnchant(TripleCrit)) {
        dame *= 3;
        result = true;
    }
    // The first-hit chance is spent here whether or not the roll succeeds. The first-hit
    // multiplier below is read only inside a successful roll, so it waits for the next ordinary
    // critical.
    float p = *critRate + GetCritRateFirst();
    if (RandV2::Rand01(p)) {
        dame *= 2 * (*critX + GetCritRateXFirst());
        result = true;
    }
    return result;
}

// The seams.

namespace {

class Rolls final : public IAttackRolls {
public:
    bool CalulateCrit(float& atk) override { return PlayerAttack::CalulateCrit(atk); }
    void EnchantSetEffGun(Object& target, int playerID) override {
        WeaponInteract::EnchantSetEff(target, EnchantType::Gun, playerID);
    }
};

class AttackSide final : public IPlayerAttackSide {
public:
    bool IgnorRotate() override { return PlayerAttack::IgnorRotate(); }
    void AddCritRateFirst(float p) override { PlayerAttack::AddCritRateFirst(p); }
    void AddCritRateXFirst(float p) override { PlayerAttack::AddCritRateXFirst(p); }
    void MulBuffFirstDame(float p) override { PlayerAttack::MulBuffFirstDame(p); }
    void ResetDameScaleOveral() override { PlayerAttack::ResetDameScaleOveral(); }
    void AddBullet(int count) override {
        if (ItemShootImediate* gun = Gun()) gun->AddBullet(count);
    }
    void AddBulletPercent(float p) override {
        if (ItemShootImediate* gun = Gun()) gun->AddBulletPercent(p);
    }
    void Reload() override {
        if (PlayerAttack* attack = PlayerAttack::s()) attack->Reload();
    }
    // True means the gun was filled. False means that no gun is in hand or that it cannot take
    // ammo now, and nothing has changed.
    bool RefillAmmoPack() override {
        ItemShootImediate* gun = Gun();
        if (!gun || !gun->canPickupAmmo()) return false;
        gun->AddFullBullet();
        return true;
    }
    void Attack(bool remoteCopy) override {
        // PlayerAttack::s() is the local hero's attack, so a call made for a remote copy must stop
        // here or the local hero would attack in its place.
        if (PlayerAttack* attack = PlayerAttack::s(); attack && !remoteCopy) attack->Attack();
    }
    // Without a current enemy the result is false and point keeps the caller's value.
    bool MiddlePoint(glm::vec2& point) override {
        if (!PlayerAttack::enemy->Get()) return false;
        point = PlayerAttack::MiddlePoint();
        return true;
    }

private:
    // Null when there is no local attack, when the hand is empty or when the weapon held is not a
    // gun; the ammo calls above rely on this one check.
    static ItemShootImediate* Gun() {
        PlayerAttack* attack = PlayerAttack::s();
        WeaponPref* weapon = attack ? attack->weaponInUse() : nullptr;
        return weapon ? weapon->gun() : nullptr;
    }
};

struct Installed {
    Connection refesh;
};
AppLocal<std::shared_ptr<Installed>> installed{};

}  // namespace

void PlayerAttack::Install() {
    // The sides hold no state, so one serves every App.
    static Rolls rolls;
    static AttackSide side;
    // A side that is installed already (a test's stand-in) stays.
    if (!*CombatSeams::attack) *CombatSeams::attack = &rolls;
    if (!*PlayerSeams::attack) *PlayerSeams::attack = &side;
    if (!*ItemSeams::weaponInUse)
        *ItemSeams::weaponInUse = [] {
            PlayerAttack* attack = PlayerAttack::s();
            return attack ? attack->weaponInUse() : nullptr;
        };
    if (!*SkillSystem::mainPlayerID) *SkillSystem::mainPlayerID = [] { return ControllPlayer::getMainPlayerViewId(); };
    DataList::Install();
    // The seams above are filled only when empty, but a connection would be added on each call.
    // This guard keeps a second Install in the same App from refreshing the weapons twice per
    // signal.
    if (*installed) return;
    *installed = std::make_shared<Installed>();
    (*installed)->refesh = ItemSeams::refeshWeapon->Connect([] {
        if (PlayerAttack* attack = PlayerAttack::s()) attack->RefeshWeapon();
    });
}

}  // namespace md
