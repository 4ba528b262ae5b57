/*
 * Aiming and firing run on separate clocks: the turret's physics step only turns the object and
 * sets `pauseRepeat`, while the endless repeat inherited from Shooter2D reads that flag before
 * each shot. The four-way gun counts frame time and the shedding projectile waits in a routine.
 * Both spawn through the static Shooter2D::SpawnBulletAtDir, so neither needs a Shooter2D on its
 * object. A missing bullet template makes them skip that volley and try again after the next
 * interval.
 */
#include "game/combat/shooters/Emitters.h"

#include <cmath>

#include "engine/scene/App.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/foundation/effects/UnitID.h"

namespace md {

void AutoShooter2D::Describe(Type<AutoShooter2D>& type) {
    type.Extends<Shooter2D>()
        .Field("atk", &AutoShooter2D::atk)
        .Field("time", &AutoShooter2D::time)
        .Field("updateTime", &AutoShooter2D::updateTime);
}

void AutoShooter2D::OnEnable() {
    Delay(0, [this] { StartShooting(); });
}

// Works on every third step: two are counted off, then the third searches and resets the count.
// Without a target the repeat keeps running but fires nothing.
void AutoShooter2D::OnPhysicsStep() {
    if (frameCount < SKIP_FRAME) {
        frameCount++;
        return;
    }
    frameCount = 0;
    pauseRepeat = false;
    Object* target =
        *CombatSeams::monsters ? (*CombatSeams::monsters)->GetAvalibleTargetTrans(GetObject().Position()) : nullptr;
    if (!target) {
        pauseRepeat = true;
        return;
    }
    glm::vec2 to = target->Position() - GetObject().Position();
    if (to.x != 0 || to.y != 0) GetObject().SetRotation(std::atan2(to.y, to.x) * 180 / 3.14159265f);
}

void AutoShot2Side::Describe(Type<AutoShot2Side>& type) {
    type.Field("rate", &AutoShot2Side::rate)
        .Field("bullet", &AutoShot2Side::bullet)
        .Field("projectile", &AutoShot2Side::projectile)
        .Field("atk", &AutoShot2Side::atk)
        .Field("timeDestroy", &AutoShot2Side::timeDestroy);
}

// SetUp has to run before this, since the lifetime perk is looked up for `_viewId`, which is -1
// until then.
void AutoShot2Side::OnFirstFrame() {
    Delay(timeDestroy + CombatSeams::PerkValue(_viewId, LifePerk), [this] { GetApp().Destroy(&GetObject()); });
}

void AutoShot2Side::OnFrame() {
    _timeCount += GetApp().Time().DeltaTime();
    if (_timeCount < rate) return;
    // The overshoot is dropped: with a rate of 0.5 and frames of 0.2 s, volleys come 0.6 s apart.
    _timeCount = 0;
    const UnitID* unit = bullet ? bullet.target->Get<UnitID>() : nullptr;
    if (!unit) return;
    float resistance = CombatSeams::PerkPercent(_viewId, ResistancePerk);
    Object& object = GetObject();
    glm::vec2 at = object.Position();
    const glm::vec2 axes[] = {object.Up(), -object.Up(), object.Right(), -object.Right()};
    // Only the first of the four shots asks for the sound, so a volley does not play it four
    // times.
    for (int i = 0; i < 4; i++)
        if (Bullet* shot =
                Shooter2D::SpawnBulletAtDir(_viewId, *unit, at, axes[i], atk, &projectile, i == 0 ? Sound : -1, 0)) {
            // The perk sets the resistance of this machine gun's projectiles only.
            shot->maxBulletResistance = resistance;
            shot->bulletRes = resistance;
        }
}

void SpawnBullet2Side::Describe(Type<SpawnBullet2Side>& type) {
    type.Field("delaySpawn", &SpawnBullet2Side::delaySpawn)
        .Field("bullet", &SpawnBullet2Side::bullet)
        .Field("childDamage", &SpawnBullet2Side::childDamage)
        .Field("projectile", &SpawnBullet2Side::projectile);
}

void SpawnBullet2Side::OnEnable() { Start(Shed()); }

Routine SpawnBullet2Side::Shed() {
    while (true) {
        // The wait comes first, so that the `continue` below still passes through it instead of
        // spinning.
        co_await Seconds(delaySpawn);
        const UnitID* unit = bullet ? bullet.target->Get<UnitID>() : nullptr;
        if (!unit) continue;
        Object& object = GetObject();
        Shooter2D::SpawnBulletAtDir(-1, *unit, object.Position(), object.Up(), childDamage, &projectile, -1, 0);
        Shooter2D::SpawnBulletAtDir(-1, *unit, object.Position(), -object.Up(), childDamage, &projectile, -1, 0);
    }
}

void RotateCircleBulletPath::OnPhysicsStep() {
    // Adds to the rotation the object has now, so turns made elsewhere are kept. A speed of 90
    // gives 1.8 degrees per step.
    rotate.z = GetObject().Local().rotation + speed * 0.02f;
    GetObject().SetLocalRotation(rotate.z);
}

MD_COMPONENT(AutoShooter2D);
MD_COMPONENT(AutoShot2Side);
MD_COMPONENT(SpawnBullet2Side);
MD_COMPONENT(RotateCircleBulletPath);

}  // namespace md
