/*
 * Keeps the registry of living monsters and turns their deaths into rewards. Bodies enter through
 * AddMonster and leave through EnemyDead, which tells a real kill from a removal by asking
 * MonsterLeaving, then pays out energy, enchantment effects and counters. The list holds Refs that
 * can go empty by themselves, so its readers prune or skip such entries. Combat code reaches the
 * same functions through the MonsterSide adapter, which Install must register first. Drops pass
 * their position through the shared tempPos, so it has to be set before an item is rolled.
 */
#include "game/dungeon/monsters/MonsterSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "game/combat/areas/DamageArea.h"
#include "game/combat/bodies/PhysicalBody.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/dungeon/monsters/MonsterNet.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/log/DebugMaster.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/items/model/ItemPref.h"
#include "game/items/model/ItemSeams.h"

namespace md {

namespace {

/// Remembers, until the frame's destruction is done, the bodies that leave without dying: the
/// ones that DestroyAllMonster removed and everything destroyed by a scene switch. Their
/// disable hooks run when the frame frees them, after the call that removed them.
class MonsterLeaving : public Service {
public:
    explicit MonsterLeaving(App&) {}
    void OnSceneUnload() override { sceneLeaving = true; }
    void OnFrameCommit() override {
        // Both marks last for one frame. The stored addresses are only compared, and must be
        // forgotten before a new object could reuse one.
        sceneLeaving = false;
        removed.clear();
    }
    bool Removed(const Object& object) const {
        return sceneLeaving || std::find(removed.begin(), removed.end(), &object) != removed.end();
    }
    bool sceneLeaving = false;
    std::vector<const Object*> removed;
};

/// The registry as the damage path sees it.
struct MonsterSide : IMonsterSide {
    void AddMonster(PhysicalBody& body) override { MonsterSystem::AddMonster(body); }
    bool EnemyDead(PhysicalBody& body) override { return MonsterSystem::EnemyDead(body); }
    void DropRandItem(glm::vec2 pos) override { MonsterSystem::DropRandItem(pos); }
    int MonCount() override { return MonsterSystem::MonCount(); }
    Object* GetRandEnemy() override { return MonsterSystem::GetRandEnemy(); }
    Object* GetAvalibleTargetTrans(glm::vec2 from) override { return MonsterSystem::GetAvalibleTargetTrans(from); }
};

AppLocal<MonsterSide> side{};

// The squared distance is enough to compare two distances and saves the square root.
float Distance2(glm::vec2 a, glm::vec2 b) {
    glm::vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

void Trace(std::string_view what) {
    if (MonsterTrace::debugMonsterSystem) MonsterTrace::MS(what);
}

}  // namespace

void MonsterSystem::Install() {
    // The service is requested up front because EnemyDead only looks it up with Find and would
    // otherwise treat each removal as unmarked.
    App::Current().Get<MonsterLeaving>();
    *CombatSeams::monsters = &*side;
}

// Spawns that have begun but not ended count too, so 3 living monsters and 2 on their way give 5,
// and a wave does not read as cleared between them.
int MonsterSystem::MonCount() {
    std::erase_if(*monster, [](const Ref<Object>& entry) { return !entry.Get(); });
    return static_cast<int>(monster->size()) + *spawning;
}

bool MonsterSystem::freezeAll() { return *frozen; }

// Melee attacks read this flag both at contact and when a hit is due, so a freeze also stops
// swings already under way.
void MonsterSystem::Freeze(bool isFreeze) { *frozen = isFreeze; }

void MonsterSystem::BeginSpawn() { ++*spawning; }

// DestroyAllMonster resets the count, so an EndSpawn that arrives later must not take it below
// zero.
void MonsterSystem::EndSpawn() { *spawning = std::max(0, *spawning - 1); }

void MonsterSystem::AddMonster(PhysicalBody& body) {
    Object& object = body.GetObject();
    // Adding a body twice is harmless: it would otherwise be counted double and picked more often
    // at random.
    for (const Ref<Object>& entry : *monster)
        if (entry.Get() == &object) return;
    monster->emplace_back(&object);
}

void MonsterSystem::RemoveFromList(PhysicalBody& body) { RemoveFromList(body.GetObject()); }

void MonsterSystem::RemoveFromList(Object& object) {
    Trace(fmt::format("remove {} of {}", object.Name(), monster->size()));
    // A body being destroyed already reads as gone through its Ref: drop such entries too.
    std::erase_if(*monster, [&](const Ref<Object>& entry) { return !entry.Get() || entry.Get() == &object; });
    Trace(fmt::format("left {}", monster->size()));
}

bool MonsterSystem::EnemyDead(PhysicalBody& body) {
    Object& object = body.GetObject();
    // Removal is detected by the change in size, since a body under destruction no longer matches
    // through its Ref.
    size_t before = monster->size();
    RemoveFromList(object);
    bool removed = monster->size() != before;
    // A kill is a body that died; one removed by leaving counts nothing. The disable hook
    // runs once per life, so a kill is counted once.
    const MonsterLeaving* leaving = App::Current().Find<MonsterLeaving>();
    if (body.isDead && object.CompareTag("enemy") && object.Name() != "Dummy" && !(leaving && leaving->Removed(object)))
        KillRewards(body);
    // A dead body gives true even when it was never listed.
    return removed || body.isDead;
}

void MonsterSystem::KillRewards(PhysicalBody& body) {
    SaveData::monsterKillTotal(SaveData::monsterKillTotal() + 1);
    *lastPointMonDie = body.GetObject().Position();
    PlayerInfo& run = PlayerInfo::s();
    run.Energy(run.Energy() + 1);
    // The run total grows by the body's weight, while the saved total above grows by one per kill.
    run.killMontotal += body.weight;

    glm::vec2 avatar = ControllPlayer::getPos();
    EffManager* effects = EffManager::s();
    // The integer range leaves out its upper bound, so 0 to 10 are 11 of 101 results, about 10.9%.
    if (CombatSeams::EnchantmentInUse(EnchantRampage) && RandV2::EngineRange(0, 101) <= 10) {
        if (effects) effects->Spawn(avatar + glm::vec2(0, 0.1f), RampageEffect);
        // Overlapping rampages share the one flag: the first to end clears it.
        float seconds = CombatSeams::Enchantment(EnchantRampage);
        // The tween serves as a timer. It is bound to no object, so it outlasts the dead body, and
        // each step raises the flag again.
        App::Current().GetTweens().Start(nullptr, TweenSpec{.duration = seconds,
                                                            .ease = Ease::Linear,
                                                            .update = [](float) { *GamePlay::Rampaging = true; },
                                                            .complete = [] { *GamePlay::Rampaging = false; }});
        *GamePlay::Rampaging = true;
    }
    auto spawnKnight = [&] {
        if (effects) effects->Spawn(avatar, AllyKnightUnit);
    };
    // The two knight enchantments roll separately, so one kill can bring two knights; the
    // permission is asked again for the second.
    if (CombatSeams::EnchantmentInUse(EnchantKnight) && PlayerSystem::allowSpawnKnight() &&
        RandV2::Rand(0.0f, 1.0f) <= CombatSeams::Enchantment(EnchantKnight))
        spawnKnight();
    if (RandV2::Rand(0.0f, 1.0f) <= CombatSeams::Enchantment(EnchantKnightOnKill) && PlayerSystem::allowSpawnKnight())
        spawnKnight();
    if (CombatSeams::EnchantmentInUse(EnchantDeathBlast) && effects) {
        if (Object* blast = effects->Spawn(body.GetObject().Position(), DeathBlastUnit))
            if (auto* area = blast->GetInChildren<DamageArea>())
                area->SetDame(CombatSeams::Enchantment(EnchantDeathBlast), true);
    }
    // Healing is negative damage: a value of 5 calls Damage with -5.
    if (CombatSeams::EnchantmentInUse(EnchantHeal))
        if (ControllPlayer* player = ControllPlayer::s())
            player->Damage(-CombatSeams::Enchantment(EnchantHeal), false, OwnerId::Environment);
    if (CombatSeams::EnchantmentInUse(EnchantShield) && RandV2::Rand(0.0f, 1.0f) <= 0.3f)
        run.Energy(run.Energy() + static_cast<float>(static_cast<int>(CombatSeams::Enchantment(EnchantShield))));
}

void MonsterSystem::DropRandItem(glm::vec2 pos) {
    struct Roll {
        int id;
        float p;
    };
    // Each row is equally likely, and its second number is then a chance in percent. Without the
    // drop enchantment a call yields something in about 3.3 / 6 = 0.55% of cases.
    static constexpr Roll Rolls[] = {{777, 1}, {779, 0.6f}, {779, 0.5f}, {1, 0.5f}, {651, 0.3f}, {653, 0.4f}};
    *tempPos = pos;
    const Roll& roll = Rolls[RandV2::EngineRange(0, 6)];
    DropItem(roll.id, roll.p);
}

void MonsterSystem::DropItem(int id, float p) {
    // The enchantment is a fraction and p a percentage: 0.5 with an enchantment of 0.02 gives
    // 2.5%.
    if (p + 100 * CombatSeams::Enchantment(EnchantDropChance) < RandV2::EngineRange(0.0f, 100.0f)) return;
    if (!*GamePlay::isMultiplay) {
        ItemManager::SpawnNewItem(*tempPos, id);
        return;
    }
    // In co-op the master's drop reaches every client once, under one network id.
    if (!MonsterNet::IsMaster() || !*ItemSeams::cmdSpawnItem) return;
    // The command returns the network id, and the master's own copy is spawned under that same id.
    int netId = (*ItemSeams::cmdSpawnItem)(*tempPos, id);
    ItemManager::SpawnNetworkItem(*tempPos, id, netId);
}

void MonsterSystem::DropRareItem(int i) {
    *tempPos = ControllPlayer::getPos();
    DropRareItem(static_cast<RareType>(i));
}

// The item appears at the position stored last, so a direct caller depends on tempPos being set
// already; the int overload sets it to the player.
void MonsterSystem::DropRareItem(RareType rareType) { ItemManager::SpawnNewItem(*tempPos, rareType); }

// Empty entries are skipped but not pruned. At equal distances the earlier entry wins, and null
// means no living monster.
Object* MonsterSystem::GetAvalibleTargetTrans(glm::vec2 from) {
    Object* best = nullptr;
    float bestDistance = 0;
    for (const Ref<Object>& entry : *monster) {
        Object* at = entry.Get();
        if (!at) continue;
        float distance = Distance2(at->Position(), from);
        if (!best || distance < bestDistance) {
            best = at;
            bestDistance = distance;
        }
    }
    return best;
}

// With no monster left the player's position is returned, so the caller still gets a usable point.
glm::vec2 MonsterSystem::GetAvalibleTarget(glm::vec2 from) {
    if (Object* best = GetAvalibleTargetTrans(from)) return best->Position();
    return ControllPlayer::getPos();
}

Object* MonsterSystem::GetRandEnemy() {
    // Pruning first makes each index a living monster and lets the empty test be trusted.
    std::erase_if(*monster, [](const Ref<Object>& entry) { return !entry.Get(); });
    if (monster->empty()) return nullptr;
    return (*monster)[static_cast<size_t>(RandV2::EngineRange(0, static_cast<int>(monster->size())))].Get();
}

glm::vec2 MonsterSystem::GetPosRandEnemy() {
    Object* any = GetRandEnemy();
    // A MonCount above zero is not enough to rule this out, as it includes spawns that are not
    // listed yet.
    if (!any) throw std::out_of_range("no monster to pick");
    return any->Position();
}

void MonsterSystem::DestroyAllMonster() {
    App& app = App::Current();
    MonsterLeaving& leaving = app.Get<MonsterLeaving>();
    auto destroy = [&](Object* object) {
        // A monster is usually both listed and tagged, so the second pass skips what the first has
        // destroyed.
        if (!object || object->IsDestroyed()) return;
        // The mark must be in place before the disable hook runs, or EnemyDead could pay for a
        // dead body removed here.
        leaving.removed.push_back(object);
        app.Destroy(object);
    };
    // The loop walks a copy, so a hook that edits the registry cannot invalidate it. The tag
    // search then catches enemies that were never listed.
    for (const Ref<Object>& entry : std::vector<Ref<Object>>(*monster)) destroy(entry.Get());
    for (Object* object : app.FindWithTag("enemy")) destroy(object);
    monster->clear();
    *spawning = 0;
}

}  // namespace md
