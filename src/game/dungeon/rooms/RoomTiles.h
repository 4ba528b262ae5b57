// Which of a theme's tiles each map character shows: walls by the floor around them, floor with
// its variants and the shadow under a wall face, pits by their edge, doors by their state.
#pragma once

#include <string>

#include "engine/time/Random.h"
#include "game/dungeon/rooms/RoomMap.h"

namespace md {

enum class DoorLook { Open, Closed, Wall };

/// "" where the cell shows no floor (a wall covers it).
std::string FloorTile(const std::string& theme, const RoomMap& map, RoomCell cell, Random& looks);
/// "" where the cell has no wall.
std::string WallTile(const std::string& theme, const RoomMap& map, RoomCell cell, Random& looks);
std::string DoorTile(const std::string& theme, int door, DoorLook look);

}  // namespace md
