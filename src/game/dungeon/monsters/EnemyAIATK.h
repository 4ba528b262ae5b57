// The attack of a monster body, on a child object of the body (the weapon pivot). A melee
// attacker watches its trigger area for a body of the opposing side and strikes it after a
// wind-up, by the body's "ATK" animation or by swinging or thrusting its weapon child. A ranged
// attacker aims its weapon child at the nearest player-side body and fires its Shooter2D on a
// jittered cooldown. Monster kinds and bosses derive from it.
#pragma once

#include "engine/physics/Body.h"
#include "engine/time/Delay.h"
#include "engine/time/Routine.h"
#include "game/combat/damage/Damage.h"
#include "game/foundation/core/Process.h"

namespace md {

class EnemyAI;
class Shooter2D;

class EnemyAIATK : public Component {
public:
    static void Describe(Type<EnemyAIATK>& type);

    // Editor values.
    bool AD = false;
    float delay = 0.1f;
    float delayToGiveDame = 0.25f;
    float dameScale = 1.0f;
    bool UseAnimation = false;
    float forceWhenAtk = 0;
    float delayForceWhenAtk = 0;
    float atkRate = 1.0f;
    bool GAMode = false;
    float force = 0;
    /// Seconds from the start of a ranged attack's animation to its shot, so that the shot
    /// leaves on the animation's shooting frame and its wind-up can be read.
    float delayShot = 0;

    // State.
    Ref<Shooter2D> shot;
    bool isStun = false;
    float dame = 0;
    Ref<Object> Mycollison;
    Ref<EnemyAI> enemyAI;
    double rate = 0;  // game-clock time before which no new attack starts
    bool LockAtk = false;
    Process waitATK;
    bool lockPointToPlayer = false;

    bool QuickStun() const;
    bool AllowATK() const;
    int playerId() const;
    Object* enemyTrans() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnContactStay(const Contact& contact) override;
    void OnContactExit(const Contact& contact) override;

    virtual bool LateStart();
    virtual void Shot();
    virtual void ResetBody() {}
    virtual void ADATK();
    virtual void MeleATK();
    void DamageToCollison() { DamageToCollison(1); }
    virtual void DamageToCollison(float scale);
    virtual void OnGiveDame() {}
    virtual void OnGiveDameSuccess(Idamageable& idamageable) {}

    Routine Mele_Update();
    Routine AD_Update();

    /// The weapon child: the first child of this object; null when there is none.
    Object* Weapon() const;
    /// The damage entry of an object or of its nearest parent that has one.
    static Idamageable* FindDamageable(Object& target);

protected:
    /// The body is blocked (attack animation, freeze, death) or missing.
    bool Blocked() const;

private:
    void StartLate();
    /// The shot itself, once the wind-up is over.
    void Fire();
    RoutineId routine = 0;
    DelayedCall pendingHit;
    DelayedCall pendingShot;
};

}  // namespace md
