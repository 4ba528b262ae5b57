/*
 * Finds the way by two breadth-first searches, one over the cells of a room and one over the rooms
 * behind linked doors. NextStep turns world positions into cells, searches up to three times with
 * ever looser rules, and walks the result back to the first step from the start. DoorTowardExit
 * carries the door first taken along to each room it reaches. Nothing is kept between calls, so
 * each answer holds only for the position and the doors as they are at that moment.
 */
#include "tools/playtest/Navigation.h"

#include <cmath>
#include <deque>
#include <map>
#include <set>

#include "game/dungeon/layout/PlatNode.h"
#include "game/dungeon/rooms/PlatfomBlueprint.h"
#include "game/dungeon/rooms/RoomAssembly.h"
#include "game/dungeon/run/RoomFloor.h"

#include <glm/geometric.hpp>

namespace md::playtest {
namespace {

constexpr float ObstacleReach = 0.16f;
// No diagonals: NextStep relies on each step running along one axis.
constexpr RoomCell Steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

bool Inside(const RoomMap& map, RoomCell cell) {
    return cell.column >= 0 && cell.row >= 0 && cell.column < map.width && cell.row < map.height;
}

// The cell itself and its diagonal neighbours count too; cells outside the map are skipped before
// the map is read.
bool BesidePit(const RoomMap& map, RoomCell cell) {
    for (int dc = -1; dc <= 1; dc++)
        for (int dr = -1; dr <= 1; dr++)
            if (RoomCell near{cell.column + dc, cell.row + dr}; Inside(map, near) && map.IsPit(near.column, near.row))
                return true;
    return false;
}

/// Breadth-first from `start`; the cell before each reached cell.
std::map<std::pair<int, int>, RoomCell> Search(const RoomMap& map, RoomCell start, RoomCell goal,
                                               const std::set<std::pair<int, int>>& blocked, bool wary) {
    // The goal is open whatever stands on it, so a path can end at an obstacle or beside a pit.
    // The start is never tested.
    auto open = [&](RoomCell cell) {
        if (cell == goal) return true;
        char here = map.At(cell.column, cell.row);
        return map.Walkable(cell.column, cell.row) && here != RoomChar::Breakable && here != RoomChar::Brazier &&
               here != RoomChar::Trap && !blocked.contains({cell.column, cell.row}) && !(wary && BesidePit(map, cell));
    };
    // The start is its own predecessor, which marks it as visited.
    std::map<std::pair<int, int>, RoomCell> came{{{start.column, start.row}, start}};
    std::deque<RoomCell> queue{start};
    while (!queue.empty()) {
        RoomCell cell = queue.front();
        queue.pop_front();
        if (cell == goal) break;
        for (RoomCell step : Steps) {
            RoomCell next{cell.column + step.column, cell.row + step.row};
            if (!Inside(map, next) || came.contains({next.column, next.row}) || !open(next)) continue;
            came[{next.column, next.row}] = cell;
            queue.push_back(next);
        }
    }
    return came;
}

}  // namespace

std::optional<glm::vec2> NextStep(const PlatfomBlueprint& room, glm::vec2 from, glm::vec2 to,
                                  const std::vector<glm::vec2>& obstacles, float lineSlack) {
    const RoomMap& map = room.templ->map;
    glm::vec2 origin = room.GetObject().Position();
    RoomCell start = RoomFloor::CellAt(map, from - origin), goal = RoomFloor::CellAt(map, to - origin);
    if (start == goal) return to;
    std::set<std::pair<int, int>> blocked;
    // An obstacle may stand across a cell's edge: every cell it reaches into is kept clear of.
    for (glm::vec2 at : obstacles)
        for (int column = 0; column < map.width; column++)
            for (int row = 0; row < map.height; row++)
                if (RoomCell cell{column, row};
                    !(cell == start) && glm::distance(origin + map.CellCentre(cell), at) < ObstacleReach)
                    blocked.insert({column, row});
    // From strict to loose: clear of pits and obstacles, then of obstacles alone, then of neither.
    // Walls and traps still bar the way in the last try, except at the goal.
    auto came = Search(map, start, goal, blocked, true);
    if (!came.contains({goal.column, goal.row})) came = Search(map, start, goal, blocked, false);
    if (!came.contains({goal.column, goal.row})) came = Search(map, start, goal, {}, false);
    if (!came.contains({goal.column, goal.row})) return std::nullopt;
    // Back from the goal to the cell entered straight from the start: with start (2,3) and goal
    // (4,3), it stops at (3,3).
    RoomCell at = goal;
    while (!(came[{at.column, at.row}] == start)) at = came[{at.column, at.row}];
    // Steps go along rows and columns: first back onto the line through this cell's centre, so
    // that a step beside a pit does not cut its corner.
    glm::vec2 centre = origin + map.CellCentre(start);
    glm::vec2 axis = origin + map.CellCentre(at) - centre;
    // Neighbouring centres are one tile apart, so this has length 1 and `off` is a distance. For a
    // step to the right it is (0,1): a hero 0.03 above the line is sent straight down by 0.03
    // before going on.
    glm::vec2 across = glm::vec2(-axis.y, axis.x) / RoomMap::Tile;
    if (float off = glm::dot(from - centre, across); std::abs(off) > lineSlack) return from - across * off;
    if (at == goal) return to;
    return origin + map.CellCentre(at);
}

int DoorTowardExit(const PlatfomBlueprint& room) {
    // The room asked about has no first door, so -1 also comes back when it is the exit room
    // itself.
    std::map<const PlatfomBlueprint*, int> firstDoor{{&room, -1}};
    std::deque<const PlatfomBlueprint*> queue{&room};
    while (!queue.empty()) {
        const PlatfomBlueprint* at = queue.front();
        queue.pop_front();
        if (at->tagNode == "End") return firstDoor[at];
        for (int door = 0; door < DoorCount; door++) {
            if (!at->IsLinked(door) || !at->ExitDoor(door)) continue;
            const PlatfomBlueprint* next = at->GetNeibour(door);
            if (!next || firstDoor.contains(next)) continue;
            // Rooms further on inherit the door: whatever lies behind door 2 is answered with 2.
            firstDoor[next] = at == &room ? door : firstDoor[at];
            queue.push_back(next);
        }
    }
    return -1;
}

}  // namespace md::playtest
