/*
 * Adds the boss extras to the monster attack and, in RandomSkillBoss, the random choice of skills.
 * The body is found among the parents and kept in bossAI, and its network view is cached for
 * outgoing calls. RestartSchedule starts the Schedule routine, which asks PlaySkillNumber for a
 * skill at each check; the playingSkill flag, shared with the derived skill routines, keeps skills
 * from overlapping.
 */
#include "game/dungeon/bosses/BossAIAtk.h"

#include "base/Log.h"
#include "game/dungeon/bosses/BossAI.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/effects/CamShaker.h"
#include "game/foundation/random/RandV2.h"

namespace md {

void BossAIAtk::Describe(Type<BossAIAtk>& type) {
    type.Extends<EnemyAIATK>()
        .Field("GroundAtkParticle", &BossAIAtk::GroundAtkParticle)
        .Field("useAutoGroundEff", &BossAIAtk::useAutoGroundEff)
        .Field("playerSound", &BossAIAtk::playerSound)
        .Field("camShakeF_HitGround", &BossAIAtk::camShakeF_HitGround)
        .Field("timeCamShake_HitGround", &BossAIAtk::timeCamShake_HitGround);
}
MD_COMPONENT(BossAIAtk);

bool BossAIAtk::LateStart() {
    if (!EnemyAIATK::LateStart()) return false;
    // View may have found the body already, so it is looked up only while unset.
    if (!bossAI) bossAI = Ref<BossAI>(GetInParent<BossAI>());
    return true;
}

void BossAIAtk::OnGiveDame() {
    if (useAutoGroundEff) GroundEffect();
}

void BossAIAtk::GroundEffect() {
    if (Object* particles = GroundAtkParticle.Get()) {
        particles->SetActive(true);
        // The particles can be destroyed during the delay, so the callback tests a Ref before
        // hiding them.
        Ref<Object> held(particles);
        Delay(GroundParticleTime, [held] {
            if (Object* alive = held.Get()) alive->SetActive(false);
        });
    }
    if (SoundManager* sound = SoundManager::s()) sound->Play(GroundHitSound, 0.8f);
    // A frequency of 0, the default, turns the shake off; sound and haptics still play.
    if (camShakeF_HitGround > 0)
        CamShaker::Shake(GroundShakeAmplitude, static_cast<float>(camShakeF_HitGround), timeCamShake_HitGround);
    AutoVibrate::Haptic(AutoVibrate::HapticTypes::HeavyImpact, this);
}

Object* BossAIAtk::SpawnMonster(int monster) {
    Dung* room = PlatManager::currentDung();
    if (!room) return nullptr;
    return room->SpawnMonster(monster);
}

NetworkView* BossAIAtk::View() {
    // Only a successful lookup is cached. While the body or its view is absent this returns null,
    // and the next call tries again.
    if (!view) {
        if (!bossAI) bossAI = Ref<BossAI>(GetInParent<BossAI>());
        if (BossAI* body = bossAI.Get()) view = Ref<NetworkView>(body->Get<NetworkView>());
    }
    return view.Get();
}

// The random schedule.

void RandomSkillBoss::RestartSchedule(float firstPause, float checkEvery, int skills) {
    // A flag left true by an interrupted skill would make the new schedule skip every draw.
    playingSkill = false;
    if (schedule) StopRoutine(schedule);
    schedule = Start(Schedule(firstPause, checkEvery, skills));
}

Routine RandomSkillBoss::Schedule(float firstPause, float checkEvery, int skills) {
    co_await Seconds(firstPause);
    while (true) {
        // A skill that ends between two checks is followed by another only at the next check, so
        // checkEvery also sets the longest idle gap.
        if (!playingSkill) {
            // The upper bound is exclusive: 3 skills give the numbers 0, 1 and 2.
            int skill = RandV2::EngineRange(0, skills);
            Log::Info("Play Skill:{}", SkillNameOf(skill));
            PlaySkillNumber(skill);
        }
        co_await Seconds(checkEvery);
    }
}

bool RandomSkillBoss::PlaySkillNumber(int skill) {
    if (playingSkill) return false;
    // Set before Start, so that a skill finishing during Start would not have its clearing of the
    // flag overwritten.
    playingSkill = true;
    Start(RunSkill(skill));
    return true;
}

}  // namespace md
