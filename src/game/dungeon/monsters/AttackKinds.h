// The attack kinds of monsters: each changes what a monster does to players, and keeps the
// rest of EnemyAIATK.
#pragma once

#include <array>
#include <vector>

#include "engine/scene/FieldCodec.h"
#include "game/combat/projectiles/Projectile.h"
#include "game/dungeon/monsters/EnemyAIATK.h"

namespace md {

class Bullet;

/// Each ranged shot also lays out a bullet pattern around the monster (the children of one of
/// its `shapes`), holds it for `delayShow` ms, then fires it bullet by bullet at the players.
/// A shot while a pattern runs starts no second pattern.
class EnemyAiATKSkill1 : public EnemyAIATK {
public:
    static void Describe(Type<EnemyAiATKSkill1>& type);

    int delaySpawnBullet = 50;  // ms
    int delayShow = 400;        // ms
    int delayShotBullet = 60;   // ms
    TemplateRef bullet;
    int shootSound = -1;
    float atk = 10;
    Projectile projectile;
    std::vector<Ref<Object>> shapes;
    std::vector<Ref<Bullet>> bullets;

    void Shot() override;
    void OnDisable() override;
    bool PatternRunning() const { return pattern != 0; }

private:
    Routine SpawnBullet();
    RoutineId pattern = 0;
    size_t fired = 0;  // bullets of the pattern released to the updater
};

/// No melee: a fuse that burns while a player touches it; at `TimeToExplode` it bursts into an
/// area that takes `dameP` of each player's maximum health, and dies.
class ExplodeMonster : public EnemyAIATK {
public:
    static void Describe(Type<ExplodeMonster>& type);
    static constexpr int ExplosionUnit = 36;

    float TimeToExplode = 4;
    float TimeCount = 0;
    float dameP = 0.2f;

    bool LateStart() override;
    void MeleATK() override {}
    void setGlow(float val);
    void Explode();

private:
    Routine IE_Explode();
};

/// Strengthens up to three monsters in its area, each linked by a line while it stays there.
class Enchanter : public EnemyAIATK {
public:
    static void Describe(Type<Enchanter>& type);
    static constexpr int Slots = 3;

    Ref<Object> MagicRing;
    std::array<Ref<Object>, Slots> MonsTrans{};
    std::array<Ref<Object>, Slots> lineRenderers{};

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnContactStay(const Contact& contact) override;
    void OnContactExit(const Contact& contact) override;
    /// Every monster still linked loses its buff.
    void NormalAllMon();

private:
    void ShowLine(int slot);
};

/// Throws a net at a random player instead of aiming.
class KuaToaAIAtk : public EnemyAIATK {
public:
    static void Describe(Type<KuaToaAIAtk>& type);
    int net = 85;  // the net's unit, parked in its own pool slot
    void ADATK() override {}
    void Shot() override;
};

/// Throws a flask, drawn by weight, at its target. `potion` and `rate` are read pairwise.
class WizardGoblin : public EnemyAIATK {
public:
    static void Describe(Type<WizardGoblin>& type);
    std::vector<TemplateRef> potion;
    std::vector<float> rate;
    void ADATK() override {}
    void Shot() override;
    /// The index of the flask a throw takes.
    int DrawPotion() const;
};

/// On contact: 2 % of the player's maximum health (at most 50), and the mushroom dies.
class MushroomAIATK : public EnemyAIATK {
public:
    static void Describe(Type<MushroomAIATK>& type) { type.Extends<EnemyAIATK>(); }
    void OnContactStay(const Contact& contact) override;
    void Explode() {}
};

/// A second hit `timeSecondATK` after each melee hit, on the target still in reach.
class MachineSwordAiAtk : public EnemyAIATK {
public:
    static void Describe(Type<MachineSwordAiAtk>& type);
    float timeSecondATK = 0.3f;
    void MeleATK() override;
};

/// Starts late: `delayAtkTime` after it appears its weapon shows and its attack starts.
class ShotgunMachineAiATK : public EnemyAIATK {
public:
    static void Describe(Type<ShotgunMachineAiATK>& type);
    float delayAtkTime = 2;
    Ref<Object> spriteWeapon;
    bool LateStart() override;
};

/// Bites on contact on its own cooldown, and spits with a wind-up.
class PirahaAIATK : public EnemyAIATK {
public:
    static void Describe(Type<PirahaAIATK>& type);
    float forceATK = 3;
    bool isATK = false;
    double rate2 = 0;
    void OnContactStay(const Contact& contact) override;
    void Shot() override;
    void ResetBody() override { isATK = false; }
    void MeleATK() override;
    void PirahaShot() {}
};

/// The allied knight's attack settings; the knight attacks through EnemyAIATK.
class KnightAIATK : public Component {
public:
    static void Describe(Type<KnightAIATK>& type);
    float AtkCoolDown = 1;
};

}  // namespace md
