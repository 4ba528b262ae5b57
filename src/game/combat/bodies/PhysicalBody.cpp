/*
 * Carries a hit from Damage, which applies the perks and decides whether this client may act, to
 * Damage2, which takes the health and shows the feedback, and on through Death and DeathAction to
 * DestroyGameOb. In co-op the remote calls enter at Damage2 and Death, past the perk rolls, and
 * isDead keeps a body from dying twice. Enabling a body defers SpawnEff and then LateStart, whose
 * ResetBody clears the conditions, registers the body with the players or the monsters and refills
 * its health; OnDisable takes it out again. heath counts within the current bar, and stack counts
 * the bars left, that one included.
 */
#include "game/combat/bodies/PhysicalBody.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/Log.h"
#include "engine/scene/App.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/effects/CamShaker.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/effects/UnitID.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/util/VectorMaster.h"

namespace md {
namespace {

constexpr float FlashSeconds = 0.1f;  // a hit's white flash, and the rest after it
// The glow follows 18 * (1 - 2t) over 0.2 seconds: 18 at the start, 9 at a quarter of the time,
// and 0 from the half onwards, which is the rest.
constexpr float FlashPeak = 18;       // of the glow's 25, which is all white

}  // namespace

namespace {

// The perks that act on the hits a player deals, by their catalogue ids.
constexpr int Bruiser = 0, LuckyBlow = 5, VampiricAim = 16, ToxicTouch = 67;

// The score of a kill: in one blow from full health, by a critical hit, or otherwise.
constexpr int OneShotScore = 15, CriticalScore = 12, KnockoutScore = 10;

}  // namespace

// The two method names registered here must match the strings that CmdDameMultiplay and CmdDeath
// send.
void PhysicalBody::Describe(Type<PhysicalBody>& type) {
    type.Field("weight", &PhysicalBody::weight)
        .Field("spawnType", &PhysicalBody::spawnType)
        .Field("DeathEffect", &PhysicalBody::DeathEffect)
        .Field("animator", &PhysicalBody::animator)
        .Field("heathScale", &PhysicalBody::heathScale)
        .Field("MaxStack", &PhysicalBody::MaxStack)
        .Field("minion", &PhysicalBody::minion)
        .Field("quickStunePercent", &PhysicalBody::quickStunePercent)
        .Field("deathAnimateTime", &PhysicalBody::deathAnimateTime)
        .Field("rig", &PhysicalBody::rig)
        .Field("isPlayer", &PhysicalBody::isPlayer)
        .Field("head", &PhysicalBody::head)
        .Field("spriteRenderer", &PhysicalBody::spriteRenderer)
        .Field("SlowdownColor", &PhysicalBody::SlowdownColor)
        .Field("NormalColor", &PhysicalBody::NormalColor)
        .Field("puchh", &PhysicalBody::puchh)
        .Field("durr", &PhysicalBody::durr)
        .Field("vibb", &PhysicalBody::vibb)
        .Field("elass", &PhysicalBody::elass)
        .Method("RpcDameMultiplay", &PhysicalBody::RpcDameMultiplay)
        .Method("RpcDeath", &PhysicalBody::RpcDeath);
}

// Lifecycle.

void PhysicalBody::OnCreate() {
    // Only references left empty in the editor are filled from this object, so a sprite or body
    // assigned by hand wins.
    if (!spriteRenderer) spriteRenderer = Ref<Sprite>(Get<Sprite>());
    if (spriteRenderer) sprite = spriteRenderer->image;
    if (!rig) rig = Ref<Body>(Get<Body>());
    if (const UnitID* unit = Get<UnitID>()) id = unit->UnitId;
}

void PhysicalBody::OnEnable() {
    // Taken before any spawn effect changes the scale, because ResetBody and the enchanted buff
    // both return to this value.
    normalScale = GetObject().Local().scale;
    SetTarget();
    // The spawn effect and the reset are deferred, and the body may be switched off before they
    // run, hence the second check for being active.
    Delay(0, [this] {
        if (!GetObject().IsActive()) return;
        SpawnEff();
        LateStart();
    });
}

bool PhysicalBody::LateStart() {
    if (!GetObject().IsActive()) return false;
    ResetBody();
    isDead = false;
    return true;
}

// Undoes the registration made in ResetBody. A monster that the monster side does not accept as
// removed is only logged.
void PhysicalBody::OnDisable() {
    if (isPlayer) {
        if (*CombatSeams::players) (*CombatSeams::players)->Remove(*this);
        return;
    }
    if (*CombatSeams::monsters && !(*CombatSeams::monsters)->EnemyDead(*this))
        Log::Info("cant remove this monster from MonsterSys");
}

void PhysicalBody::ResetOutline() {
    if (spriteRenderer) spriteRenderer->material.outline = 0;
}

void PhysicalBody::ResetBody() {
    if (fireRoutine) StopRoutine(fireRoutine);
    fireRoutine = 0;
    firing = false;
    // A reset ends a running freeze now and gives back the speed it took, so that its pending
    // end cannot divide the reset speed later.
    if (freezeEnd.Pending()) {
        freezeEnd.Cancel();
        // With freezeP at 0.5, a SpeedScale of 0.5 goes back to 1. Dividing, rather than setting
        // 1, keeps other changes to the speed.
        SpeedScale /= freezeP;
        freezeAction = nullptr;
    }
    isFrezee = false;
    stunEnd.Cancel();
    isStun = false;
    isDead = false;
    GetApp().GetTweens().Cancel(slowTween);
    SpeedReduce = 0;
    GetObject().SetLocalScale(normalScale);
    OverlayColorSprite(NormalColor);
    ResetOutline();
    // A player body needs both the flag and the tag. An enemy named "Dummy" is left out of the
    // monster list on purpose of this test, yet still gets its health below.
    if (isPlayer && GetObject().CompareTag("Player")) {
        if (*CombatSeams::players) (*CombatSeams::players)->Add(*this);
    } else if (GetObject().CompareTag("enemy") && GetObject().Name() != "Dummy") {
        if (*CombatSeams::monsters) (*CombatSeams::monsters)->AddMonster(*this);
    }
    ResetHeath();
}

// At least one bar is needed, since stack includes the bar in use. MaxHeath is the size of one
// bar, not of the whole stack.
void PhysicalBody::ResetHeath() {
    if (MaxStack <= 0) MaxStack = 1;
    MaxHeath = heath = GamePlay::GetHeathMonser(1, getHeathScale());
    stack = MaxStack;
}

void PhysicalBody::SetPos(glm::vec2 pos) { GetObject().SetPosition(pos); }

// Damage.

void PhysicalBody::Damage(float dame, bool isCritical, int fromPlayer) {
    bool critical = isCritical;
    if (CombatSeams::isMainPlayer(fromPlayer)) {
        dame *= 1 + CombatSeams::PerkPercent(fromPlayer, Bruiser);
        float lucky = CombatSeams::PerkPercent(fromPlayer, LuckyBlow);
        if (lucky > 0 && RandV2::Rand01(lucky)) {
            dame *= 2;
            critical = true;
        }
    }
    // Tested after the lucky roll, so a Lucky Blow can heal too, and the heal is a share of the
    // raised damage: 24 at 0.1 heals 2.4.
    if (critical) {
        float vampiric = CombatSeams::PerkPercent(fromPlayer, VampiricAim);
        if (vampiric > 0 && *CombatSeams::players && (*CombatSeams::players)->isUsingArcherHatV2())
            (*CombatSeams::players)->HealMainPlayer(dame * vampiric);
    }
    bool multiplay = *GamePlay::isMultiplay;
    bool auth = CombatSeams::isAuthMultiplay(fromPlayer);
    // Alone, every hit is applied here. In co-op only the client with authority over the attacker
    // applies it and then sends it to the others, so one hit is not counted once per client.
    if (!multiplay || auth) {
        // A poison's own tick does not roll it again: that would restart the poison from inside
        // its tick, and a sure chance would never let it end.
        float toxic = inPoisonTick ? 0 : CombatSeams::PerkPercent(fromPlayer, ToxicTouch);
        if (toxic > 0 && RandV2::Rand01(toxic)) Poison(3, fromPlayer);
        Damage2(dame, critical);
        // Only a hit steals life: a heal through the same entry must not hurt the attacker.
        if (dame > 0 && *CombatSeams::players) (*CombatSeams::players)->TryLifeSteal(fromPlayer, dame);
        if (auth) CmdDameMultiplay(dame, RpcTarget::Others);
    } else if (fromPlayer == OwnerId::Summon) {
        Damage2(dame, critical);
    }
}

void PhysicalBody::Damage2(float dame, bool isCritical) {
    if (isDead) return;
    // Must be read before the subtraction, as the one-shot score asks whether the body was
    // untouched when the blow landed.
    bool wasFull = heath == MaxHeath && stack == MaxStack;
    heath -= dame;
    Object& object = GetObject();
    object.SetLocalRotation(0);
    Tweens& tweens = GetApp().GetTweens();
    // The running punch is finished before the next starts, so that two tweens do not turn the
    // body at the same time.
    tweens.Complete(punch);
    punch = tweens.Punch(&object, puchh, durr, vibb, elass,
                         [this](glm::vec2 offset) { GetObject().SetLocalRotation(offset.y); });
    if (dame >= 0) {
        AutoVibrate::Haptic(AutoVibrate::HapticTypes::Selection, this);
        glm::vec2 hitPoint = object.Position() + glm::vec2(0, 0.15f);
        // The flash: most of the way to white at once, so that the sprite still reads through it,
        // and gone within FlashSeconds, then a rest as long before the next. A stream of hits
        // makes the body blink; restarted by every hit, it stayed white.
        if (!tweens.IsRunning(P.Held()))
            P.Run(tweens.Start(
                &object, TweenSpec{.duration = 2 * FlashSeconds,
                                   .ease = Ease::Linear,
                                   .update = [this](float t) { SetGlowVal(std::max(0.0f, FlashPeak * (1 - 2 * t))); },
                                   .complete = {}}));
        if (EffManager* effects = EffManager::s()) {
            glm::vec4 colour = isCritical ? glm::vec4(255, 0, 0, 200) : glm::vec4(255, 200, 0, 200);
            // The number is shown negative and cut towards zero: a hit of 12.7 reads -12. Heals do
            // not reach this branch and show no number.
            effects->SpawnPointPop(object.Position(), fmt::format("{}", static_cast<int>(-dame)), colour / 255.0f);
            if (isCritical) effects->Spawn(hitPoint, HitFlashEffect);
            if (RandV2::Rand100(80)) effects->Spawn(hitPoint, HitBurstEffect);
        }
        // A heal past a full bar opens a further bar with the surplus: 90 of 100 healed by 30
        // gives one more in stack and 20 in heath.
        QuickStun();
    } else if (heath > MaxHeath) {
        stack += 1;
        heath -= MaxHeath;
    }
    // Damage beyond the current bar carries on into the next. With bars of 100, heath 30 and stack
    // 3, a hit of 150 leaves -120, then stack 2 with -20, then stack 1 with 80. The last bar is
    // not refilled, so heath at or below 0 afterwards means death.
    while (heath <= 0 && stack > 1) {
        stack -= 1;
        heath += MaxHeath;
    }
    // Sends the share before and after the hit, both measured against the bar now in use, so the
    // earlier one can exceed 1: in the example above it goes from 2.3 to 0.8. The test avoids
    // dividing by a bar of size 0.
    if (MaxHeath > 0)
        CombatSeams::monsterHeathChanged->Emit(sprite, (heath + dame) / MaxHeath, heath / MaxHeath, stack);
    if (heath <= 0) {
        if (*GamePlay::isMultiplay)
            CmdDeath();
        else
            Death();
        // Players and minions give no score. An untouched body killed in one blow counts as a
        // one-shot even when the blow was critical.
        if (!isPlayer && !minion) {
            if (wasFull)
                CombatSeams::scoreAdded->Emit(OneShotScore, "1shot1kill");
            else if (isCritical)
                CombatSeams::scoreAdded->Emit(CriticalScore, "Critical");
            else
                CombatSeams::scoreAdded->Emit(KnockoutScore, "Knockout");
        }
    }
}

// A heal is negative damage, so it shares the bar arithmetic and the health signal but skips the
// flash, the number and the stun.
void PhysicalBody::Heal(float p) { Damage(-p, false, OwnerId::Environment); }

void PhysicalBody::HealPercent(float p) { Damage(-(MaxHeath * p), false, OwnerId::Environment); }

// The share is of one bar and is then held between min and max: 0.1 of a 500 bar is 50, and limits
// of 20 and 40 make it 40. min must not exceed max, as std::clamp is undefined otherwise; the
// shorter forms pass 0 as min, so their max must not be negative.
void PhysicalBody::DamePercent(float p, float min, float max, int playerID) {
    Damage(std::clamp(MaxHeath * p, min, max), false, playerID);
}

void PhysicalBody::DamePercent(float p, float max, int playerID) { DamePercent(p, 0, max, playerID); }

void PhysicalBody::DamePercent(float p, float maxDame) { DamePercent(p, 0, maxDame, OwnerId::Environment); }

// Co-op.

void PhysicalBody::SendRemote(RpcTarget target, std::string_view method, const float* dame) {
    SendAs<PhysicalBody>(target, method, dame);
}

void PhysicalBody::CmdDameMultiplay(float dame, RpcTarget target) { SendRemote(target, "RpcDameMultiplay", &dame); }

// The mirror carries only the amount, so the receiving copy treats the hit as an ordinary one. It
// goes straight to Damage2, since entering at Damage would roll the perks again and could send a
// further mirror.
void PhysicalBody::RpcDameMultiplay(float dame) { Damage2(dame, false); }

void PhysicalBody::CmdDeath() {
    // A body that only this client has (no view, or one the room never numbered) dies here.
    const NetworkView* view = Get<NetworkView>();
    if (!*GamePlay::isMultiplay || !view || view->ViewId() == 0) {
        Death();
        return;
    }
    // Death is not called directly on this path: this client's body also dies through RpcDeath,
    // and so relies on the call reaching the sender.
    SendRemote(RpcTarget::All, "RpcDeath", nullptr);
}

void PhysicalBody::RpcDeath() { Death(); }

// Death.

void PhysicalBody::Death() {
    // Several clients may each report the same death, and the flag lets only the first call
    // through. It is set before the delay, so hits landing during deathAnimateTime are ignored by
    // Damage2.
    if (isDead) return;
    isDead = true;
    if (deathAnimateTime == 0)
        DeathAction();
    else
        Process::Wait(GetObject(), [this] { DeathAction(); }, deathAnimateTime);
}

void PhysicalBody::DeathAction() {
    // Listeners run first, while the body is still in place and nothing has been dropped or
    // destroyed.
    if (DeadEvent) DeadEvent();
    Object& object = GetObject();
    if (DeathEffect >= 0) {
        if (EffManager* effects = EffManager::s()) effects->Spawn(object.Position(), DeathEffect);
        DestroyGameOb();
    } else if (DeathEffect == -1) {
        // Shrinks from the scale it has now, which may be a buffed one. Drop and destruction wait
        // until the 0.3 seconds are over.
        glm::vec2 from = object.Local().scale;
        GetApp().GetTweens().Start(
            &object, TweenSpec{.duration = 0.3f,
                               .ease = Ease::InCubic,
                               .update = [this, from](float t) { GetObject().SetLocalScale(from * (1 - t)); },
                               .complete = [this] { DestroyGameOb(); }});
    } else {
        DestroyGameOb();
    }
}

void PhysicalBody::DestroyGameOb() {
    // The drop needs the body's position, so it comes before the destruction. Players and minions
    // leave nothing.
    if (!isPlayer && !minion) Drop();
    GetApp().Destroy(&GetObject());
}

void PhysicalBody::Drop() {
    if (*CombatSeams::monsters) (*CombatSeams::monsters)->DropRandItem(GetObject().Position());
}

// Looks.

void PhysicalBody::SetEnchantedBuff(bool value) {
    enchanter = value;
    Object& object = GetObject();
    float to = value ? 1.5f : 1.0f;
    glm::vec2 from = object.Local().scale;
    glm::vec2 target = normalScale * to;
    Scale.Run(GetApp().GetTweens().Start(
        &object,
        TweenSpec{.duration = 0.5f,
                  .ease = Ease::OutCubic,
                  .update = [this, from, target](float t) { GetObject().SetLocalScale(from + (target - from) * t); },
                  .complete = {}}));
    if (spriteRenderer) spriteRenderer->material.outline = value ? 1.0f : 0.0f;
    heath *= value ? 2.0f : 0.5f;
    ScaleAttackDamage(value ? 1.5f : 1 / 1.5f);
}

void PhysicalBody::OverlayColorSprite(glm::vec4 color) {
    if (spriteRenderer) spriteRenderer->colour = color;
}

void PhysicalBody::SpawnEff() {
    Object& object = GetObject();
    glm::vec2 scale = object.Local().scale;
    switch (spawnType) {
    // Two tweens run side by side: one widens the body from zero width, the other lowers it from
    // 0.5 above its place, 0.25 at half way. The landing effect and sound come when the fall
    // completes.
    case Spawn::SkyDrop: {
        glm::vec2 at = object.Position();
        Tweens& tweens = GetApp().GetTweens();
        tweens.Start(&object, TweenSpec{.duration = 0.3f,
                                        .ease = Ease::Linear,
                                        .update =
                                            [this, scale](float t) {
                                                // Only x is driven; y is read afresh each time so
                                                // that this tween does not overwrite what others do
                                                // to the height.
                                                GetObject().SetLocalScale({scale.x * t, GetObject().Local().scale.y});
                                            },
                                        .complete = {}});
        tweens.Start(
            &object,
            TweenSpec{.duration = 0.3f,
                      .ease = Ease::Linear,
                      .update = [this, at](float t) { GetObject().SetPosition(at + glm::vec2(0, 0.5f * (1 - t))); },
                      .complete =
                          [this] {
                              if (EffManager* effects = EffManager::s())
                                  effects->Spawn(GetObject().Position(), LandingEffect);
                              if (SoundManager* sound = SoundManager::s()) sound->Play(LandingSound);
                          }});
        break;
    }
    case Spawn::SplitSlime: {
        glm::vec2 target = VectorMaster::RandPos(object.Position(), 0.35f);
        GetApp().GetTweens().Start(
            &object, TweenSpec{.duration = 0.3f,
                               .ease = Ease::OutCubic,
                               .update =
                                   [this, target](float t) {
                                       // Moves by steps of time instead of between two fixed
                                       // points, starting at 1.5 units a second and slowing to 0.5
                                       // as t reaches 1. The body heads for the target but need
                                       // not end exactly on it.
                                       glm::vec2 at = GetObject().Position();
                                       glm::vec2 towards = target - at;
                                       float length = std::sqrt(towards.x * towards.x + towards.y * towards.y);
                                       // On the target there is no direction left, and dividing by
                                       // a length of 0 would spoil the position.
                                       if (length <= 0) return;
                                       float value = 1 - t;
                                       GetObject().SetPosition(at + towards / length * (value + 0.5f) *
                                                                        GetApp().Time().DeltaTime());
                                   },
                               .complete = {}});
        break;
    }
    case Spawn::None: break;
    }
    // Restores the height alone and leaves x as it stands, because the sky drop's tween drives the
    // width.
    object.SetLocalScale({object.Local().scale.x, normalScale.y});
}

MD_COMPONENT(PhysicalBody);

}  // namespace md
