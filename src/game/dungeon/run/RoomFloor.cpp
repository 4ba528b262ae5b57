/*
 * Decides which cells of a room count as places and picks points among them, converting between
 * centre-relative points and grid cells. The grid form of IsPlace holds the rule; the point form
 * reaches it through CellAt, and the random and nearest searches through a fresh scan of the whole
 * map. Nothing is cached between calls, so a changed map is seen at once, at the cost of one scan
 * per search. A map with no places yields the centre, (0, 0).
 */
#include "game/dungeon/run/RoomFloor.h"

#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>

#include "game/foundation/random/RandV2.h"

namespace md {

namespace {

bool PlainFloor(char here) {
    return here == RoomChar::Floor || here == RoomChar::Spawn || here == RoomChar::Decoration ||
           here == RoomChar::Prize;
}

// Collected row by row from the top left; the searches below keep the first of two equally near
// cells, so this order settles ties.
std::vector<RoomCell> Places(const RoomMap& map) {
    std::vector<RoomCell> places;
    for (int row = 0; row < map.height; row++)
        for (int column = 0; column < map.width; column++)
            if (RoomFloor::IsPlace(map, column, row)) places.push_back({column, row});
    return places;
}

}  // namespace

bool RoomFloor::IsPlace(const RoomMap& map, int column, int row) {
    if (column < 0 || row < 0 || column >= map.width || row >= map.height) return false;
    if (!PlainFloor(map.At(column, row))) return false;
    // The neighbourhood includes the cell itself, diagonals too. For a cell on the map's border it
    // reaches one step outside, so At and Solid must accept coordinates such as -1 or width.
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
            char near = map.At(column + dx, row + dy);
            if (near == RoomChar::Pit || map.Solid(column + dx, row + dy)) return false;
        }
    return true;
}

// Columns grow with x, but rows grow downwards while y grows upwards, hence the subtraction. In a
// map 5 cells wide, x = 0 gives floor(2.5) = column 2, the middle one. Floor matters left of the
// map: -0.2 becomes -1, which IsPlace refuses, where a plain cast would give column 0.
RoomCell RoomFloor::CellAt(const RoomMap& map, glm::vec2 local) {
    return {static_cast<int>(std::floor(local.x / RoomMap::Tile + map.width / 2.0f)),
            static_cast<int>(std::floor(map.height / 2.0f - local.y / RoomMap::Tile))};
}

bool RoomFloor::IsPlace(const RoomMap& map, glm::vec2 local) {
    RoomCell cell = CellAt(map, local);
    return IsPlace(map, cell.column, cell.row);
}

glm::vec2 RoomFloor::RandomPlace(const RoomMap& map) {
    std::vector<RoomCell> places = Places(map);
    if (places.empty()) return {0, 0};
    // The draw is used directly as an index, which relies on EngineRange leaving out its upper
    // bound.
    RoomCell cell = places[static_cast<size_t>(RandV2::EngineRange(0, static_cast<int>(places.size())))];
    // At most 0.3 of a tile from the centre on each axis, short of the 0.5 where the next cell
    // begins, so the point stays in the chosen cell.
    constexpr float Spread = RoomMap::Tile * 0.3f;
    return map.CellCentre(cell) + glm::vec2(RandV2::EngineRange(-Spread, Spread), RandV2::EngineRange(-Spread, Spread));
}

glm::vec2 RoomFloor::NearestPlace(const RoomMap& map, glm::vec2 local) {
    if (IsPlace(map, local)) return local;
    glm::vec2 best{0, 0};
    float bestDistance = std::numeric_limits<float>::max();
    for (const RoomCell& cell : Places(map)) {
        glm::vec2 centre = map.CellCentre(cell);
        float distance = glm::distance(centre, local);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = centre;
        }
    }
    return best;
}

// Clearance is measured from `avoid`, nearness still from `local`. The plain nearest answer is
// kept when it is far enough away, and so may be `local` itself; otherwise only cell centres
// compete.
glm::vec2 RoomFloor::NearestPlace(const RoomMap& map, glm::vec2 local, glm::vec2 avoid, float clearance) {
    glm::vec2 nearest = NearestPlace(map, local);
    if (glm::distance(nearest, avoid) >= clearance) return nearest;
    // Stays the answer when no centre is far enough away: a place too close to `avoid` is
    // preferred to none.
    glm::vec2 best = nearest;
    float bestDistance = std::numeric_limits<float>::max();
    for (const RoomCell& cell : Places(map)) {
        glm::vec2 centre = map.CellCentre(cell);
        float distance = glm::distance(centre, local);
        if (glm::distance(centre, avoid) >= clearance && distance < bestDistance) {
            bestDistance = distance;
            best = centre;
        }
    }
    return best;
}

}  // namespace md
