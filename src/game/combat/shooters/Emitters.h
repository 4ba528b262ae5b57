// The small emitters and movers of this game's projectiles: the turret that faces the nearest
// monster, the four-way machine gun an artifact makes, a projectile that sheds two more to its
// sides, and the ring of child projectiles that turns.
#pragma once

#include "game/combat/shooters/Shooter2D.h"

namespace md {

class AutoShooter2D : public Shooter2D {
public:
    static void Describe(Type<AutoShooter2D>& type);
    static constexpr int SKIP_FRAME = 2;
    float atk = 0;
    float time = 1;
    float updateTime = 0.1f;
    int frameCount = 0;

    void OnEnable() override;
    void OnPhysicsStep() override;
    void StartShooting() { Repeat(atk, time, updateTime, true); }
};

class AutoShot2Side : public Component {
public:
    static void Describe(Type<AutoShot2Side>& type);
    static constexpr int LifePerk = 64, ResistancePerk = 65, Sound = 90;
    float rate = 0.5f;
    TemplateRef bullet;
    Projectile projectile;
    float atk = 0;
    float _timeCount = 0;
    int _viewId = -1;
    float timeDestroy = 4;

    void SetUp(int player) { _viewId = player; }
    void OnFirstFrame() override;
    void OnFrame() override;
};

class SpawnBullet2Side : public Component {
public:
    static void Describe(Type<SpawnBullet2Side>& type);
    float delaySpawn = 0.5f;
    TemplateRef bullet;
    float childDamage = 0;
    Projectile projectile;

    void OnEnable() override;

private:
    Routine Shed();
};

class RotateCircleBulletPath : public Component {
public:
    static void Describe(Type<RotateCircleBulletPath>& type) {
        type.Field("speed", &RotateCircleBulletPath::speed).Field("rotate", &RotateCircleBulletPath::rotate);
    }
    float speed = 0;
    glm::vec3 rotate{0, 0, 0};
    void OnPhysicsStep() override;
};

}  // namespace md
