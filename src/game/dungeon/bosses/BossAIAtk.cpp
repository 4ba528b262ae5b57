#include "game/dungeon/bosses/BossAIAtk.h"

#include "game/dungeon/bosses/BossAI.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/effects/CamShaker.h"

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
    if (!bossAI) bossAI = Ref<BossAI>(GetInParent<BossAI>());
    return true;
}

void BossAIAtk::OnGiveDame() {
    if (useAutoGroundEff) GroundEffect();
}

void BossAIAtk::GroundEffect() {
    if (Object* particles = GroundAtkParticle.Get()) {
        particles->SetActive(true);
        Ref<Object> held(particles);
        Delay(GroundParticleTime, [held] {
            if (Object* alive = held.Get()) alive->SetActive(false);
        });
    }
    if (SoundManager* sound = SoundManager::s()) sound->Play(GroundHitSound, 0.8f);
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
    if (!view) {
        if (!bossAI) bossAI = Ref<BossAI>(GetInParent<BossAI>());
        if (BossAI* body = bossAI.Get()) view = Ref<NetworkView>(body->Get<NetworkView>());
    }
    return view.Get();
}

}  // namespace md
