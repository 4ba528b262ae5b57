/*
 * Turns a room's text into a checked grid of characters and answers questions about it. Parse
 * splits the rows, checks each tile, then has the doorways collected and the floor tested for
 * reach, giving up at the first error. The queries rest on At, which reads anything beyond the
 * grid as wall. Cells count rows downwards from the top left, while positions are measured from
 * the room's centre with y upwards, so conversions between the two flip the vertical axis.
 */
#include "game/dungeon/rooms/RoomMap.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace md {
namespace {

constexpr std::string_view Known = "#.~UDLRsb$d*t^gk";
constexpr std::string_view OnFloor = "sb$d*^k";  // things that stand on floor

// Returns false so that a check can fail and report in one statement. Parse, which returns an
// optional, drops that false with a comma and returns nullopt.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// These numbers index RoomMap::doors and are the ones Inward takes; -1 means the tile is no door
// place.
int DoorOf(char c) {
    switch (c) {
    case RoomChar::DoorUp: return 0;
    case RoomChar::DoorDown: return 1;
    case RoomChar::DoorLeft: return 2;
    case RoomChar::DoorRight: return 3;
    default: return -1;
    }
}

/// Door places lie in the ring on their own side, in one run.
bool CheckDoors(RoomMap& map, std::string* error) {
    for (int row = 0; row < map.height; row++)
        for (int column = 0; column < map.width; column++) {
            int door = DoorOf(map.At(column, row));
            if (door < 0) continue;
            bool onSide = (door == 0 && row == 0) || (door == 1 && row == map.height - 1) ||
                          (door == 2 && column == 0) || (door == 3 && column == map.width - 1);
            // A corner lies on two sides at once, so a 'U' at row 0, column 0 passes the side test
            // and has to be refused here.
            bool corner = (row == 0 || row == map.height - 1) && (column == 0 || column == map.width - 1);
            if (!onSide || corner)
                return Fail(error, fmt::format("row {} column {}: door place off its side", row + 1, column + 1));
            // The scan goes row by row, so a door's cells are stored from left to right or top to
            // bottom. The run check below relies on this order.
            map.doors[static_cast<size_t>(door)].push_back({column, row});
        }
    for (int door = 0; door < 4; door++) {
        const auto& cells = map.doors[static_cast<size_t>(door)];
        // Neighbours in the list must be exactly one tile apart: columns 4, 5, 7 fail at the step
        // from 5 to 7.
        for (size_t i = 1; i < cells.size(); i++)
            if (std::abs(cells[i].column - cells[i - 1].column) + std::abs(cells[i].row - cells[i - 1].row) != 1)
                return Fail(error, fmt::format("door {} is not one doorway", door));
        for (const RoomCell& cell : cells) {
            // The comparisons count as 0 or 1 and give the tile just inside the door: an upper
            // door's cell at column 4, row 0 looks at column 4, row 1.
            int column = cell.column + (door == 2) - (door == 3);
            int row = cell.row + (door == 0) - (door == 1);
            if (!map.Walkable(column, row)) return Fail(error, fmt::format("door {} opens onto no floor", door));
        }
    }
    return true;
}

/// Every tile to stand on can be reached from every other, gates counted as opened.
bool CheckReach(const RoomMap& map, std::string* error) {
    // Walkable leaves out gates, so they are added back here; otherwise the floor behind a locked
    // gate would count as cut off.
    auto passable = [&](int c, int r) { return map.Walkable(c, r) || map.At(c, r) == RoomChar::Gate; };
    std::vector<bool> seen(static_cast<size_t>(map.width * map.height), false);
    std::vector<RoomCell> open;
    int total = 0;
    for (int r = 0; r < map.height; r++)
        for (int c = 0; c < map.width; c++)
            if (passable(c, r)) {
                total++;
                // Only the first passable tile is put in the list, as the start of the flood fill;
                // the others are just counted.
                if (open.empty()) {
                    open.push_back({c, r});
                    seen[(static_cast<size_t>(r) * static_cast<size_t>(map.width)) + static_cast<size_t>(c)] = true;
                }
            }
    int reached = 0;
    while (!open.empty()) {
        RoomCell at = open.back();
        open.pop_back();
        reached++;
        const RoomCell steps[] = {
            {at.column + 1, at.row}, {at.column - 1, at.row}, {at.column, at.row + 1}, {at.column, at.row - 1}};
        for (RoomCell next : steps) {
            if (!passable(next.column, next.row)) continue;
            size_t index =
                (static_cast<size_t>(next.row) * static_cast<size_t>(map.width)) + static_cast<size_t>(next.column);
            if (seen[index]) continue;
            // Marked when pushed, not when popped, so a tile next to several reached ones enters
            // the list once and `reached` stays comparable with `total`.
            seen[index] = true;
            open.push_back(next);
        }
    }
    // Without this test a map with no floor would pass, since 0 reached equals 0 in total.
    if (total == 0) return Fail(error, "no floor");
    return reached == total || Fail(error, "some floor cannot be reached");
}

}  // namespace

