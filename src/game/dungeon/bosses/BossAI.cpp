/*
 * Carries a boss's body from its release to its removal. StartAI holds it still until a timer or
 * the room's fightStarted event calls PlayerEnterDungeon, which plays the intro and then starts
 * the inherited monster loop. Death pays the rewards and starts DeathEvent, whose shrinking tween
 * finishes in EndStep; there the last boss leaves the portal and the chest before its object is
 * destroyed. The boss's remote calls pass through FromMaster before they reach the attack part.
 */
#include "game/dungeon/bosses/BossAI.h"

#include <cmath>

#include "base/Log.h"
#include "engine/online/Realtime.h"
#include "engine/scene/App.h"
#include "game/coop/MultiplayerSession.h"
#include "game/dungeon/bosses/BossAIAtk.h"
#include "game/dungeon/monsters/MonsterNet.h"
#include "game/dungeon/monsters/MonsterSystem.h"
#include "game/dungeon/objects/ObjectManager.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/DungeonSeams.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/dungeon/run/Portal.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/core/Process.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/tween/TweenExtention.h"
#include "game/items/catalogue/ItemManager.h"

namespace md {

namespace {

constexpr float ClockSpread = 0.2f;
constexpr float DeathBlock = 100;
constexpr float DeathPause = 3;
constexpr float ClearPause = 0.5f;
constexpr float ShrinkTime = 0.5f;
constexpr float AfterShrink = 6;
constexpr float IntroFreeze = 2;
constexpr float SpawnBlock = 1;
constexpr float SpawnTime = 1.017f;

/// Releases the first boss of a boss room when its fight starts, on the master or alone.
class BossRelease : public Service {
public:
    explicit BossRelease(App& app) {
        connection = Dung::fightStarted->Connect([&app](Dung* room) {
            // Clients other than the master leave the event alone; their bosses are released by
            // the timer in StartAI.
            if (!room || !room->_bossRoom || !MonsterNet::IsMaster()) return;
            for (BossAI* boss : app.FindAll<BossAI>()) {
                // Only the first living boss found is released by the event. Further bosses in the
                // room wait for their own timers.
                if (boss->isDead) continue;
                boss->PlayerEnterDungeon();
                return;
            }
        });
    }

private:
    Connection connection;
};

}  // namespace

// The method names are what remote calls are looked up by, so each string must match the one the
// sender uses.
void BossAI::Describe(Type<BossAI>& type) {
    type.Extends<EnemyAI>()
        .Field("spawnAnimation", &BossAI::spawnAnimation)
        .Field("minClockDrop", &BossAI::minClockDrop)
        .Field("maxClockDrop", &BossAI::maxClockDrop)
        .Method("RpcSheild", &BossAI::RpcSheild)
        .Method("RpcPlayerAnimatonATK", &BossAI::RpcPlayerAnimatonATK)
        .Method("RpcSpawnSword", &BossAI::RpcSpawnSword)
        .Method("RpcSkill1", &BossAI::RpcSkill1)
        .Method("RpcSpawnEff", &BossAI::RpcSpawnEff);
}
MD_COMPONENT(BossAI);

void BossAI::Install() { App::Current().Get<BossRelease>(); }

void BossAI::OnCreate() {
    Install();
    EnemyAI::OnCreate();
}

// Null both when no attack part is set and when it is a plain monster attack, so callers test the
// result before use.
BossAIAtk* BossAI::Attack() const { return dynamic_cast<BossAIAtk*>(enemyAIATK.Get()); }

// Waiting, release and intro.

void BossAI::StartAI() {
    // Walking stays blocked until PlayerEnterDungeon lifts it. The timer makes sure that happens
    // even if no room event comes.
    BlockWalkIdle = true;
    Process::Wait(GetObject(), [this] { PlayerEnterDungeon(); }, ReleaseDelay);
}

void BossAI::PlayerEnterDungeon() {
    // The timer and the room can both call this, in either order. PlayerEnter lets the first one
    // through, and isDead keeps a late timer from starting the intro of a boss killed while
    // waiting.
    if (PlayerEnter || isDead) return;
    BlockWalkIdle = false;
    PlayerEnter = true;
    intro = Start(IEUpdate());
}

// With the spawn animation the monster loop begins 2 + 1.017 = 3.017 s after release; without it,
// at once.
Routine BossAI::IEUpdate() {
    if (spawnAnimation) {
        Freeze(true);
        co_await Seconds(IntroFreeze);
        ATK("Spawn", SpawnBlock);
        co_await Seconds(SpawnTime);
        Freeze(false);
    }
    StartMonsterLoop();
}

void BossAI::StartMonsterLoop() {
    // A loop already running is stopped first, otherwise two would drive the same body.
    if (tick) StopRoutine(tick);
    // The qualified name matters: a plain IEUpdate() would pick this class's override and play the
    // intro again, which would come back here.
    tick = Start(EnemyAI::IEUpdate());
}

// Death.

void BossAI::Death() {
    // Leaving here keeps a boss that is already dead from adding a second kill, more clocks or
    // another DeathEvent.
    if (isDead) return;
    EnemyAI::Death();
    if (Dung* room = PlatManager::currentDung(); room && room->_bossRoom) room->bossDefeated = true;
    SaveData::bossKillTotal(SaveData::bossKillTotal() + 1);
    // The upper bound is exclusive, hence the + 1: the defaults 2 and 4 ask for EngineRange(2, 5),
    // which gives 2, 3 or 4 clocks.
    int clocks = RandV2::EngineRange(minClockDrop, maxClockDrop + 1);
    glm::vec2 at = GetObject().Position();
    for (int i = 0; i < clocks; i++)
        ItemManager::SpawnNewItem(at + glm::vec2(RandV2::EngineRange(-ClockSpread, ClockSpread),
                                                 RandV2::EngineRange(-ClockSpread, ClockSpread)),
                                  ClockItem);
    Start(DeathEvent());
}

// The tween starts 3 + 0.5 = 3.5 s after death and lasts 0.5 s, so EndStep runs about 4 s after
// death.
Routine BossAI::DeathEvent() {
    ATK("Death", DeathBlock);
    co_await Seconds(DeathPause);
    // The room is looked up after the pause rather than before it, so no room pointer is kept
    // across the wait. With no current room the clearing is skipped.
    if (Dung* room = PlatManager::currentDung()) room->DestroyAllMonster();
    co_await Seconds(ClearPause);
    Log::Info("scalling called");
    Object& object = GetObject();
    // The starting scale is copied because every update overwrites the live one; multiplying the
    // live scale would compound the shrinking. At t = 0.25 the boss has 0.75 of its starting size.
    glm::vec2 from = object.Local().scale;
    GetApp().GetTweens().Start(&object,
                               TweenSpec{.duration = ShrinkTime,
                                         .ease = Ease::InCubic,
                                         .update = [this, from](float t) { GetObject().SetLocalScale(from * (1 - t)); },
                                         .complete = [this] { EndStep(); }});
    co_await Seconds(AfterShrink);
}

// A boss that is dead but still shrinking has not ended and counts as remaining. With two bosses,
// the one whose end step comes first gets false and the other gets true.
bool BossAI::LastBoss() const {
    for (BossAI* other : GetApp().FindAll<BossAI>())
        if (other != this && !other->ended) return false;
    return true;
}

void BossAI::EndStep() {
    if (ended) return;
    // Two bosses that finish in the same frame: the first to get here marks itself ended, so
    // the second sees no other boss left and alone leaves the portal and the chest.
    bool last = LastBoss();
    ended = true;
    if (last) {
        Dung* room = PlatManager::currentDung();
        // Portal and chest are placed from the room, not from where the boss died. A room at (10,
        // 5) puts the portal at (10, 5.75) and the chest at (10, 4.6); without a room the origin
        // is used.
        glm::vec2 base = room ? room->GetObject().Position() : glm::vec2(0, 0);
        if (PlatManager* run = PlatManager::s()) {
            if (Object* portal = run->SpawnPortal(base + PortalOffset)) {
                // The portal may be gone before the delay is over, so the callback holds a Ref and
                // tests it instead of keeping the raw pointer.
                Ref<Object> held(portal);
                // This wait is not given the boss's object, which is destroyed at the end of this
                // step, well before the 2 s are up.
                Process::Wait(
                    [held] {
                        if (Object* alive = held.Get())
                            if (auto* door = alive->Get<Portal>()) door->InPortal = true;
                    },
                    PortalOpenDelay);
            }
        }
        SpawnChest(base + ChestOffset);
    }
    // Leaving the list and the scene comes last, since the steps above still use this boss.
    MonsterSystem::RemoveFromList(*this);
    GetApp().Destroy(&GetObject());
}

void BossAI::SpawnChest(glm::vec2 at) {
    // In co-op only the master spawns it, for everyone; the others get it by "RpcSpawnChest".
    if (*GamePlay::isMultiplay) {
        if (!MonsterNet::IsMaster()) return;
        // A seam that is set replaces the direct call. The solo branch below follows the same rule
        // with its own seam.
        if (*DungeonSeams::cmdSpawnChest)
            (*DungeonSeams::cmdSpawnChest)(at, ChestLevel);
        else
            MultiplayerSession::CmdSpawnChest(at, ChestLevel);
    } else if (*DungeonSeams::spawnChest) {
        (*DungeonSeams::spawnChest)(at, ChestLevel);
    } else {
        ObjectManager::SpawnChest(at, ChestLevel);
    }
}

// The boss calls.

bool BossAI::FromMaster(std::string_view call) const {
    // Outside a room there is no master to compare with, so every call is accepted.
    const Realtime* realtime = GetApp().Find<Realtime>();
    if (!realtime || !realtime->InRoom()) return true;
    // A sender of 0 means no remote call is being delivered, so the local actor stands in. With
    // master 1 and local actor 2, a direct local call is therefore dropped, while on the master
    // itself it passes.
    int32_t sender = realtime->CallSender() ? realtime->CallSender() : realtime->LocalActor();
    if (sender == realtime->CurrentRoom()->master) return true;
    Log::Warn("{} from actor {}, who is not the master: dropped", call, sender);
    return false;
}

// The relays below share this shape: drop a call that is not the master's, then forward it. A boss
// without a BossAIAtk ignores it.
void BossAI::RpcSheild() {
    if (!FromMaster("RpcSheild")) return;
    if (BossAIAtk* attack = Attack()) attack->OnSheild();
}

void BossAI::RpcPlayerAnimatonATK(const std::string& name) {
    if (!FromMaster("RpcPlayerAnimatonATK")) return;
    if (BossAIAtk* attack = Attack()) attack->OnPlayerAnimatonATK(name);
}

void BossAI::RpcSpawnSword(glm::vec2 pos) {
    if (!FromMaster("RpcSpawnSword")) return;
    // The position arrives over the network. One NaN or infinite coordinate is enough to drop the
    // call before it reaches the attack part.
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y)) {
        Log::Warn("RpcSpawnSword at a point that is not finite: dropped");
        return;
    }
    if (BossAIAtk* attack = Attack()) attack->OnSpawnSword(pos);
}

void BossAI::RpcSkill1() {
    if (!FromMaster("RpcSkill1")) return;
    if (BossAIAtk* attack = Attack()) attack->OnSkill1();
}

void BossAI::RpcSpawnEff() {
    if (!FromMaster("RpcSpawnEff")) return;
    if (BossAIAtk* attack = Attack()) attack->OnSpawnEff();
}

// The shielded boss.

void VegefulBossAI::Describe(Type<VegefulBossAI>& type) {
    type.Extends<BossAI>().Field("shield", &VegefulBossAI::shield);
}
MD_COMPONENT(VegefulBossAI);

void VegefulBossAI::Damage(float dame, bool isCritical, int fromPlayer) {
    // Returning before the base call means the hit has no effect at all. A shield that is unset,
    // gone or inactive lets the hit through.
    if (Object* guard = shield.Get(); guard && guard->IsActive()) return;
    BossAI::Damage(dame, isCritical, fromPlayer);
}

void VegefulBossAI::RpcDameMultiplay(float dame) { BossAI::RpcDameMultiplay(dame); }

}  // namespace md
