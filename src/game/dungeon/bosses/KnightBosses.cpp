/*
 * Holds the attacks of four bosses. Three of them compare the game clock with stored deadlines at
 * each physics step, and the fourth runs an endless coroutine. A due attack first passes
 * WalkBlocked, then plays its animation on the body and queues its blows or launches with Delay,
 * so that they follow the swing. In co-op the hammer knight and the summoner let the master
 * decide: it sends a call, and the receiver's On... method plays the same show without the choice
 * or the spawning.
 */
#include "game/dungeon/bosses/KnightBosses.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/App.h"
#include "game/combat/controls/CameraFollowPlayer.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/dungeon/bosses/BossAI.h"
#include "game/dungeon/monsters/MonsterNet.h"
#include "game/dungeon/monsters/MonsterSystem.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/effects/CamShaker.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/effects/UnitID.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/scene/SceneBehaviours.h"

namespace md {

namespace {

constexpr float KnightZoom = 1.35f;
constexpr float KnightZoomTime = 0.65f;
constexpr float KnightZoomBackTime = 1.5f;
constexpr float GuardianShakeAmplitude = 0.6f;
constexpr float GuardianShakeFrequency = 50;
constexpr float GuardianShakeTime = 0.2f;
constexpr float ArrivedWithin = 1e-3f;
constexpr float LongestTravel = 10;

double Now() { return App::Current().Time().Time(); }

// A missing body counts as blocked, so a caller that gets past this test may use bossAI without a
// null check.
bool WalkBlocked(const Ref<BossAI>& body) {
    const BossAI* boss = body.Get();
    return !boss || boss->BlockWalkIdle;
}

void Heavy(Component* host) { AutoVibrate::Haptic(AutoVibrate::HapticTypes::HeavyImpact, host); }

}  // namespace

// The armoured brute.

void HeavyArmorAiAtk::Describe(Type<HeavyArmorAiAtk>& type) {
    type.Extends<BossAIAtk>().Field("delaySkill1", &HeavyArmorAiAtk::delaySkill1);
}
MD_COMPONENT(HeavyArmorAiAtk);

void HeavyArmorAiAtk::StartTimers() {
    if (!bossAI) bossAI = Ref<BossAI>(GetInParent<BossAI>());
    time1 = Now() + delaySkill1;
}

void HeavyArmorAiAtk::Skill1() {
    if (Now() < time1 || WalkBlocked(bossAI)) return;
    // Moved on before the swing, so that the next physics step finds the timer closed. At the
    // default 3 s the next slam is due after 1.5 to 6 s.
    time1 = Now() + delaySkill1 * RandV2::EngineRange(0.5f, 2.0f);
    bossAI->ATK("ATK2", SlamBlock);
    Delay(FirstHit, [this] {
        DamageToCollison(FirstHitScale);
        if (SoundManager* sound = SoundManager::s()) sound->Play(HitSound);
        Heavy(this);
    });
    Delay(SecondHit, [this] {
        DamageToCollison(1);
        Heavy(this);
    });
}

// The hammer knight.

void HeavyKnight2AiAtk::Describe(Type<HeavyKnight2AiAtk>& type) {
    type.Extends<BossAIAtk>()
        .Field("delaySkill1", &HeavyKnight2AiAtk::delaySkill1)
        .Field("minion", &HeavyKnight2AiAtk::minion)
        .Field("spawnPoint", &HeavyKnight2AiAtk::spawnPoint);
}
MD_COMPONENT(HeavyKnight2AiAtk);

void HeavyKnight2AiAtk::StartTimers() {
    if (!bossAI) bossAI = Ref<BossAI>(GetInParent<BossAI>());
    time1 = Now() + delaySkill1;
}

void HeavyKnight2AiAtk::Skill1() {
    // In co-op the master decides each slam and tells the others as it starts.
    if (MonsterNet::NotMasterInCoop()) return;
    if (Now() < time1 || WalkBlocked(bossAI)) return;
    // Set even when the count below calls the slam off, so a crowded room is tested again only
    // after 2 to 6 s at the default delay, and the scene is not searched at each step.
    time1 = Now() + delaySkill1 * RandV2::EngineRange(0.5f, 1.5f);
    // One live minion still allows a slam, which makes three with the two new ones; two or more
    // forbid it.
    if (CountMinion() > 1) return;
    if (*GamePlay::isMultiplay) CmdSkill1();
    Slam();
}

void HeavyKnight2AiAtk::CmdSkill1() { SendOthers("RpcSkill1"); }

void HeavyKnight2AiAtk::OnSkill1() {
    // Slam uses bossAI unchecked; on the master WalkBlocked has tested it, here this line must. A
    // call may also come in after this copy of the boss has died.
    if (!bossAI || bossAI->isDead) return;
    time1 = Now() + delaySkill1;
    Slam();
}

// Runs on the receivers as well as on the master; Spawn does its own master test, so the two
// minions are called once. The zoom goes back at 3 s, after the 2.65 s of SlamBlock.
void HeavyKnight2AiAtk::Slam() {
    bossAI->ATK("ATK2", SlamBlock);
    Delay(SlamHit, [this] {
        DamageToCollison(1);
        GroundEffect();
        if (CamControl* cam = CamControl::s()) cam->ZoomMulP(KnightZoom, KnightZoomTime);
        Spawn();
    });
    Delay(ZoomBack, [] {
        if (CamControl* cam = CamControl::s()) cam->SetToNormalZoom(KnightZoomBackTime);
    });
}

// Looks through the whole scene, so minions that another boss called count too.
int HeavyKnight2AiAtk::CountMinion() const {
    int count = 0;
    for (EnemyAI* body : GetApp().FindAll<EnemyAI>())
        if (body->minion && !body->isDead) count++;
    return count;
}

void HeavyKnight2AiAtk::Spawn() {
    if (MonsterNet::NotMasterInCoop()) return;
    for (int i = 0; i < MAX_BOT; i++) SpawnMonster(minion);
}

// The old guardian.

void AiAtkOldGuardian::Describe(Type<AiAtkOldGuardian>& type) {
    type.Extends<BossAIAtk>()
        .Field("delaySkill1", &AiAtkOldGuardian::delaySkill1)
        .Field("posToSpawnSkill1", &AiAtkOldGuardian::posToSpawnSkill1)
        .Field("movingObject", &AiAtkOldGuardian::movingObject)
        .Field("delaySkill2", &AiAtkOldGuardian::delaySkill2)
        .Field("posToSpawnSkill2", &AiAtkOldGuardian::posToSpawnSkill2)
        .Field("movingObject2", &AiAtkOldGuardian::movingObject2)
        .Field("explode", &AiAtkOldGuardian::explode);
}
MD_COMPONENT(AiAtkOldGuardian);

void AiAtkOldGuardian::OnFirstFrame() {
    if (!bossAI) bossAI = Ref<BossAI>(GetInParent<BossAI>());
    time1 = Now() + delaySkill1;
    time2 = Now() + delaySkill2;
}

void AiAtkOldGuardian::OnPhysicsStep() {
    Skill1();
    Skill2();
}

// time1 moves on only at the launch, so for the 0.4 s before it WalkBlocked is the sole guard
// against starting the attack again. Skill2 works the same way over its 0.3 s.
void AiAtkOldGuardian::Skill1() {
    if (Now() < time1 || WalkBlocked(bossAI)) return;
    bossAI->PlayAnimationATK("ATK2");
    Delay(LaunchDelay1, [this] {
        CamShaker::Shake(GuardianShakeAmplitude, GuardianShakeFrequency, GuardianShakeTime);
        time1 = Now() + RandV2::Bound25Percent(delaySkill1);
        Launch(movingObject.Get(), posToSpawnSkill1.Get(), false);
    });
}

void AiAtkOldGuardian::Skill2() {
    if (Now() < time2 || WalkBlocked(bossAI)) return;
    bossAI->PlayAnimationATK("Split");
    Delay(LaunchDelay2, [this] {
        time2 = Now() + RandV2::Bound25Percent(delaySkill2);
        Launch(movingObject2.Get(), posToSpawnSkill2.Get(), true);
    });
}

// Reuses the one object given as mover instead of making a new one. The hero's position is read
// once, so the shot flies to where the hero stood and does not follow. If nothing can fly, the
// deadline has still been moved on.
void AiAtkOldGuardian::Launch(Object* mover, Object* from, bool burst) {
    Object* hero = PlayerSystem::getRandPlayer();
    if (!mover || !hero) return;
    auto* motion = mover->Get<AutoMovingObject>();
    if (!motion) return;
    glm::vec2 start = from ? from->Position() : GetObject().Position();
    glm::vec2 to = hero->Position();
    motion->Setup(start, to);
    // Shown afresh, so that a launch while the last one still flies starts its own move.
    mover->SetActive(false);
    mover->SetPosition(start);
    mover->SetActive(true);
    Start(Travel(Ref<Object>(mover), to, burst));
}

// Ends the flight on the first of four events: the object is gone, is hidden, is within 0.001 of
// the target, or 10 s have passed. Only the last two lead on to the burst, so a shot that times
// out bursts where it is.
Routine AiAtkOldGuardian::Travel(Ref<Object> mover, glm::vec2 to, bool burst) {
    double until = Now() + LongestTravel;
    co_await Until([mover, to, until] {
        Object* alive = mover.Get();
        return !alive || !alive->IsActiveSelf() || glm::distance(alive->Position(), to) <= ArrivedWithin ||
               Now() >= until;
    });
    Object* alive = mover.Get();
    if (!alive || !alive->IsActiveSelf()) co_return;
    alive->SetActive(false);
    if (burst)
        if (EffManager* effects = EffManager::s()) effects->Spawn(alive->Position(), explode);
}

// The summoner.

void AiATK_SkeletonSheeker::Describe(Type<AiATK_SkeletonSheeker>& type) {
    type.Extends<BossAIAtk>()
        .Field("MaxMinionCount", &AiATK_SkeletonSheeker::MaxMinionCount)
        .Field("minion", &AiATK_SkeletonSheeker::minion)
        .Field("SpawnEff", &AiATK_SkeletonSheeker::SpawnEff);
}
MD_COMPONENT(AiATK_SkeletonSheeker);

bool AiATK_SkeletonSheeker::LateStart() {
    if (!BossAIAtk::LateStart()) return false;
    if (Object* effect = SpawnEff.Get()) effect->SetActive(false);
    if (MonsterNet::IsMaster()) {
        // A second release replaces the loop instead of adding another beside it.
        if (routine) StopRoutine(routine);
        routine = Start(SpawnMinion());
    }
    return true;
}

void AiATK_SkeletonSheeker::SpawnEffect() {
    Object* effect = SpawnEff.Get();
    if (!effect) return;
    effect->SetActive(true);
    Ref<Object> held(effect);
    Delay(EffectTime, [held] {
        if (Object* alive = held.Get()) alive->SetActive(false);
    });
}

void AiATK_SkeletonSheeker::CmdSpawnEffOther() { SendOthers("RpcSpawnEff"); }

int AiATK_SkeletonSheeker::BurstSize(int drawn) {
    std::erase_if(minionList, [](const Ref<Object>& entry) { return !entry.Get(); });
    int alive = static_cast<int>(minionList.size());
    if (*GamePlay::isMultiplay) {
        // The network spawn hands back nothing: count the live monsters of the minion's unit.
        int counted = 0;
        for (const Ref<Object>& entry : *MonsterSystem::monster)
            if (Object* monster = entry.Get())
                if (const UnitID* unit = monster->Get<UnitID>(); unit && unit->UnitId == minion) counted++;
        // The larger of the two, not the sum, since a minion can be in both counts.
        alive = std::max(alive, counted);
    }
    // With a limit of 15, a draw of 6 beside 12 live minions is cut to 3; beside 15 or more it
    // becomes 0, never negative.
    if (drawn + alive > MaxMinionCount) drawn = std::max(0, MaxMinionCount - alive);
    return drawn;
}

Routine AiATK_SkeletonSheeker::SpawnMinion() {
    co_await Seconds(RandV2::EngineRange(10, 30));
    // PlayerEnter is looked at only between pauses of 10 s or more, so the first burst can come
    // well after it turns true.
    while (true) {
        while (!bossAI || !bossAI->PlayerEnter) co_await Seconds(RandV2::EngineRange(10, 30));
        SpawnEffect();
        if (*GamePlay::isMultiplay) CmdSpawnEffOther();
        co_await Seconds(0.5);
        // Fixed before the first minion appears: deaths during the burst, which can take 14 s for
        // 7 minions, do not enlarge it.
        int burst = BurstSize(RandV2::EngineRange(4, 8));
        for (int i = 0; i < burst; i++) {
            co_await Seconds(RandV2::EngineRange(0.5f, 2.0f));
            if (SoundManager* sound = SoundManager::s()) sound->Play(SummonSound);
            if (Object* made = SpawnMonster(minion)) minionList.emplace_back(made);
        }
        co_await Seconds(RandV2::EngineRange(10, 30));
    }
}

}  // namespace md
