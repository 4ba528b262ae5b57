// Every projectile of the game: the player's bullets, arrows and bolts, the monsters' shots
// and those of artifacts and skills. A pooled object, set up by a shooter, moved once a frame
// by BulletSystem (meeting walls by a ray along its move), and on contact deciding by tag and
// by the struck thing's kind whether to hit, bounce, pierce, be worn down by another
// projectile or be parked again. Projectiles are damageable themselves: a sword or a stronger
// projectile removes them.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Type.h"
#include "game/combat/damage/Damage.h"
#include "game/combat/projectiles/Projectile.h"

namespace md {

class Bullet : public Component, public Idamageable, public Ibullet {
public:
    static void Describe(Type<Bullet>& type);

    enum class BulletType : int { Arrow = 0, Bullet = 1, Crossbow = 2 };

    static constexpr float SpeedFloor = 0.15f;
    static constexpr int ArrowHitEffect = 11;
    static constexpr int BulletHitEffect = 3;
    static constexpr int WallHitEffect = 122;
    static constexpr int MonsterHitSound = 75;
    static constexpr int GrowingEnchantment = 23;
    // The wall-hit effect's angle by the side the wall faces.
    static constexpr float right = 90, left = -90, up = 180, down = 0;

    // Editor values.
    bool destroyObject = false;
    bool isChildBullet = false;
    float atkScale = 1;
    BulletType bulletType = BulletType::Arrow;
    TemplateRef ExplodeOveride;
    TemplateRef ExplodeOverideUID;
    bool isPiercing = false;
    bool damePercent = false;  // content: DamePercent; a share of the target's maximum health
    int soundExplode = -1;
    bool playWhenDame = false;
    float knockBack = 1;
    bool setUpChildBullet = false;
    std::vector<Ref<Bullet>> childBulletManager;
    float timeAutoDisable = 10;
    int bounceTime = 0;
    float maxBulletResistance = 1;
    Projectile projectile;

    // Flight.
    float atk = 0;
    int id = -1;
    std::string targetIgnor = "Player";
    bool piercingTemplate = false;  // the template's own isPiercing, kept across flights
    int shootFromPlayer = OwnerId::Nobody;
    float _timeDisable = 0;
    int bounceTime_temp = 0;
    bool lateStartCalled = false;
    glm::vec2 spawnPos{0, 0};
    float bulletRes = 1;
    bool destroyed = false;
    float speed = 0;
    glm::vec2 dir{0, 0};

    /// A player projectile: one that ignores the players.
    bool IsPlayerBullet() const { return targetIgnor == "Player"; }
    bool isShootFromMainPlayer() const;
    float Growing() const;

    // Idamageable: a hit ends the flight; knockback does nothing.
    void Damage(float dame, bool isCritical, int shootFromPlayer) override {
        if (!destroyed) DestroyThis();
    }
    void ForceDir(glm::vec2, float) override {}
    void ForceAtPoint(glm::vec2, float) override {}
    void DamePercent(float, float) override {}
    void SetPos(glm::vec2) override {}
    Object& getTrans() override { return GetObject(); }
    TypeTarget GetTypeTarget() override { return TypeTarget::bullet; }
    float GetHeath() override { return bulletRes; }

    // Ibullet.
    void SetUp(int playerID, glm::vec2 dir, const Projectile* projectile, float atk, int idTrail) override;
    bool UpdateBullet() override;
    void DestroyBullet() override;

    virtual void LateStart();
    virtual void EffPlayer();
    virtual std::string GetTargetIgnor() { return "Player"; }
    virtual void HitNormalObject(Object& other);
    virtual void DamgeEnemy(Object& other);
    virtual void Effect(Object& other) {}
    virtual void DestroyThis();
    void SetTargetPos(glm::vec2 pos);
    void ChangeDir(glm::vec2 v);
    void ColliderWithOtherBullet(Bullet& other);
    void SpawnEffInteract();
    /// A contact with another object (trigger or solid alike).
    void ColliderObject(Object& other);
    /// A wall met along the move, with the wall's outward normal there.
    void HitWall(glm::vec2 normal);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnContactEnter(const Contact& contact) override;
};

template <>
struct EnumNames<Bullet::BulletType> {
    static constexpr std::pair<Bullet::BulletType, std::string_view> names[] = {
        {Bullet::BulletType::Arrow, "Arrow"},
        {Bullet::BulletType::Bullet, "Bullet"},
        {Bullet::BulletType::Crossbow, "Crossbow"}};
};

}  // namespace md
