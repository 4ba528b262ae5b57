// Builds a room's objects from its template: floor and wall tiles, the walls actors meet, door
// blockers, pits as "Hole" triggers, lights, decorations and the places of the room's fight.
#pragma once

#include <string>

#include "game/dungeon/rooms/PlatfomBlueprint.h"

namespace md {

/// The room under `parent` at the origin; `seed` picks its looks (floor variants, props), so
/// every player who builds it from the same node sees the same room.
PlatfomBlueprint* BuildRoom(const RoomTemplateRef& templ, const std::string& theme, int seed, Object* parent);

}  // namespace md
