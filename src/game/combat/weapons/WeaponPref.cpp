/*
 * Reads combo steps from content, registers the weapon types and their fields, and works out what
 * one shot or swing is worth. The value is built in layers: trueDame finds the holder and
 * multiplies the weapon's factor by the hero's attack, then getATK adds enchantments, perks and
 * player-wide factors in a fixed order. GetTimeATK applies the same low-health rule to the attack
 * interval. Health conditions are read from the local player, while perk and item lookups go by
 * the holder, so a weapon in the hand of another player's copy mixes both sources.
 */
#include "game/combat/weapons/WeaponPref.h"

#include <cmath>

#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "game/combat/attack/PlayerAttack.h"
#include "game/combat/controls/AmmoText.h"
#include "game/combat/perks/SkillSystem.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerRunLink.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/foundation/balance/GamePlay.h"

namespace md {

template <>
struct EnumNames<ItemSword::SwordATKType> {
    using T = ItemSword::SwordATKType;
    static constexpr std::pair<T, std::string_view> names[] = {{T::RotateUp, "RotateUp"},
                                                               {T::RotataDown, "RotataDown"},
                                                               {T::Rotate360, "Rotate360"},
                                                               {T::RotateDownSmall, "RotateDownSmall"},
                                                               {T::RotataUpSmall, "RotataUpSmall"},
                                                               {T::Stab, "Stab"},
                                                               {T::StabUp, "StabUp"},
                                                               {T::StabDown, "StabDown"}};
};

template <>
struct EnumNames<Ease> {
    static constexpr std::pair<Ease, std::string_view> names[] = {
        {Ease::Linear, "Linear"},        {Ease::OutQuad, "OutQuad"}, {Ease::InQuad, "InQuad"},
        {Ease::InOutQuad, "InOutQuad"},  {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"},
        {Ease::InOutCubic, "InOutCubic"}};
};

/// A combo step in content: {ID: Stab, TimeScale: 1, DelayTime: 0.2, DameScale: 1.2, ...}.
template <>
struct FieldCodec<ItemSword::Combo> {
    using Combo = ItemSword::Combo;
    static void Read(Combo& value, const nlohmann::json& json, LoadContext& context) {
        ReadByDecode(value, json, context);
    }
    // Enums go out as their numbers, not their names: a Stab step is written with ID 5. The keys
    // have to stay the same as those Decode and Number accept, because Decode refuses a key it
    // doesn't know.
    static nlohmann::json Write(const Combo& value) {
        return {{"ID", static_cast<int>(value.ID)},
                {"TimeScale", value.TimeScale},
                {"DelayTime", value.DelayTime},
                {"DameScale", value.DameScale},
                {"from", value.from},
                {"to", value.to},
                {"force", value.force},
                {"ease", static_cast<int>(value.ease)}};
    }
    // Starts from a default step, so a key left out keeps the default of the struct: {ID: Stab,
    // DameScale: 1.2} still swings from 100 to -60 with TimeScale 1 and no extra delay. An unknown
    // key throws instead of being skipped, so a misspelt name in content shows up at load.
    static Combo Decode(const nlohmann::json& json) {
        if (!json.is_object()) throw FieldError("a combo step expects a mapping, not " + json.dump());
        Combo step;
        for (const auto& [key, field] : json.items()) {
            if (key == "ID")
                step.ID = FieldCodec<ItemSword::SwordATKType>::Decode(field);
            else if (key == "ease")
                step.ease = FieldCodec<Ease>::Decode(field);
            else if (float* number = Number(step, key))
                *number = FieldCodec<float>::Decode(field);
            else
                throw FieldError("a combo step has no field \"" + key + "\"");
        }
        return step;
    }
    // A step holds just numbers and enums, no reference to another object, so there is nothing to
    // remap.
    static void Remap(Combo&, const RefRemap&) {}

private:
    // Hands back the address of the member inside the step, which lets Decode treat the six floats
    // in one branch. Null means no such key, and Decode turns that into its error. A new float in
    // Combo needs a line here and one in Write.
    static float* Number(Combo& step, const std::string& key) {
        if (key == "TimeScale") return &step.TimeScale;
        if (key == "DelayTime") return &step.DelayTime;
        if (key == "DameScale") return &step.DameScale;
        if (key == "from") return &step.from;
        if (key == "to") return &step.to;
        if (key == "force") return &step.force;
        return nullptr;
    }
};

void WeaponPref::Describe(Type<WeaponPref>& type) {
    type.Extends<EnchanableItem>()
        .Field("ATK", &WeaponPref::ATK)
        .Field("rateATK", &WeaponPref::rateATK)
        .Field("autoTarget", &WeaponPref::autoTarget);
}

void ItemShootImediate::Describe(Type<ItemShootImediate>& type) {
    type.Extends<WeaponPref>()
        .Field("muzzleId", &ItemShootImediate::muzzleId)
        .Field("playOnReload", &ItemShootImediate::playOnReload)
        .Field("reloadSound", &ItemShootImediate::reloadSound)
        .Field("bulletAmounScale", &ItemShootImediate::bulletAmounScale)
        .Field("useScreenShake", &ItemShootImediate::useScreenShake)
        .Field("_bulletMax", &ItemShootImediate::_bulletMax)
        .Field("_ammoStorage", &ItemShootImediate::_ammoStorage)
        .Field("_timeReload", &ItemShootImediate::_timeReload)
        .Field("_curBullet", &ItemShootImediate::_curBullet)
        .Field("shooter2D", &ItemShootImediate::shooter2D)
        .Field("dropBulletAnimation", &ItemShootImediate::dropBulletAnimation)
        .Field("indexSpriteBulletShell", &ItemShootImediate::indexSpriteBulletShell);
}

void ItemSword::Describe(Type<ItemSword>& type) {
    type.Extends<WeaponPref>()
        .Field("Critical", &ItemSword::Critical)
        .Field("IDCombo", &ItemSword::IDCombo)
        .Field("movepoint", &ItemSword::movepoint)
        .Field("effPoint", &ItemSword::effPoint)
        .Field("weaponInteract", &ItemSword::weaponInteract);
}

void WeaponInteract::Describe(Type<WeaponInteract>& type) { type.Field("force", &WeaponInteract::force); }

MD_COMPONENT(WeaponPref);
MD_COMPONENT(ItemShootImediate);
MD_COMPONENT(ItemShootCharge);
MD_COMPONENT(ItemSword);
MD_COMPONENT(WeaponInteract);

// The damage formula.

namespace {

// Falls back to the stored record when no hero exists, so callers get a run to read in either case
// and need no null check.
IPlayerRun& LocalRun() {
    ControllPlayer* avatar = ControllPlayer::s();
    return avatar ? avatar->Run() : PlayerRunLink::Record();
}

}  // namespace

// The limit itself counts as low: with a maximum of 90, health 30 is low and 31 is not.
bool WeaponPref::LowHeath() {
    IPlayerRun& run = LocalRun();
    return run.Heath() <= run.MaxHeath() / 3;
}

// A weapon without a holder is not a copy, so getATK treats it as the local player's.
bool WeaponPref::HeldByCopy() const {
    const ControllPlayer* holder = controllPlayer.Get();
    return holder && holder->notAuthMultiplay();
}

int WeaponPref::HolderId() const {
    const ControllPlayer* holder = controllPlayer.Get();
    return holder ? holder->viewId() : ControllPlayer::getMainPlayerViewId();
}

// The holder is looked up among the parents on first need and then kept; while none is found, each
// call tries again and the bare ATK is returned. With ATK 0.8 and a hero attack of 50 the result
// is 40, and a LowHealth value of 0.25 at low health makes it 30.
float WeaponPref::trueDame() {
    if (!controllPlayer) controllPlayer = Ref<ControllPlayer>(GetObject().GetInParent<ControllPlayer>());
    ControllPlayer* holder = controllPlayer.Get();
    if (!holder) return ATK;
    float d = ATK * holder->atk();
    float v = SkillSystem::GetPercentEnchant(LowHealth);
    if (v != 0 && LowHeath()) d *= 1 - v;
    return d;
}

// The LowHealth value that cuts the damage in trueDame shortens the interval by the same factor,
// so those two changes cancel out in damage over time. A rateATK of 0.3 becomes 0.15 while
// rampaging, and 0.1125 with a LowHealth value of 0.25 on top.
float WeaponPref::GetTimeATK() const {
    float t = rateATK;
    if (*GamePlay::Rampaging) t *= 0.5f;
    float v = SkillSystem::GetPercentEnchant(LowHealth);
    if (v != 0 && LowHeath()) t *= 1 - v;
    return t;
}

// The order of the steps is part of the formula: the flat share is added after the dash factor and
// before the rest, so later factors scale it too. From 40, a dash factor of 2 gives 80, a share of
// 5 gives 85, a full-health bonus of 0.1 gives 93.5, cut to 93, and the gun item then makes it
// 116.25.
float WeaponPref::getATK() {
    float d = trueDame();
    // A copy of another player's hero shows its shots; the local hero's one-shot bonuses stay.
    bool local = !HeldByCopy();
    float v1 = SkillSystem::GetPercentEnchant(DashHit);
    if (local && v1 != 0 && *ControllPlayer::Dashed) {
        *ControllPlayer::Dashed = false;
        // This value is the whole factor, not an addition to 1 as with the other percentages.
        d *= v1;
    }
    // Here -1 stands for no share; any other result is an amount of damage, not a factor.
    float e = SkillSystem::CaculatedEnchantmentVal(ShareOfWeapon);
    if (e != -1) d += e;
    float v27 = SkillSystem::GetPercentEnchant(FullHealth);
    // Fractions are dropped in this branch alone; without the bonus the damage keeps them.
    if (v27 != 0 && LocalRun().Heath() == LocalRun().MaxHeath()) d = std::trunc(d * (1 + v27));
    d *= *PlayerAttack::DameScaleOveral * (local ? PlayerAttack::GetBuffFistDame() : 1.0f);
    int user = local ? userID() : HolderId();
    if (weaponType() == Weapontype::Gun && CombatSeams::HaveItem(GunDamageItem, HolderId())) d *= 1.25f;
    // The perk compounds for each knight: 0.1 with three knights gives 1.1 x 1.1 x 1.1 = 1.331,
    // and with none the factor is 1.
    float p21 = SkillSystem::GetPercentSkillFirst(user, KnightsPerk);
    if (p21 > 0) d *= std::pow(1 + p21, static_cast<float>(PlayerSystem::knightCount()));
    d *= 1 + SkillSystem::GetPercentSkillFirst(user, WeaponPerk);
    return d;
}

void WeaponPref::PlayerUseThisItem() {
    if (PlayerAttack* attack = PlayerAttack::s()) attack->SetWeaponInUse(this);
    if (AmmoText* text = AmmoText::s()) text->SetGameOb(weaponType() == Weapontype::Gun);
}

}  // namespace md
