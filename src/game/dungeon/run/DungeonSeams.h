// What the dungeon run asks of the parts built after the dungeon: the co-op hub (roles, the room's
// difficulty and players, the remote calls of a level), the chest of a cleared room, the loading
// screen and the HUD. Each hook is installed by its owner; while one is absent the run plays
// as a lone player does: it is the master, loads scenes directly and drops no chest.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Signal.h"

namespace md {

struct DungeonSeams {
    // The co-op hub. `GamePlay::isMultiplay` says whether a co-op game runs.
    /// This client is the room's master (also true alone).
    static inline AppLocal<std::function<bool()>> isMaster{};
    /// The room's own difficulty ("hardMode"), or -1 outside a room.
    static inline AppLocal<std::function<int()>> roomHardMode{};
    /// The nicknames of the players in the room.
    static inline AppLocal<std::function<std::vector<std::string>()>> roomPlayerNames{};
    /// "RpcSetDung" with a room number, to all players.
    static inline AppLocal<std::function<void(int)>> cmdSetDung{};
    /// "RpcLvFinish" to all players.
    static inline AppLocal<std::function<void()>> cmdLvFinish{};
    /// "RpcEnterPortal" to all players, the sender included.
    static inline AppLocal<std::function<void()>> cmdEnterPortal{};
    /// "RpcPlayerReadyDung" with the local player's name, to all players.
    static inline AppLocal<std::function<void()>> cmdPlayerReadyDung{};
    /// Spawns the chest here and sends "RpcSpawnChest" to the others.
    static inline AppLocal<std::function<void(glm::vec2, int)>> cmdSpawnChest{};

    /// The world chest of a cleared room, at a point with a quality (0 ordinary, 1 hard room).
    static inline AppLocal<std::function<void(glm::vec2, int)>> spawnChest{};

    /// Loads a scene through the loading screen; unset, the scene is loaded at once.
    static inline AppLocal<std::function<void(const std::string&)>> loadThroughLoading{};
    /// Loads a scene at once; unset, the App loads it.
    static inline AppLocal<std::function<void(const std::string&)>> loadScene{};

    // Screens that listen.
    /// The level has settled: the loading overlay may leave.
    static inline AppLocal<Signal<>> levelLoaded{};
    /// The room number on the HUD; -1 clears it.
    static inline AppLocal<Signal<int>> roomNumberShown{};
    /// The currency panel shown or hidden.
    static inline AppLocal<Signal<bool>> moneyPanelShown{};
    /// The currency icons should be drawn again.
    static inline AppLocal<Signal<>> moneyIconsRefreshed{};
    /// The co-op wait panel: shown with the names still awaited, or hidden.
    static inline AppLocal<Signal<bool, std::vector<std::string>>> waitPanelShown{};
    /// A fallen co-op avatar comes back with a fraction of its health.
    static inline AppLocal<std::function<void(float)>> revive{};

    static bool Master() { return !*isMaster || (*isMaster)(); }
};

}  // namespace md
