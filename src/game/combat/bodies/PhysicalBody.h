// The base of every living thing that can be hit: the avatar, monsters, allied units and the
// breakable shield. It holds health as a stack of equal bars, takes the one signed damage entry
// (a negative amount heals), plays the feedback of a hit, dies with its delay, effect and drop,
// scores a monster kill, and in co-op applies a hit only on the client that owns the attacker
// and mirrors it to the others. Its second half, the timed conditions (burning, poison, stun,
// slow, freeze), knockback and falling into holes, is in PhysicalBodyStatus.cpp.
#pragma once

#include <functional>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "engine/physics/Body.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/time/Delay.h"
#include "engine/time/Tween.h"
#include "game/combat/damage/Damage.h"
#include "game/foundation/core/Process.h"

namespace md {

class IHole;

class PhysicalBody : public Component, public Idamageable {
public:
    static void Describe(Type<PhysicalBody>& type);

    enum class Spawn : int { SkyDrop = 0, SplitSlime = 1, None = 2 };

    static constexpr float TIME_FALLING = 1.2f;
    static constexpr int HitFlashEffect = 21;
    static constexpr int HitBurstEffect = 22;
    static constexpr int FireEffect = 23;
    static constexpr int StunEffect = 24;
    static constexpr int LandingEffect = 37;
    static constexpr int LandingSound = 37;

    // Editor values.
    float weight = 1;
    Spawn spawnType = Spawn::SkyDrop;
    int DeathEffect = 4;  // -1: shrink away; any other negative: vanish at once
    Ref<SpriteAnimator> animator;
    float heathScale = 1;
    int MaxStack = 1;
    bool minion = false;
    int quickStunePercent = 100;
    float deathAnimateTime = 0;
    Ref<Body> rig;
    bool isPlayer = false;
    Ref<Object> head;
    Ref<Sprite> spriteRenderer;
    glm::vec4 SlowdownColor{0, 0.4f, 1, 1};
    glm::vec4 NormalColor{1, 1, 1, 1};
    glm::vec2 puchh{0, 25};  // punch of a hit: x unused, y the degrees about z
    float durr = 0.4f;
    int vibb = 10;
    float elass = 1;

    // State.
    float heath = 0;
    int stack = 1;
    float MaxHeath = 0;
    int id = -1;
    bool isStun = false;
    float SpeedReduce = 0;
    bool firing = false;
    float SpeedScale = 1;
    bool isFrezee = false;
    bool isPoison = false;
    bool isDead = false;
    bool isFalling = false;
    std::function<void()> DeadEvent;
    std::string sprite;
    glm::vec2 normalScale{1, 1};
    Process Scale, p_poison, p_timeCountPoison, p_colorOutline, P;

    static int Lv() { return 1; }
    virtual float getHeathScale() { return heathScale; }

    // Idamageable and the virtual operations of the kinds.
    void SetPos(glm::vec2 pos) override;
    Object& getTrans() override { return GetObject(); }
    TypeTarget GetTypeTarget() override { return TypeTarget::NormalObject; }
    float GetHeath() override { return heath; }
    virtual void ResetOutline();
    virtual void ResetBody();
    virtual void ResetHeath();
    virtual bool LateStart();
    virtual void QuickStun() {}
    virtual void SpawnEff();
    virtual void SetTarget() {}
    void ForceDir(glm::vec2 dir, float force) override;
    void ForceAtPoint(glm::vec2 pos, float force) override;
    virtual glm::vec2 getForce() { return {0, 0}; }
    virtual void PhysicUpdate();
    void Damage(float dame, bool isCritical, int fromPlayer) override;
    virtual void Death();
    virtual void DestroyGameOb();
    virtual void RpcDameMultiplay(float dame);
    virtual void RpcDeath();
    virtual void Drop();
    void DamePercent(float p, float maxDame) override;
    virtual void DamePercent(float p, float min, float max, int playerID);
    virtual void DamePercent(float p, float max, int playerID);

    void Heal(float p);
    void HealPercent(float p);
    /// The inner damage: applied by the owning client and by every receiver of a mirror.
    void Damage2(float dame, bool isCritical);
    void CmdDeath();
    void CmdDameMultiplay(float dame, RpcTarget target);
    bool EnchantedBuff() const { return enchanter; }
    void SetEnchantedBuff(bool value);
    void OverlayColorSprite(glm::vec4 color);

    // Conditions (PhysicalBodyStatus.cpp).
    void SetOnFire(float dame, float timer, float updateTime);
    void Stun(float time);
    void StunAction(float time);
    void SetSpeedReduce(float percent, float second);
    void FreezzEff(float P, float time, std::function<void()> action = {});
    void Poison(float time, int fromPlayer);
    float SpeedScalee() const { return SpeedScale; }
    void SetSpeedScalee(float value) { SpeedScale = value; }
    void SetColorOutLine(glm::vec4 color);
    glm::vec4 GetColorOutLine() const;
    void SetGlowVal(float value);
    void FallingAction(IHole& hole, Object& holeObject);
    /// The number of poison ticks so far in the running poison.
    int PoisonTicks() const { return poisonTicks; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override { PhysicUpdate(); }
    void OnContactEnter(const Contact& contact) override;

protected:
    /// Sends a remote call to this body's copies. A kind that is described as its own type
    /// sends as that type, so that receivers find it: `SendAs<EnemyAI>(...)`.
    virtual void SendRemote(RpcTarget target, std::string_view method, const float* dame);
    template <class Kind>
    void SendAs(RpcTarget target, std::string_view method, const float* dame);
    /// The monster's attack damage under the enchanted buff; monsters override it.
    virtual void ScaleAttackDamage(float factor) {}

private:
    void DeathAction();
    void PoisonTick(int fromPlayer);
    void EndFreeze();

    bool enchanter = false;
    RoutineId fireRoutine = 0;
    DelayedCall stunEnd;
    TweenId slowTween = 0;
    DelayedCall freezeEnd;
    float freezeP = 1;
    std::function<void()> freezeAction;
    double poisonStart = 0;
    float poisonDuration = 0;
    int poisonTicks = 0;
    bool inPoisonTick = false;  // a tick's own damage does not poison again
    int poisonFrom = OwnerId::Nobody;
    TweenId punch = 0;
};

template <class Kind>
void PhysicalBody::SendAs(RpcTarget target, std::string_view method, const float* dame) {
    NetworkView* view = Get<NetworkView>();
    if (!view) return;
    Realtime& realtime = GetApp().Get<Realtime>();
    if (dame)
        realtime.Call<Kind>(*view, target, method, *dame);
    else
        realtime.Call<Kind>(*view, target, method);
}

}  // namespace md
