// One room of a level's graph: its cell on the layout grid, its kind and the doors that link it
// to the rooms in the neighbouring cells. `PlatNodeNetwork` is the same node as the co-op
// layout record carries it.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "engine/scene/Object.h"

namespace md {

class PlatfomBlueprint;

/// Door numbers: 0 leads to (x, y + 1), 1 to (x, y - 1), 2 to (x - 1, y), 3 to (x + 1, y).
enum Door { DoorUp = 0, DoorDown = 1, DoorLeft = 2, DoorRight = 3 };
constexpr int DoorCount = 4;

struct PlatNodeNetwork;

class PlatNode {
public:
    static inline const std::string StartTag = "Start";
    static inline const std::string EndTag = "End";
    static inline const std::string DungeonTag = "Dungeon";
    /// Node seeds are drawn in [0, SeedLimit).
    static constexpr int SeedLimit = 999999;

    /// Four cleared doors, tag "Dungeon", a seed drawn from the App's generator.
    PlatNode();
    PlatNode(int x, int y);

    int seed = 0;
    std::string tag = DungeonTag;
    Ref<Object> go;
    PlatfomBlueprint* platfomBlueprint = nullptr;  // the room built for this node, if any
    std::array<bool, DoorCount> door{};
    int x = 0;
    int y = 0;

    std::pair<int, int> pos() const { return {x, y}; }
    /// The cell through door `index`; the node's own cell for any other number.
    std::pair<int, int> GatePos(int index) const;
    static void SetGatePos(int& x, int& y, int openGate);
    /// Puts this node in the cell through `preNode`'s door `openGate` and links the two.
    void Setup(PlatNode* preNode, int openGate);
    void SetGate(int gate) { door.at(static_cast<size_t>(gate)) = true; }
    /// The door of the neighbour that leads back; logs "gate > 3" and gives 0 for a bad number.
    static int GetTheOpGate(int openGate);

    /// Door `index` is set and a node occupies the cell behind it (asked of the layout grid).
    bool IsOpen(int index) const;
    std::array<PlatNode*, DoorCount> platNodes() const;
    std::vector<int> GetDoorIndexList() const;
    int countGate() const;
    /// The first door that is not linked, or -1.
    int AddAvalibleGate() const;

    PlatNodeNetwork ToPlatNodeNetwork() const;
};

/// The wire form of a node, members in record order.
struct PlatNodeNetwork {
    int seed = 0;
    std::array<bool, DoorCount> door{};
    std::string tag;
    int x = 0;
    int y = 0;

    PlatNodeNetwork() = default;
    explicit PlatNodeNetwork(const PlatNode* node);
    /// A node at (x, y) with this record's seed, tag and doors.
    PlatNode ToPlatNode() const;
    bool operator==(const PlatNodeNetwork&) const = default;
};

}  // namespace md
