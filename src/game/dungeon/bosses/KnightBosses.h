// The timer bosses and the summoner. Each tests its timer at every physics step and attacks once
// it has passed and the body is free to move (no wait for the player, no intro, no attack
// animation running): the armoured brute slams twice per swing; the hammer knight's slam shakes
// the ground and calls two minions while at most one minion lives; the old guardian hurls a
// boulder and a bursting rune at random heroes. The summoner, once released, calls bursts of 4 to
// 7 minions, keeping at most 15 alive.
#pragma once

#include <vector>

#include "game/dungeon/bosses/BossAIAtk.h"

namespace md {

class HeavyArmorAiAtk : public BossAIAtk {
public:
    static void Describe(Type<HeavyArmorAiAtk>& type);

    static constexpr float SlamBlock = 1.4f;
    static constexpr float FirstHit = 0.2f;
    static constexpr float FirstHitScale = 1.5f;
    static constexpr float SecondHit = 1;
    static constexpr int HitSound = 68;

    double time1 = 0;
    float delaySkill1 = 3;

    void OnFirstFrame() override { StartTimers(); }
    void OnPhysicsStep() override { Skill1(); }
    virtual void StartTimers();
    virtual void Skill1();
};

class HeavyKnight2AiAtk : public BossAIAtk {
public:
    static void Describe(Type<HeavyKnight2AiAtk>& type);

    static constexpr int MAX_BOT = 2;
    static constexpr float SlamBlock = 2.65f;
    static constexpr float SlamHit = 1.1f;
    static constexpr float ZoomBack = 3;

    double time1 = 0;
    float delaySkill1 = 4;
    int minion = -1;
    Ref<Object> spawnPoint;

    void OnFirstFrame() override { StartTimers(); }
    void OnPhysicsStep() override { Skill1(); }
    virtual void StartTimers();
    /// Decides a slam on the master or alone; in co-op the others slam when the master's
    /// "RpcSkill1" arrives.
    virtual void Skill1();
    void CmdSkill1();
    void OnSkill1() override;
    int CountMinion() const;
    void Spawn();

private:
    /// The slam itself, once decided.
    void Slam();
};

class AiAtkOldGuardian : public BossAIAtk {
public:
    static void Describe(Type<AiAtkOldGuardian>& type);

    static constexpr float LaunchDelay1 = 0.4f;
    static constexpr float LaunchDelay2 = 0.3f;

    double time1 = 0;
    float delaySkill1 = 3;
    Ref<Object> posToSpawnSkill1;
    Ref<Object> movingObject;
    float delaySkill2 = 5;
    Ref<Object> posToSpawnSkill2;
    Ref<Object> movingObject2;
    double time2 = 0;
    int explode = -1;

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void Skill1();
    void Skill2();

private:
    /// Sends a travelling object from a marker to a random hero; `arrive` runs where it ends.
    void Launch(Object* mover, Object* from, bool burst);
    Routine Travel(Ref<Object> mover, glm::vec2 to, bool burst);
};

class AiATK_SkeletonSheeker : public BossAIAtk {
public:
    static void Describe(Type<AiATK_SkeletonSheeker>& type);

    static constexpr float EffectTime = 1.5f;
    static constexpr int SummonSound = 69;

    std::vector<Ref<Object>> minionList;
    int MaxMinionCount = 15;
    int minion = -1;
    Ref<Object> SpawnEff;

    bool LateStart() override;
    void SpawnEffect();
    void CmdSpawnEffOther();
    void OnSpawnEff() override { SpawnEffect(); }
    /// The size of a burst drawn as `drawn`, once the gone minions are dropped from the list.
    int BurstSize(int drawn);

private:
    Routine SpawnMinion();
    RoutineId routine = 0;
};

}  // namespace md
