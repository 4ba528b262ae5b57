/*
 * Carries a projectile through one flight and back to its pool. SetUp stores the shooter, damage
 * and motion and then runs LateStart, which fixes the bounces and the launch point; without a
 * SetUp, LateStart comes from a zero delay in OnEnable. UpdateBullet then moves it and counts down
 * its time, while contacts enter through ColliderObject. The outcome rests on two shared fields:
 * bounceTime_temp decides between turning and ending, and destroyed keeps a finished flight from
 * hitting again.
 */
#include "game/combat/projectiles/Bullet.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/App.h"
#include "game/combat/bodies/PhysicalBody.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/projectiles/BulletSystem.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/effects/UnitID.h"
#include "game/foundation/random/RandV2.h"

namespace md {

namespace {

constexpr int ItemSlowerSpeed = 172, ItemSlowSpeedMild = 166;
constexpr int ItemBounce = 141, ItemDoubleBounce = 144;
constexpr int ItemTripleDamage = 149, ItemDoubleDamage = 148, ItemHalfMoreDamage = 147;
constexpr int PoisonPerk = 63;
constexpr float WallGap = 0.001f;  // kept between a bounced projectile and the wall it met

// The collider met may sit on a child of the damageable thing, so the search climbs; null means
// nothing up to the root can be hurt.
Idamageable* TargetOf(Object& object) {
    for (Object* at = &object; at; at = at->Parent())
        if (Idamageable* target = Idamageable::Of(*at)) return target;
    return nullptr;
}

/// The unit vector from a struck thing towards the projectile, about which it bounces.
glm::vec2 AwayFrom(const Object& struck, glm::vec2 at, glm::vec2 heading) {
    glm::vec2 away = at - struck.Position();
    float length = glm::length(away);
    // Two things at the same point give no direction and would divide by zero; the reversed
    // heading sends the projectile back the way it came.
    return length > 0 ? away / length : -heading;
}

void PlaySound(int id) {
    if (id == -1) return;
    if (SoundManager* sound = SoundManager::s()) sound->Play(id, 0.8f);
}

}  // namespace

void Bullet::Describe(Type<Bullet>& type) {
    type.Field("destroyObject", &Bullet::destroyObject)
        .Field("isChildBullet", &Bullet::isChildBullet)
        .Field("atkScale", &Bullet::atkScale)
        .Field("bulletType", &Bullet::bulletType)
        .Field("ExplodeOveride", &Bullet::ExplodeOveride)
        .Field("ExplodeOverideUID", &Bullet::ExplodeOverideUID)
        .Field("isPiercing", &Bullet::isPiercing)
        .Field("DamePercent", &Bullet::damePercent)
        .Field("soundExplode", &Bullet::soundExplode)
        .Field("playWhenDame", &Bullet::playWhenDame)
        .Field("knockBack", &Bullet::knockBack)
        .Field("setUpChildBullet", &Bullet::setUpChildBullet)
        .Field("childBulletManager", &Bullet::childBulletManager)
        .Field("timeAutoDisable", &Bullet::timeAutoDisable)
        .Field("bounceTime", &Bullet::bounceTime)
        .Field("maxBulletResistance", &Bullet::maxBulletResistance)
        .Field("projectile", &Bullet::projectile);
}

bool Bullet::isShootFromMainPlayer() const { return CombatSeams::isMainPlayer(shootFromPlayer); }

float Bullet::Growing() const { return CombatSeams::Enchantment(GrowingEnchantment); }

void Bullet::OnCreate() {
    if (const UnitID* unit = Get<UnitID>()) id = unit->UnitId;
    targetIgnor = GetTargetIgnor();
    piercingTemplate = isPiercing;
}

// A pooled object returns with the last flight's values, so the timer, resistance and destroyed
// flag start afresh here.
void Bullet::OnEnable() {
    _timeDisable = timeAutoDisable;
    if (!isChildBullet) BulletSystem::Add(*this, *this);
    destroyed = false;
    bulletRes = maxBulletResistance;
    if (!lateStartCalled) Delay(0, [this] { LateStart(); });
}

// Without this reset the next flight from the pool would skip LateStart and keep the last flight's
// bounces and launch point.
void Bullet::OnDisable() { lateStartCalled = false; }

void Bullet::OnDestroy() { BulletSystem::Remove(*this); }

void Bullet::LateStart() {
    if (lateStartCalled) return;
    lateStartCalled = true;
    bounceTime_temp = bounceTime;
    if (IsPlayerBullet()) {
        EffPlayer();
        // With bounceTime 1, one single and one double bounce item give 1 + 1 + 2 = 4 bounces. The
        // sum goes into the temporary field, so the template's value is unchanged for the next
        // flight.
        bounceTime_temp += CombatSeams::CountItem(ItemBounce, shootFromPlayer) +
                           2 * CombatSeams::CountItem(ItemDoubleBounce, shootFromPlayer);
    }
    spawnPos = GetObject().Position();
}

void Bullet::EffPlayer() {
    // The enchantment makes some flights pierce; a projectile made to pierce always does.
    isPiercing = BulletEvent::PiercingReques() || piercingTemplate;
}

void Bullet::SetUp(int playerID, glm::vec2 direction, const Projectile* motion, float damage, int idTrail) {
    shootFromPlayer = playerID;
    dir = direction;
    atk = atkScale * damage;
    if (motion) projectile = *motion;
    speed = projectile.speed;
    auto children = GetObject().Children();
    // Child 0 is left as it is. An idTrail of 0, or one past the end, leaves all the later
    // children off.
    for (size_t i = 1; i < children.size(); i++) children[i]->SetActive(false);
    if (idTrail > 0 && static_cast<size_t>(idTrail) < children.size())
        children[static_cast<size_t>(idTrail)]->SetActive(true);
    // Children get the unscaled damage and no motion, so each applies its own atkScale and keeps
    // its own projectile values: damage 10 with scale 0.5 here and 2 on a child gives 5 and 20.
    if (setUpChildBullet)
        for (Ref<Bullet>& child : childBulletManager)
            if (Bullet* held = child.Get()) held->SetUp(playerID, direction, nullptr, damage, idTrail);
    // Has to come last, because LateStart counts items by shootFromPlayer; the call still waiting
    // from OnEnable then finds the flag set and returns.
    LateStart();
}

void Bullet::SetTargetPos(glm::vec2 pos) {
    glm::vec2 to = pos - GetObject().Position();
    if (to.x == 0 && to.y == 0) return;
    GetObject().SetRotation(std::atan2(to.y, to.x) * 180 / 3.14159265f);
}

bool Bullet::UpdateBullet() {
    Object& object = GetObject();
    if (!object.IsActive()) return false;
    // Friction builds up in speed from frame to frame, while the item slowdown below works on a
    // copy; written back, it would compound every frame.
    speed = std::max(speed * projectile.friction, SpeedFloor);
    float v = speed;
    if (IsPlayerBullet()) {
        if (CombatSeams::HaveItemLocal(ItemSlowerSpeed))
            v *= 0.8f;
        else if (CombatSeams::HaveItemLocal(ItemSlowSpeedMild))
            v *= 0.9f;
    }
    float dt = GetApp().Time().DeltaTime();
    glm::vec2 heading = object.Right();
    float distance = v * dt;
    glm::vec2 from = object.Position();
    std::optional<Physics::Hit> wall;
    // The ray covers exactly this frame's move, so a fast projectile cannot step over a thin wall.
    // The loop keeps the nearest wall and does not rely on the order of the hits.
    for (const Physics::Hit& hit :
         GetApp().Get<Physics>().RaycastAll(from, heading, distance, Physics::AllLayers, false))
        if (hit.object && hit.object->CompareTag("wall") && (!wall || hit.distance < wall->distance)) wall = hit;
    if (wall) {
        object.SetPosition(from + heading * std::max(wall->distance - WallGap, 0.0f));
        HitWall(wall->normal);
    } else {
        object.SetPosition(from + heading * distance);
    }
    _timeDisable -= dt;
    // Running out of time goes straight to DestroyBullet, so it raises no BulletHit and skips what
    // a subclass adds in DestroyThis.
    if (_timeDisable <= 0 && !destroyed) DestroyBullet();
    return true;
}

void Bullet::DestroyBullet() {
    EffManager* effects = EffManager::s();
    // Parking needs the unit id read in OnCreate; a projectile without one is destroyed outright,
    // as is one flagged destroyObject.
    if (destroyObject || id < 0 || !effects) {
        GetApp().Destroy(&GetObject());
        return;
    }
    effects->PoolDespawn(GetObject(), id);
}

void Bullet::DestroyThis() {
    destroyed = true;
    if (IsPlayerBullet()) BulletEvent::BulletHit(GetObject().Position(), atk, shootFromPlayer);
    DestroyBullet();
}

void Bullet::OnContactEnter(const Contact& contact) {
    if (Object* other = contact.other.Get()) ColliderObject(*other);
}

void Bullet::ColliderObject(Object& other) {
    if (destroyed || !GetObject().IsActive() || other.CompareTag("Pet")) return;
    Idamageable* target = TargetOf(other);
    if (!target) return;
    Object& struck = target->getTrans();
    if (struck.CompareTag(targetIgnor)) return;
    if (struck.CompareTag("enemy") && *CombatSeams::attack)
        (*CombatSeams::attack)->EnchantSetEffGun(struck, shootFromPlayer);
    if (target->GetTypeTarget() == TypeTarget::NormalObject) {
        HitNormalObject(struck);
    } else {
        auto* bullet = struck.Get<Bullet>();
        if (!bullet) {
            Log::Info("cant found bullet compoment");
            return;
        }
        // Projectiles of one side pass through each other.
        if (bullet->targetIgnor == targetIgnor) return;
        ColliderWithOtherBullet(*bullet);
    }
    SpawnEffInteract();
}

void Bullet::HitWall(glm::vec2 normal) {
    SpawnEffInteract();
    PlaySound(soundExplode);
    if (EffManager* effects = EffManager::s())
        if (Object* mark = effects->Spawn(GetObject().Position(), WallHitEffect)) {
            float angle = normal.x == -1 ? right : normal.y == -1 ? up : normal.x == 1 ? left : down;
            mark->SetRotation(angle);
        }
    if (bounceTime_temp <= 0)
        DestroyThis();
    else
        ChangeDir(normal);
}

void Bullet::HitNormalObject(Object& other) {
    Effect(other);
    DamgeEnemy(other);
    if (destroyed || !GetObject().IsActive()) return;
    // Bounces are spent before piercing counts: a piercing projectile with 2 bounces left turns at
    // the first two things it strikes and passes through the third.
    if (bounceTime_temp <= 0) {
        if (!isPiercing) DestroyThis();
    } else {
        ChangeDir(AwayFrom(other, GetObject().Position(), GetObject().Right()));
    }
}

// Wears down this side only, by the other's full resistance and not by what it has left: 3 against
// shots of 1 gives way at the third. A bounce does not restore bulletRes, so each later meeting
// costs another bounce.
void Bullet::ColliderWithOtherBullet(Bullet& other) {
    bulletRes -= other.maxBulletResistance;
    if (bulletRes > 0) return;
    if (bounceTime_temp <= 0)
        DestroyThis();
    else
        ChangeDir(AwayFrom(other.GetObject(), GetObject().Position(), GetObject().Right()));
}

// v must be a unit vector, or the reflection comes out wrong. Heading (1, 0) against normal (-1,
// 0) has dot product -1 and becomes (-1, 0), a rotation of 180 degrees.
void Bullet::ChangeDir(glm::vec2 v) {
    glm::vec2 d = GetObject().Right();
    glm::vec2 reflected = d - 2 * glm::dot(d, v) * v;
    dir = reflected;
    GetObject().SetRotation(std::atan2(reflected.y, reflected.x) * 180 / 3.14159265f);
    if (bounceTime_temp <= 0)
        DestroyThis();
    else
        bounceTime_temp -= 1;
}

void Bullet::DamgeEnemy(Object& other) {
    Idamageable* target = TargetOf(other);
    if (!target) return;
    if (damePercent) {
        target->DamePercent(atk, 50);
    } else {
        if (other.CompareTag("enemy")) {
            PlaySound(MonsterHitSound);
            if (playWhenDame) PlaySound(soundExplode);
            float g = Growing();
            // Growth follows the straight distance from the launch point and tops out at 1.5
            // units: with g at 0.2, an atk of 10 becomes 11 at 0.75 and 12 from 1.5 on.
            if (g != 0) atk = atk + atk * g * std::min(glm::length(GetObject().Position() - spawnPos) / 1.5f, 1.0f);
            if (CombatSeams::HaveItem(ItemTripleDamage, shootFromPlayer))
                atk *= 3;
            else if (CombatSeams::HaveItem(ItemDoubleDamage, shootFromPlayer))
                atk *= 2;
            else if (CombatSeams::HaveItem(ItemHalfMoreDamage, shootFromPlayer))
                atk *= 1.5f;
            float p63 = CombatSeams::PerkPercent(shootFromPlayer, PoisonPerk);
            if (p63 > 0 && RandV2::Rand01(p63))
                if (auto* body = other.GetInParent<PhysicalBody>()) body->Poison(4, shootFromPlayer);
        }
        // Only the local player's projectiles roll its critical hits: a monster's shot or the
        // shot of another player's copy leaves its one-shot bonuses alone.
        bool crit = IsPlayerBullet() && isShootFromMainPlayer() && CombatSeams::CalulateCrit(atk);
        target->Damage(atk, crit, shootFromPlayer);
    }
    target->ForceAtPoint(spawnPos, knockBack);
}

// Shows one effect, by priority: the template override, then the pooled override, then the default
// for the bullet type. A pooled override whose template has no UnitID shows nothing and does not
// fall back to the default.
void Bullet::SpawnEffInteract() {
    glm::vec2 at = GetObject().Position();
    if (ExplodeOveride) {
        if (Object* effect = GetApp().Instantiate(*ExplodeOveride.target, at))
            effect->SetRotation(ExplodeOveride.target->Local().rotation);
        return;
    }
    EffManager* effects = EffManager::s();
    if (!effects) return;
    if (ExplodeOverideUID) {
        if (const UnitID* unit = ExplodeOverideUID.target->Get<UnitID>()) effects->Spawn(*unit, at);
        return;
    }
    effects->Spawn(at, bulletType == BulletType::Arrow ? ArrowHitEffect : BulletHitEffect);
}

MD_COMPONENT(Bullet);

}  // namespace md
