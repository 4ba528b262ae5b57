// The avatar's damage taken, its death, the reset at every enable (creation and revive), the
// life steal and the small timed modifiers.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/scene/App.h"
#include "game/combat/controls/CameraFollowPlayer.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/random/RandV2.h"

namespace md {

namespace {

constexpr glm::vec4 MissColour{1, 200 / 255.0f, 0, 200 / 255.0f};
constexpr float LeastLifeSteal = 0.01f;  // a chain of steals and perk 58 ends below this

// The values are perk ids handed to the perk lookups, so they are keys into data and must not be
// renumbered.
enum Perk : int {
    BonusBulletsWhenHit = 14,
    ExtraDodge = 15,
    ShareWithKnights = 22,
    KnightHatGuard = 28,
    EmptyShieldGuard = 29,
    KnightHatNextHit = 31,
    KnightHatShield = 32,
    HealOthers = 57,
    HealHurtsMonsters = 58,
    PlagueLifeSteal = 61,
};

// Item ids for HaveItem. Damage and missRate test the strongest of each group first, so weaker
// ones held with it add nothing.
enum Item : int { Cursed15 = 147, Cursed2 = 148, Cursed4 = 149, Dodge5 = 150, Dodge8 = 151 };

void PopUp(glm::vec2 at, const std::string& text, glm::vec4 colour) {
    if (EffManager* effects = EffManager::s()) effects->SpawnPointPop(at, text, colour);
}

}  // namespace

// A positive amount hurts and a negative one heals. The order of the steps below matters: dodges
// come first, then the multipliers, then sharing and guards, and the run's health changes last.
// The critical flag and the attacker are not used.
void ControllPlayer::Damage(float dame, bool, int) {
    // Heals still pass during the short no-damage window.
    if (dame > 0 && noTakeDameBullet) return;
    // The owner's client works out the damage; a copy just shows heals and changes no health.
    if (notAuthMultiplay()) {
        if (dame < 0) ShowHeal(-dame);
        return;
    }
    int self = viewId();
    glm::vec2 at = thisPos() + glm::vec2(0, 0.15f);
    if (dame > 0) {
        IPlayerAttackSide* attack = *PlayerSeams::attack;
        float p14 = CombatSeams::PerkPercent(self, BonusBulletsWhenHit);
        // Rolled before the dodge, so even a hit that misses can give bullets.
        if (p14 > 0 && RandV2::Rand01(p14) && attack)
            attack->AddBullet(static_cast<int>(PlayerSystem::PerkValueSecond(self, BonusBulletsWhenHit)));
        float p15 = CombatSeams::PerkPercent(self, ExtraDodge);
        // The perk's chance is a separate roll made after CheckMiss fails, not an addition to the
        // miss rate. A dodged hit returns here, before it can disturb the shield's regeneration or
        // use up the first-damage scale.
        if (CheckMiss() || (p15 > 0 && RandV2::Rand01(p15))) {
            PopUp(at, "miss", MissColour);
            return;
        }
        // The strongest curse item counts alone: holding all three multiplies by 4, not by 12.
        if (CombatSeams::HaveItem(Cursed4, self))
            dame *= 4;
        else if (CombatSeams::HaveItem(Cursed2, self))
            dame *= 2;
        else if (CombatSeams::HaveItem(Cursed15, self))
            dame *= 1.5f;
        PlayerSeams::shieldRegenerationReset->Emit();
        // An invulnerable avatar carries on with 0 damage instead of returning, so the hit
        // counter, the hat effects and the events below still run.
        dame *= Invulnerable() ? 0 : *DamtakenScale;
        float e33 = CombatSeams::Enchantment(33);
        if (e33 != 0) dame *= 1 - e33;
        float e34 = CombatSeams::Enchantment(34);
        if (e34 != 0) {
            *hitTime += 1;
            // The enchantment's value is a number of hits: at 5, the fifth landed hit gives the
            // bullets and the count starts again. Losing the enchantment clears the count.
            if (e34 <= static_cast<float>(*hitTime)) {
                *hitTime = 0;
                if (attack) attack->AddBulletPercent(0.1f);
            }
        } else {
            *hitTime = 0;
        }
        // Further hits within 0.07 s are dropped at the top, so a cluster of projectiles landing
        // together costs one hit.
        StartNoTakeDame(0.07f);
        if (PlayerSystem::isUsingKnightHat(3)) {
            if (attack) attack->MulBuffFirstDame(1 + CombatSeams::PerkPercent(self, KnightHatNextHit));
            // The shield is added before the empty-shield guard is tested below, so shield gained
            // from this hit can already turn that guard off.
            Run().SetEnergy(Run().Energy() + CombatSeams::PerkValue(self, KnightHatShield));
        }
        if (isCursed) dame *= 2;
        float p22 = CombatSeams::PerkPercent(self, ShareWithKnights);
        if (p22 > 0) {
            // The shared part is split between the knights and the avatar, hence n + 1. With 100
            // damage, a share of 0.4 and 3 knights, 40 is split into 10 each and the avatar keeps
            // 70. Without knights the whole share comes back to it.
            int n = PlayerSystem::knightCount();
            float share = p22 * dame;
            float each = share / static_cast<float>(n + 1);
            dame = dame - share + each;
            for (const Ref<PhysicalBody>& knight : *PlayerSystem::knightBodys)
                if (knight && knight->GetObject().IsActive()) knight->Damage(each, false, self);
            Log::Info("damage shared with {} knights: {} each, {} kept", n, each, dame);
        }
        if (PlayerSystem::isUsingKnightHat(2)) dame *= 1 - CombatSeams::PerkPercent(self, KnightHatGuard);
        // Tests the shield as it stands before this hit is taken from it.
        if (Run().Energy() == 0) dame *= 1 - CombatSeams::PerkPercent(self, EmptyShieldGuard);
        float p57 = CombatSeams::PerkPercent(self, HealOthers);
        // Based on the damage after sharing and guards, but before the first-damage scale.
        if (p57 > 0) PlayerSeams::healOthersRequested->Emit(p57 * dame);
        // Reading this scale spends it, so it must be called once per landed hit.
        dame *= GetFirstDameTakenScale();
        // Reductions that add up past the whole hit leave nothing, never a heal.
        dame = std::max(dame, 0.0f);
        // The event and the pop-up get whole numbers with the fraction cut off: 12.7 is reported
        // as 12 and shown as -12, while the run still loses 12.7.
        PlayerSeams::dameTaken->Emit(static_cast<int>(dame));
        PopUp(at, fmt::format("{}", static_cast<int>(-dame)), yellow);
    }
    // Only a call that came in as a heal gets here, because the hit branch ends at zero or above.
    if (dame < 0) {
        ShowHeal(-dame);
        float p58 = CombatSeams::PerkValue(self, HealHurtsMonsters) / 100;
        float hurt = -0.4f * dame;
        // The perk's value divided by 100 is rounded up to a number of strikes: 250 gives 2.5, so
        // k runs over 1, 2 and 3. Each strike picks a random monster anew and deals 0.4 of the
        // heal, 4 for a heal of 10.
        for (int k = 1; static_cast<float>(k - 1) < p58 && hurt >= LeastLifeSteal; k++) {
            IMonsterSide* monsters = *CombatSeams::monsters;
            Object* monster = monsters ? monsters->GetRandEnemy() : nullptr;
            if (Idamageable* target = monster ? Idamageable::Of(*monster) : nullptr) target->Damage(hurt, false, self);
        }
    }
    Run().TakeDame(dame);
    // isDead keeps further hits at zero health from starting the death again.
    if (Run().Heath() <= 0 && !isDead) Death();
}

// Takes the healed amount as a positive number, so callers turn the sign of the damage first.
void ControllPlayer::ShowHeal(float heal) {
    PopUp(thisPos() + glm::vec2(0, 0.15f), fmt::format("+{:.2f}", heal), green);
}

void ControllPlayer::DamePercent(float p, float maxDame) {
    // The cap applies before the multipliers in Damage: 10% of 200 health capped at 15 enters as
    // 15, and a curse item can still raise it. The hit can also be dodged.
    Damage(std::min(Run().MaxHeath() * p, maxDame), false, OwnerId::Environment);
}

// Hides the avatar, then splits by mode. In co-op the owner alone tells the others and moves its
// camera on; in solo play the continue panel follows after half a second.
void ControllPlayer::Death() {
    PlayerSystem::Remove(GetObject());
    isDead = true;
    // Must come before CheckEveryoneFell, since isStillAlive reads the object's active flag.
    GetObject().SetActive(false);
    if (*GamePlay::isMultiplay) {
        if (!hasAuthority()) return;
        SendRemoteCall("RpcSetActive", false);
        PlayerSeams::reviveTextShown->Emit(true);
        if (CameraFollowPlayer* camera = CameraFollowPlayer::s()) camera->AutoChangeTargetToOtherPlayer();
        CheckEveryoneFell();
        return;
    }
    // The app runs this delay, not the avatar, which is inactive by now and would not run its own.
    GetApp().Delay(0.5f, [] { PlayerSeams::continuePanelRequested->Emit(); });
}

// Dodge.

float ControllPlayer::missRate() const {
    // One item bonus at most is added to the armour's rate: 0.1 from armour with both items gives
    // 0.18, not 0.23.
    float rate = PlayerSystem::armourMissRate();
    if (CombatSeams::HaveItem(Dodge8, viewId()))
        rate += 0.08f;
    else if (CombatSeams::HaveItem(Dodge5, viewId()))
        rate += 0.05f;
    return rate;
}

bool ControllPlayer::CheckMiss() {
    // The boots, which slow the avatar in speed(), get a roll of their own before the ordinary
    // miss rate is tried.
    if (CombatSeams::HaveItem(SlowBootsItem, viewId()) && RandV2::Rand01(0.3f)) return true;
    return GetApp().Rand().Value() < missRate();
}

void ControllPlayer::StartNoTakeDame(float time) {
    noTakeDameBullet = true;
    // The avatar may be destroyed before the delay ends, so the call holds a Ref and checks it
    // instead of capturing this.
    Ref<ControllPlayer> self(this);
    GetApp().Delay(time, [self] {
        if (ControllPlayer* avatar = self.Get()) avatar->noTakeDameBullet = false;
    });
}

float ControllPlayer::GetFirstDameTakenScale() {
    float value = *DametakenScaleFirst;
    *DametakenScaleFirst = 1;
    return value;
}

// Bonuses add up until the next landed hit: two calls with 0.5 double that hit, and -0.3 lowers it
// to 0.7.
void ControllPlayer::AddFirstDametakenScale(float p) { *DametakenScaleFirst += p; }

void ControllPlayer::ScaleDamtakenFor(float factor, float time) {
    // A zero factor could not be divided out again; HoldInvulnerable covers that case.
    if (factor == 0) return;
    *DamtakenScale *= factor;
    std::erase_if(*damtakenUndos, [](const DelayedCall& call) { return !call.Pending(); });
    // Dividing by the same factor, instead of restoring a saved value, lets overlapping effects
    // end in any order.
    damtakenUndos->push_back(App::Current().Delay(time, [factor] { *DamtakenScale /= factor; }));
}

DelayedCall ControllPlayer::HoldInvulnerable(float time) {
    *invulnerableHolds += 1;
    std::erase_if(*damtakenUndos, [](const DelayedCall& call) { return !call.Pending(); });
    DelayedCall end = App::Current().Delay(time, [] { *invulnerableHolds = std::max(0, *invulnerableHolds - 1); });
    // Kept with the damage undos so that ResetBody cancels it too. The caller gets the same call
    // back to lengthen it.
    damtakenUndos->push_back(end);
    return end;
}

// These undos are not the object's own delays: those stop while the fallen avatar is inactive,
// and the undo would be lost. A reset drops them instead.
void ControllPlayer::ScaleSpeedFor(float factor, float time) {
    if (factor == 0) return;
    // Changes the scale PhysicUpdate applies to the move, not the run's speed, so speed() does not
    // show it.
    SetSpeedScalee(SpeedScalee() * factor);
    std::erase_if(speedUndos, [](const DelayedCall& call) { return !call.Pending(); });
    speedUndos.push_back(GetApp().Delay(time, [self = Ref<ControllPlayer>(this), factor] {
        if (ControllPlayer* avatar = self.Get()) avatar->SetSpeedScalee(avatar->SpeedScalee() / factor);
    }));
}

void ControllPlayer::AddSpeedBurst(float factor, float time) {
    speedBursts.push_back(factor);
    GetApp().Delay(time, [self = Ref<ControllPlayer>(this), factor, generation = burstGeneration] {
        ControllPlayer* avatar = self.Get();
        // ResetBody empties the list and raises the generation. Without this test, a timer from
        // before a revive could remove a new burst with the same factor.
        if (!avatar || avatar->burstGeneration != generation) return;
        // The exact comparison works because the list and the timer hold the same value. Between
        // equal bursts it does not matter which entry goes.
        auto found = std::find(avatar->speedBursts.begin(), avatar->speedBursts.end(), factor);
        if (found != avatar->speedBursts.end()) avatar->speedBursts.erase(found);
    });
}

// Curse.

void ControllPlayer::SetCursed() {
    isCursed = true;
    // A curse taken on level 3 ends once CheckCursed sees level 5 or higher. A new curse sets the
    // end afresh.
    curedTo = *level + 2;
}

// A level skipped by a portal still ends the curse.
void ControllPlayer::CheckCursed() {
    if (*level >= curedTo) isCursed = false;
}

// Life steal.

float ControllPlayer::leachRate() const {
    float rate = _baseLeachrate;
    // Character 5 steals without any buff: a base of 0.05 and a perk of 0.1 give 0.35 in all.
    if (PlayerSystem::selectedCharacterIndex() == 5) rate += 0.2f + CombatSeams::PerkPercent(viewId(), PlagueLifeSteal);
    return rate;
}

void ControllPlayer::TryLifeSteal(float dame) {
    // Only a hit steals: a heal or a miss of the attacker gives nothing, and the chain with
    // perk 58 ends once an amount is too small to matter.
    if (dame <= 0) return;
    float heal = leachRate() * dame;
    if (heal < LeastLifeSteal) return;
    // Healing through Damage also shows the pop-up and sets off perk 58. At a rate of 0.2, a hit
    // of 30 heals 6.
    Damage(-heal, false, OwnerId::Environment);
}

void ControllPlayer::AddBaseLifeSteal(float p, float time) {
    // ResetBody touches neither this rate nor its timer, so the amount is still taken off
    // correctly after a revive.
    _baseLeachrate += p;
    Ref<ControllPlayer> self(this);
    GetApp().Delay(time, [self, p] {
        if (ControllPlayer* avatar = self.Get()) avatar->_baseLeachrate -= p;
    });
}

void ControllPlayer::AddBaseScaleAtk(float p, float time) {
    _playerAtk = atk() + p;
    Ref<ControllPlayer> self(this);
    GetApp().Delay(time, [self, p] {
        if (ControllPlayer* avatar = self.Get()) avatar->_playerAtk = avatar->atk() - p;
    });
}

void ControllPlayer::SetWarningHeathLow(bool isOn) {
    // Repeated calls with the same value must not restart the pulse.
    if (isOn == isWaring) return;
    isWaring = isOn;
    if (!sr) return;
    if (!isOn) {
        p_heathWarning.Cancel();
        // Cancelling can stop the tween in mid-pulse, so white is put back by hand.
        sr->colour = {1, 1, 1, 1};
        return;
    }
    Ref<Sprite> sprite = sr;
    // Fades green and blue out and back in, 0.25 s each way, so the sprite swings between white
    // and red until the warning is switched off.
    p_heathWarning.Run(GetApp().GetTweens().Start(&GetObject(), TweenSpec{.duration = 0.25f,
                                                                          .ease = Ease::Linear,
                                                                          .loops = -1,
                                                                          .loopKind = LoopKind::PingPong,
                                                                          .update =
                                                                              [sprite](float t) {
                                                                                  if (Sprite* image = sprite.Get())
                                                                                      image->colour = {1, 1 - t, 1 - t,
                                                                                                       1};
                                                                              },
                                                                          .complete = {}}));
}

// Reset at every enable.

void ControllPlayer::ResetBody() {
    // The base reset runs first, so the player's own values set below have the last word.
    PhysicalBody::ResetBody();
    SetSize(1);
    SetWarningHeathLow(false);
    SetGlowVal(0);
    // The values reset here drop the undos still pending on them, which would otherwise carry a
    // finished buff past the revive.
    for (const DelayedCall& call : *damtakenUndos) call.Cancel();
    damtakenUndos->clear();
    *DamtakenScale = 1;
    *invulnerableHolds = 0;
    for (const DelayedCall& call : speedUndos) call.Cancel();
    speedUndos.clear();
    speedBursts.clear();
    // Bursts keep no call to cancel, so their timers still fire and are turned away by this
    // number.
    burstGeneration++;
    if (*PlayerSeams::attack) (*PlayerSeams::attack)->ResetDameScaleOveral();
    isPoison = false;
    // The run owns the health; the body takes its copy from there, so a revive must set the run's
    // health before the avatar is enabled.
    MaxHeath = Run().MaxHeath();
    heath = Run().Heath();
    SetSpeedScalee(1);
    blockChangeAnimation = false;
    // Pretends to be in another state so that ChangeAnimationState does not skip Idle as
    // unchanged. The block is lifted just before for the same reason.
    state = State::special;
    ChangeAnimationState(State::Idle);
    if (Hand) {
        // Keeps the hand's x and resets its height alone.
        Hand->SetLocalPosition({Hand->LocalPosition().x, 0.05f});
        Hand->SetLocalScale({1, 1});
    }
    GetObject().SetLocalScale({1, 1});
    if (spritePoint) spritePoint->SetLocalRotation(0);
}

void ControllPlayer::ResetOutline() {
    if (spriteRenderer) spriteRenderer->material.outline = 1;
}

}  // namespace md
