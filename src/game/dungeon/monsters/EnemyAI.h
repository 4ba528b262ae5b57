// The body side of every monster, boss, pet and allied knight: a damageable body that runs its
// own AI tick on a jittered interval, walks by short timed moves toward a chosen point, faces
// its target, plays named animation states, suffers quick stuns and freezes, scales the damage
// it takes and plays its death. Its attack is the EnemyAIATK among its children. Monster kinds,
// pets, knights and bosses derive from it and override single operations.
//
// State names are the game's ("Idle", "Walk", "ATK", "Death", "Spawn", ...); the animator plays
// them as the atlas's lower-case states, "ATK" as "attack" (AtlasState).
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/time/Routine.h"
#include "game/combat/bodies/PhysicalBody.h"

namespace md {

class EnemyAIATK;

class EnemyAI : public PhysicalBody {
public:
    static void Describe(Type<EnemyAI>& type);

    // Editor values.
    int playerID = -10;  // the owner id of the damage this body's attack deals
    bool SmartATK = false;
    bool AD = false;
    float moveMinRangeAD = 0.6f;
    float moveMaxRangeAd = 1.0f;
    float TimeUpdateAI = 0.02f;
    float timeATKAnimation = 0.683f;
    float TimeQuickStun = 0.35f;
    float speed = 0.6f;
    float MoveRange = 0.2f;
    float playerDetectRange = 0.2f;
    float moveRate = 1.0f;
    float moveScale = 0.4f;

    // State.
    Ref<EnemyAIATK> enemyAIATK;  // found at creation; empty for bodies without an attack
    bool BlockWalkIdle = false;
    std::string Target;  // the opposing side's tag
    glm::vec2 prepos{0, 0};
    std::string animatorID;
    bool moved = true;
    Process p;
    float _timeQuickStune = 0;
    Ref<Object> curTarget;
    float dameTakeScale = 1.0f;

    bool quickStun() const { return quickStunActive; }
    void SetQuickStun(bool value) { quickStunActive = value; }

    /// Kill bonuses read these perks and items of the local player.
    static constexpr int PerkSummonCooldown = 23;
    static constexpr int PerkKnightHatShield = 26;
    static constexpr int ItemSummonArtifact = 158;
    static constexpr int DeathSound = 38;

    /// The atlas state that plays a state of the game: "ATK" is "attack", others lower-case.
    static std::string AtlasState(const std::string& name);

    // PhysicalBody's operations this class overrides.
    void OnCreate() override;
    void OnEnable() override;
    void ResetBody() override;
    bool LateStart() override;
    void QuickStun() override;
    void SetTarget() override;
    void Damage(float dame, bool isCritical, int fromPlayer) override;
    void Death() override;
    void RpcDameMultiplay(float dame) override;
    void RpcDeath() override;

    // Its own, for the kinds to override.
    virtual void StartAI();
    virtual void EnemyAiATKUpdate();
    virtual void OtherUpdate();
    virtual void PlayAnimationATK(const std::string& name);
    virtual void ATK(const std::string& name, float time);
    virtual void PlayAndBlockAnimation(const std::string& name);
    virtual void UnlockAnimation();
    virtual Routine IEUpdate();
    virtual void Move();
    virtual glm::vec2 GetValibleTarget();
    virtual void Freeze(bool isOn);

    void FlipRight(bool isright);
    void PlayAnimation(const std::string& name);
    void UpdateAnimate();

    /// The routine of the tick, while it runs.
    RoutineId tick = 0;

protected:
    void SendRemote(RpcTarget target, std::string_view method, const float* dame) override;
    /// One frame of a move toward a destination.
    void MoveStep(glm::vec2 destination, float moveSpeed);
    /// The enchanted buff scales the attack's damage.
    void ScaleAttackDamage(float factor) override;

private:
    bool quickStunActive = false;
    DelayedCall atkRelease;
};

}  // namespace md
