/*
 * Drives a monster's body through a repeating tick that updates the animation, counts down stuns
 * and sets off moves. A move is a tween whose updates push the rig one physics step at a time.
 * `moved` links the two: it is false while a walk runs and true once the tick may choose a new
 * one. BlockWalkIdle is the common lock by which attacks, freezes, entrances and death hold the
 * body still. Allies use the same code with `isPlayer` set, which changes whom they seek and which
 * way they face.
 */
#include "game/dungeon/monsters/EnemyAI.h"

#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "base/Log.h"
#include "engine/render/Atlas.h"
#include "engine/scene/App.h"
#include "engine/time/Clock.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/combat/run/PlayerStatistics.h"
#include "game/dungeon/monsters/EnemyAIATK.h"
#include "game/dungeon/monsters/MonsterNet.h"
#include "game/dungeon/monsters/MonsterSystem.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/effects/CamShaker.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/startup/AssetLoader.h"
#include "game/foundation/util/VectorMaster.h"

namespace md {

namespace {

constexpr int EnchantSlowMonsters = 40;

float Length(glm::vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

void EnemyAI::Describe(Type<EnemyAI>& type) {
    type.Extends<PhysicalBody>()
        .Field("playerID", &EnemyAI::playerID)
        .Field("SmartATK", &EnemyAI::SmartATK)
        .Field("AD", &EnemyAI::AD)
        .Field("moveMinRangeAD", &EnemyAI::moveMinRangeAD)
        .Field("moveMaxRangeAd", &EnemyAI::moveMaxRangeAd)
        .Field("TimeUpdateAI", &EnemyAI::TimeUpdateAI)
        .Field("timeATKAnimation", &EnemyAI::timeATKAnimation)
        .Field("TimeQuickStun", &EnemyAI::TimeQuickStun)
        .Field("speed", &EnemyAI::speed)
        .Field("MoveRange", &EnemyAI::MoveRange)
        .Field("playerDetectRange", &EnemyAI::playerDetectRange)
        .Field("moveRate", &EnemyAI::moveRate)
        .Field("moveScale", &EnemyAI::moveScale);
}

// Only the two attack names differ from their atlas states; the others are just lower-cased, so
// "Spawn2" becomes "spawn2".
std::string EnemyAI::AtlasState(const std::string& name) {
    if (name == "ATK") return "attack";
    if (name == "ATK2") return "attack2";
    std::string state = name;
    for (char& c : state) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return state;
}

// Lifecycle.

void EnemyAI::OnCreate() {
    MonsterSystem::Install();
    // A template names its sprite child or leaves it to be found.
    if (!spriteRenderer) spriteRenderer = Ref<Sprite>(GetInChildren<Sprite>(true));
    PhysicalBody::OnCreate();
    if (!animator) animator = Ref<SpriteAnimator>(GetInChildren<SpriteAnimator>(true));
    enemyAIATK = Ref<EnemyAIATK>(GetInChildren<EnemyAIATK>(true));
    // getHeathScale is virtual, so a kind that overrides it changes its weight too.
    weight = 0.2f + getHeathScale() * static_cast<float>(MaxStack);
}

void EnemyAI::OnEnable() {
    PhysicalBody::OnEnable();
    // A monster counts as alive from its first frame, before its deferred reset.
    Object& object = GetObject();
    // Allies, objects without the enemy tag and the one named "Dummy" are left out of the monster
    // count.
    if (!isPlayer && object.CompareTag("enemy") && object.Name() != "Dummy") MonsterSystem::AddMonster(*this);
}

// Attack kinds compare this tag with what they touch, so it decides whom they hurt.
void EnemyAI::SetTarget() { Target = isPlayer ? "enemy" : "Player"; }

bool EnemyAI::LateStart() {
    if (!PhysicalBody::LateStart()) return false;
    StartAI();
    if (*GamePlay::isMultiplay)
        if (const NetworkView* view = Get<NetworkView>()) Log::Info("spawn {} {}", GetObject().Name(), view->ViewId());
    return true;
}

// Puts back what an earlier life may have left behind: a freeze, a stun, a slowdown, a changed
// damage scale. `moved` must be true, or the tick would wait for the end of a walk that no longer
// runs.
void EnemyAI::ResetBody() {
    PhysicalBody::ResetBody();
    Freeze(false);
    moved = true;
    isStun = false;
    SpeedReduce = 0;
    BlockWalkIdle = false;
    dameTakeScale = 1;
    if (enemyAIATK) enemyAIATK->ResetBody();
}

void EnemyAI::StartAI() {
    // Two ticks at once would count stuns down twice as fast and draw moves twice as often.
    if (tick) StopRoutine(tick);
    tick = Start(IEUpdate());
}

// The tick.

Routine EnemyAI::IEUpdate() {
    co_await Seconds(0.3);
    while (true) {
        UpdateAnimate();
        OtherUpdate();
        // Comes before the stun check, so a monster whose quick stun ends in this tick can walk in
        // the same tick.
        EnemyAiATKUpdate();
        if (isStun || BlockWalkIdle || quickStun()) {
            p.Cancel();
            // The walk's complete callback would normally set this; a cancelled walk needs it set
            // by hand, so that a new destination is drawn afterwards.
            moved = true;
        } else if (moved) {
            Move();
            // Move may decline and leave `moved` true, in which case the monster stands.
            if (!BlockWalkIdle) animatorID = moved ? "Idle" : "Walk";
        } else {
            animatorID = "Walk";
        }
        co_await Seconds(RandV2::Bound25Percent(TimeUpdateAI));
    }
}

void EnemyAI::EnemyAiATKUpdate() {
    if (quickStun()) {
        // Counts nominal ticks, not measured time. With TimeUpdateAI at 0.5, a stun of 0.8 goes to
        // 0.3 and then to -0.2, so it ends on the second tick.
        _timeQuickStune -= TimeUpdateAI;
        if (_timeQuickStune <= 0) SetQuickStun(false);
    }
    if (enemyAIATK) enemyAIATK->isStun = isStun;
}

void EnemyAI::OtherUpdate() {
    // On a co-op client that is not the master, the facing is read from how the body actually
    // moved. An unchanged x keeps the last facing.
    if (!MonsterNet::NotMasterInCoop()) return;
    glm::vec2 position = GetObject().Position();
    if (position.x != prepos.x) FlipRight(position.x > prepos.x);
    prepos = position;
}

// Picks a destination and starts the walk. Each early return leaves `moved` true, so the next tick
// simply tries again.
void EnemyAI::Move() {
    if (!MonsterNet::OwnedHere(*this)) return;
    if (!RandV2::Rand01(moveRate)) return;
    if (enemyAIATK && quickStun()) return;
    Object& object = GetObject();
    glm::vec2 position = object.Position();
    glm::vec2 destination;
    if (isPlayer) {
        destination = VectorMaster::RandPos(GetValibleTarget(), MoveRange);
    } else {
        Object* target = PlayerSystem::GetTargetGameOb(position);
        curTarget = Ref<Object>(target);
        if (!target) return;
        // While its attack recharges, a SmartATK monster strolls around its own place instead of
        // closing in.
        bool cooling = SmartATK && enemyAIATK && GetApp().Time().Time() < enemyAIATK->rate;
        if (cooling || (AD && SmartATK)) {
            destination = VectorMaster::RandPos(position, MoveRange);
        } else if (AD) {
            glm::vec2 at = target->Position();
            float d = Length(at - position);
            glm::vec2 ring = VectorMaster::RangePosDonut(at, moveMinRangeAD, moveMaxRangeAd);
            // A monster already inside the band goes to the ring point only if that is near. With
            // a band of 2 to 5 and MoveRange 1, one standing at distance 3 strolls on the spot
            // when the point is 4 away. Outside the band it always heads for the ring.
            if (moveMinRangeAD < d && d < moveMaxRangeAd && Length(ring - position) > MoveRange)
                destination = VectorMaster::RandPos(position, MoveRange);
            else
                destination = ring;
        } else {
            destination = VectorMaster::RandPos(target->Position(), MoveRange);
        }
    }
    // An ally this close to the hero stays where it is.
    if (isPlayer && Length(position - ControllPlayer::getPos()) <= playerDetectRange) {
        moved = true;
        return;
    }
    moved = false;
    // The slowdowns multiply: SpeedReduce 0.5 with an enchantment of 0.2 leaves 0.5 * 0.8 = 0.4 of
    // the speed. The value is fixed for the whole walk, so later changes count from the next one.
    float moveSpeed = speed * (1 - SpeedReduce) * (1 - CombatSeams::Enchantment(EnchantSlowMonsters));
    // Only a time limit, as MoveStep sets the pace: 6 units at speed 3 give 2 s before the random
    // factor and moveScale. A speed of zero gives 0 instead of a division by zero.
    float duration =
        moveSpeed > 0 ? Length(destination - position) / moveSpeed * RandV2::Bound25Percent(1) * moveScale : 0;
    p.Run(GetApp().GetTweens().Start(
        &object, TweenSpec{.duration = duration,
                           .ease = Ease::Linear,
                           .update = [this, destination, moveSpeed](float) { MoveStep(destination, moveSpeed); },
                           .complete = [this] { moved = true; }}));
}

void EnemyAI::MoveStep(glm::vec2 destination, float moveSpeed) {
    if (!rig || BlockWalkIdle || MonsterSystem::freezeAll()) return;
    glm::vec2 at = GetObject().Position();
    glm::vec2 towards = destination - at;
    float length = Length(towards);
    // At the destination there is no direction left, and dividing by the length would fail.
    if (length <= 1e-5f) return;
    // A move-to is the velocity of the next physics step: one step's way.
    auto step = static_cast<float>(Clock::PhysicsStepSeconds);
    // The smaller of the two keeps the last step from overshooting.
    rig->MoveTo(at + towards / length * std::min(length, step * moveSpeed));
    // An enemy faces the hero even while walking away; an ally faces where it is going.
    FlipRight(isPlayer ? destination.x > at.x : ControllPlayer::getPos().x > at.x);
}

glm::vec2 EnemyAI::GetValibleTarget() { return MonsterSystem::GetAvalibleTarget(GetObject().Position()); }

// Stuns, freezes and animations.

void EnemyAI::QuickStun() {
    if (!RandV2::Rand100(quickStunePercent)) return;
    p.Cancel();
    SetQuickStun(true);
    // TimeQuickStun scales the draw: at 2 the stun lasts between 0.9 and 2.4.
    _timeQuickStune = RandV2::EngineRange(0.45f, 1.2f) * TimeQuickStun;
    moved = true;
}

void EnemyAI::Freeze(bool isOn) {
    if (rig) rig->SetFreeze(isOn, true);
    // The lock is shared with ATK and PlayAndBlockAnimation, so unfreezing lifts theirs as well.
    BlockWalkIdle = isOn;
}

void EnemyAI::FlipRight(bool isright) { GetObject().SetTurned(!isright); }

// Takes no lock, so the next tick may already choose "Idle" or "Walk"; UpdateAnimate still lets a
// one-shot state finish.
void EnemyAI::PlayAnimation(const std::string& name) {
    animatorID = name;
    if (animator) animator->Play(AtlasState(name));
}

void EnemyAI::UpdateAnimate() {
    if (!animator || animatorID.empty()) return;
    // A one-shot state (an attack, a spawn) plays to its end before walking or standing again.
    if (animatorID == "Idle" || animatorID == "Walk")
        if (const AtlasAnimation* playing = animator->Current(); playing && !playing->loop && !animator->Finished())
            return;
    animator->Play(AtlasState(animatorID));
}

void EnemyAI::ATK(const std::string& name, float time) {
    animatorID = name;
    if (animator) animator->Restart(AtlasState(name));
    BlockWalkIdle = true;
    // Without this, the release of an earlier attack would free the body in the middle of this
    // one. With attacks of 0.6 s at 0 and 0.4 s, the lock holds until 1.0 s, not 0.6 s.
    atkRelease.Cancel();
    atkRelease = Delay(time, [this] { BlockWalkIdle = false; });
}

void EnemyAI::PlayAnimationATK(const std::string& name) { ATK(name, timeATKAnimation); }

// Sets no timer: the caller has to call UnlockAnimation or Freeze(false) later, or the monster
// stays locked.
void EnemyAI::PlayAndBlockAnimation(const std::string& name) {
    animatorID = name;
    if (animator) animator->Restart(AtlasState(name));
    BlockWalkIdle = true;
}

void EnemyAI::UnlockAnimation() { BlockWalkIdle = false; }

// Damage and death.

void EnemyAI::Damage(float dame, bool isCritical, int fromPlayer) {
    // Amounts of zero or less pass unscaled.
    if (dame > 0) dame *= dameTakeScale;
    // Remembered so that the kill rewards below go only to the hit that turned the monster from
    // alive to dead.
    bool wasAlive = !isDead;
    if (*GamePlay::isMultiplay && !MonsterNet::HasView(*this) && !CombatSeams::isAuthMultiplay(fromPlayer)) {
        // A local copy (a split slime) has no mirror to wait for: every client applies every
        // hit on it, and it dies here.
        Damage2(dame, isCritical);
    } else {
        PhysicalBody::Damage(dame, isCritical, fromPlayer);
    }
    // Counts the scaled damage with its fraction cut off: 7.9 adds 7.
    if (*GameManager::curScence == sceneIndex::Dung1) PlayerStatistics::s().dameInflicted += static_cast<int>(dame);
    if (!(wasAlive && isDead)) return;
    bool local = CombatSeams::isMainPlayer(fromPlayer);
    if (local) PlayerStatistics::s().monsterKillTotal += 1;
    if (fromPlayer == OwnerId::Summon) {
        // A kill by a summon can shorten the summoning artifact's cooldown, by the main player's
        // perk.
        float v = CombatSeams::PerkPercent(ControllPlayer::getMainPlayerViewId(), PerkSummonCooldown);
        if (v != 0 && *CombatSeams::bag) (*CombatSeams::bag)->ScaleArtifactCooldown(ItemSummonArtifact, v);
    }
    if (local && PlayerSystem::isUsingKnightHat(2))
        PlayerInfo::s().RestoreShieldPercent(CombatSeams::PerkPercent(fromPlayer, PerkKnightHatShield));
}

void EnemyAI::Death() {
    if (isDead) return;
    PhysicalBody::Death();
    if (SoundManager* sound = SoundManager::s()) sound->Play(DeathSound, 1.0f);
    if (EffManager* effects = EffManager::s()) effects->SpawnDeathPixel(GetObject().Position());
    if (deathAnimateTime > 0) {
        PlayAnimation("Death");
        // Without the lock, the tick would replace "Death" with standing or walking.
        BlockWalkIdle = true;
    }
    CamShaker::Shake(25, 0.25f);
}

void EnemyAI::RpcDameMultiplay(float dame) { PhysicalBody::RpcDameMultiplay(dame); }

void EnemyAI::RpcDeath() { PhysicalBody::RpcDeath(); }

void EnemyAI::SendRemote(RpcTarget target, std::string_view method, const float* dame) {
    // Kinds that override the Rpc methods override this too and pass their own type, as SlimeAI
    // does.
    SendAs<EnemyAI>(target, method, dame);
}

void EnemyAI::ScaleAttackDamage(float factor) {
    // Repeated calls add up by multiplication: 1.5 twice gives 2.25 times the damage.
    if (enemyAIATK) enemyAIATK->dame *= factor;
}

MD_COMPONENT(EnemyAI);

}  // namespace md
