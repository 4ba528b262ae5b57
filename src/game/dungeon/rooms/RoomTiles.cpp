#include "game/dungeon/rooms/RoomTiles.h"

namespace md {
namespace {

/// A wall cell's neighbour that shows floor: anything neither wall nor door place.
bool Open(const RoomMap& map, int column, int row) {
    if (column < 0 || row < 0 || column >= map.width || row >= map.height) return false;
    return !map.Solid(column, row) || map.At(column, row) == RoomChar::Gate;
}

/// The wall tile at a cell, by the floor around it. `face` names a plain face: "_wall_face", or
/// one with something hung on it.
std::string WallLook(const std::string& theme, const RoomMap& map, RoomCell cell, auto face) {
    int c = cell.column, r = cell.row;
    if (Open(map, c, r + 1)) {
        if (!Open(map, c - 1, r + 1) && !Open(map, c - 1, r)) return theme + "_wall_face_left";
        if (!Open(map, c + 1, r + 1) && !Open(map, c + 1, r)) return theme + "_wall_face_right";
        return theme + face();
    }
    if (Open(map, c, r - 1)) return theme + "_wall_bottom";
    if (Open(map, c + 1, r)) return theme + "_wall_side_left";
    if (Open(map, c - 1, r)) return theme + "_wall_side_right";
    if (Open(map, c + 1, r - 1)) return theme + "_wall_corner_inner_left";
    if (Open(map, c - 1, r - 1)) return theme + "_wall_corner_inner_right";
    return theme + "_wall_top";
}

}  // namespace

std::string FloorTile(const std::string& theme, const RoomMap& map, RoomCell cell, Random& looks) {
    int c = cell.column, r = cell.row;
    char here = map.At(c, r);
    if (here == RoomChar::Wall || here == RoomChar::Torch) return "";
    if (here == RoomChar::Pit) {
        // The desert's pits are lava channels; each edge tile names the side where floor is.
        std::string pit = theme + (theme == "desert" ? "_lava" : "_pit");
        return map.IsPit(c, r - 1) ? pit : pit + "_top";
    }
    bool wallAbove = map.Solid(c, r - 1) && !map.IsDoor(c, r - 1) && map.At(c, r - 1) != RoomChar::Gate;
    if (wallAbove && !map.IsDoor(c, r)) return theme + "_floor_shadow";
    float roll = looks.Value();
    // Under a top doorway lies plain floor, or the face's shadow once the door shows as wall.
    if (map.At(c, r - 1) == RoomChar::DoorUp) return FloorBelowDoor(theme, DoorLook::Open);
    // floor4 is each theme's rare tile (moss, a grave slab, an inlay).
    if (roll < 0.6f) return theme + "_floor1";
    if (roll < 0.8f) return theme + "_floor2";
    if (roll < 0.96f) return theme + "_floor3";
    return theme + "_floor4";
}

std::string WallTile(const std::string& theme, const RoomMap& map, RoomCell cell, Random& looks) {
    char here = map.At(cell.column, cell.row);
    if (here != RoomChar::Wall && here != RoomChar::Torch) return "";
    return WallLook(theme, map, cell, [&] {
        if (here != RoomChar::Wall) return "_wall_face";
        // A face in ten has the theme's chains (or its like) on it, one in ten its banner.
        float roll = looks.Value();
        return roll < 0.1f ? "_wall_face2" : roll < 0.2f ? "_wall_face3" : "_wall_face";
    });
}

std::string DoorTile(const std::string& theme, const RoomMap& map, int door, RoomCell cell, DoorLook look) {
    // A doorway that leads nowhere is the wall itself, with the corners the wall has there.
    if (look == DoorLook::Wall) return WallLook(theme, map, cell, [] { return "_wall_face"; });
    switch (door) {
    case 0: return theme + (look == DoorLook::Open ? "_door_open" : "_door_closed");
    case 1: return look == DoorLook::Open ? "" : theme + "_door_bottom_closed";
    default: return look == DoorLook::Open ? "" : theme + "_door_side_closed";
    }
}

std::string FloorBelowDoor(const std::string& theme, DoorLook look) {
    return theme + (look == DoorLook::Wall ? "_floor_shadow" : "_floor1");
}

}  // namespace md
