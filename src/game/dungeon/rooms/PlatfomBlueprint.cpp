/*
 * Joins built rooms door to door and moves the player between them. A room finds its neighbour
 * through its layout node, so SetNode must tie the two together before linking or passage can
 * work. StartLinkNode then places the neighbours and opens the linked doors. After that SetGate
 * keeps blocker, trigger and tiles in step, and PlayerEnter swaps which of two rooms is active.
 */
#include "game/dungeon/rooms/PlatfomBlueprint.h"

#include "base/Log.h"
#include "game/dungeon/layout/MapBluePrint.h"
#include "game/dungeon/rooms/RoomTiles.h"

namespace md {

void PlatfomBlueprint::Describe(Type<PlatfomBlueprint>& type) {
    type.Field("platID", &PlatfomBlueprint::platID)
        .Field("tagNode", &PlatfomBlueprint::tagNode)
        .Field("jumpSpace", &PlatfomBlueprint::jumpSpace);
}

// Null both where no node lies on that side and where the node has not been given a room by
// SetNode.
PlatfomBlueprint* PlatfomBlueprint::GetNeibour(int index) const {
    PlatNode* node = MapBluePrint::GetDoor(myNode, index);
    return node ? node->platfomBlueprint : nullptr;
}

std::vector<int> PlatfomBlueprint::GetAvalibleDoorIndex() const {
    return templ ? templ->map.DoorNumbers() : std::vector<int>{};
}

glm::vec2 PlatfomBlueprint::GetDoorPos(int indexDoor) const {
    // The zero returned here is also a possible position, so callers in this class test ExitDoor
    // first.
    if (!ExitDoor(indexDoor)) {
        Log::Info("Not contain: {} name: {}", indexDoor, tagNode);
        return {0, 0};
    }
    return GetObject().Position() + templ->map.DoorCentre(indexDoor);
}

void PlatfomBlueprint::StartLinkNode(glm::vec2 offset) {
    for (int number = 0; number < DoorCount; number++) {
        PlatfomBlueprint* next = GetNeibour(number);
        if (!next) continue;
        if (!ExitDoor(number) || !next->ExitDoor(PlatNode::GetTheOpGate(number))) {
            // A room beside this one without a door between them is expected; a linked one is not.
            if (IsLinked(number)) Log::Error("Door is null: {} tag{}", number, tagNode);
            continue;
        }
        // Moving the neighbour by b - a lays its door on this one: with a at x 10, b at x 4 and no
        // offset, it moves 6 left. This room must already be in place, since b comes from its
        // position.
        glm::vec2 a = next->GetDoorPos(PlatNode::GetTheOpGate(number));
        glm::vec2 b = GetDoorPos(number);
        Object& other = next->GetObject();
        other.SetPosition(other.Position() + offset - (a - b));
    }
    SetAllDoor(false);
}

void PlatfomBlueprint::SetAllDoor(bool isOn) {
    for (int door = 0; door < DoorCount; door++)
        if (ExitDoor(door) && IsLinked(door)) SetGate(door, isOn);
}

void PlatfomBlueprint::SetGate(int door, bool closed) {
    if (!ExitDoor(door)) return;
    // Blocker and trigger get opposite states, and an unlinked door stays blocked even when closed
    // is false.
    if (Object* blocker = doors[static_cast<size_t>(door)].Get()) blocker->SetActive(closed || !IsLinked(door));
    if (Object* doorway = doorways[static_cast<size_t>(door)].Get()) doorway->SetActive(!closed && IsLinked(door));
    ShowDoor(door, closed);
}

void PlatfomBlueprint::ShowDoor(int door, bool closed) {
    TileLayer* tiles = wallTiles.Get();
    if (!tiles || !ExitDoor(door)) return;
    DoorLook look = !IsLinked(door) ? DoorLook::Wall : closed ? DoorLook::Closed : DoorLook::Open;
    const RoomMap& map = templ->map;
    for (const RoomCell& cell : map.doors[static_cast<size_t>(door)]) {
        tiles->SetTile(cell.column, cell.row, DoorTile(theme, map, door, cell, look));
        TileLayer* floor = floorTiles.Get();
        if (door == 0 && floor && map.Walkable(cell.column, cell.row + 1))
            floor->SetTile(cell.column, cell.row + 1, FloorBelowDoor(theme, look));
    }
}

void PlatfomBlueprint::PlayerEnter(Object& go, int door) {
    Log::Info("player enter door: {}", door);
    PlatfomBlueprint* next = GetNeibour(door);
    if (!next) {
        Log::Info("neibour is null {}", door);
        return;
    }
    if (!next->ExitDoor(PlatNode::GetTheOpGate(door))) {
        Log::Warn("the room beyond door {} has no door back", door);
        return;
    }
    glm::vec2 at = next->GetDoorPos(PlatNode::GetTheOpGate(door));
    // With the default negative jumpSpace the signs work backwards: through door 0, subtracting -2
    // tiles adds two tiles to y, away from the arrival door.
    switch (door) {
    case 0: at.y -= jumpSpace; break;
    case 1: at.y += jumpSpace; break;
    case 2: at.x += jumpSpace; break;
    default: at.x -= jumpSpace; break;
    }
    // Where that point is no floor to stand on (a pit, a pillar or a trap in the template), the
    // player lands on the nearest clear floor further in.
    glm::vec2 centre = next->GetObject().Position();
    // ClearFloorNear takes room coordinates, so centre is subtracted and added back. The ExitDoor
    // test above has shown that next->templ is set.
    at = centre + next->templ->map.ClearFloorNear(at - centre, PlatNode::GetTheOpGate(door));
    go.SetPosition(at);
    next->GetObject().SetActive(true);
    GetObject().SetActive(false);
}

bool PlatfomBlueprint::ExitDoor(int index) const {
    return templ && index >= 0 && index < DoorCount && !templ->map.doors[static_cast<size_t>(index)].empty();
}

bool PlatfomBlueprint::ExitDoor(const std::vector<int>& doorIndex) const {
    for (int index : doorIndex)
        if (!ExitDoor(index)) return false;
    return true;
}

// Null clears only this side's pointer, after which IsLinked is false for each door.
void PlatfomBlueprint::SetNode(PlatNode* platNode) {
    myNode = platNode;
    if (!platNode) return;
    platNode->platfomBlueprint = this;
    platNode->go = Ref<Object>(&GetObject());
}

MD_COMPONENT(PlatfomBlueprint);

}  // namespace md
