/*
 * Runs a boss on two endless routines that LateStart begins on the deciding client: one drops
 * volleys of swords where heroes stand, the other opens shield phases in which the boss heals and
 * calls minions. They meet in shieldSkill, which Shield raises and lowers; the volley loop tests
 * it before each volley, and Spawning stops once it falls. In co-op the swings, swords and phases
 * are also sent to the others, whose On... methods play them without a schedule of their own.
 */
#include "game/dungeon/bosses/SwordWarden.h"

#include "engine/scene/App.h"
#include "game/combat/controls/CameraFollowPlayer.h"
#include "game/combat/damage/Damage.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/dungeon/monsters/MonsterNet.h"
#include "game/dungeon/run/Dung.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/tween/TweenExtention.h"

namespace md {

namespace {

constexpr float ShieldZoom = 1.25f;
constexpr float ShieldZoomTime = 0.7f;

}  // namespace

void GWSAIAtk::Describe(Type<GWSAIAtk>& type) {
    type.Extends<BossAIAtk>()
        .Field("swords", &GWSAIAtk::swords)
        .Field("delaySword", &GWSAIAtk::delaySword)
        .Field("healingEff", &GWSAIAtk::healingEff)
        .Field("minion", &GWSAIAtk::minion)
        .Field("numberMon", &GWSAIAtk::numberMon)
        .Field("delaySpawnMonster", &GWSAIAtk::delaySpawnMonster)
        .Field("delayShield", &GWSAIAtk::delayShield)
        .Field("shieldDuration", &GWSAIAtk::shieldDuration)
        .Field("shield", &GWSAIAtk::shield);
}
MD_COMPONENT(GWSAIAtk);

bool GWSAIAtk::LateStart() {
    if (!BossAIAtk::LateStart()) return false;
    if (Object* heal = healingEff.Get()) heal->SetActive(false);
    if (SpriteAnimator* guard = shield.Get()) guard->GetObject().SetActive(false);
    // Past this point only the deciding client goes on; the others have hidden their effects and
    // wait for calls.
    if (MonsterNet::NotMasterInCoop()) return true;
    if (swordRoutine) StopRoutine(swordRoutine);
    if (shieldRoutine) StopRoutine(shieldRoutine);
    swordRoutine = Start(SwordATKUpdate());
    shieldRoutine = Start(ShieldUpdate());
    return true;
}

// The master's schedules.

Routine GWSAIAtk::SwordATKUpdate() {
    co_await Seconds(RandV2::Bound25Percent(FirstVolley));
    while (true) {
        // Tested between volleys only, so one already begun is finished under the shield.
        if (shieldSkill) {
            co_await Seconds(RandV2::Bound25Percent(delay));
            continue;
        }
        OnPlayerAnimatonATK("ATK");
        if (*GamePlay::isMultiplay) CmdPlayerAnimationATK("ATK");
        co_await Seconds(delayToGiveDame);
        for (int i = 0; i < SwordsPerVolley; i++) {
            // Drawn anew for each sword, so one volley may spread over several heroes. The choice
            // is random, so the point itself is sent and the receivers place the sword there.
            if (Object* hero = PlayerSystem::getRandPlayer()) {
                glm::vec2 at = hero->Position();
                if (SpawnSword(at) && *GamePlay::isMultiplay) CmdSpawnSword(at);
            }
            co_await Seconds(delaySword);
        }
        co_await Seconds(RandV2::Bound25Percent(delay));
    }
}

Routine GWSAIAtk::ShieldUpdate() {
    co_await Seconds(RandV2::Bound25Percent(FirstShield));
    while (true) {
        // Started, not awaited: the waits below repeat Shield's own length, ShieldLead plus
        // shieldDuration, so delayShield counts from the end of the phase.
        Start(Shield());
        if (*GamePlay::isMultiplay) CmdSheild();
        co_await Seconds(ShieldLead);
        co_await Seconds(shieldDuration);
        co_await Seconds(delayShield);
    }
}

// The phase, here and on each receiver.

Routine GWSAIAtk::Shield() {
    shieldSkill = true;
    if (BossAI* body = bossAI.Get()) body->ATK("Shield", shieldDuration);
    if (SpriteAnimator* guard = shield.Get()) {
        Object& object = guard->GetObject();
        // The last phase ended by shrinking the shield to zero, so its size is put back first.
        object.SetLocalScale({1, 1});
        object.SetActive(true);
        guard->Restart(guard->State());
    }
    if (SoundManager* sound = SoundManager::s()) sound->Play(ShieldSound);
    // Must come before Healing starts, which stops at once when it finds the effect hidden. Hiding
    // it again at the end of the phase is what ends the healing.
    if (Object* heal = healingEff.Get()) heal->SetActive(true);
    Start(Healing());
    co_await Seconds(ShieldLead);
    if (CamControl* cam = CamControl::s()) cam->ZoomMulP(ShieldZoom, ShieldZoomTime);
    Start(Spawning());
    co_await Seconds(shieldDuration);
    if (Object* heal = healingEff.Get()) heal->SetActive(false);
    if (CamControl* cam = CamControl::s()) cam->SetToNormalZoom(ShieldZoomTime);
    shieldSkill = false;
    if (SpriteAnimator* guard = shield.Get()) {
        Ref<Object> held(&guard->GetObject());
        TweenSpec shrink;
        // Hides the shield after ShieldShrink, so delayShield has to be longer than that, or the
        // hiding would fall into the next phase.
        shrink.complete = [held] {
            if (Object* alive = held.Get()) alive->SetActive(false);
        };
        TweenExtention::Scale(guard->GetObject(), {1, 1}, {0, 0}, ShieldShrink, std::move(shrink));
    }
}

Routine GWSAIAtk::Healing() {
    while (true) {
        Object* heal = healingEff.Get();
        if (!heal || !heal->IsActiveSelf()) co_return;
        if (SoundManager* sound = SoundManager::s()) sound->Play(HealSound, 0.8f);
        // Negative damage heals. The first dose comes at once, then one each second: an effect
        // shown for 5.5 s gives six.
        if (BossAI* body = bossAI.Get()) body->Damage(-HealAmount, false, OwnerId::Environment);
        co_await Seconds(1);
    }
}

Routine GWSAIAtk::Spawning() {
    // Counts turns, not monsters, so it also runs down where nothing is spawned.
    int limit = MinionLimit;
    while (shieldSkill && limit > 0) {
        if (MonsterNet::IsMaster() && !minion.ObjectList.empty())
            if (SpawnPointMonster* point = SpawnPointMonster::s->Get()) point->Spawn(minion.RandOb());
        limit--;
        co_await Seconds(delaySpawnMonster);
    }
}

// The calls.

void GWSAIAtk::CmdSheild() { SendOthers("RpcSheild"); }

void GWSAIAtk::CmdPlayerAnimationATK(const std::string& name) { SendOthers("RpcPlayerAnimatonATK", name); }

void GWSAIAtk::CmdSpawnSword(glm::vec2 pos) { SendOthers("RpcSpawnSword", pos); }

void GWSAIAtk::OnSheild() { Start(Shield()); }

void GWSAIAtk::OnPlayerAnimatonATK(const std::string& name) {
    if (BossAI* body = bossAI.Get()) body->PlayAnimationATK(name);
}

void GWSAIAtk::OnSpawnSword(glm::vec2 pos) { SpawnSword(pos); }

// False tells the volley loop that no sword appeared, so it sends no call.
bool GWSAIAtk::SpawnSword(glm::vec2 pos) {
    EffManager* effects = EffManager::s();
    Object* sword = effects ? effects->Spawn(pos, swords) : nullptr;
    if (!sword) return false;
    sword->SetActive(true);
    return true;
}

}  // namespace md