std::optional<RoomMap> RoomMap::Parse(const std::string& text, std::string* error) {
    RoomMap map;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string row = text.substr(start, end - start);
        while (!row.empty() && (row.back() == ' ' || row.back() == '\r')) row.pop_back();
        // Blank lines are dropped, so the row numbers in error messages count kept rows, not lines
        // of the text.
        if (!row.empty()) map.rows.push_back(row);
        start = end + 1;
    }
    map.height = static_cast<int>(map.rows.size());
    map.width = map.height ? static_cast<int>(map.rows[0].size()) : 0;
    if (map.width < 5 || map.height < 5) return Fail(error, "smaller than 5 by 5"), std::nullopt;
    for (int row = 0; row < map.height; row++) {
        if (static_cast<int>(map.rows[static_cast<size_t>(row)].size()) != map.width)
            return Fail(error, fmt::format("row {}: not {} tiles wide", row + 1, map.width)), std::nullopt;
        for (int column = 0; column < map.width; column++) {
            char c = map.At(column, row);
            if (Known.find(c) == std::string_view::npos)
                return Fail(error, fmt::format("row {} column {}: unknown tile '{}'", row + 1, column + 1, c)),
                       std::nullopt;
            // The border may hold only walls, torches and door places; even a gate there is
            // refused.
            bool ring = row == 0 || column == 0 || row == map.height - 1 || column == map.width - 1;
            if (ring && c != RoomChar::Wall && c != RoomChar::Torch && DoorOf(c) < 0)
                return Fail(error, fmt::format("row {} column {}: the wall ring is open", row + 1, column + 1)),
                       std::nullopt;
            if (OnFloor.find(c) != std::string_view::npos) {
                // What spawns or drops here must not be pushed into a pit by its size.
                const int around[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                // Only the four direct neighbours count, not the diagonals. Decorations are exempt
                // and may stand beside a pit.
                for (auto [dc, dr] : around)
                    if (c != RoomChar::Decoration && map.IsPit(column + dc, row + dr))
                        return Fail(error,
                                    fmt::format("row {} column {}: '{}' at a pit's edge", row + 1, column + 1, c)),
                               std::nullopt;
            }
        }
    }
    // CheckDoors also fills `map.doors`, which DoorNumbers and DoorCentre read.
    if (!CheckDoors(map, error) || !CheckReach(map, error)) return std::nullopt;
    return map;
}

char RoomMap::At(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) return RoomChar::Wall;
    return rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

bool RoomMap::IsDoor(int column, int row) const { return DoorOf(At(column, row)) >= 0; }

bool RoomMap::Solid(int column, int row) const {
    char c = At(column, row);
    return c == RoomChar::Wall || c == RoomChar::Torch || c == RoomChar::Gate || IsDoor(column, row);
}

std::vector<RoomCell> RoomMap::CellsOf(char kind) const {
    std::vector<RoomCell> cells;
    for (int row = 0; row < height; row++)
        for (int column = 0; column < width; column++)
            if (At(column, row) == kind) cells.push_back({column, row});
    return cells;
}

std::vector<int> RoomMap::DoorNumbers() const {
    std::vector<int> numbers;
    for (int door = 0; door < 4; door++)
        if (!doors[static_cast<size_t>(door)].empty()) numbers.push_back(door);
    return numbers;
}

