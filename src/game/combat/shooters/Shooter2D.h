// Turns one shot of a gun, a monster or a skill into projectiles: pooled bullets taken by id,
// set up and fanned out from the shot point, bursts through a repeat routine, and the recoil.
// Its static spawns put single projectiles toward a point or along a direction. The small
// emitters and movers of projectiles, turrets and artifact objects are in Emitters.h.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Type.h"
#include "game/combat/projectiles/Projectile.h"

namespace md {

class Bullet;
class UnitID;

enum class RecoilType : int { none = 0, eagle = 1, normal = 2 };

template <>
struct EnumNames<RecoilType> {
    static constexpr std::pair<RecoilType, std::string_view> names[] = {
        {RecoilType::none, "none"}, {RecoilType::eagle, "eagle"}, {RecoilType::normal, "normal"}};
};

class Shooter2D : public Component {
public:
    static void Describe(Type<Shooter2D>& type);

    static constexpr int WideFanItem = 155;
    static constexpr float DefaultStep = 7;

    TemplateRef muzzle;
    Ref<Object> shotPoint;
    TemplateRef bullet;
    /// Handed to each projectile; a speed of 0 leaves the projectile its own motion.
    Projectile projectile;
    int line = 1;
    float angleStep = 0;
    int playerID = -1;
    bool randomShot = false;
    Ref<Object> m_tempGamOb;
    int idTrail = 0;
    int shootSoundID = -1;
    RecoilType recoilType = RecoilType::none;
    int bulletPerTime = 1;
    float delayShotForMultiBullet = 0;
    int shootFromPlayer = -1;
    float scaleRandom = 1;
    RoutineId corotineShotRepeat = 0;
    bool pauseRepeat = false;

    float FinalAngleStep() const;

    void Shot(int playerID, float atk);
    void StartShoot(float atk);
    void Repeat(float atk, float time, float updateTime, bool loop);
    void CancelRepeat();
    void StartRecoil();

    static Bullet* SpawnBulletAtDir(int player, const UnitID& bullet, glm::vec2 spawnPos, glm::vec2 dir, float atk,
                                    const Projectile* projectile, int shootSound, int idTrail);
    static Bullet* SpawnBullet(int player, const UnitID& bullet, glm::vec2 spawnPos, glm::vec2 toPos, float atk,
                               const Projectile* project, int shootSound, int idTrail);

protected:
    Routine RepeatShots(float atk, float time, float delay, bool infinity);
    const Projectile* Motion() const { return projectile.speed > 0 ? &projectile : nullptr; }
};

}  // namespace md
