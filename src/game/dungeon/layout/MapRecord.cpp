/*
 * Turns a room graph into compact JSON and lets such text back in only when a level can be built
 * from it. Decode goes from cheap checks to costly ones: text length, JSON shape, node count, the
 * members of each node, the tally of start and exit tags, and last the graph as a whole. The first
 * failure ends it with one message. The order matters, since CheckGraph indexes node 0 and walks
 * from it, and so relies on a list that is not empty and begins with the start node.
 */
#include "game/dungeon/layout/MapRecord.h"

#include <cmath>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

namespace md {
namespace {

using OrderedJson = nlohmann::ordered_json;

// Gives false whatever happens, so a check can report and leave in one statement; Decode discards
// that result with a comma and returns nullopt. A null `error` just drops the message.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

/// An integer member within [low, high): JSON numbers with a fraction or out of range fail.
bool ReadInt(const nlohmann::json& object, const char* name, int low, int high, int& out, std::string* error,
             size_t index) {
    auto found = object.find(name);
    if (found == object.end()) return Fail(error, fmt::format("node {}: no \"{}\"", index, name));
    if (!found->is_number_integer()) return Fail(error, fmt::format("node {}: \"{}\" is not an integer", index, name));
    // Read as 64 bits and narrowed only after the range test: 5000000000 is refused here, where a
    // direct read into an int could wrap to a value that looks valid.
    auto value = found->get<int64_t>();
    if (value < low || value >= high) return Fail(error, fmt::format("node {}: \"{}\" out of range", index, name));
    out = static_cast<int>(value);
    return true;
}

// Fills `node` member by member, so a failure leaves it half filled; Decode then gives up the
// whole list. `index` serves the messages alone.
bool ReadNode(const nlohmann::json& element, size_t index, PlatNodeNetwork& node, std::string* error) {
    if (!element.is_object()) return Fail(error, fmt::format("node {}: not an object", index));
    if (!ReadInt(element, "seed", 0, PlatNode::SeedLimit, node.seed, error, index)) return false;
    if (!ReadInt(element, "x", 0, MapRecord::MaxCell, node.x, error, index)) return false;
    if (!ReadInt(element, "y", 0, MapRecord::MaxCell, node.y, error, index)) return false;
    auto door = element.find("door");
    // The size is settled before the loop, which can then index four elements without running past
    // the array.
    if (door == element.end() || !door->is_array() || door->size() != DoorCount)
        return Fail(error, fmt::format("node {}: \"door\" is not 4 booleans", index));
    for (size_t d = 0; d < DoorCount; d++) {
        if (!(*door)[d].is_boolean()) return Fail(error, fmt::format("node {}: \"door\" is not 4 booleans", index));
        node.door[d] = (*door)[d].get<bool>();
    }
    auto tag = element.find("tag");
    if (tag == element.end() || !tag->is_string()) return Fail(error, fmt::format("node {}: no \"tag\"", index));
    node.tag = tag->get<std::string>();
    if (!MapRecord::ValidTag(node.tag)) return Fail(error, fmt::format("node {}: bad tag", index));
    return true;
}

/// Links must be two-sided and every node reachable from the start node.
bool CheckGraph(const std::vector<PlatNodeNetwork>& nodes, std::string* error) {
    // emplace does not overwrite, so a second node in a cell shows as a failed insert and the
    // message names the later of the two.
    std::map<std::pair<int, int>, size_t> cells;
    for (size_t i = 0; i < nodes.size(); i++)
        if (!cells.emplace(std::pair{nodes[i].x, nodes[i].y}, i).second)
            return Fail(error, fmt::format("node {}: cell taken", i));
    // Works on copies of the cell because SetGatePos changes its arguments in place. A step over
    // the edge, to -1 for example, is simply not found in the map, so no bounds test is needed.
    auto neighbour = [&](size_t i, int d) -> std::optional<size_t> {
        int x = nodes[i].x, y = nodes[i].y;
        PlatNode::SetGatePos(x, y, d);
        auto found = cells.find({x, y});
        if (found == cells.end()) return std::nullopt;
        return found->second;
    };
    // Indexed by door number: door 0 of a node at (3, 4) leads to (3, 5), whose door 1 has to
    // carry the same flag.
    static constexpr int Opposite[DoorCount] = {DoorDown, DoorUp, DoorRight, DoorLeft};
    for (size_t i = 0; i < nodes.size(); i++)
        for (int d = 0; d < DoorCount; d++) {
            auto other = neighbour(i, d);
            // The two flags must agree, both set or both clear, so neighbours without a link pass.
            // A door that faces an empty cell has nothing to be compared with.
            if (other && nodes[i].door[static_cast<size_t>(d)] != nodes[*other].door[Opposite[d]])
                return Fail(error, fmt::format("node {}: one-sided door {}", i, d));
        }
    // A walk along set doors from the start node. Nodes are marked when pushed, not when popped,
    // so none enters the stack twice and loops in the graph cannot keep it running.
    std::vector<bool> seen(nodes.size(), false);
    std::vector<size_t> open{0};
    seen[0] = true;
    while (!open.empty()) {
        size_t at = open.back();
        open.pop_back();
        for (int d = 0; d < DoorCount; d++) {
            auto other = neighbour(at, d);
            if (!other || !nodes[at].door[static_cast<size_t>(d)] || seen[*other]) continue;
            seen[*other] = true;
            open.push_back(*other);
        }
    }
    for (size_t i = 0; i < nodes.size(); i++)
        if (!seen[i]) return Fail(error, fmt::format("node {}: cannot be reached", i));
    return true;
}

}  // namespace

// Beyond the three fixed tags, the first dot splits name from index. "Shop.12" passes; ".3",
// "Shop." and "Shop.12345" fail, and so does "a.b.1", whose index part would be "b.1".
bool MapRecord::ValidTag(const std::string& tag) {
    if (tag == PlatNode::StartTag || tag == PlatNode::DungeonTag || tag == PlatNode::EndTag) return true;
    size_t dot = tag.find('.');
    if (dot == 0 || dot == std::string::npos || tag.size() > 64) return false;
    // The cast to unsigned char is needed because isalnum and isdigit are undefined for negative
    // values, which a plain char can hold for non-ASCII bytes.
    for (size_t i = 0; i < dot; i++)
        if (!std::isalnum(static_cast<unsigned char>(tag[i])) && tag[i] != '_') return false;
    std::string index = tag.substr(dot + 1);
    if (index.empty() || index.size() > 4) return false;
    for (char c : index)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string MapRecord::Encode(const std::vector<PlatNodeNetwork>& nodes) {
    // ordered_json keeps the order of the assignments below, where the plain json type would sort
    // members by name. Decode looks members up by name and can use the plain type.
    OrderedJson array = OrderedJson::array();
    for (const PlatNodeNetwork& node : nodes) {
        OrderedJson element;
        element["seed"] = node.seed;
        element["door"] = node.door;
        element["tag"] = node.tag;
        element["x"] = node.x;
        element["y"] = node.y;
        array.push_back(std::move(element));
    }
    return array.dump();
}

std::optional<std::vector<PlatNodeNetwork>> MapRecord::Decode(std::string_view text, std::string* error) {
    // Tested before parsing, so an oversized text costs no parse.
    if (text.size() > MaxTextBytes) return Fail(error, "record too long"), std::nullopt;
    // The last argument turns exceptions off; malformed text comes back as a discarded value
    // instead.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return Fail(error, "not a JSON array"), std::nullopt;
    if (parsed.empty() || parsed.size() > MaxNodes) return Fail(error, "wrong number of nodes"), std::nullopt;
    std::vector<PlatNodeNetwork> nodes(parsed.size());
    for (size_t i = 0; i < parsed.size(); i++)
        if (!ReadNode(parsed[i], i, nodes[i], error)) return std::nullopt;
    int starts = 0, ends = 0;
    for (const PlatNodeNetwork& node : nodes) {
        starts += node.tag == PlatNode::StartTag;
        ends += node.tag == PlatNode::EndTag;
    }
    // Both halves are needed: Dungeon, Start fails on the first node, while Start, Dungeon, Start
    // fails on the count.
    if (nodes[0].tag != PlatNode::StartTag || starts != 1)
        return Fail(error, "the start node must come first, once"), std::nullopt;
    // No exit at all is accepted; only a second one is refused.
    if (ends > 1) return Fail(error, "more than one exit"), std::nullopt;
    if (!CheckGraph(nodes, error)) return std::nullopt;
    return nodes;
}

}  // namespace md
