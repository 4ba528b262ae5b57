// The registry of the live monsters of the current room. Bodies enter it when they are enabled
// and leave it when they are disabled; around that list it answers the target queries of the
// player's attack, allies, artifacts and bullets, turns every monster death into run rewards
// and enchantment effects, rolls the small drop of a dying monster, freezes all monsters, and
// destroys them all when a run is left. Everything is static: one list per App.
//
// A monster counts as alive from the moment its spawn is announced (BeginSpawn, by the room's
// spawn point while its warning plays) until its body is disabled, so a room never sees a wave
// as cleared while a monster of it is still on its way. Only a body that died counts as a kill:
// one removed by DestroyAllMonster, by leaving the scene or by the end of the game is not.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Ref.h"

namespace md {

class Object;
class PhysicalBody;
enum class RareType : int;

class MonsterSystem {
public:
    // Catalogue ids the death hook uses.
    static constexpr int RampageEffect = 27;
    static constexpr int DeathBlastUnit = 28;
    static constexpr int AllyKnightUnit = 61;
    // Enchantments read by the death hook and the drop.
    static constexpr int EnchantDropChance = 3;
    static constexpr int EnchantRampage = 10;
    static constexpr int EnchantKnight = 11;
    static constexpr int EnchantDeathBlast = 13;
    static constexpr int EnchantHeal = 15;
    static constexpr int EnchantShield = 16;
    static constexpr int EnchantKnightOnKill = 36;

    static inline AppLocal<std::vector<Ref<Object>>> monster{};
    static inline AppLocal<glm::vec2> lastPointMonDie{};
    static inline AppLocal<glm::vec2> tempPos{};
    /// Spawns announced and not yet arrived.
    static inline AppLocal<int> spawning{0};

    /// Answers the damage path's questions about monsters from now on; safe to call again.
    static void Install();

    /// The live monsters and the spawns still on their way.
    static int MonCount();
    static bool freezeAll();
    static void Freeze(bool isFreeze);

    /// A spawn point announces a monster that will appear shortly; EndSpawn when it has
    /// appeared (its body registers itself) or was given up.
    static void BeginSpawn();
    static void EndSpawn();

    /// Registers a body once; a second call for the same body does nothing.
    static void AddMonster(PhysicalBody& body);
    static void RemoveFromList(PhysicalBody& body);
    static void RemoveFromList(Object& object);
    /// The death hook: kill counters, the shield point and the enchantments of a kill. A body
    /// that did not die only leaves the list. False when it was not in the list.
    static bool EnemyDead(PhysicalBody& body);
    static void DropRandItem(glm::vec2 pos);
    /// One drop roll of item `id` with chance p percent at tempPos.
    static void DropItem(int id, float p);
    static void DropRareItem(int i);
    static void DropRareItem(RareType rareType);

    /// The live monster nearest to a point (a monster at the origin counts); null when none.
    static Object* GetAvalibleTargetTrans(glm::vec2 from);
    /// Its position, or the local avatar's when there is none.
    static glm::vec2 GetAvalibleTarget(glm::vec2 from);
    static Object* GetRandEnemy();
    /// Throws std::out_of_range on an empty list.
    static glm::vec2 GetPosRandEnemy();
    /// Destroys every monster at once without counting a kill.
    static void DestroyAllMonster();

private:
    static void KillRewards(PhysicalBody& body);
    static inline AppLocal<bool> frozen{false};
};

}  // namespace md
