/*
 * Gives each kind of monster its own attack by overriding parts of EnemyAIATK. The attacks steer
 * the body through enemyAI, which they freeze, animate or kill, and several of them find their
 * victim in Mycollison, the object being touched. Whatever takes time runs as a routine or a
 * delayed call on the component, so targets are looked up again when the moment comes. The shared
 * state is small: a pattern id, a fuse count, link slots or a cooldown, and it has to be put back
 * when the monster dies or is reused.
 */
#include "game/dungeon/monsters/AttackKinds.h"

#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/scene/App.h"
#include "game/combat/areas/DamageArea.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/combat/projectiles/BulletSystem.h"
#include "game/combat/shooters/Shooter2D.h"
#include "game/dungeon/monsters/EnemyAI.h"
#include "game/dungeon/monsters/Thrown.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/effects/UnitID.h"
#include "game/foundation/random/RandV2.h"

namespace md {

// Bullet pattern.

void EnemyAiATKSkill1::Describe(Type<EnemyAiATKSkill1>& type) {
    type.Extends<EnemyAIATK>()
        .Field("delaySpawnBullet", &EnemyAiATKSkill1::delaySpawnBullet)
        .Field("delayShow", &EnemyAiATKSkill1::delayShow)
        .Field("delayShotBullet", &EnemyAiATKSkill1::delayShotBullet)
        .Field("bullet", &EnemyAiATKSkill1::bullet)
        .Field("shootSound", &EnemyAiATKSkill1::shootSound)
        .Field("atk", &EnemyAiATKSkill1::atk)
        .Field("projectile", &EnemyAiATKSkill1::projectile)
        .Field("shapes", &EnemyAiATKSkill1::shapes);
}

void EnemyAiATKSkill1::Shot() {
    EnemyAIATK::Shot();
    // One pattern at a time: the bullets of a running one are its own until they fly.
    if (pattern && GetApp().RoutineRunning(pattern)) return;
    // The id is kept so that the next shot can tell whether this pattern is still running.
    pattern = Start(SpawnBullet());
}

// Bullets before `fired` have been handed to BulletSystem and fly on without the monster. Clearing
// the list and the id lets a monster that is enabled again start a new pattern.
void EnemyAiATKSkill1::OnDisable() {
    // Bullets laid out and not yet fired go with the monster.
    for (size_t i = fired; i < bullets.size(); i++)
        if (Bullet* held = bullets[i].Get(); held && held->GetObject().IsActive()) held->DestroyBullet();
    bullets.clear();
    fired = 0;
    pattern = 0;
}

// Runs in three stages: lay, hold, fire. With the default delays and a shape of four children,
// bullets are laid at 0, 50, 100 and 150 ms, the hold lasts from 200 to 600 ms, and they leave at
// 600, 660, 720 and 780 ms. The monster is released at 840 ms, having stood frozen all that time.
Routine EnemyAiATKSkill1::SpawnBullet() {
    bullets.clear();
    fired = 0;
    const UnitID* unit = bullet ? bullet.target->Get<UnitID>() : nullptr;
    if (enemyAI && unit && !shapes.empty()) {
        enemyAI->Freeze(true);
        Object* shape = shapes[static_cast<size_t>(RandV2::EngineRange(0, static_cast<int>(shapes.size())))].Get();
        enemyAI->PlayAndBlockAnimation("Skill");
        // The children are copied because the loop suspends after each bullet, and an iterator
        // into the live list would not survive a change to it.
        std::vector<Object*> points;
        if (shape) points.assign(shape->Children().begin(), shape->Children().end());
        for (Object* child : points) {
            Bullet* laid = Shooter2D::SpawnBullet(0, *unit, child->Position(), {0, 0}, atk, &projectile, shootSound, 0);
            if (!laid) continue;
            // Out of the updater the bullet hangs where it was laid, until the firing loop adds it
            // again.
            BulletSystem::Remove(*laid);
            bullets.emplace_back(laid);
            co_await Seconds(delaySpawnBullet / 1000.0);
        }
        co_await Seconds(delayShow / 1000.0);
        for (; fired < bullets.size(); fired++) {
            // The player is drawn anew for each bullet, so one pattern can spread over several
            // players. With nobody to aim at, the loop ends early and the monster is still
            // unfrozen below.
            Object* target = PlayerSystem::getRandPlayer();
            if (!target) break;
            Bullet* held = bullets[fired].Get();
            // A bullet may have gone during the hold; it is skipped without using up a firing
            // delay.
            if (!held || !held->GetObject().IsActive()) continue;
            // The aim is the player's position at release.
            held->SetTargetPos(target->Position());
            BulletSystem::Add(*held, *held);
            co_await Seconds(delayShotBullet / 1000.0);
        }
        enemyAI->Freeze(false);
        enemyAI->UnlockAnimation();
    }
    // Also reached when nothing could be laid, so PatternRunning() turns false on that path too.
    pattern = 0;
}

// Fuse.

void ExplodeMonster::Describe(Type<ExplodeMonster>& type) {
    type.Extends<EnemyAIATK>()
        .Field("TimeToExplode", &ExplodeMonster::TimeToExplode)
        .Field("TimeCount", &ExplodeMonster::TimeCount)
        .Field("dameP", &ExplodeMonster::dameP);
}

bool ExplodeMonster::LateStart() {
    // The fuse is lit only if the base start succeeded.
    if (!EnemyAIATK::LateStart()) return false;
    setGlow(0);
    Start(IE_Explode());
    return true;
}

void ExplodeMonster::setGlow(float val) {
    // The glow never drops below 0.1, even with an unburnt fuse.
    if (enemyAI) enemyAI->SetGlowVal(std::max(val, 0.1f));
}

// Counts in steps of `delay`: up while something is touched, back down after contact ends, so a
// player who steps away wins time back. The glow follows the share burnt: with TimeToExplode at 4,
// a count of 2 gives 15 * 0.5 = 7.5.
Routine ExplodeMonster::IE_Explode() {
    auto glow = [this] { setGlow(15 * std::min(std::max(TimeCount / TimeToExplode, 0.0f), 1.0f)); };
    glow();
    co_await Seconds(delay);
    while (true) {
        if (!Mycollison && TimeCount > 0) {
            TimeCount -= delay;
        } else {
            TimeCount += delay;
            // The count is a sum of float steps and can end a hair below the limit; the tolerance
            // saves it from needing one more step.
            if (TimeCount >= TimeToExplode - 1e-4f) {
                Explode();
                co_return;
            }
        }
        glow();
        co_await Seconds(delay);
    }
}

// The blast is a separate object from the effect pool, so it outlasts the monster. The monster
// dies even if no blast could be spawned.
void ExplodeMonster::Explode() {
    if (!enemyAI) return;
    enemyAI->BlockWalkIdle = true;
    if (EffManager* effects = EffManager::s())
        if (Object* blast = effects->Spawn(GetObject().Position(), ExplosionUnit))
            if (auto* area = blast->GetInChildren<DamageArea>()) {
                // The flag makes dameP a share of maximum health: 0.2 takes 20 of 100.
                area->SetDame(dameP, true);
                area->player = OwnerId::Environment;
            }
    enemyAI->CmdDeath();
}

// Links.

void Enchanter::Describe(Type<Enchanter>& type) {
    type.Extends<EnemyAIATK>().Field("MagicRing", &Enchanter::MagicRing);
}

// Child i is the line for slot i, so the first three children of the template must be its lines,
// in that order. With fewer children the remaining slots have no line, which ShowLine accepts.
void Enchanter::OnCreate() {
    EnemyAIATK::OnCreate();
    auto children = GetObject().Children();
    for (size_t i = 0; i < Slots && i < children.size(); i++) lineRenderers[i] = Ref<Object>(children[i]);
}

void Enchanter::OnFirstFrame() {
    // The buff lives on the other monsters, so the enchanter's death has to take it back from
    // them.
    if (enemyAI) enemyAI->DeadEvent = [this] { NormalAllMon(); };
}

// Empties every slot, but takes the buff only from monsters still active. Slots, lines and ring
// are cleared together, as the contact handlers read them as one state.
void Enchanter::NormalAllMon() {
    for (Ref<Object>& slot : MonsTrans) {
        if (Object* monster = slot.Get(); monster && monster->IsActive())
            if (auto* body = monster->Get<PhysicalBody>()) body->SetEnchantedBuff(false);
        slot = Ref<Object>();
    }
    for (Ref<Object>& line : lineRenderers)
        if (line) line->SetActive(false);
    if (MagicRing) MagicRing->SetActive(false);
}

void Enchanter::OnContactStay(const Contact& contact) {
    Object* other = contact.other.Get();
    // A dead enchanter must form no new links, or they would outlive the cleanup in NormalAllMon.
    if (!other || !other->CompareTag("enemy") || (enemyAI && enemyAI->isDead)) return;
    if (enemyAI && other == &enemyAI->GetObject()) return;
    auto* body = other->Get<PhysicalBody>();
    if (!body || body->isDead) return;
    for (int i = 0; i < Slots; i++) {
        Object* held = MonsTrans[static_cast<size_t>(i)].Get();
        // A slot is free if it is empty or its monster is no longer active. The buff itself marks
        // a monster as taken: once set, the remaining slots pass it over, and so does another
        // enchanter. With three links held, a fourth monster waits until a slot frees up.
        if ((!held || !held->IsActive()) && !body->EnchantedBuff()) {
            body->SetEnchantedBuff(true);
            MonsTrans[static_cast<size_t>(i)] = Ref<Object>(other);
        }
    }
    for (int i = 0; i < Slots; i++) ShowLine(i);
    if (MagicRing && !MagicRing->IsActiveSelf()) MagicRing->SetActive(true);
}

// Frees the slot of the monster that left, together with its buff and line. The ring stays on as
// long as another line is showing.
void Enchanter::OnContactExit(const Contact& contact) {
    Object* other = contact.other.Get();
    for (int i = 0; i < Slots; i++) {
        Ref<Object>& slot = MonsTrans[static_cast<size_t>(i)];
        if (!slot || slot.Get() != other) continue;
        if (auto* body = other->Get<PhysicalBody>()) body->SetEnchantedBuff(false);
        slot = Ref<Object>();
        if (Object* line = lineRenderers[static_cast<size_t>(i)].Get()) line->SetActive(false);
    }
    bool anyLine = false;
    for (Ref<Object>& line : lineRenderers) anyLine = anyLine || (line && line->IsActiveSelf());
    if (!anyLine && MagicRing) MagicRing->SetActive(false);
}

// Both ends of a line can move between contacts, so lines are laid again each frame. This also
// hides the line of a monster that went inactive without leaving the area.
void Enchanter::OnFrame() {
    for (int i = 0; i < Slots; i++) ShowLine(i);
}

void Enchanter::ShowLine(int slot) {
    Object* line = lineRenderers[static_cast<size_t>(slot)].Get();
    if (!line) return;
    Object* monster = MonsTrans[static_cast<size_t>(slot)].Get();
    if (!monster || !monster->IsActive()) {
        if (line->IsActiveSelf()) line->SetActive(false);
        return;
    }
    // A line is a thin sprite stretched from the enchanter to its monster.
    glm::vec2 from = GetObject().Position();
    // The line ends slightly above the monster's position.
    glm::vec2 to = monster->Position() + glm::vec2(0, 0.08f);
    glm::vec2 d = to - from;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    line->SetActive(true);
    line->SetPosition((from + to) / 2.0f);
    line->SetRotation(std::atan2(d.y, d.x) * 57.29578f);
    // The sprite is centred on the midpoint, turned, and stretched along x only. For an offset of
    // (3, 4) the length is 5, the angle about 53 degrees and the x scale 5 / 0.16 = 31.25, which
    // makes a sprite 0.16 wide span the gap exactly.
    line->SetLocalScale({length / 0.16f, 1});
}

// Throws.

void KuaToaAIAtk::Describe(Type<KuaToaAIAtk>& type) { type.Extends<EnemyAIATK>().Field("net", &KuaToaAIAtk::net); }

// The net is given the player's position at the throw, not the player. The animation plays even if
// there is nobody to throw at.
void KuaToaAIAtk::Shot() {
    if (UseAnimation && enemyAI) enemyAI->PlayAnimation("ATK");
    Object* target = PlayerSystem::getRandPlayer();
    if (!target) return;
    EffManager* effects = EffManager::s();
    Object* thrown = effects ? effects->Spawn(GetObject().Position(), net) : nullptr;
    if (auto* netKuaToa = thrown ? thrown->Get<NetKuaToa>() : nullptr) netKuaToa->Setup(target->Position());
}

void WizardGoblin::Describe(Type<WizardGoblin>& type) {
    type.Extends<EnemyAIATK>().Field("potion", &WizardGoblin::potion).Field("rate", &WizardGoblin::rate);
}

// A flask without a rate weighs 1, and surplus rates are ignored: three flasks with rates {3, 2}
// get the weights 3, 2 and 1. An empty list gives -1, which Shot takes as no throw.
int WizardGoblin::DrawPotion() const {
    std::vector<float> weights(potion.size(), 1.0f);
    for (size_t i = 0; i < weights.size() && i < rate.size(); i++) weights[i] = rate[i];
    return weights.empty() ? -1 : RandV2::getRandomIndexWithRate(weights);
}

void WizardGoblin::Shot() {
    Object* target = Mycollison.Get();
    if (!target) return;
    if (UseAnimation && enemyAI) enemyAI->PlayAnimation("ATK");
    int index = DrawPotion();
    if (index < 0 || !potion[static_cast<size_t>(index)]) return;
    auto children = GetObject().Children();
    // The first child, if there is one, marks the point the flask leaves from.
    glm::vec2 from = children.empty() ? GetObject().Position() : children.front()->Position();
    Object* flask = GetApp().Instantiate(*potion[static_cast<size_t>(index)].target, from);
    if (auto* thrown = flask ? flask->Get<WizardPotion>() : nullptr) thrown->SetPoition(dame, *target);
}

// Contact kinds.

void MushroomAIATK::OnContactStay(const Contact& contact) {
    if (!enemyAI || enemyAI->isDead || Blocked() || isStun) return;
    Object* other = contact.other.Get();
    if (!other || !other->CompareTag(enemyAI->Target)) return;
    if (Idamageable* target = FindDamageable(*other)) target->DamePercent(0.02f, 50);
    // The mushroom dies even if the object it touched takes no damage.
    enemyAI->CmdDeath();
}

void MachineSwordAiAtk::Describe(Type<MachineSwordAiAtk>& type) {
    type.Extends<EnemyAIATK>().Field("timeSecondATK", &MachineSwordAiAtk::timeSecondATK);
}

void MachineSwordAiAtk::MeleATK() {
    // Read before the base attack runs, since that may change the state these conditions look at.
    bool attacks = Mycollison && !isStun && !Blocked() && !QuickStun();
    EnemyAIATK::MeleATK();
    if (attacks) Delay(timeSecondATK, [this] { DamageToCollison(); });
}

void ShotgunMachineAiATK::Describe(Type<ShotgunMachineAiATK>& type) {
    type.Extends<EnemyAIATK>()
        .Field("delayAtkTime", &ShotgunMachineAiATK::delayAtkTime)
        .Field("spriteWeapon", &ShotgunMachineAiATK::spriteWeapon);
}

// The base start happens only inside the delayed call, so nothing it sets up can be counted on
// before `delayAtkTime` has passed. The true returned here does not carry its result.
bool ShotgunMachineAiATK::LateStart() {
    if (spriteWeapon) spriteWeapon->SetActive(false);
    Delay(delayAtkTime, [this] {
        EnemyAIATK::LateStart();
        if (spriteWeapon) spriteWeapon->SetActive(true);
    });
    return true;
}

void PirahaAIATK::Describe(Type<PirahaAIATK>& type) {
    type.Extends<EnemyAIATK>().Field("forceATK", &PirahaAIATK::forceATK);
}

void PirahaAIATK::OnContactStay(const Contact& contact) {
    if (!enemyAI || Blocked() || isStun) return;
    Object* other = contact.other.Get();
    double now = GetApp().Time().Time();
    if (!other || !other->CompareTag(enemyAI->Target) || now < rate2) return;
    // The cooldown is set before the stun check, and a stun then shortens it. At time 10 a bite
    // puts the next one between 10.375 and 10.625, while a stunned piraha tries again at 10.2.
    rate2 = now + RandV2::EngineRange(0.375f, 0.625f);
    if (QuickStun()) {
        rate2 = now + 0.2;
        return;
    }
    // The hit lands later, in MeleATK's delayed call, which finds its victim here.
    Mycollison = Ref<Object>(other);
    MeleATK();
}

void PirahaAIATK::MeleATK() {
    // Keeps Shot from starting a spit in the middle of a bite. It is cleared below even if the
    // victim is gone; ResetBody clears it as well, for a monster reset before the delayed call
    // ran.
    isATK = true;
    enemyAI->PlayAnimationATK("ATK");
    Delay(delayToGiveDame, [this] {
        if (Object* target = Mycollison.Get())
            if (Idamageable* hit = FindDamageable(*target)) {
                hit->Damage(dame, false, OwnerId::Environment);
                hit->ForceAtPoint(GetObject().Position(), RandV2::Bound25Percent(forceATK));
            }
        isATK = false;
    });
}

void PirahaAIATK::Shot() {
    if (isATK || !enemyAI) return;
    // The body is locked for 0.66 s and the shot leaves at 0.57 s, so the piraha still stands in
    // its animation when it spits.
    enemyAI->ATK("ATK2", 0.66f);
    Delay(0.57f, [this] { EnemyAIATK::Shot(); });
}

// Settings only: the type does not extend EnemyAIATK, so it adds no attack of its own.
void KnightAIATK::Describe(Type<KnightAIATK>& type) { type.Field("AtkCoolDown", &KnightAIATK::AtkCoolDown); }

MD_COMPONENT(EnemyAiATKSkill1);
MD_COMPONENT(ExplodeMonster);
MD_COMPONENT(Enchanter);
MD_COMPONENT(KuaToaAIAtk);
MD_COMPONENT(WizardGoblin);
MD_COMPONENT(MushroomAIATK);
MD_COMPONENT(MachineSwordAiAtk);
MD_COMPONENT(ShotgunMachineAiATK);
MD_COMPONENT(PirahaAIATK);
MD_COMPONENT(KnightAIATK);

}  // namespace md
