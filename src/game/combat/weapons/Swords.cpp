// The sword: each use plays the next step of its combo (a swing, a spin or a stab of the blade
// with a lunge, a sound and a slash), the last step bursts with the combo enchantments, and
// the blade hits each thing once per swing.
#include <glm/geometric.hpp>

#include "base/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/Contact.h"
#include "engine/scene/Object.h"
#include "game/combat/areas/DamageArea.h"
#include "game/combat/attack/PlayerAttack.h"
#include "game/combat/bodies/PhysicalBody.h"
#include "game/combat/perks/SkillSystem.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerRunLink.h"
#include "game/combat/weapons/WeaponPref.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/random/RandV2.h"

namespace md {

namespace {

constexpr int SwingSound = 10, StabSound = 11;
constexpr float SoundSpread = 0.85f;

// The effect catalogue's slashes that the steps of a combo show.
constexpr int SlashArc = 14, SlashWide = 15, SlashThrust = 16, SlashSpin = 17, SlashCross = 105, SlashRise = 106;

// The enchantments that act on what a weapon hits, by their table ids, and their effects.
constexpr int Shatter = 4, Ignite = 5, Stagger = 6, Miasma = 8, Frostbite = 12;
constexpr int ShatterBurst = 6, MiasmaCloud = 25;

// Does not clamp `t`, so an ease that overshoots 1 carries the blade past its end angle.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

void Play(int sound, float spread) {
    if (SoundManager* manager = SoundManager::s()) manager->Play(sound, spread);
}

// Without a hero in the scene, health is read from the stored record instead.
IPlayerRun& LocalRun() {
    ControllPlayer* avatar = ControllPlayer::s();
    return avatar ? avatar->Run() : PlayerRunLink::Record();
}

}  // namespace

// Adds a default step to an empty combo, because CurrenCombo needs at least one to return.
void ItemSword::OnCreate() {
    if (!weaponInteract) weaponInteract = Ref<WeaponInteract>(GetInChildren<WeaponInteract>(true));
    if (IDCombo.empty()) IDCombo.push_back(Combo{});
}

const ItemSword::Combo& ItemSword::CurrenCombo() const {
    // The index is clamped so that a stale `nextCombo` still lands on a real step: with 3 steps, 5
    // reads the last one.
    return IDCombo[static_cast<size_t>(std::clamp(nextCombo, 0, static_cast<int>(IDCombo.size()) - 1))];
}

// Scaled by the step now playing. The blade asks for this at the moment of contact, so a hit takes
// the damage of the swing that made it.
float ItemSword::getATK() { return WeaponPref::getATK() * CurrenCombo().DameScale; }

void ItemSword::SwordATK() {
    if (IDCombo.empty()) return;
    float now = static_cast<float>(GetApp().Time().Time());
    // A use inside the window goes on to the next step and a late one starts again at 0. With
    // three steps, quick uses play 0, 1, 2, 0.
    nextCombo = now <= currentCombotime ? nextCombo + 1 : 0;
    if (nextCombo >= static_cast<int>(IDCombo.size())) nextCombo = 0;
    // A combo of a single step is always at its last, so it bursts on each use.
    if (nextCombo == static_cast<int>(IDCombo.size()) - 1) EndOfCombo();
    SwordCombo(CurrenCombo());
    // Must follow SwordCombo, which works out `timeATK` for this step. A swing of 0.4 s begun at
    // 10 s keeps the combo open until 10.4 plus the gap.
    currentCombotime = now + ComboGap + timeATK;
}

void ItemSword::EndOfCombo() {
    // A copy of another player's hero shows its swings; only the owner's bursts count.
    if (HeldByCopy()) return;
    EffManager* effects = EffManager::s();
    if (!effects) return;
    int user = ControllPlayer::getMainPlayerViewId();
    // An enchantment value of -1 means there is no burst to make. The two bursts are checked
    // apart, so either can appear without the other, and only the first needs the hero's sprite
    // point.
    float d = SkillSystem::CaculatedEnchantmentVal(ComboBurst);
    PlayerAttack* attack = PlayerAttack::s();
    if (d != -1 && attack && attack->spritePoint)
        if (Object* burst = effects->Spawn(*attack->spritePoint, BurstEffect, -90)) {
            if (ISetDame* area = ISetDame::InChildren(*burst)) area->SetDame(d, user);
            // Makes the vertical scale positive, so a burst spawned with y at -1 is turned back to
            // 1.
            glm::vec2 scale = burst->Local().scale;
            burst->SetLocalScale({scale.x, std::abs(scale.y)});
        }
    float d2 = SkillSystem::CaculatedEnchantmentVal(ComboBurst2);
    if (d2 != -1)
        if (Object* burst = effects->Spawn(GetObject(), Burst2Effect))
            if (ISetDame* area = ISetDame::InChildren(*burst)) area->SetDame(d2, user);
}

// Sets up the timing first, then picks the motion, then starts it as one tween. The order matters,
// because the tween and the combo window in SwordATK both use the final `timeATK`.
void ItemSword::SwordCombo(const Combo& combo) {
    ControllPlayer* holder = controllPlayer.Get();
    if (holder && holder->playerAttack())
        holder->ForceDir(holder->playerAttack()->GetObject().Right(), RandV2::Bound25Percent(combo.force));
    // All times of the step are multiples of the weapon's attack time: a rate of 0.5 and a
    // TimeScale of 1.2 give a swing of 0.6 s.
    float rate = GetTimeATK();
    timeATK = combo.TimeScale * rate;
    timeDelay = combo.DelayTime * rate;
    // Touch pushes what it hits with this force, so stronger steps push harder: a DameScale of 1.5
    // gives 1.1.
    if (WeaponInteract* blade = weaponInteract.Get()) blade->force = combo.DameScale - 0.4f;
    *WeaponInteract::rateAtk = rate;
    // The cuts multiply: a swing of 0.5 s with values of 0.2 and, at a third of health or less,
    // 0.1 takes 0.36 s. `timeDelay` and the shared `rateAtk` keep the uncut rate.
    if (CombatSeams::EnchantmentInUse(FasterSwings)) timeATK *= 1 - SkillSystem::GetPercentEnchant(FasterSwings);
    float v30 = SkillSystem::GetPercentEnchant(LowHealth);
    if (v30 != 0 && LocalRun().Heath() <= LocalRun().MaxHeath() / 3) timeATK *= 1 - v30;
    *WeaponInteract::AtkMode = true;
    WeaponInteract::ResetPreColltion();

    Object* blade = movepoint ? movepoint.Get() : &GetObject();
    EffManager* effects = EffManager::s();
    Object& at = effPoint ? *effPoint : GetObject();
    auto slash = [&](int id) {
        if (effects) effects->Spawn(at, id);
    };
    std::function<void(float)> motion;
    float from = combo.from, to = combo.to;
    switch (combo.ID) {
    case SwordATKType::RotateUp:
        Play(SwingSound, SoundSpread);
        // A small swing or slanted stab may have left the blade off its line, so the height is
        // cleared while x is kept.
        blade->SetLocalPosition({blade->LocalPosition().x, 0});
        // Runs from `to` back to `from`, the reverse of RotataDown. With from 90 and to -45, this
        // one rises from -45 to 90 and the other falls from 90 to -45.
        motion = [blade, from, to](float t) { blade->SetLocalRotation(Lerp(to, from, t)); };
        slash(SlashThrust);
        break;
    case SwordATKType::RotataDown:
        Play(SwingSound, SoundSpread);
        blade->SetLocalPosition({blade->LocalPosition().x, 0});
        motion = [blade, from, to](float t) { blade->SetLocalRotation(Lerp(from, to, t)); };
        slash(SlashArc);
        break;
    case SwordATKType::Rotate360:
        Play(SwingSound, SoundSpread);
        motion = [blade](float t) { blade->SetLocalRotation(Lerp(0, -360, t)); };
        slash(SlashSpin);
        // Added after the enchantment cuts, so this part is never shortened: 0.36 s becomes 0.66
        // s.
        timeATK += 0.3f;
        break;
    case SwordATKType::RotateDownSmall:
    case SwordATKType::RotataUpSmall: {
        Play(SwingSound, SoundSpread);
        // Both ends of the arc are drawn anew for each swing, so repeated small swings differ. The
        // motion holds them by value, as it outlives this call.
        float b = static_cast<float>(RandV2::Rand(70, 99));
        float a = static_cast<float>(RandV2::Rand(-60, -30));
        bool down = combo.ID == SwordATKType::RotateDownSmall;
        motion = [blade, a, b, down](float t) {
            blade->SetLocalRotation(down ? Lerp(b, a, t) : Lerp(a, b, t));
            blade->SetLocalPosition({0, Lerp(0, down ? -0.05f : 0.05f, t)});
        };
        if (effects) effects->SpawnEff(*blade, down ? SlashCross : SlashRise);
        break;
    }
    case SwordATKType::Stab:
        Play(StabSound, SoundSpread);
        blade->SetLocalPosition({blade->LocalPosition().x, 0});
        // A straight thrust along x only. It never sets the rotation and relies on the reset to 0
        // below the switch.
        motion = [blade](float t) { blade->SetLocalPosition({Lerp(-0.1f, 0.1f, t), 0}); };
        slash(SlashWide);
        break;
    case SwordATKType::StabUp:
    case SwordATKType::StabDown: {
        Play(StabSound, SoundSpread);
        bool up = combo.ID == SwordATKType::StabUp;
        // The tilt is set on each update because the rotation is zeroed after the switch. The
        // blade moves 0.2 along both axes, which makes the thrust slanted.
        motion = [blade, up](float t) {
            blade->SetLocalRotation(up ? 20.0f : -20.0f);
            blade->SetLocalPosition({Lerp(-0.1f, 0.1f, t), up ? Lerp(-0.1f, 0.1f, t) : Lerp(0.1f, -0.1f, t)});
        };
        slash(SlashWide);
        break;
    }
    }
    // Clears the angle a cut-off swing may have left, before the new motion takes over.
    blade->SetLocalRotation(0);
    // The blade can hit only while this tween runs. Its completion starts the return move and then
    // turns `AtkMode` off, so the way back hurts nothing.
    P_ResetPoint.Run(GetApp().GetTweens().Start(
        &GetObject(), TweenSpec{.duration = timeATK, .ease = combo.ease, .update = motion, .complete = [this] {
                                    ResetWeaponPoint();
                                    *WeaponInteract::AtkMode = false;
                                }}));
}

void ItemSword::ResetWeaponPoint() {
    Object* blade = movepoint ? movepoint.Get() : &GetObject();
    glm::vec2 start = blade->LocalPosition();
    float z = blade->Local().rotation;
    // Takes the shorter way round: from 300 the blade turns 60 degrees on to 360 instead of 300
    // back. Both ends look the same.
    float target = z < 180 ? 0.0f : 360.0f;
    P_ResetPoint.Run(
        GetApp().GetTweens().Start(&GetObject(), TweenSpec{.duration = 0.3f,
                                                           .ease = Ease::Linear,
                                                           .update =
                                                               [blade, start, z, target](float t) {
                                                                   t = std::clamp(t, 0.0f, 1.0f);
                                                                   // Shrinks the offset to zero: 0.1 is 0.05 halfway
                                                                   // and exactly 0 at the end, thanks to the clamp.
                                                                   blade->SetLocalPosition(start * (1 - t));
                                                                   blade->SetLocalRotation(Lerp(z, target, t));
                                                               },
                                                           .complete = {}}));
}

// The blade.

void WeaponInteract::OnContactEnter(const Contact& contact) {
    if (Object* other = contact.other.Get()) Touch(*other);
}

// Something already touching the blade when a swing begins gives no new enter contact, so staying
// contacts are tried too. The hit list keeps this from striking again each step.
void WeaponInteract::OnContactStay(const Contact& contact) {
    if (Object* other = contact.other.Get()) Touch(*other);
}

// Passes a contact through its checks, records the target, then rolls and deals the damage.
// Players, things that take no damage and contacts outside a swing are dropped first.
void WeaponInteract::Touch(Object& other) {
    if (!*AtkMode || other.CompareTag("Player")) return;
    Idamageable* target = Idamageable::Of(other);
    if (!target) return;
    for (const Ref<Object>& hit : *ListMonster)
        if (hit.Get() == &other) return;
    // Looked up at the first hit that needs it and then kept, so later hits skip the search
    // through the parents.
    if (!controllPlayer) controllPlayer = Ref<ControllPlayer>(GetObject().GetInParent<ControllPlayer>());
    ControllPlayer* holder = controllPlayer.Get();
    if (!holder) {
        Log::Warn("cant find controlplayer in parent");
        return;
    }
    PlayerAttack* attack = holder->playerAttack();
    WeaponPref* weapon = attack ? attack->weaponInUse() : nullptr;
    if (!weapon) return;
    // Recorded only once every check has passed, so a contact that failed for want of a holder or
    // weapon can still count later in the swing.
    ListMonster->emplace_back(&other);
    if (EffManager* effects = EffManager::s())
        effects->Spawn(other.Position() + glm::vec2(RandV2::EngineRange(-0.1f, 0.1f), RandV2::EngineRange(0.0f, 0.3f)),
                       HitEffect);
    float dame = weapon->getATK();
    int user = holder->viewId();
    // A copy's swing is shown; the owner's client rolls and applies the hit.
    bool local = !holder->notAuthMultiplay();
    // `local` comes first, so a copy's hit never reaches the roll.
    bool crit = local && PlayerAttack::CalulateCrit(dame);
    ItemSword* sword = weapon->sword();
    // A second roll, apart from the general one, at half the sword's own chance: a Critical of 0.3
    // doubles about 15 hits in 100. It can follow a critical hit already rolled.
    if (local && sword && RandV2::Rand01(sword->Critical * 0.5f)) {
        dame *= 2;
        crit = true;
    }
    target->Damage(dame, crit, user);
    Play(HitSound, 0.8f);
    target->ForceAtPoint(GetObject().Position(), force);
    // Enchantments come after the damage and push, and only for things tagged as enemies.
    if (other.CompareTag("enemy") && local) EnchantSetEff(other, EnchantType::Sword, user);
}

// Each enchantment is checked on its own, so one hit can set off several. Values of -1 mean not in
// effect. The bursts and the cloud need only a position, while fire, stun and slowing need a
// PhysicalBody on the target or above it.
void WeaponInteract::EnchantSetEff(Object& target, EnchantType kind, int user) {
    EffManager* effects = EffManager::s();
    PhysicalBody* body = target.GetInParent<PhysicalBody>();
    glm::vec2 at = target.Position();
    float d4 = SkillSystem::CaculatedEnchantmentVal(Shatter, kind);
    // The chance grows with the weapon's attack time, so slow weapons burst more often: 0.3 gives
    // 0.3, 0.36 gives 0.5, and from 0.51 on it is certain.
    if (d4 != -1 && RandV2::Rand(0.0f, 1.0f) <= *rateAtk / 0.3f - 0.7f && effects)
        if (Object* burst = effects->Spawn(at, ShatterBurst))
            if (ISetDame* area = ISetDame::InChildren(*burst)) area->SetDame(d4, user);
    float d5 = SkillSystem::CaculatedEnchantmentVal(Ignite, kind);
    if (d5 != -1 && RandV2::Rand100(30) && body) body->SetOnFire(d5, 1, 0.2f);
    float v6 = SkillSystem::GetPercentEnchant(Stagger, kind);
    // The value itself is the chance: 0.2 stuns about one hit in five, and 0 never does because
    // the comparison is strict.
    if (v6 > RandV2::Rand(0.0f, 1.0f) && body) body->Stun(3);
    float d8 = SkillSystem::CaculatedEnchantmentVal(Miasma, kind);
    if (d8 != -1 && RandV2::Rand100(10) && effects)
        if (Object* cloud = effects->Spawn(at, MiasmaCloud))
            if (ISetDame* area = ISetDame::InChildren(*cloud)) area->SetDame(d8, user);
    // No roll here: while the enchantment is in use, each hit on a body slows it.
    if (CombatSeams::EnchantmentInUse(Frostbite) && body)
        body->SetSpeedReduce(SkillSystem::GetPercentEnchant(Frostbite), 3);
}

}  // namespace md
