#include "game/dungeon/rooms/RoomTiles.h"

namespace md {
namespace {

/// A wall cell's neighbour that shows floor: anything neither wall nor door place.
bool Open(const RoomMap& map, int column, int row) {
    if (column < 0 || row < 0 || column >= map.width || row >= map.height) return false;
    return !map.Solid(column, row) || map.At(column, row) == RoomChar::Gate;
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
    // floor4 is each theme's rare tile (moss, a grave slab, an inlay).
    if (roll < 0.6f) return theme + "_floor1";
    if (roll < 0.8f) return theme + "_floor2";
    if (roll < 0.96f) return theme + "_floor3";
    return theme + "_floor4";
}

std::string WallTile(const std::string& theme, const RoomMap& map, RoomCell cell, Random& looks) {
    int c = cell.column, r = cell.row;
    char here = map.At(c, r);
    if (here != RoomChar::Wall && here != RoomChar::Torch) return "";
    if (Open(map, c, r + 1)) {
        if (!Open(map, c - 1, r + 1) && !Open(map, c - 1, r)) return theme + "_wall_face_left";
        if (!Open(map, c + 1, r + 1) && !Open(map, c + 1, r)) return theme + "_wall_face_right";
        return theme + (here == RoomChar::Wall && looks.Value() < 0.15f ? "_wall_face2" : "_wall_face");
    }
    if (Open(map, c, r - 1)) return theme + "_wall_bottom";
    if (Open(map, c + 1, r)) return theme + "_wall_side_left";
    if (Open(map, c - 1, r)) return theme + "_wall_side_right";
    if (Open(map, c + 1, r - 1)) return theme + "_wall_corner_inner_left";
    if (Open(map, c - 1, r - 1)) return theme + "_wall_corner_inner_right";
    return theme + "_wall_top";
}

std::string DoorTile(const std::string& theme, int door, DoorLook look) {
    switch (door) {
    case 0:
        return theme + (look == DoorLook::Open     ? "_door_open"
                        : look == DoorLook::Closed ? "_door_closed"
                                                   : "_door_wall");
    case 1:
        return look == DoorLook::Open ? ""
                                      : theme + (look == DoorLook::Closed ? "_door_bottom_closed" : "_wall_bottom");
    case 2:
        return look == DoorLook::Open ? ""
                                      : theme + (look == DoorLook::Closed ? "_door_side_closed" : "_wall_side_left");
    default:
        return look == DoorLook::Open ? ""
                                      : theme + (look == DoorLook::Closed ? "_door_side_closed" : "_wall_side_right");
    }
}

}  // namespace md
