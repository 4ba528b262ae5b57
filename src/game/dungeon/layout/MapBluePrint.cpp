/*
 * Grows a dungeon layout as rooms on a square grid, or rebuilds one from a received record. A pass
 * seeds the App's generator, walks outward from a start room in the middle, then attaches the
 * special rooms and finally the exit; a pass that gets stuck or finds no place for the exit is
 * repeated with a new seed. `platNodes` owns the rooms in the order they were added, while the
 * grid holds plain pointers to the same rooms for lookup by cell. The two must therefore be reset
 * together. A finished layout is encoded and handed to the CmdSetBluePrint hook, if one is set.
 */
#include "game/dungeon/layout/MapBluePrint.h"

#include <algorithm>
#include <stdexcept>

#include "base/Log.h"
#include "game/dungeon/layout/MapRecord.h"
#include "game/foundation/random/RandV2.h"

namespace md {

void MapBluePrint::Describe(Type<MapBluePrint>& type) { type.Field("connectChange", &MapBluePrint::connectChange); }

// Cells are stored row by row: in a grid 5 wide, (2, 3) is index 3 * 5 + 2 = 17. The result is a
// reference, so callers can also fill the cell through it.
PlatNode*& PlatGrid::At(int x, int y) {
    if (!Inside(x, y)) throw std::out_of_range("cell outside the layout grid");
    return cells[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

void PlatGrid::Reset(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    cells.assign(static_cast<size_t>(width) * static_cast<size_t>(height), nullptr);
}

void MapBluePrint::StartGenerate(int seed) {
    // A pass that ends without an exit room is grown again from a fresh seed: a level without
    // a portal cannot be left. With no room budget there is nothing to attach an exit to.
    for (int attempt = 0;; attempt++) {
        if (GeneratePass(seed)) break;
        // The first pass is not a retry, so up to MaxExitRetries + 1 passes run. The last layout
        // is kept even without an exit.
        if (attempt >= MaxExitRetries) {
            Log::Warn("no exit room after {} passes", attempt + 1);
            break;
        }
        // Drawn from the generator the failed pass had seeded, so one starting seed leads to the
        // same chain of retries.
        seed = RandV2::EngineRange(0, PlatNode::SeedLimit);
    }
    Log::Info("{}", PrintMaxtrix());
    if (CmdSetBluePrint.Get()) CmdSetBluePrint.Get()(MapRecord::Encode(GeneratePlatNodeNetworksList()));
}

bool MapBluePrint::GeneratePass(int seed) {
    while (true) {
        Log::Info("start generate map");
        regenerate = false;
        // The grid is emptied before the rooms are released, so no cell is left pointing at a
        // freed room.
        map->Reset(mapMaxleng(), mapMaxleng());
        platNodes->clear();
        App::Current().Rand().Seed(static_cast<uint64_t>(static_cast<int64_t>(seed)));
        auto start = std::make_shared<PlatNode>(mapMaxleng() / 2, mapMaxleng() / 2);
        start->tag = PlatNode::StartTag;
        startPos = start->pos();
        PlatNode* first = DrawNodeOnMap(std::move(start));
        Generating(first, 1, maxRoom);
        if (!regenerate) break;
        Log::Info("regenerating");
        seed = RandV2::EngineRange(0, PlatNode::SeedLimit);
    }
    // The exit comes after the special rooms because those may attach to any room but the first,
    // and would otherwise be able to hang off the exit.
    AddCustomPlat();
    bool exit = AddExit();
    Log::Info("map generated");
    return exit || maxRoom.Get() == 0;
}

// Grows depth first: each new room spends its own gates before its parent goes on to the next. The
// budget does not count the start room: with maxRooms 5 a room is still added at a count of 5, and
// growth stops at 6. Once `regenerate` is set, every level of the recursion returns and the pass
// is thrown away.
void MapBluePrint::Generating(PlatNode* platNode, int numgate, int maxRooms) {
    if (regenerate) return;
    static constexpr int MaxDoorDraws = 20;
    for (int gate = 0; gate < numgate; gate++) {
        int d = 0;
        for (int draws = 1;; draws++) {
            if (curRoomCount() > maxRooms) return;
            // A room whose doors are all open can never yield a closed one. After 19 failed draws
            // the pass is given up rather than looping forever.
            if (draws >= MaxDoorDraws) {
                Log::Info("infinity loop detect");
                regenerate = true;
                return;
            }
            d = RandV2::EngineRange(0, DoorCount);
            if (!platNode->IsOpen(d)) break;
        }
        auto [cx, cy] = platNode->GatePos(d);
        // GetNode throws for a cell outside the grid, so the grid must be large enough for the
        // farthest walk the budget allows.
        PlatNode* other = GetNode(cx, cy);
        if (!other) {
            auto fresh = std::make_shared<PlatNode>();
            fresh->Setup(platNode, d);
            PlatNode* added = DrawNodeOnMap(std::move(fresh));
            Generating(added, RandV2::EngineRange(1, 4), maxRooms);
            // The roll comes before the start-room test, so it uses up a draw either way; swapping
            // the two would change the layouts that seeds produce. A refused link still costs one
            // of the room's gates, and the start room never gains a loop.
            if (regenerate) return;
        } else if (RandV2::Rand01(connectChange) && other->tag != PlatNode::StartTag) {
            platNode->SetGate(d);
            other->SetGate(PlatNode::GetTheOpGate(d));
        }
    }
}

void MapBluePrint::AddCustomPlat() {
    for (size_t entry = 0; entry < otherRooms.size(); entry++) {
        SpecialRoomChoice& room = otherRooms[entry];
        if (!RandV2::Rand01(room.rate) || room.plats.ObjectList.empty()) continue;
        int k = room.plats.RandIndex();
        if (k < 0) continue;
        // These are the doors the new room may be entered by, not doors of the room it is attached
        // to.
        const std::vector<int>& doors = room.plats.ObjectList[static_cast<size_t>(k)].Object;
        if (doors.empty()) continue;
        // The variant's index becomes part of the tag: "x" with variant 2 gives "x.2".
        std::string tag = room.tag + "." + std::to_string(k);
        bool added = false;
        for (int attempt = 0; attempt < 11 && !added; attempt++) {
            // Starting at 1 keeps special rooms off the start room. The count includes special
            // rooms already added, so one may hang off another.
            int j = RandV2::EngineRange(1, curRoomCount());
            int door = doors[static_cast<size_t>(RandV2::EngineRange(0, static_cast<int>(doors.size())))];
            if (AddAvalibleGate(j, door, tag)) {
                Log::Info("add success custom plat: {} when try with: {} {} RandOpenGateNew:{}", tag, j,
                          (*platNodes)[static_cast<size_t>(j)]->tag, door);
                added = true;
            }
        }
        if (!added) Log::Info("fail add custom plat: {} when try with: {}", tag, entry);
    }
}

// Searches from the newest room back, so the exit tends to sit late in the growth. Only ordinary
// dungeon rooms with a door to spare qualify, which keeps it off the start and the special rooms.
bool MapBluePrint::AddExit() {
    for (int i = curRoomCount() - 1; i >= 0; i--) {
        PlatNode* node = (*platNodes)[static_cast<size_t>(i)].get();
        if (node->tag != PlatNode::DungeonTag || node->countGate() > 3) continue;
        for (int g = 0; g < DoorCount; g++)
            if (AddAvalibleGate(i, g, PlatNode::EndTag)) return true;
    }
    return false;
}

// Attaches a new room to room `i` so that the new room is entered by `gateOfTheNewNode`; room `i`
// therefore opens the opposite door. Changes nothing and returns false when an argument is out of
// range, that door is already open, or the cell is taken or off the grid.
bool MapBluePrint::AddAvalibleGate(int i, int gateOfTheNewNode, const std::string& tag) {
    if (i < 0 || i >= curRoomCount() || gateOfTheNewNode < 0 || gateOfTheNewNode >= DoorCount) return false;
    PlatNode* node = (*platNodes)[static_cast<size_t>(i)].get();
    int o = PlatNode::GetTheOpGate(gateOfTheNewNode);
    auto [cx, cy] = node->GatePos(o);
    // Inside must be tested before GetNode, which throws for a cell off the grid.
    if (node->IsOpen(o) || !map->Inside(cx, cy) || GetNode(cx, cy)) return false;
    auto fresh = std::make_shared<PlatNode>();
    fresh->Setup(node, o);
    fresh->tag = tag;
    DrawNodeOnMap(std::move(fresh));
    return true;
}

PlatNode* MapBluePrint::DrawNodeOnMap(std::shared_ptr<PlatNode> platNode) {
    // Covers a room drawn before any Reset has given the grid a size.
    if (map->width == 0) map->Reset(ClientGridSide, ClientGridSide);
    PlatNode* node = platNode.get();
    // This overwrites the cell, so callers check that it is empty first. The returned pointer
    // stays valid as the list grows, since only the shared pointers move.
    map->At(node->x, node->y) = node;
    platNodes->push_back(std::move(platNode));
    return node;
}

PlatNode* MapBluePrint::GetNode(int x, int y) { return map->At(x, y); }

// For callers that cannot vouch for the cell: null means either empty or off the grid.
PlatNode* MapBluePrint::FindNode(int x, int y) { return map->Inside(x, y) ? map->At(x, y) : nullptr; }

// The array is indexed by door, with null for a closed one. GetDoor itself does not check that the
// door is open and would return any neighbour on that side.
std::array<PlatNode*, DoorCount> MapBluePrint::GetAllDoor(const PlatNode* node) {
    std::array<PlatNode*, DoorCount> linked{};
    for (int d = 0; d < DoorCount; d++)
        if (node->door[static_cast<size_t>(d)]) linked[static_cast<size_t>(d)] = GetDoor(node, d);
    return linked;
}

PlatNode* MapBluePrint::GetDoor(const PlatNode* node, int door) {
    if (!node || door < 0 || door >= DoorCount) return nullptr;
    auto [cx, cy] = node->GatePos(door);
    return FindNode(cx, cy);
}

std::pair<int, int> MapBluePrint::GetNormalizeNodePos(int index) const {
    const PlatNode& node = *platNodes->at(static_cast<size_t>(index));
    return GetNormalizeNodePos(node.pos());
}

// Gives the position relative to the start room: with the start at (4, 4), a room at (6, 3)
// becomes (2, -1).
std::pair<int, int> MapBluePrint::GetNormalizeNodePos(std::pair<int, int> pos) const {
    return {pos.first - startPos.first, pos.second - startPos.second};
}

// Each row starts with a line break. A 3 by 3 grid with the start in the middle and a room at the
// next x prints as rows 000, 012 and 000; 4 marks a room with any other tag.
std::string MapBluePrint::PrintMaxtrix() {
    std::string text;
    for (int y = 0; y < map->height; y++) {
        text += '\n';
        for (int x = 0; x < map->width; x++) {
            const PlatNode* node = map->At(x, y);
            char c = '0';
            if (node)
                c = node->tag == PlatNode::StartTag     ? '1'
                    : node->tag == PlatNode::DungeonTag ? '2'
                    : node->tag == PlatNode::EndTag     ? '3'
                                                        : '4';
            text += c;
        }
    }
    return text;
}

std::vector<PlatNodeNetwork> MapBluePrint::GeneratePlatNodeNetworksList() {
    std::vector<PlatNodeNetwork> records;
    for (const auto& node : *platNodes) records.emplace_back(node.get());
    Log::Info("{} {}", records.size(), platNodes->size());
    return records;
}

void MapBluePrint::StartGenerate(const std::vector<PlatNodeNetwork>& platNodeNetworks) {
    Log::Info("received blueprint: {}", platNodeNetworks.size());
    // A fresh grid that fits the record, so no node of an earlier layout lingers in a cell and
    // no received cell falls outside.
    int width = 1, height = 1;
    for (const PlatNodeNetwork& record : platNodeNetworks) {
        // A size is one more than the highest coordinate: a room at x = 11 needs a width of 12.
        // ClientGridSide is the least used.
        width = std::max(width, record.x + 1);
        height = std::max(height, record.y + 1);
    }
    map->Reset(std::max(width, ClientGridSide), std::max(height, ClientGridSide));
    platNodes->clear();
    for (const PlatNodeNetwork& record : platNodeNetworks) {
        // Records with negative coordinates are skipped, and of two in the same cell the first
        // wins.
        if (record.x < 0 || record.y < 0 || GetNode(record.x, record.y)) continue;
        DrawNodeOnMap(std::make_shared<PlatNode>(record.ToPlatNode()));
    }
    mapMultiplayGenerated = true;
}

// The whole text is decoded before anything is changed, so a bad message leaves the current layout
// and the received flag as they were.
bool MapBluePrint::ReceiveBluePrint(std::string_view text) {
    Log::Info("called from Rpc: map blueprint recived");
    std::string error;
    auto records = MapRecord::Decode(text, &error);
    if (!records) {
        Log::Warn("map blueprint dropped: {}", error);
        return false;
    }
    StartGenerate(*records);
    return true;
}

MD_COMPONENT(MapBluePrint);

}  // namespace md
