// Gives the built rooms of a level their parts of the run: each room its fight controller, each
// doorway the door a player passes, each locked gate its lock, each pit its way back to the
// floor, the exit room's portal its use; and builds the boss room of a boss level.
#pragma once

#include "game/dungeon/rooms/MapBuilder.h"
#include "game/dungeon/rooms/Platform.h"

namespace md {

class Dung;

struct LevelRooms {
    /// Arms every room the builder made.
    static void Arm(MapBuilder& builder);
    /// Arms one room; a room with a node of its own is a fight room when its template is one.
    static Dung* Arm(PlatfomBlueprint& room);
    /// The theme's boss room at the parent's position, armed.
    static Dung* BuildBossRoom(const MapGenerate::Platform& theme, Object& parent);
};

}  // namespace md
