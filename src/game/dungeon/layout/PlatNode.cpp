/*
 * Maps door numbers to cells and links rooms in pairs. A link is two flags, one in each neighbour,
 * but whether a door counts as open is also asked of MapBluePrint's grid. IsOpen, and the lists
 * and counts built on it, therefore depend on which nodes are on the grid at the time of the call.
 */
#include "game/dungeon/layout/PlatNode.h"

#include "base/Log.h"
#include "game/dungeon/layout/MapBluePrint.h"
#include "game/foundation/random/RandV2.h"

namespace md {

// Each construction takes a draw from the generator, so creating one more node shifts the draws
// that follow.
PlatNode::PlatNode() : seed(RandV2::EngineRange(0, SeedLimit)) {}

PlatNode::PlatNode(int x, int y) : PlatNode() {
    this->x = x;
    this->y = y;
}

void PlatNode::SetGatePos(int& x, int& y, int openGate) {
    switch (openGate) {
    case DoorUp: y++; break;
    case DoorDown: y--; break;
    case DoorLeft: x--; break;
    case DoorRight: x++; break;
    default: break;
    }
}

std::pair<int, int> PlatNode::GatePos(int index) const {
    int cx = x, cy = y;
    SetGatePos(cx, cy, index);
    return {cx, cy};
}

// With `preNode` at (2, 2) and gate 2, this node lands on (1, 2), `preNode` gets door 2 and this
// node door 3. A null `preNode` changes nothing; a gate outside 0 to 3 makes SetGate throw.
void PlatNode::Setup(PlatNode* preNode, int openGate) {
    if (!preNode) return;
    x = preNode->x;
    y = preNode->y;
    SetGatePos(x, y, openGate);
    preNode->SetGate(openGate);
    SetGate(GetTheOpGate(openGate));
}

int PlatNode::GetTheOpGate(int openGate) {
    static constexpr int Opposite[DoorCount] = {DoorDown, DoorUp, DoorRight, DoorLeft};
    if (openGate < 0 || openGate >= DoorCount) {
        Log::Error("gate > 3");
        return 0;
    }
    return Opposite[openGate];
}

bool PlatNode::IsOpen(int index) const {
    // The range tests come first so that short-circuiting keeps the array index valid.
    if (index < 0 || index >= DoorCount || !door[static_cast<size_t>(index)]) return false;
    auto [cx, cy] = GatePos(index);
    return MapBluePrint::FindNode(cx, cy) != nullptr;
}

std::array<PlatNode*, DoorCount> PlatNode::platNodes() const { return MapBluePrint::GetAllDoor(this); }

std::vector<int> PlatNode::GetDoorIndexList() const {
    std::vector<int> linked;
    for (int d = 0; d < DoorCount; d++)
        if (IsOpen(d)) linked.push_back(d);
    return linked;
}

int PlatNode::countGate() const { return static_cast<int>(GetDoorIndexList().size()); }

int PlatNode::AddAvalibleGate() const {
    for (int d = 0; d < DoorCount; d++)
        if (!IsOpen(d)) return d;
    return -1;
}

PlatNodeNetwork PlatNode::ToPlatNodeNetwork() const { return PlatNodeNetwork(this); }

PlatNodeNetwork::PlatNodeNetwork(const PlatNode* node) {
    if (!node) return;
    seed = node->seed;
    door = node->door;
    tag = node->tag;
    x = node->x;
    y = node->y;
}

PlatNode PlatNodeNetwork::ToPlatNode() const {
    PlatNode node(x, y);
    // Replaces the seed the constructor has just drawn; the draw itself has still been used up.
    node.seed = seed;
    node.tag = tag;
    node.door = door;
    return node;
}

}  // namespace md
