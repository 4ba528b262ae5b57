// The places of a room's floor where a monster may appear or a chest may stand: plain floor
// with no pit beside it, away from walls, props and traps. Points are relative to the room's
// centre.
#pragma once

#include <glm/vec2.hpp>

#include "game/dungeon/rooms/RoomMap.h"

namespace md {

struct RoomFloor {
    static bool IsPlace(const RoomMap& map, int column, int row);
    static bool IsPlace(const RoomMap& map, glm::vec2 local);
    /// A place drawn uniformly among the room's places; the centre when it has none.
    static glm::vec2 RandomPlace(const RoomMap& map);
    /// The point itself when it is a place, else the centre of the nearest place.
    static glm::vec2 NearestPlace(const RoomMap& map, glm::vec2 local);
    /// The same, kept at least `clearance` away from `avoid` (where a player stands) where the
    /// room has such a place.
    static glm::vec2 NearestPlace(const RoomMap& map, glm::vec2 local, glm::vec2 avoid, float clearance);
    static RoomCell CellAt(const RoomMap& map, glm::vec2 local);
};

}  // namespace md
