// The Desert Hunter: every 0.2 s, while no skill runs, it picks one of three at random. Atk
// looses aimed arrows; Summon sinks it into the sand, calls three monsters, keeps it away for
// 20 s and brings it up elsewhere in the room; DemonHand raises demon hands under random
// heroes. Every client runs its own schedule on its own copy.
#pragma once

#include "engine/physics/Collider.h"
#include "game/dungeon/bosses/BossAIAtk.h"
#include "game/dungeon/bosses/BossFields.h"

namespace md {

class DesertHunterAIAtk : public RandomSkillBoss {
public:
    static void Describe(Type<DesertHunterAIAtk>& type);

    enum class SkillType : int { Atk = 0, Summon = 1, DemonHand = 2 };
    static constexpr int SkillCount = 3;
    static const char* SkillName(SkillType skill);

    static constexpr int MONSTER_NUM = 3;
    static constexpr float FirstPause = 2;
    static constexpr float CheckEvery = 0.2f;
    static constexpr float ShotDame = 30;
    static constexpr float AtkAnimation = 0.683f;
    static constexpr float AtkWindUp = 0.2f;
    static constexpr float AtkRest = 4;
    static constexpr float SummonAway = 20;
    static constexpr float SummonEvery = 1.2f;
    static constexpr float ShowBlock = 3;
    static constexpr float ShowRest = 4;
    static constexpr float HandBlock = 4;
    static constexpr float HandWindUp = 0.4f;
    static constexpr float HandRest = 4;
    static constexpr float HandRise = 0.42f;

    // Editor values.
    Ref<Collider> coll2D;
    ObjectRate<int> monster;
    float delaySkill1 = 2;
    int bulletNum = 3;
    int bullet = -1;
    Ref<Object> spawnBulletPos;
    TemplateRef magicHand;
    int handNum = 5;
    float delaySpawnHand = 1.25f;

    bool LateStart() override;
    /// Starts a skill; refused while one runs, so that no two ever overlap.
    bool PlaySkill(SkillType skill) { return PlaySkillNumber(static_cast<int>(skill)); }
    void ShotBullet();
    void SpawnHand();
    Routine Show();

private:
    Routine RunSkill(int skill) override;
    const char* SkillNameOf(int skill) const override { return SkillName(static_cast<SkillType>(skill)); }
    Routine Atk();
    Routine Summon();
    Routine DemonHand();
};

}  // namespace md