// The half puts the point in the middle of its tile. In a 5 by 5 map, column 0, row 0 gives x =
// (0.5 - 2.5) * 0.16 = -0.32 and y = (2.5 - 0.5) * 0.16 = 0.32, the top left.
glm::vec2 RoomMap::CellCentre(RoomCell cell) const {
    return {(cell.column + 0.5f - width / 2.0f) * Tile, (height / 2.0f - cell.row - 0.5f) * Tile};
}

// The mean of the cell centres, so a doorway two tiles wide gives the line between them. A side
// without a door gives the room's centre, and a number outside 0 to 3 makes `at` throw.
glm::vec2 RoomMap::DoorCentre(int door) const {
    const auto& cells = doors.at(static_cast<size_t>(door));
    if (cells.empty()) return {0, 0};
    glm::vec2 sum{0, 0};
    for (const RoomCell& cell : cells) sum += CellCentre(cell);
    return sum / static_cast<float>(cells.size());
}

// The lowest y belongs to the highest row, hence the bottom left cell here and the top right one
// in EntryMax. In a 9 by 9 map these are column 3, row 5 and column 5, row 3, so the box runs from
// -0.24 to 0.24 both ways.
glm::vec2 RoomMap::EntryMin() const { return CellCentre({1 + EntryInset, height - 2 - EntryInset}) - Tile / 2; }

glm::vec2 RoomMap::EntryMax() const { return CellCentre({width - 2 - EntryInset, 1 + EntryInset}) + Tile / 2; }

glm::vec2 RoomMap::Inward(int door) {
    switch (door) {
    case 0: return {0, -Tile};
    case 1: return {0, Tile};
    case 2: return {Tile, 0};
    default: return {-Tile, 0};
    }
}

bool RoomMap::ClearToStand(glm::vec2 at) const {
    // The cells a square of `half` tiles around `at` touches.
    auto each = [&](float half, auto&& ok) {
        // The reverse of CellCentre, kept fractional: the middle of column 2 comes out as 2.5.
        // With a half of 0.45 that spans 2.05 to 2.95 and touches column 2 alone, while 2.7 would
        // also touch column 3.
        float column = at.x / Tile + width / 2.0f, row = height / 2.0f - at.y / Tile;
        for (int r = static_cast<int>(std::floor(row - half)); r <= static_cast<int>(std::floor(row + half)); r++)
            for (int c = static_cast<int>(std::floor(column - half)); c <= static_cast<int>(std::floor(column + half));
                 c++)
                if (!ok(c, r)) return false;
        return true;
    };
    // The hero's ring is under half a tile across; a little more keeps it off the next tile.
    bool feet = each(0.45f, [&](int c, int r) {
        char here = At(c, r);
        return Walkable(c, r) && here != RoomChar::Breakable && here != RoomChar::Trap;
    });
    // From a tile's centre, 1.45 reaches the 3 by 3 block around it. Walls are allowed in this
    // wider square; only pits and traps rule the place out.
    return feet && each(1.45f, [&](int c, int r) { return !IsPit(c, r) && At(c, r) != RoomChar::Trap; });
}

glm::vec2 RoomMap::ClearFloorNear(glm::vec2 at, int door) const {
    if (ClearToStand(at)) return at;
    // Swapping the components of `inward` gives a step of one tile along the door's wall.
    glm::vec2 inward = Inward(door), side{inward.y, inward.x};
    int depth = door <= 1 ? height : width, across = door <= 1 ? width : height;
    // Each depth is searched sideways in full before going a tile deeper, so a place three tiles
    // aside wins over one a step further in. With `across` 9 the offsets reach 4 tiles either way
    // from `at`; candidates outside the room fail because they read as wall.
    for (int step = 0; step < depth; step++)
        for (int lateral = 0; lateral < across; lateral++) {
            // 0, 1, -1, 2, -2, ...
            float offset = static_cast<float>((lateral + 1) / 2) * (lateral % 2 ? 1.0f : -1.0f);
            glm::vec2 candidate = at + inward * static_cast<float>(step) + side * offset;
            if (ClearToStand(candidate)) return candidate;
        }
    return at;
}

}  // namespace md
