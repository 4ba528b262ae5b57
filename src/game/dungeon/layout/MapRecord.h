// The map layout record: the JSON text that carries a level's room graph to the other players,
// an array of nodes {"seed", "door", "tag", "x", "y"} in generation order, the start node first.
// It comes from a peer, so reading it checks everything and refuses what cannot be built.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/dungeon/layout/PlatNode.h"

namespace md {

class MapRecord {
public:
    /// The longest side of a grid a received layout may ask for, and the most nodes it may hold.
    static constexpr int MaxCell = 64;
    static constexpr int MaxNodes = 256;
    static constexpr size_t MaxTextBytes = 64 * 1024;

    /// Compact JSON, members in record order.
    static std::string Encode(const std::vector<PlatNodeNetwork>& nodes);
    /// The nodes, or nothing with `error` telling why: malformed JSON, a missing or mistyped
    /// member, a seed, cell or tag out of range, two nodes in one cell, no start node first or
    /// more than one, more than one exit, one-sided links, or a room that cannot be reached.
    static std::optional<std::vector<PlatNodeNetwork>> Decode(std::string_view text, std::string* error = nullptr);
    /// Whether a tag is "Start", "Dungeon", "End" or a special room's "tag.index".
    static bool ValidTag(const std::string& tag);
};

}  // namespace md
