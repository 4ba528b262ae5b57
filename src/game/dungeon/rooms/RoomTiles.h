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
/// A door place's tile: the door open or closed, or, for a door that leads nowhere, the wall
/// that the cell would be.
std::string DoorTile(const std::string& theme, const RoomMap& map, int door, RoomCell cell, DoorLook look);
/// The floor right below a top door place: the wall face's shadow while the door shows as wall.
std::string FloorBelowDoor(const std::string& theme, DoorLook look);

}  // namespace md
