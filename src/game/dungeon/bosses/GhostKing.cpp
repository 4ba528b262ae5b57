/*
 * Drives a boss whose three skills are coroutines, plus two helper objects that run by themselves
 * once made. LateStart starts the schedule, which reaches a skill through RunSkill; the skill
 * clears playingSkill itself once its waits are over, and until then no other can start. Jump
 * creates the marker, lets it chase the hero, and reads its position back to know where to land.
 * The two exchange no signal and only share matching times, so their constants must be changed
 * together.
 */
#include "game/dungeon/bosses/GhostKing.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/scene/App.h"
#include "game/combat/controls/CameraFollowPlayer.h"
#include "game/combat/damage/Damage.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/combat/shooters/Shooter2D.h"
#include "game/dungeon/bosses/BossAI.h"
#include "game/foundation/effects/CamShaker.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/sprite/SpriteEffects.h"
#include "game/foundation/tween/TweenExtention.h"

namespace md {

namespace {

TweenSpec Eased(Ease ease) {
    TweenSpec spec;
    spec.ease = ease;
    return spec;
}

constexpr float SoulZoom = 1.2f;
constexpr float SoulZoomTime = 1.5f;
constexpr float SoulZoomBack = 5;
constexpr float LandShakeAmplitude = 2;
constexpr float LandShakeFrequency = 25;
constexpr float LandShakeTime = 0.5f;

}  // namespace

void GhostKingAIATK::Describe(Type<GhostKingAIATK>& type) {
    type.Extends<BossAIAtk>()
        .Field("minionMonster", &GhostKingAIATK::minionMonster)
        .Field("targetPref", &GhostKingAIATK::targetPref)
        .Field("smokeEffTrans", &GhostKingAIATK::smokeEffTrans)
        .Field("spawnBulletPoint", &GhostKingAIATK::spawnBulletPoint)
        .Field("bullet", &GhostKingAIATK::bullet)
        .Field("dameBullet", &GhostKingAIATK::dameBullet)
        .Field("projectile", &GhostKingAIATK::projectile);
}
MD_COMPONENT(GhostKingAIATK);

const char* GhostKingAIATK::SkillName(SkillType skill) {
    switch (skill) {
    case SkillType::Soul: return "Soul";
    case SkillType::Jump: return "Jump";
    case SkillType::Throw: return "Throw";
    }
    return "?";
}

bool GhostKingAIATK::LateStart() {
    BossAIAtk::LateStart();
    RestartSchedule(FirstPause, CheckEvery, SkillCount);
    return true;
}

Routine GhostKingAIATK::RunSkill(int skill) {
    // In the order of SkillType.
    static constexpr Routine (GhostKingAIATK::* Skills[SkillCount])() = {&GhostKingAIATK::Soul, &GhostKingAIATK::Jump,
                                                                         &GhostKingAIATK::Throw};
    // An out-of-range number falls to the nearest skill instead of reading past the table: -1 runs
    // Soul, 7 runs Throw.
    return (this->*Skills[std::clamp(skill, 0, SkillCount - 1)])();
}

// Takes 13 s in all: three turns of 1 s for the minions, then the 10 s rest. The lowered
// dameTakeScale holds for that whole time, so a new way out of this routine must restore it too.
Routine GhostKingAIATK::Soul() {
    BossAI* body = bossAI.Get();
    if (body) {
        body->ATK("Soul", SoulBlock);
        body->dameTakeScale = SoulDameTake;
    }
    if (CamControl* cam = CamControl::s()) cam->ZoomMulP(SoulZoom, SoulZoomTime, SoulZoomBack);
    for (int i = 0; i < SoulMinions; i++) {
        if (!minionMonster.ObjectList.empty()) SpawnMonster(minionMonster.RandOb());
        co_await Seconds(1);
    }
    co_await Seconds(SoulRest);
    playingSkill = false;
    // Fetched again because the body may have gone during the waits, which would leave the pointer
    // taken at the start unusable.
    if (BossAI* alive = bossAI.Get()) alive->dameTakeScale = 1;
    Log::Info("Done Soul");
}

Routine GhostKingAIATK::Jump() {
    BossAI* body = bossAI.Get();
    if (!body) {
        // Without this the flag would stay set and PlaySkill would refuse each later skill.
        playingSkill = false;
        co_return;
    }
    Object& object = body->GetObject();
    body->ATK("Jump", JumpBlock);
    // The body stays on the floor of the room, which keeps its monsters inside, and untouchable;
    // what rises is its picture, so the boss is seen 4 units up and falling onto the marker.
    Collider* shape = body->Get<Collider>();
    if (shape) shape->SetEnabled(false);
    Object* look = body->animator ? &body->animator->GetObject() : nullptr;
    // Kept so that the fall ends at the picture's own height: a rest of 0.5 rises to 4.5 and comes
    // back to 0.5.
    float rest = look ? look->Local().position.y : 0;
    if (look) TweenExtention::MoveLocalY(*look, rest, rest + JumpHeight, JumpRise, Eased(Ease::OutCirc));
    glm::vec2 start = object.Position();
    co_await Seconds(JumpRise);
    Ref<Object> marker;
    if (targetPref) marker = Ref<Object>(GetApp().Instantiate(*targetPref.target, object.Position()));
    co_await Seconds(JumpHang);
    // The marker lives 3.05 s, longer than the 2 s hang, so it can still be read here. With no
    // template set, the boss comes down where it started.
    glm::vec2 land = marker ? marker->Position() : start;
    // The sideways part is made at once, while the picture is high up, and the tween covers the
    // rest: from (1, 2) to (4, 6) the body jumps to (4, 2), then slides to (4, 6) as the picture
    // drops.
    object.SetPosition({land.x, object.Position().y});
    TweenExtention::Move(object, land, JumpFall, Eased(Ease::InQuad));
    if (look) TweenExtention::MoveLocalY(*look, rest + JumpHeight, rest, JumpFall, Eased(Ease::InQuad));
    co_await Seconds(JumpFall);
    object.SetPosition(land);
    if (look) look->SetLocalPosition({look->Local().position.x, rest});
    if (shape) shape->SetEnabled(true);
    CamShaker::Shake(LandShakeAmplitude, LandShakeFrequency, LandShakeTime);
    if (EffManager* effects = EffManager::s()) {
        Object* at = smokeEffTrans.Get();
        effects->Spawn(at ? at->Position() : land, LandingEffect);
    }
    body->StunAction(LandStun);
    co_await Seconds(JumpRest);
    playingSkill = false;
    Log::Info("Done Jump");
}

Routine GhostKingAIATK::Throw() {
    Object* target = PlayerSystem::getRandPlayer();
    if (BossAI* body = bossAI.Get()) body->ATK("ATK", ThrowBlock);
    EffManager* effects = EffManager::s();
    // Null without an effect manager, which skips the shot just as having no hero does; the 3 s
    // wait below runs in either case.
    const UnitID* shot = effects ? effects->GetUnitID(bullet) : nullptr;
    if (target && shot) {
        Object* from = spawnBulletPoint.Get();
        Shooter2D::SpawnBullet(-1, *shot, from ? from->Position() : GetObject().Position(), target->Position(), dame,
                               &projectile, -1, -1);
    } else {
        Log::Info("cant found player");
    }
    co_await Seconds(ThrowBlock);
    playingSkill = false;
    Log::Info("Done Throw");
}

// The jump's marker.

void GhostKingTargetControll::Describe(Type<GhostKingTargetControll>& type) {
    type.Field("spriteRenderer", &GhostKingTargetControll::spriteRenderer)
        .Field("coll2D", &GhostKingTargetControll::coll2D);
}
MD_COMPONENT(GhostKingTargetControll);

void GhostKingTargetControll::OnCreate() {
    if (!spriteRenderer) spriteRenderer = Ref<Sprite>(GetInChildren<Sprite>(true));
    if (!coll2D) coll2D = Ref<Collider>(Get<Collider>());
    if (Sprite* sprite = spriteRenderer.Get()) sprite->colour = {1, 1, 1, 1};
    ControllPlayer* hero = ControllPlayer::s();
    // Without a hero the chase does nothing: the marker stays where it was created, and still
    // blinks and strikes.
    FollowPlayer(hero ? &hero->GetObject() : nullptr);
}

void GhostKingTargetControll::FollowPlayer(Object* follow) {
    target = Ref<Object>(follow);
    Start(StartMotion());
}

Routine GhostKingTargetControll::StartMotion() {
    TweenSpec follow;
    follow.duration = FollowTime;
    follow.ease = Ease::Linear;
    follow.update = [this](float) {
        if (Object* hero = target.Get()) GetObject().SetPosition(hero->Position());
    };
    GetApp().GetTweens().Start(&GetObject(), std::move(follow));
    co_await Seconds(FollowTime);
    if (Sprite* sprite = spriteRenderer.Get())
        ColorAnimation::Blink2Color(*sprite, {1, 1, 1, 1}, {1, 1, 0, 1}, Blinks, BlinkTime, Ease::Linear);
    co_await Seconds(BlinkTime);
    // Comes after 2 s of chase and 0.75 s of blinking, which equals the jump's hang plus its fall,
    // so the blow and the landing meet.
    DamagePlayer();
    co_await Seconds(Linger);
    GetApp().Destroy(&GetObject());
}

// Works in two passes: first it stores up to ten overlapping colliders as Refs, monsters included,
// then it strikes. A Ref whose collider has gone by its turn reads as null and is passed over.
void GhostKingTargetControll::DamagePlayer() {
    touchingObjects.fill({});
    Collider* shape = coll2D.Get();
    if (!shape) return;
    Object& object = GetObject();
    float radius = 0.1f;
    if (auto* circle = dynamic_cast<Circle*>(shape)) radius = circle->radius;
    std::vector<Collider*> found = GetApp().Get<Physics>().OverlapCircle(object.ToWorld(shape->offset), radius);
    size_t count = 0;
    for (Collider* collider : found) {
        if (collider == shape || count >= touchingObjects.size()) continue;
        touchingObjects[count++] = Ref<Collider>(collider);
    }
    std::vector<Idamageable*> hit;
    for (const Ref<Collider>& slot : touchingObjects) {
        Collider* collider = slot.Get();
        if (!collider) continue;
        Object& other = collider->GetObject();
        if (other.Get<EnemyAI>() || other.GetInParent<EnemyAI>()) continue;
        Log::Info("{}", other.Name());
        Idamageable* damageable = EnemyAIATK::FindDamageable(other);
        // A hero with several colliders in the circle turns up once for each; the list makes two
        // such finds cost 30, not 60.
        if (!damageable || std::find(hit.begin(), hit.end(), damageable) != hit.end()) continue;
        hit.push_back(damageable);
        damageable->ForceAtPoint(object.Position(), HitForce);
        damageable->Damage(HitDame, true, OwnerId::Environment);
    }
}

// The ghost-sword slash.

void GhostSwordSkeletonGhost::Describe(Type<GhostSwordSkeletonGhost>& type) {
    type.Field("spriteRenderer", &GhostSwordSkeletonGhost::spriteRenderer)
        .Field("time", &GhostSwordSkeletonGhost::time);
}
MD_COMPONENT(GhostSwordSkeletonGhost);

void GhostSwordSkeletonGhost::OnEnable() {
    if (!spriteRenderer) spriteRenderer = Ref<Sprite>(GetInChildren<Sprite>(true));
    // Deferred, so that a position set right after the object is enabled is the one Swoop reads.
    Delay(0, [this] { Swoop(); });
    // With the default time of 0.25 s the slash rests 0.6 s at its end before it is returned; a
    // time above 0.85 s would be cut off in flight.
    Delay(Lifetime, [this] {
        if (EffManager* effects = EffManager::s()) effects->PoolDespawn(GetObject(), PoolId);
    });
}

// The spawn point is the end of the move, not its start: for (5, 3) and a draw to the right it
// begins at (5.22, 3.25) and comes back to (5, 3).
void GhostSwordSkeletonGhost::Swoop() {
    bool right = RandV2::Rand01(0.5f);
    Object& object = GetObject();
    glm::vec2 at = object.Position();
    float side = right ? width : -width;
    object.SetPosition(at + glm::vec2(side, height));
    if (Sprite* sprite = spriteRenderer.Get()) sprite->flipX = right;
    TweenExtention::Move(object, at, time, Eased(Ease::InCirc));
}

}  // namespace md
