// What the damage path asks of the parts built on top of it: the player registry and avatar,
// the perks and enchantments, the bag's counts, the attack's critical roll, the monster
// registry, the hole a body falls into and the co-op hub. Each is a small interface that its
// owner implements and installs with Install(); while none is installed the answer is the one
// for nobody: no player, no perk, no item, no critical hit, no monster.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Signal.h"

namespace md {

class Object;
class PhysicalBody;

/// The player side's registry and the local avatar.
class IPlayerSide {
public:
    virtual ~IPlayerSide() = default;
    /// The id is the local avatar's view id.
    virtual bool isMainPlayer(int playerID) = 0;
    /// A co-op session runs and the avatar with this view id is owned by this client.
    virtual bool isAuthMultiplay(int playerID) = 0;
    virtual void Add(PhysicalBody& body) = 0;
    virtual void Remove(PhysicalBody& body) = 0;
    /// The avatar of the attacker (outside co-op the local one) tries its life steal.
    virtual void TryLifeSteal(int playerID, float dame) = 0;
    /// Heals the local avatar by an amount, or by a fraction of its maximum health.
    virtual void HealMainPlayer(float amount) = 0;
    virtual void HealPercentMainPlayer(float p) = 0;
    /// The archer hat of the second kind is in use.
    virtual bool isUsingArcherHatV2() = 0;
    /// Lowers the local avatar's dash recharge progress.
    virtual void LowerDashCooldown(float seconds) = 0;
};

/// Perks and enchantments of a run, by owner id.
class IPerkBook {
public:
    virtual ~IPerkBook() = default;
    /// The first number of perk `perk`'s current level / 100; 0 when not owned.
    virtual float GetPercentSkillFirst(int playerID, int perk) = 0;
    virtual float GetValueSkillFirst(int playerID, int perk) = 0;
    /// Number `index` of perk `perk`'s current level, as stored; 0 when not owned or not there.
    virtual float GetValueSkill(int playerID, int perk, int index) = 0;
    /// An enchantment's value while it is in use; 0 otherwise.
    virtual float EnchantmentSearch(int enchantment) = 0;
    virtual bool EnchantmentInUse(int enchantment) = 0;
};

/// The bag's count cache for a player (Idamageable owners' ids).
class IBagCounts {
public:
    virtual ~IBagCounts() = default;
    virtual bool HaveItem(int itemId, int playerID) = 0;
    virtual int CountItem(int itemId, int playerID) = 0;
    /// The local player's bag.
    virtual bool HaveItemLocal(int itemId) = 0;
    /// Scales the remaining cooldown of an artifact in the bag; false when there is none.
    virtual bool ScaleArtifactCooldown(int itemId, float scale) = 0;
};

/// The attack's modifiers.
class IAttackRolls {
public:
    virtual ~IAttackRolls() = default;
    /// The critical roll of a player hit: may raise atk; true when critical.
    virtual bool CalulateCrit(float& atk) = 0;
    /// The gun or sword enchantment effects on a struck monster.
    virtual void EnchantSetEffGun(Object& target, int playerID) = 0;
};

/// The monster registry.
class IMonsterSide {
public:
    virtual ~IMonsterSide() = default;
    virtual void AddMonster(PhysicalBody& body) = 0;
    /// False when the registry could not remove it.
    virtual bool EnemyDead(PhysicalBody& body) = 0;
    virtual void DropRandItem(glm::vec2 pos) = 0;
    virtual int MonCount() = 0;
    virtual Object* GetRandEnemy() = 0;
    /// The nearest live monster to a point, or null.
    virtual Object* GetAvalibleTargetTrans(glm::vec2 from) = 0;
};

/// A hole or lava pool a body falls into.
class IHole {
public:
    enum class HoleType : int { Hole = 0, Lava = 1 };
    virtual ~IHole() = default;
    virtual HoleType holeType() const = 0;
    /// Moves the fallen body to the hole's respawn point.
    virtual void Respawn(Object& body) = 0;
};

struct CombatSeams {
    static inline AppLocal<IPlayerSide*> players{nullptr};
    static inline AppLocal<IPerkBook*> perks{nullptr};
    static inline AppLocal<IBagCounts*> bag{nullptr};
    static inline AppLocal<IAttackRolls*> attack{nullptr};
    static inline AppLocal<IMonsterSide*> monsters{nullptr};

    /// The score counter on the HUD: points and the word shown with them.
    static inline AppLocal<Signal<int, std::string>> scoreAdded{};
    /// The monster health bar: the body's picture, the fraction before and after, the bars left.
    static inline AppLocal<Signal<std::string, float, float, int>> monsterHeathChanged{};

    // Answers for nobody while a side is not installed.
    static bool isMainPlayer(int id) { return *players && (*players)->isMainPlayer(id); }
    static bool isAuthMultiplay(int id) { return *players && (*players)->isAuthMultiplay(id); }
    static float PerkPercent(int id, int perk) { return *perks ? (*perks)->GetPercentSkillFirst(id, perk) : 0.0f; }
    static float PerkValue(int id, int perk) { return *perks ? (*perks)->GetValueSkillFirst(id, perk) : 0.0f; }
    static float PerkValueAt(int id, int perk, int index) {
        return *perks ? (*perks)->GetValueSkill(id, perk, index) : 0.0f;
    }
    static float Enchantment(int enchantment) { return *perks ? (*perks)->EnchantmentSearch(enchantment) : 0.0f; }
    static bool EnchantmentInUse(int enchantment) { return *perks && (*perks)->EnchantmentInUse(enchantment); }
    static bool HaveItem(int item, int id) { return *bag && (*bag)->HaveItem(item, id); }
    static int CountItem(int item, int id) { return *bag ? (*bag)->CountItem(item, id) : 0; }
    static bool HaveItemLocal(int item) { return *bag && (*bag)->HaveItemLocal(item); }
    static bool CalulateCrit(float& atk) { return *attack && (*attack)->CalulateCrit(atk); }
};

}  // namespace md
