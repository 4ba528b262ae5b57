// What the items ask of the screens and of the avatar that are built on top of them. Each is
// empty until its owner installs it; an empty one does nothing or answers "none".
#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Signal.h"

namespace md {

class ItemPref;
class WeaponPref;

struct ItemSeams {
    /// The general yes/no panel: a text and the action of its yes.
    static inline AppLocal<std::function<void(const std::string&, std::function<void()>)>> openSellPanel{};
    /// The item detail panel is to close (a sale ended it).
    static inline AppLocal<Signal<>> closeDetailPanel{};
    /// The local avatar takes an item from the world: false when it refuses (a full bag).
    static inline AppLocal<std::function<bool(ItemPref&)>> pickUp{};
    /// The local avatar's position, for items that fly to it; empty: no avatar.
    static inline AppLocal<std::function<bool(glm::vec2&)>> playerPosition{};
    /// Whether a point lies inside the current room; empty: everywhere.
    static inline AppLocal<std::function<bool(glm::vec2)>> insideRoom{};
    /// The nearest point of the current room's floor where an item may lie (never in a wall or
    /// over a pit); empty: the point itself.
    static inline AppLocal<std::function<glm::vec2(glm::vec2)>> floorNear{};
    /// Curses the local avatar until the level two above the current one.
    static inline AppLocal<std::function<void()>> setCursed{};
    /// The weapon in the local avatar's hand; null when none.
    static inline AppLocal<std::function<WeaponPref*()>> weaponInUse{};
    /// The bag's weapons or armour in use changed: the attack re-reads them.
    static inline AppLocal<Signal<>> refeshWeapon{};
    /// The strip of owned weapons and the HUD artifact slots are to refresh.
    static inline AppLocal<Signal<>> bagChanged{};
    /// The camera returns to its normal zoom over some seconds (item 116 changes it).
    static inline AppLocal<Signal<float>> normalZoom{};
    /// Co-op: sends the spawn of an item id at a point to the other players under a fresh
    /// network id, which it returns (each receiver lays it with ItemManager::SpawnNetworkItem);
    /// the sender lays its own copy with the same id. Empty outside a room.
    static inline AppLocal<std::function<int(glm::vec2, int)>> cmdSpawnItem{};
    /// Co-op: destroys the objects with this network id on the other clients.
    static inline AppLocal<std::function<void(int)>> cmdDestroyNetIdObject{};
};

}  // namespace md
