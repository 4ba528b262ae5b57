/*
 * Changes single steps of the base flight for the special projectiles. The splash, status, ice and
 * fire kinds each override one hook and leave movement, bounces and parking to Bullet. MagicBullet
 * replaces the flight instead: its values must be in place before LateStart, which picks the
 * targets at launch and schedules the hops, and each HopTo then moves the bolt by a tween and
 * strikes through DamEnemy.
 */
#include "game/combat/projectiles/BulletKinds.h"

#include <glm/geometric.hpp>

#include "base/Log.h"
#include "engine/scene/App.h"
#include "game/combat/areas/DamageArea.h"
#include "game/combat/bodies/PhysicalBody.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/core/Process.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/random/RandV2.h"

namespace md {

namespace {

constexpr int HealOnKillPerk = 52, ArtifactCooldownPerk = 53, FireChancePerk = 49;
constexpr int StunChancePerk = 41, HealOnHopPerk = 39;

PhysicalBody* BodyOf(Object& object) { return object.GetInParent<PhysicalBody>(); }

}  // namespace

void PirahaBullet::DestroyThis() {
    // The splash comes first because the base call parks or destroys the object. A flight that
    // runs out of time goes to DestroyBullet and leaves no splash.
    if (EffManager* effects = EffManager::s()) effects->Spawn(GetObject().Position(), SplashEffect);
    Bullet::DestroyThis();
}

void EffBullet::Describe(Type<EffBullet>& type) {
    type.Extends<Bullet>()
        .Field("stune", &EffBullet::stune)
        .Field("burn", &EffBullet::burn)
        .Field("poison", &EffBullet::poison);
}

// The rolls are separate, so one hit can bring all three conditions; with every flag set, 0.6 *
// 0.6 * 0.6, about 22 %, bring none. The cloud's damage belongs to the environment, not to the
// shooter.
void EffBullet::Effect(Object& other) {
    PhysicalBody* body = BodyOf(other);
    if (!body) return;
    if (burn && RandV2::Rand100(40)) body->SetOnFire(5, 1, 0.2f);
    if (poison && RandV2::Rand100(40))
        if (EffManager* effects = EffManager::s())
            if (Object* cloud = effects->Spawn(other.Position(), PoisonCloudEffect))
                if (auto* area = cloud->GetInChildren<DamageArea>()) area->SetDame(5, OwnerId::Environment);
    if (stune && RandV2::Rand100(40)) body->Stun(1.5f);
}

void IceBullet::Describe(Type<IceBullet>& type) {
    type.Extends<Bullet>().Field("freezeP", &IceBullet::freezeP).Field("freezeTime", &IceBullet::freezeTime);
}

void IceBullet::DamgeEnemy(Object& other) {
    Bullet::DamgeEnemy(other);
    if (PhysicalBody* body = BodyOf(other)) body->SetSpeedReduce(freezeP, freezeTime);
}

void Firebolt::HitNormalObject(Object& other) {
    // Taken before the hit, because the object may be gone after it; Get() then gives null, and
    // target must not be read.
    Ref<Object> struck(&other);
    Idamageable* target = Idamageable::Of(other);
    Bullet::HitNormalObject(other);
    Object* still = struck.Get();
    // A body that the bolt killed may be gone at once; one still here has its health to read.
    bool killed = target && (!still || target->GetHeath() <= 0);
    if (killed) {
        IPlayerSide* players = *CombatSeams::players;
        if (players) players->LowerDashCooldown(2);
        if (isShootFromMainPlayer()) {
            float p52 = CombatSeams::PerkPercent(shootFromPlayer, HealOnKillPerk);
            if (p52 > 0 && players) players->HealPercentMainPlayer(p52);
            if (*CombatSeams::bag)
                (*CombatSeams::bag)
                    ->ScaleArtifactCooldown(FiremanArtifact,
                                            CombatSeams::PerkPercent(shootFromPlayer, ArtifactCooldownPerk));
        }
    }
    float p49 = CombatSeams::PerkPercent(shootFromPlayer, FireChancePerk);
    if (still && p49 > 0 && RandV2::Rand01(p49))
        if (PhysicalBody* body = BodyOf(*still)) body->SetOnFire(1, 1, 0.2f);
}

void MagicBullet::Describe(Type<MagicBullet>& type) {
    type.Extends<Bullet>()
        .Field("speedMagicBullet", &MagicBullet::speedMagicBullet)
        .Field("BouceTime", &MagicBullet::BouceTime);
}

// Sets atk directly, without atkScale, and does not start the flight. It must run before the
// delayed LateStart from OnEnable, or the hops use the values already held.
void MagicBullet::SetUp(float dame, int bounceTime, float speedValue, bool percent, int playerID) {
    atk = dame;
    BouceTime = bounceTime;
    speedMagicBullet = speedValue;
    damePercent = percent;
    shootFromPlayer = playerID;
}

void MagicBullet::SendData(const std::string&, const nlohmann::json& input) {
    if (!input.is_array() || input.size() < 5 || !input[0].is_number() || !input[1].is_number_integer() ||
        !input[2].is_number() || !input[3].is_boolean() || !input[4].is_number_integer()) {
        Log::Warn("magic bolt: refused a payload of the wrong shape");
        return;
    }
    int hops = input[1].get<int>();
    float hopSpeed = input[2].get<float>();
    // The form !(hopSpeed > 0) also refuses NaN, which hopSpeed <= 0 would let through. Hop times
    // divide by this speed, and the cap of 64 limits the timers that LateStart starts.
    if (hops < 0 || hops > 64 || !(hopSpeed > 0)) {
        Log::Warn("magic bolt: refused {} hops at speed {}", hops, hopSpeed);
        return;
    }
    SetUp(input[0].get<float>(), hops, hopSpeed, input[3].get<bool>(), input[4].get<int>());
}

void MagicBullet::LateStart() {
    if (lateStartCalled) return;
    Bullet::LateStart();
    // Turns off contacts, hits from others and the lifetime check, so none of them parks the bolt
    // between hops. DestroyThis does not test the flag and can still end the flight.
    destroyed = true;
    IMonsterSide* monsters = *CombatSeams::monsters;
    int n = monsters ? monsters->MonCount() : 0;
    glm::vec2 launch = GetObject().Position();
    if (n >= 2) {
        float delay = 0;
        Object* previous = nullptr;
        for (int i = 0; i < BouceTime; i++) {
            Object* pick = i == 0 ? monsters->GetAvalibleTargetTrans(launch) : monsters->GetRandEnemy();
            // Up to four new picks avoid striking one monster twice running; after that a repeat
            // is accepted. On the first hop previous is null, so a null first pick is also
            // retried.
            for (int retry = 0; retry < 4 && pick == previous; retry++) pick = monsters->GetRandEnemy();
            if (!pick) break;
            previous = pick;
            // Each time is measured from the launch point: at speed 3, targets 3 and 1.5 units
            // away take 1 and 0.5 seconds, so the hops start at 0 and 1 and the bolt ends at 1.5.
            float seconds = glm::length(pick->Position() - launch) / speedMagicBullet;
            Ref<Object> target(pick);
            Process::Wait(GetObject(), [this, target, seconds] { HopTo(target, seconds, false, Ease::Linear); }, delay);
            delay += seconds;
        }
        Process::Wait(GetObject(), [this] { DestroyThis(); }, delay);
    } else if (n == 1) {
        Object* only = monsters->GetRandEnemy();
        if (!only) return;
        HopTo(Ref<Object>(only), glm::length(only->Position() - launch) / speedMagicBullet, true, Ease::InOutCubic);
    }
}

void MagicBullet::HopTo(Ref<Object> monster, float seconds, bool last, Ease ease) {
    Object* target = monster.Get();
    if (!target) {
        if (last) DestroyThis();
        return;
    }
    glm::vec2 from = GetObject().Position();
    TweenSpec spec;
    spec.duration = seconds;
    spec.ease = ease;
    // The target's position is read on each update, so the bolt follows a moving monster: from (0,
    // 0) to one at (2, 0), t = 0.5 gives (1, 0.025).
    spec.update = [this, monster, from](float t) {
        if (Object* at = monster.Get())
            GetObject().SetPosition(from + (at->Position() + glm::vec2(0, 0.05f) - from) * t);
    };
    spec.complete = [this, monster, last] {
        Object* at = monster.Get();
        if (at && at->IsActive()) {
            DamEnemy(*at);
            if (!last)
                if (SoundManager* sound = SoundManager::s()) sound->Play(HopSound, 0.8f);
        }
        if (last) DestroyThis();
    };
    GetApp().GetTweens().Start(&GetObject(), std::move(spec));
}

// Calls DamgeEnemy directly, so a hop spends no bounce and does not end the bolt. The heal is
// given per hop, and only for the local player's bolt.
void MagicBullet::DamEnemy(Object& mon) {
    Ref<Object> struck(&mon);
    DamgeEnemy(mon);
    Object* still = struck.Get();
    float p41 = CombatSeams::PerkPercent(shootFromPlayer, StunChancePerk);
    if (still && p41 > 0 && RandV2::Rand01(p41))
        if (PhysicalBody* body = BodyOf(*still)) body->Stun(0.5f);
    if (isShootFromMainPlayer() && *CombatSeams::players)
        (*CombatSeams::players)->HealPercentMainPlayer(CombatSeams::PerkPercent(shootFromPlayer, HealOnHopPerk));
}

MD_COMPONENT(EnemyBullet);
MD_COMPONENT(PirahaBullet);
MD_COMPONENT(EffBullet);
MD_COMPONENT(IceBullet);
MD_COMPONENT(Firebolt);
MD_COMPONENT(BounceBullet);
MD_COMPONENT(MagicBullet);

}  // namespace md
