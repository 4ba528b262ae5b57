// The projectile kinds: which side a projectile is on, a status effect on hit, a reaction to a
// kill, or hops between monsters in place of a straight flight. The template a shooter spawns
// chooses the kind.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/time/Tween.h"
#include "game/combat/projectiles/Bullet.h"

namespace md {

/// A monster's shot: it ignores monsters and hits players, bodies and breakables.
class EnemyBullet : public Bullet {
public:
    static void Describe(Type<EnemyBullet>& type) { type.Extends<Bullet>(); }
    void EffPlayer() override {}
    std::string GetTargetIgnor() override { return "enemy"; }
};

/// A monster's shot that leaves a splash where its flight ends.
class PirahaBullet : public Bullet {
public:
    static void Describe(Type<PirahaBullet>& type) { type.Extends<Bullet>().Field("mon", &PirahaBullet::mon); }
    static constexpr int SplashEffect = 82;
    TemplateRef mon;
    void EffPlayer() override {}
    std::string GetTargetIgnor() override { return "enemy"; }
    void DestroyThis() override;
};

/// Before each hit, each set flag rolls 40 % for its condition.
class EffBullet : public Bullet {
public:
    static void Describe(Type<EffBullet>& type);
    static constexpr int PoisonCloudEffect = 25;
    bool stune = false, burn = false, poison = false;
    void Effect(Object& other) override;
};

/// Slows what it hits.
class IceBullet : public Bullet {
public:
    static void Describe(Type<IceBullet>& type);
    float freezeP = 0.5f, freezeTime = 1;
    void DamgeEnemy(Object& other) override;
};

/// The fireman's bolt: a kill shortens the dash and the artifact's cooldown and may heal.
class Firebolt : public Bullet {
public:
    static void Describe(Type<Firebolt>& type) { type.Extends<Bullet>(); }
    static constexpr int FiremanArtifact = 163;
    void HitNormalObject(Object& other) override;
};

class BounceBullet : public Bullet {
public:
    static void Describe(Type<BounceBullet>& type) { type.Extends<Bullet>(); }
};

/// The hopping magic bolt: it ignores contacts and hits only through hops between monsters.
class MagicBullet : public Bullet {
public:
    static void Describe(Type<MagicBullet>& type);
    static constexpr int HopSound = 27;
    float speedMagicBullet = 3;
    int BouceTime = 4;

    using Bullet::SetUp;
    void SetUp(float dame, int bounceTime, float speed, bool damePercent, int playerID);
    /// The co-op payload of a bolt spawned on every client: damage, hops, speed, percent flag,
    /// owner. Anything else is refused and logged.
    void SendData(const std::string& method, const nlohmann::json& input);
    void LateStart() override;
    void DamEnemy(Object& mon);

private:
    void HopTo(Ref<Object> monster, float seconds, bool last, Ease ease);
};

}  // namespace md
