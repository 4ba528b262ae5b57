// A room as its character map: one character a tile, rows top first. The characters are
// described in the content docs (section "Rooms"). A map is checked when it is read, so that
// the assembly can trust it: a closed wall ring with its door places, every floor tile
// reachable, and nothing that spawns or drops standing on a wall or over a pit.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace md {

namespace RoomChar {
constexpr char Wall = '#';
constexpr char Floor = '.';
constexpr char Pit = '~';
constexpr char DoorUp = 'U';
constexpr char DoorDown = 'D';
constexpr char DoorLeft = 'L';
constexpr char DoorRight = 'R';
constexpr char Spawn = 's';
constexpr char Prize = '$';
constexpr char Breakable = 'b';
constexpr char Decoration = 'd';
constexpr char Brazier = '*';  // a light on the floor
constexpr char Torch = 't';    // a light on a wall
constexpr char Trap = '^';
constexpr char Gate = 'g';    // a locked gate, solid until opened
constexpr char Keeper = 'k';  // the shop's keeper, the chicken, with its podium to its right
}  // namespace RoomChar

struct RoomCell {
    int column = 0;
    int row = 0;  // from the top
    bool operator==(const RoomCell&) const = default;
};

class RoomMap {
public:
    /// The map, or nothing with `error` saying which tile is wrong.
    static std::optional<RoomMap> Parse(const std::string& text, std::string* error = nullptr);

    int width = 0;
    int height = 0;
    std::vector<std::string> rows;
    /// Per door number, the cells of its doorway; empty when the room has no door there.
    std::array<std::vector<RoomCell>, 4> doors;

    char At(int column, int row) const;
    /// Tiles that stop actors: walls, torches, gates and door places (a door opens itself).
    bool Solid(int column, int row) const;
    bool IsPit(int column, int row) const { return At(column, row) == RoomChar::Pit; }
    bool IsDoor(int column, int row) const;
    /// Floor to stand on: everything that is neither solid nor a pit.
    bool Walkable(int column, int row) const { return !Solid(column, row) && !IsPit(column, row); }
    std::vector<RoomCell> CellsOf(char kind) const;
    std::vector<int> DoorNumbers() const;

    static constexpr float Tile = 0.16f;
    /// The centre of a cell, relative to the room's centre.
    glm::vec2 CellCentre(RoomCell cell) const;
    glm::vec2 DoorCentre(int door) const;
    /// The entry trigger, relative to the room's centre: the inside, kept `EntryInset` tiles
    /// away from every wall so that a player who steps through a door is in the room before
    /// its doors shut.
    static constexpr int EntryInset = 2;
    glm::vec2 EntryMin() const;
    glm::vec2 EntryMax() const;

    /// One step into the room from door `door`, in room coordinates.
    static glm::vec2 Inward(int door);
    /// Whether a player may be put at `at` (relative to the room's centre): the tiles under its
    /// feet are plain floor, with no wall, door, gate, breakable or trap, and no pit or trap
    /// lies within a tile.
    bool ClearToStand(glm::vec2 at) const;
    /// `at` when a player may stand there; otherwise the nearest such place further into the
    /// room from door `door`, a tile at a time and then sideways. Where the whole room has none
    /// `at` stays as it is.
    glm::vec2 ClearFloorNear(glm::vec2 at, int door) const;
};

}  // namespace md
