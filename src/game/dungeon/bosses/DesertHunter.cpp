/*
 * Runs a boss with three skills: a volley of shots, a summoning during which it is away, and hands
 * dropped on heroes. LateStart begins the random schedule, which reaches the skills through
 * RunSkill. Each skill is a routine that holds playingSkill until its last rest is over; Summon
 * passes that duty on to Show.
 */
#include "game/dungeon/bosses/DesertHunter.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/scene/App.h"
#include "game/combat/controls/CameraFollowPlayer.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/combat/shooters/Shooter2D.h"
#include "game/dungeon/bosses/BossAI.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/foundation/effects/CamShaker.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/random/RandV2.h"

namespace md {

namespace {

constexpr float HandShakeAmplitude = 2;
constexpr float HandShakeFrequency = 10;
constexpr float HandShakeTime = 0.5f;
constexpr float HandZoom = 0.3f;
constexpr float HandZoomTime = 2;

}  // namespace

void DesertHunterAIAtk::Describe(Type<DesertHunterAIAtk>& type) {
    type.Extends<BossAIAtk>()
        .Field("coll2D", &DesertHunterAIAtk::coll2D)
        .Field("monster", &DesertHunterAIAtk::monster)
        .Field("delaySkill1", &DesertHunterAIAtk::delaySkill1)
        .Field("bulletNum", &DesertHunterAIAtk::bulletNum)
        .Field("bullet", &DesertHunterAIAtk::bullet)
        .Field("spawnBulletPos", &DesertHunterAIAtk::spawnBulletPos)
        .Field("magicHand", &DesertHunterAIAtk::magicHand)
        .Field("handNum", &DesertHunterAIAtk::handNum)
        .Field("delaySpawnHand", &DesertHunterAIAtk::delaySpawnHand);
}
MD_COMPONENT(DesertHunterAIAtk);

const char* DesertHunterAIAtk::SkillName(SkillType skill) {
    switch (skill) {
    case SkillType::Atk: return "Atk";
    case SkillType::Summon: return "Summon";
    case SkillType::DemonHand: return "DemonHand";
    }
    return "?";
}

bool DesertHunterAIAtk::LateStart() {
    // Summon switches this collider off, so a new start puts it back on.
    if (Collider* shape = coll2D.Get()) shape->SetEnabled(true);
    RestartSchedule(FirstPause, CheckEvery, SkillCount);
    return BossAIAtk::LateStart();
}

Routine DesertHunterAIAtk::RunSkill(int skill) {
    // In the order of SkillType.
    static constexpr Routine (DesertHunterAIAtk::* Skills[SkillCount])() = {
        &DesertHunterAIAtk::Atk, &DesertHunterAIAtk::Summon, &DesertHunterAIAtk::DemonHand};
    // The clamp keeps the index inside the table: -1 runs Atk and 5 runs DemonHand.
    return (this->*Skills[std::clamp(skill, 0, SkillCount - 1)])();
}

Routine DesertHunterAIAtk::Atk() {
    // The volley lasts bulletNum * (AtkWindUp + delaySkill1) + AtkRest seconds. Each shot picks
    // its target anew, so one volley can be spread over several heroes.
    for (int i = 0; i < bulletNum; i++) {
        // The body is fetched from its Ref on each turn, because it may disappear during the
        // waits.
        if (BossAI* body = bossAI.Get()) body->ATK("Atk", AtkAnimation);
        co_await Seconds(AtkWindUp);
        ShotBullet();
        co_await Seconds(delaySkill1);
    }
    co_await Seconds(AtkRest);
    // Without this the schedule would find a skill running at every check and never draw another.
    playingSkill = false;
}

void DesertHunterAIAtk::ShotBullet() {
    Object* target = PlayerSystem::getRandPlayer();
    EffManager* effects = EffManager::s();
    const UnitID* shot = effects ? effects->GetUnitID(bullet) : nullptr;
    // With no hero to aim at or no such bullet unit the shot is dropped, but the volley keeps its
    // timing.
    if (!target || !shot) return;
    Object* from = spawnBulletPos.Get();
    // Without a muzzle object the shot leaves from this attack part's own position.
    Shooter2D::SpawnBullet(-1, *shot, from ? from->Position() : GetObject().Position(), target->Position(), ShotDame,
                           nullptr, -1, -1);
}

Routine DesertHunterAIAtk::Summon() {
    if (BossAI* body = bossAI.Get()) body->ATK("Tp", SummonAway);
    // The collider stays off through the summoning and the wait after it, until Show turns it on
    // again.
    if (Collider* shape = coll2D.Get()) shape->SetEnabled(false);
    for (int i = 0; i < MONSTER_NUM; i++) {
        // An empty table has nothing to draw from. The pauses still run, so the boss is away
        // equally long.
        if (!monster.ObjectList.empty()) SpawnMonster(monster.RandObUnit());
        co_await Seconds(SummonEvery);
    }
    co_await Seconds(SummonAway);
    // playingSkill is still true here and is cleared by Show, so no other skill can begin before
    // the boss is back.
    Start(Show());
}

Routine DesertHunterAIAtk::Show() {
    BossAI* body = bossAI.Get();
    // The move comes before the "Show" animation and the collider, so the boss reappears at its
    // new place. Without a current room it comes back where it stood.
    if (body)
        if (Dung* room = PlatManager::currentDung()) body->GetObject().SetPosition(room->getSpawnPos());
    if (body) body->ATK("Show", ShowBlock);
    if (Collider* shape = coll2D.Get()) shape->SetEnabled(true);
    co_await Seconds(ShowRest);
    playingSkill = false;
}

Routine DesertHunterAIAtk::DemonHand() {
    if (BossAI* body = bossAI.Get()) body->ATK("Skill1", HandBlock);
    co_await Seconds(HandWindUp);
    // Shake and zoom come once, after the wind-up and before the first hand, not with each hand.
    CamShaker::Shake(HandShakeAmplitude, HandShakeFrequency, HandShakeTime);
    if (CamControl* cam = CamControl::s()) cam->ZoomAddP(HandZoom, HandZoomTime);
    // The hands come one by one, delaySpawnHand seconds apart, each with its own random hero.
    for (int i = 0; i < handNum; i++) {
        SpawnHand();
        co_await Seconds(delaySpawnHand);
    }
    co_await Seconds(HandRest);
    playingSkill = false;
}

void DesertHunterAIAtk::SpawnHand() {
    Object* target = PlayerSystem::getRandPlayer();
    if (!target || !magicHand) return;
    // The hero's position is read once, at this moment, and the hand appears HandRise above it.
    GetApp().Instantiate(*magicHand.target, target->Position() + glm::vec2(0, HandRise));
}

}  // namespace md
