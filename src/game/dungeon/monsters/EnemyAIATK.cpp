/*
 * Drives a monster's attack along two separate paths that share one cooldown, rate. In melee,
 * contact callbacks store the touched body in Mycollison and start a swing, and the hit lands
 * later from a delayed call that reads Mycollison again. In ranged mode the AD_Update loop aims at
 * Mycollison, picks a new target whenever the cooldown runs out and fires through shot. OnCreate
 * must find the body first, since a missing body counts as blocked, and LateStart sets the damage
 * before either path uses it.
 */
#include "game/dungeon/monsters/EnemyAIATK.h"

#include <cmath>

#include "engine/scene/App.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/combat/projectiles/BulletSystem.h"
#include "game/combat/shooters/Shooter2D.h"
#include "game/dungeon/monsters/EnemyAI.h"
#include "game/dungeon/monsters/MonsterSystem.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/util/Utility.h"

namespace md {

namespace {

constexpr int EnchantMonsterSpread = 41;

}  // namespace

void EnemyAIATK::Describe(Type<EnemyAIATK>& type) {
    type.Field("AD", &EnemyAIATK::AD)
        .Field("delay", &EnemyAIATK::delay)
        .Field("delayToGiveDame", &EnemyAIATK::delayToGiveDame)
        .Field("dameScale", &EnemyAIATK::dameScale)
        .Field("UseAnimation", &EnemyAIATK::UseAnimation)
        .Field("forceWhenAtk", &EnemyAIATK::forceWhenAtk)
        .Field("delayForceWhenAtk", &EnemyAIATK::delayForceWhenAtk)
        .Field("atkRate", &EnemyAIATK::atkRate)
        .Field("GAMode", &EnemyAIATK::GAMode)
        .Field("force", &EnemyAIATK::force)
        .Field("delayShot", &EnemyAIATK::delayShot);
}

bool EnemyAIATK::QuickStun() const { return enemyAI && enemyAI->quickStun(); }

bool EnemyAIATK::AllowATK() const { return GetApp().Time().Time() < rate; }

int EnemyAIATK::playerId() const { return enemyAI ? enemyAI->playerID : OwnerId::Environment; }

Object* EnemyAIATK::enemyTrans() const { return enemyAI ? &enemyAI->GetObject() : nullptr; }

Object* EnemyAIATK::Weapon() const {
    auto children = GetObject().Children();
    return children.empty() ? nullptr : children.front();
}

// A missing body counts as blocked, so code that has passed this check can use enemyAI without
// testing it again.
bool EnemyAIATK::Blocked() const { return !enemyAI || enemyAI->BlockWalkIdle; }

void EnemyAIATK::OnCreate() {
    enemyAI = Ref<EnemyAI>(GetInParent<EnemyAI>());
    // Only a ranged attacker looks up its shooter; for the others shot stays empty and Shot
    // returns before firing.
    if (AD) shot = Ref<Shooter2D>(GetInChildren<Shooter2D>(true));
}

void EnemyAIATK::OnEnable() {
    // The first attack waits about a third of a normal cooldown: a delay of 0.9 gives 0.3 s before
    // the jitter.
    rate = GetApp().Time().Time() + RandV2::Bound25Percent(delay) / 3;
    // The start is deferred out of the enable hook, and the object may be switched off by the time
    // it runs, so LateStart checks for that first.
    Delay(0, [this] { StartLate(); });
}

void EnemyAIATK::StartLate() { LateStart(); }

bool EnemyAIATK::LateStart() {
    if (!GetObject().IsActive()) return false;
    lockPointToPlayer = false;
    dame = GamePlay::GetDameForMon(dameScale, PhysicalBody::Lv());
    // Enabling again must not leave a second loop running beside the first, so the old routine is
    // stopped before a new one starts.
    if (routine) StopRoutine(routine);
    routine = 0;
    // A melee attacker with UseAnimation gets no loop: nothing turns its pivot here, and contacts
    // alone drive it.
    if (AD)
        routine = Start(AD_Update());
    else if (!UseAnimation)
        routine = Start(Mele_Update());
    return true;
}

// Melee.

void EnemyAIATK::OnContactStay(const Contact& contact) {
    if (MonsterSystem::freezeAll() || !enemyAI || !contact.other) return;
    if (!contact.other->CompareTag(enemyAI->Target)) return;
    // The target is stored before the cooldown test, so a swing already winding up hits the body
    // touched last.
    Mycollison = contact.other;
    double now = GetApp().Time().Time();
    // The atkRate roll is made on each contact callback, and a failed roll leaves rate alone, so
    // the next callback may try again.
    if (Blocked() || isStun || !RandV2::Rand01(atkRate) || now < rate) return;
    rate = now + RandV2::Bound25Percent(delay);
    if (QuickStun()) {
        // A quick stun replaces the full cooldown just set with 0.2 s, so the attack is tried
        // again soon after the stun.
        rate = now + 0.2;
        return;
    }
    if (!AD) MeleATK();
}

void EnemyAIATK::OnContactExit(const Contact& contact) {
    if (enemyAI && contact.other && contact.other->CompareTag(enemyAI->Target)) Mycollison = Ref<Object>();
    // A collider that is gone (destroyed) leaves too.
    if (!contact.other && Mycollison && !Mycollison->IsActive()) Mycollison = Ref<Object>();
}

void EnemyAIATK::MeleATK() {
    if (!Mycollison || isStun || Blocked() || QuickStun()) return;
    if (forceWhenAtk > 0) {
        // The lunge takes its direction when its own delay ends, so it follows a target that has
        // moved since the swing began. It aims at the body's curTarget, not at Mycollison, and the
        // length test avoids a division by zero when both stand on one point.
        Delay(delayForceWhenAtk, [this] {
            if (!enemyAI || !enemyAI->curTarget) return;
            glm::vec2 towards = enemyAI->curTarget->Position() - enemyAI->GetObject().Position();
            float length = std::sqrt(towards.x * towards.x + towards.y * towards.y);
            if (length > 0) enemyAI->ForceDir(towards / length, forceWhenAtk);
        });
    }
    if (UseAnimation) {
        enemyAI->PlayAnimationATK("ATK");
    } else if (Object* weapon = Weapon()) {
        weapon->SetActive(true);
        Tweens& tweens = GetApp().GetTweens();
        Object& self = GetObject();
        // A random pick between a thrust and a swing. With delayToGiveDame at 0.25 the thrust
        // starts after 0.05 s and ends at 0.175 s, before the hit; the swing would need a negative
        // delay, so it is held at 0 and starts at once.
        if (RandV2::YesNoRand()) {
            self.SetLocalPosition({-0.15f, self.LocalPosition().y});
            tweens.Start(&self, TweenSpec{.duration = 0.125f,
                                          .delay = std::max(0.0f, delayToGiveDame - 0.2f),
                                          .ease = Ease::InOutCubic,
                                          .update =
                                              [this](float v) {
                                                  GetObject().SetLocalPosition(
                                                      {-0.11f + (0.015f + 0.11f) * v, GetObject().LocalPosition().y});
                                              },
                                          .complete = {}});
        } else {
            self.SetLocalRotation(115);
            tweens.Start(&self, TweenSpec{.duration = 0.3f,
                                          .delay = std::max(0.0f, delayToGiveDame - 0.3f),
                                          .ease = Ease::InOutCubic,
                                          .update =
                                              [this](float v) {
                                                  // While the swing turns the pivot, Mele_Update must
                                                  // not aim it, as both write its rotation. The angle
                                                  // runs from 115 down to -35 degrees, passing 40
                                                  // halfway.
                                                  lockPointToPlayer = true;
                                                  GetObject().SetLocalRotation(115 + (-35 - 115) * v);
                                              },
                                          .complete = [this] { lockPointToPlayer = false; }});
        }
    }
    waitATK.Cancel();
    // One hit can be pending at a time: a new swing drops the hit of the previous one.
    pendingHit.Cancel();
    pendingHit = Delay(delayToGiveDame, [this] {
        // A swing that a freeze caught in its wind-up lands no hit.
        if (MonsterSystem::freezeAll()) return;
        // Mycollison is read now, not at the start of the swing, so a target that left during the
        // wind-up takes no damage. OnGiveDame runs even then, while OnGiveDameSuccess needs a hit.
        DamageToCollison();
        OnGiveDame();
    });
}

void EnemyAIATK::DamageToCollison(float scale) {
    Object* target = Mycollison.Get();
    if (!target) return;
    Idamageable* idamageable = FindDamageable(*target);
    if (!idamageable) return;
    idamageable->Damage(dame * scale, false, playerId());
    OnGiveDameSuccess(*idamageable);
    if (force != 0) idamageable->ForceAtPoint(GetObject().Position(), force);
}

// The touched collider may sit on a child of the damageable body, so the search climbs from the
// object through its parents and stops at the first match.
Idamageable* EnemyAIATK::FindDamageable(Object& target) {
    for (Object* at = &target; at; at = at->Parent())
        for (auto& component : at->Components())
            if (auto* found = dynamic_cast<Idamageable*>(component.get())) return found;
    return nullptr;
}

Routine EnemyAIATK::Mele_Update() {
    while (true) {
        if (!lockPointToPlayer && enemyAI) {
            Object* target = enemyAI->curTarget.Get();
            // Without a current target the weapon points at the player; the aim is raised by 0.1
            // above the target's position.
            glm::vec2 at = target ? target->Position() : ControllPlayer::getPos();
            Utility::LookAt2DTarget(GetObject(), at + glm::vec2(0, 0.1f));
        }
        co_await Seconds(0.02);
    }
}

// Ranged.

Routine EnemyAIATK::AD_Update() {
    while (true) {
        co_await Seconds(RandV2::Bound25Percent(enemyAI ? enemyAI->TimeUpdateAI : 0.02f));
        if (Blocked() || isStun || BulletSystem::freeze()) continue;
        // Aiming comes before the cooldown test, so the weapon keeps tracking its target between
        // shots.
        ADATK();
        double now = GetApp().Time().Time();
        if (now < rate) continue;
        // The cooldown is spent before the stun test, so a quick stun costs a ranged attacker the
        // whole shot, where a melee one retries after 0.2 s.
        rate = now + RandV2::Bound25Percent(delay);
        if (QuickStun()) continue;
        Mycollison = Ref<Object>(PlayerSystem::GetTargetGameOb(GetObject().Position()));
        Shot();
    }
}

void EnemyAIATK::ADATK() {
    if (isStun || Blocked()) return;
    Object* weapon = Weapon();
    Object* target = Mycollison.Get();
    if (!target) {
        if (weapon) weapon->SetActive(false);
        return;
    }
    if (weapon) weapon->SetActive(true);
    Object& self = GetObject();
    glm::vec2 d = target->Position() - self.Position();
    float a = std::atan2(d.y, d.x) * 57.29578f;
    // The mirroring of the previous aim is undone first. A target up and to the left, at (-1, 1),
    // gives 135 degrees; the pivot's up vector then points down and the weapon is flipped.
    self.SetLocalScale({1, 1});
    self.SetRotation(a);
    // The weapon is mirrored when it points left, so that it stays upright.
    if (self.Up().y < 0) self.SetLocalScale({1, -1});
}

void EnemyAIATK::Shot() {
    if (UseAnimation && enemyAI) enemyAI->PlayAnimation("ATK");
    if (!shot) return;
    if (delayShot <= 0) {
        Fire();
        return;
    }
    // A new shot replaces one still in its wind-up, so two never wait together.
    pendingShot.Cancel();
    pendingShot = Delay(delayShot, [this] {
        // A monster that died, was stunned or frozen in its wind-up holds its fire.
        if (!enemyAI || enemyAI->isDead || isStun || BulletSystem::freeze()) return;
        Fire();
    });
}

void EnemyAIATK::Fire() {
    // On Normal the first 0.4 roll gives two lines, on Hard the second gives three; a failed roll
    // or another mode gives one. The value is set on each shot, so an earlier result does not
    // linger.
    if (GAMode) {
        PlatManager::HardMode mode = PlatManager::mode();
        bool a = RandV2::Rand01(0.4f);
        if (mode == PlatManager::HardMode::Normal && a)
            shot->line = 2;
        else if (RandV2::Rand01(0.4f) && mode == PlatManager::HardMode::Hard)
            shot->line = 3;
        else
            shot->line = 1;
    }
    // The enchantment widens the spread only for bodies that target the player: a value of 0.5
    // gives a scale of 1.5. Others stay at 1.
    shot->scaleRandom = enemyAI && enemyAI->Target == "Player" ? 1 + CombatSeams::Enchantment(EnchantMonsterSpread) : 1;
    shot->Shot(OwnerId::Environment, dame);
}

MD_COMPONENT(EnemyAIATK);

}  // namespace md
