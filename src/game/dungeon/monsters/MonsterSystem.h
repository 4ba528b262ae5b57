// The registry of the live monsters of the current room. Bodies enter it when they reset and
// leave it when they are disabled; around that list it answers the target queries of the
// player's attack, allies, artifacts and bullets, turns every monster death into run rewards
// and enchantment effects, rolls the small drop of a dying monster, freezes all monsters, and
// destroys them all when a run is left. Everything is static: one list per App.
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
    static inline AppLocal<std::vector<Ref<Object>>> monster{};
    static inline AppLocal<glm::vec2> lastPointMonDie{};
    static inline AppLocal<glm::vec2> tempPos{};

    /// Answers the damage path's questions about monsters from now on.
    static void Install();

    static int MonCount();
    static bool freezeAll();
    static void Freeze(bool isFreeze);

    static void AddMonster(PhysicalBody& body);
    static void RemoveFromList(PhysicalBody& body);
    static void RemoveFromList(Object& object);
    /// The death hook: kill counters, the shield point and the enchantments of a kill.
    static void EnemyDead(PhysicalBody& body);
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
    static void DestroyAllMonster();
};

}  // namespace md
