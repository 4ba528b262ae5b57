// The Ghost King: every second, while no skill runs, it picks one of three at random. Soul
// hardens it (a fifth of each hit) and calls three minions; Jump lifts it off the floor while a
// marker chases the local hero, then it slams down where the marker stopped; Throw sends one
// soul flame at a hero. Every client runs its own schedule on its own copy. Also here: the
// marker of the jump and the pooled ghost-sword slash.
#pragma once

#include <array>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/render/Sprite.h"
#include "game/combat/projectiles/Projectile.h"
#include "game/dungeon/bosses/BossAIAtk.h"
#include "game/dungeon/bosses/BossFields.h"

namespace md {

class GhostKingAIATK : public RandomSkillBoss {
public:
    static void Describe(Type<GhostKingAIATK>& type);

    enum class SkillType : int { Soul = 0, Jump = 1, Throw = 2 };
    static constexpr int SkillCount = 3;
    static const char* SkillName(SkillType skill);

    static constexpr float FirstPause = 2;
    static constexpr float CheckEvery = 1;
    static constexpr float SoulBlock = 10;
    static constexpr float SoulDameTake = 0.2f;
    static constexpr int SoulMinions = 3;
    static constexpr float SoulRest = 10;
    static constexpr float JumpBlock = 5;
    static constexpr float JumpHeight = 4;
    static constexpr float JumpRise = 2;
    static constexpr float JumpHang = 2;
    static constexpr float JumpFall = 0.75f;
    static constexpr float LandStun = 3.5f;
    static constexpr float JumpRest = 5;
    static constexpr int LandingEffect = 37;
    static constexpr float ThrowBlock = 3;

    // Editor values.
    ObjectRate<int> minionMonster;
    TemplateRef targetPref;
    Ref<Object> smokeEffTrans;
    Ref<Object> spawnBulletPoint;
    int bullet = -1;
    float dameBullet = 0;
    Projectile projectile;

    bool LateStart() override;
    /// Starts a skill; refused while one runs, so that no two ever overlap.
    bool PlaySkill(SkillType skill) { return PlaySkillNumber(static_cast<int>(skill)); }
    Routine Soul();
    Routine Jump();
    Routine Throw();

private:
    Routine RunSkill(int skill) override;
    const char* SkillNameOf(int skill) const override { return SkillName(static_cast<SkillType>(skill)); }
};

/// The marker of the Ghost King's jump: it follows the local hero for 2 s, blinks for 0.75 s and
/// then hits every hero that stands on it.
class GhostKingTargetControll : public Component {
public:
    static void Describe(Type<GhostKingTargetControll>& type);

    static constexpr int MAX_TOUCING_COLLLIDER = 10;
    static constexpr float FollowTime = 2;
    static constexpr float BlinkTime = 0.75f;
    static constexpr int Blinks = 7;
    static constexpr float HitDame = 30;
    static constexpr float HitForce = 3;
    /// The marker goes once its hit is over.
    static constexpr float Linger = 0.3f;

    Ref<Sprite> spriteRenderer;
    Ref<Object> target;
    Ref<Collider> coll2D;
    std::array<Ref<Collider>, MAX_TOUCING_COLLLIDER> touchingObjects;

    void OnCreate() override;
    void FollowPlayer(Object* follow);
    void DamagePlayer();

private:
    Routine StartMotion();
};

/// The ghost-sword slash: it swoops down diagonally onto the point where it was spawned, from a
/// side drawn at random, and goes back to its pool.
class GhostSwordSkeletonGhost : public Component {
public:
    static void Describe(Type<GhostSwordSkeletonGhost>& type);

    static constexpr float width = 0.22f;
    static constexpr float height = 0.25f;
    static constexpr int PoolId = 97;
    static constexpr float Lifetime = 0.85f;

    Ref<Sprite> spriteRenderer;
    float time = 0.25f;

    void OnEnable() override;

private:
    void Swoop();
};

}  // namespace md
