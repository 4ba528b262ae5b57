/*
 * Shot either fires at once through StartShoot or hands a burst to Repeat, whose routine calls
 * StartShoot for each round. StartShoot aims by turning its own object, takes one bullet per line,
 * then puts the rotation back and starts the recoil. The static spawns share the same taking and
 * sound helpers but touch no shooter state, so other components can call them without owning a
 * Shooter2D. `pauseRepeat` silences a running repeat without ending it, while CancelRepeat stops
 * it.
 */
#include "game/combat/shooters/Shooter2D.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/App.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/effects/UnitID.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/tween/TweenExtention.h"

namespace md {

namespace {

constexpr float Degrees = 180 / 3.14159265f;

/// Turns an object so that its right axis points at a world point.
void LookAt2D(Object& object, glm::vec2 point) {
    glm::vec2 to = point - object.Position();
    // Without this, atan2(0, 0) would turn the object to 0 instead of leaving its rotation alone.
    if (to.x == 0 && to.y == 0) return;
    object.SetRotation(std::atan2(to.y, to.x) * Degrees);
}

// Null when there is no effect manager, when the spawn yields nothing or when the copy carries no
// Bullet, so callers must check before setting up the shot.
Bullet* Take(const UnitID& unit, glm::vec2 at) {
    EffManager* effects = EffManager::s();
    Object* copy = effects ? effects->Spawn(unit, at) : nullptr;
    return copy ? copy->Get<Bullet>() : nullptr;
}

void Play(int sound) {
    if (sound == -1) return;
    if (SoundManager* manager = SoundManager::s()) manager->Play(sound, 0.8f);
}

}  // namespace

// The running state (`playerID`, `m_tempGamOb`, `corotineShotRepeat`, `pauseRepeat`) is not
// registered here.
void Shooter2D::Describe(Type<Shooter2D>& type) {
    type.Field("muzzle", &Shooter2D::muzzle)
        .Field("shotPoint", &Shooter2D::shotPoint)
        .Field("bullet", &Shooter2D::bullet)
        .Field("projectile", &Shooter2D::projectile)
        .Field("line", &Shooter2D::line)
        .Field("angleStep", &Shooter2D::angleStep)
        .Field("randomShot", &Shooter2D::randomShot)
        .Field("idTrail", &Shooter2D::idTrail)
        .Field("shootSoundID", &Shooter2D::shootSoundID)
        .Field("recoilType", &Shooter2D::recoilType)
        .Field("bulletPerTime", &Shooter2D::bulletPerTime)
        .Field("delayShotForMultiBullet", &Shooter2D::delayShotForMultiBullet)
        .Field("shootFromPlayer", &Shooter2D::shootFromPlayer)
        .Field("scaleRandom", &Shooter2D::scaleRandom);
}

// The item is looked up for `playerID`, which Shot sets before firing. With the item, a step of 7
// becomes 12 degrees.
float Shooter2D::FinalAngleStep() const {
    return CombatSeams::HaveItem(WideFanItem, playerID) ? angleStep + 5 : angleStep;
}

// With `bulletPerTime` 3 and a delay of 0.1, rounds leave at about 0, 0.1 and 0.2 s. A
// `bulletPerTime` of 0 fires nothing, as the repeat's count is already reached.
void Shooter2D::Shot(int player, float atk) {
    playerID = player;
    if (bulletPerTime == 1)
        StartShoot(atk);
    else
        Repeat(atk, static_cast<float>(bulletPerTime), delayShotForMultiBullet, false);
}

void Shooter2D::StartShoot(float atk) {
    Object& object = GetObject();
    const UnitID* unit = bullet ? bullet.target->Get<UnitID>() : nullptr;
    // The loop turns the object itself to aim each line, so the rotation it came with is kept for
    // the end.
    float a = object.Local().rotation;
    Object* point = shotPoint ? shotPoint.Get() : &object;
    for (int i = 1; i <= line; i++) {
        if (randomShot) {
            float s = FinalAngleStep();
            object.SetLocalRotation(RandV2::EngineRange(-s, s) * scaleRandom);
        } else if (i >= 2) {
            // Written back to the field, so later shots start from the default too. The random
            // branch does not do this: a step of 0 there gives no spread unless the item widens
            // it.
            if (angleStep == 0) angleStep = DefaultStep;
            float s = FinalAngleStep();
            object.SetLocalRotation(i % 2 == 1 ? -(s * static_cast<float>(i - 1)) : s * static_cast<float>(i));
        }
        if (!unit) continue;
        // The shot point is read anew for each line, because one that hangs under the object moves
        // as the object turns.
        Bullet* shot = Take(*unit, point->Position());
        if (!shot) continue;
        m_tempGamOb = Ref<Object>(&shot->GetObject());
        glm::vec2 p = object.Position() + object.Right();
        shot->SetUp(shootFromPlayer, p, Motion(), atk, idTrail);
        LookAt2D(shot->GetObject(), p);
        Play(shootSoundID);
    }
    if (muzzle)
        if (const UnitID* flash = muzzle.target->Get<UnitID>())
            if (EffManager* effects = EffManager::s())
                if (Object* spawned = effects->Spawn(*flash, point->Position()))
                    spawned->SetRotation(object.Rotation());
    // Put back before the recoil starts, since the eagle recoil animates this same local rotation.
    object.SetLocalRotation(a);
    StartRecoil();
}

// `time` is a number of rounds, not seconds. A paused round is still counted, so it is lost rather
// than postponed. With `infinity`, `time` must be above 0, because the only wait sits in the inner
// loop.
Routine Shooter2D::RepeatShots(float atk, float time, float delay, bool infinity) {
    float count = 0;
    while (true) {
        while (count < time) {
            if (!pauseRepeat) StartShoot(atk);
            co_await Seconds(delay);
            count += 1;
        }
        if (!infinity) co_return;
        count = 0;
    }
}

// Only the newest routine's id is kept, and that is the one CancelRepeat can stop.
void Shooter2D::Repeat(float atk, float time, float updateTime, bool loop) {
    corotineShotRepeat = Start(RepeatShots(atk, time, updateTime, loop));
}

void Shooter2D::CancelRepeat() {
    if (corotineShotRepeat) StopRoutine(corotineShotRepeat);
    corotineShotRepeat = 0;
}

void Shooter2D::StartRecoil() {
    TweenSpec once;
    once.ease = Ease::Linear;
    // Two ping-pong loops make one trip out and one back, so the gun ends where the recoil began.
    once.loops = 2;
    once.loopKind = LoopKind::PingPong;
    if (recoilType == RecoilType::eagle)
        TweenExtention::RotateLocalZ(GetObject(), 0, 45, 0.05f, once);
    else if (recoilType == RecoilType::normal)
        TweenExtention::MoveLocalX(GetObject(), 0, -0.05f, 0.1f, once);
}

// Returns the bullet so that the caller can adjust it after SetUp, or null if none could be taken.
// A zero direction leaves the rotation the spawn gave it.
Bullet* Shooter2D::SpawnBulletAtDir(int player, const UnitID& unit, glm::vec2 spawnPos, glm::vec2 dir, float atk,
                                    const Projectile* projectile, int shootSound, int idTrail) {
    Bullet* shot = Take(unit, spawnPos);
    if (!shot) return nullptr;
    shot->SetUp(player, dir, projectile, atk, idTrail);
    if (dir.x != 0 || dir.y != 0) shot->GetObject().SetRotation(std::atan2(dir.y, dir.x) * Degrees);
    Play(shootSound);
    return shot;
}

Bullet* Shooter2D::SpawnBullet(int player, const UnitID& unit, glm::vec2 spawnPos, glm::vec2 toPos, float atk,
                               const Projectile* project, int shootSound, int idTrail) {
    glm::vec2 to = toPos - spawnPos;
    float length = glm::length(to);
    // From (0, 0) to (3, 4) the length is 5 and the direction (0.6, 0.8). Equal points give a zero
    // direction instead of a division by zero.
    glm::vec2 dir = length > 0 ? to / length : glm::vec2(0, 0);
    Bullet* shot = Take(unit, spawnPos);
    if (!shot) return nullptr;
    shot->SetUp(player, dir, project, atk, idTrail);
    LookAt2D(shot->GetObject(), toPos);
    Play(shootSound);
    return shot;
}

MD_COMPONENT(Shooter2D);

}  // namespace md
