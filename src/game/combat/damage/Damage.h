// The small contracts every hit travels through. A projectile, a swing, a bite, a blast or a
// trap never knows what it touched: it asks the touched object for its Idamageable and calls it
// with an amount, a critical flag and the owner id of the attacker (see OwnerId).
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace md {

/// Owner ids carried by every damage call, projectile, area and perk look-up. A positive value
/// is the network view id of the attacking avatar in co-op.
struct OwnerId {
    /// The local avatar in single-player, and a hit that has no owner.
    static constexpr int Nobody = -1;
    /// An allied summon fighting for the players.
    static constexpr int Summon = -9;
    /// Traps, holes, burning, heals, areas without an owner, and every monster.
    static constexpr int Environment = -10;
};

enum class TypeTarget : int {
    bullet = 0,        // a projectile that other projectiles can shoot down
    NormalObject = 1,  // a body or a breakable object
};

/// A thing that can be hit. A negative amount heals.
class Idamageable {
public:
    virtual ~Idamageable() = default;
    virtual void Damage(float dame, bool isCritical, int shootFromPlayer) = 0;
    /// Knockback along a direction (not a point).
    virtual void ForceDir(glm::vec2 dir, float force) = 0;
    /// Knockback away from a world point.
    virtual void ForceAtPoint(glm::vec2 pos, float force) = 0;
    /// A fraction of the target's maximum health, at most maxDame, owned by the environment.
    virtual void DamePercent(float p, float maxDame) = 0;
    virtual void SetPos(glm::vec2 pos) = 0;
    virtual Object& getTrans() = 0;
    virtual TypeTarget GetTypeTarget() = 0;
    /// Health left; for a projectile its resistance.
    virtual float GetHeath() = 0;

    /// The damage interface among an object's components, or null.
    static Idamageable* Of(const Object& object) {
        for (auto& component : object.Components())
            if (auto* target = dynamic_cast<Idamageable*>(component.get())) return target;
        return nullptr;
    }
};

/// Hands the damage and its owner to a spawned area, explosion or summon.
class ISetDame {
public:
    virtual ~ISetDame() = default;
    virtual void SetDame(float Dame, int player) = 0;

    static ISetDame* Of(const Object& object) {
        for (auto& component : object.Components())
            if (auto* target = dynamic_cast<ISetDame*>(component.get())) return target;
        return nullptr;
    }
    /// On the object or any of its descendants.
    static ISetDame* InChildren(const Object& object) {
        if (ISetDame* found = Of(object)) return found;
        for (Object* child : object.Children())
            if (ISetDame* found = InChildren(*child)) return found;
        return nullptr;
    }
};

/// The pick-up button's interaction with an item, chest, character, portal or totem.
class IEventPlayerClick {
public:
    virtual ~IEventPlayerClick() = default;
    virtual void Click() = 0;
};

}  // namespace md
