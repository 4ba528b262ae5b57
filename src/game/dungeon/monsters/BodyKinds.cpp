/*
 * Varies single stages of EnemyAI: how its tick starts, what the tick does, how a move is made and
 * what death leaves behind. LateStart calls StartAI, so the late starters override that and reach
 * IEUpdate after their entrance.
 */
#include "game/dungeon/monsters/BodyKinds.h"

#include "engine/scene/App.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/random/RandV2.h"

namespace md {

void SlimeAI::Describe(Type<SlimeAI>& type) {
    type.Extends<EnemyAI>().Field("spawnDeath", &SlimeAI::spawnDeath).Field("amount", &SlimeAI::amount);
}

void SlimeAI::ResetBody() {
    EnemyAI::ResetBody();
    GetObject().SetLocalScale({1, 1});
}

void SlimeAI::Death() {
    // The base has the same check, but without this one a second call would spawn the monsters
    // again.
    if (isDead) return;
    if (EffManager* effects = EffManager::s())
        for (int i = 0; i < amount; i++) effects->Spawn(GetObject().Position(), spawnDeath);
    EnemyAI::Death();
}

void FlowerAI::StartAI() {
    // Blocked while it emerges, so that its attack waits too.
    PlayAndBlockAnimation("Spawn");
    if (tick) StopRoutine(tick);
    // `tick` holds first this routine and then the regular tick, so a restart stops whichever is
    // running.
    tick = Start(Emerge());
}

Routine FlowerAI::Emerge() {
    co_await Seconds(RandV2::EngineRange(1.5f, 2.5f));
    PlayAndBlockAnimation("Spawn2");
    co_await Seconds(1);
    UnlockAnimation();
    tick = Start(IEUpdate());
}

Routine PirahaAI::IEUpdate() {
    while (true) {
        UpdateAnimate();
        OtherUpdate();
        EnemyAiATKUpdate();
        FlipRight(ControllPlayer::getPos().x > GetObject().Position().x);
        if (!BlockWalkIdle && !isStun) animatorID = "Idle";
        co_await Seconds(RandV2::Bound25Percent(TimeUpdateAI));
    }
}

void RobotMinion1Ai::Describe(Type<RobotMinion1Ai>& type) {
    type.Extends<EnemyAI>().Field("moveBot", &RobotMinion1Ai::moveBot);
}

void RobotMinion1Ai::ResetBody() {
    EnemyAI::ResetBody();
    moveBot = false;
}

void RobotMinion1Ai::Move() {
    // Returning early leaves `moved` true, so the tick shows "Idle" between hops.
    if (moveBot) return;
    moveBot = true;
    Delay(RandV2::EngineRange(1.5f, 2.5f), [this] { moveBot = false; });
    EnemyAI::Move();
}

void ShotgunMachineBotAI::Describe(Type<ShotgunMachineBotAI>& type) {
    type.Extends<EnemyAI>().Field("delayOnStart", &ShotgunMachineBotAI::delayOnStart);
}

void ShotgunMachineBotAI::StartAI() {
    // With 1.5 s the animation runs from 0.9 to 1.5 s, when the tick starts. Delays under 0.6 s
    // play it at once.
    Delay(std::max(0.0f, delayOnStart - 0.6f), [this] { ATK("Spawn", 0.6f); });
    Delay(delayOnStart, [this] { EnemyAI::StartAI(); });
}

MD_COMPONENT(SlimeAI);
MD_COMPONENT(FlowerAI);
MD_COMPONENT(PirahaAI);
MD_COMPONENT(RobotMinion1Ai);
MD_COMPONENT(ShotgunMachineBotAI);

}  // namespace md
