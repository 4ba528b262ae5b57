// The root of a built room: its template, its node of the layout, its doors and the places the
// room's fight, prizes and traps use. Door objects block their doorway while closed; a door
// whose neighbour cell holds no linked room stays shut for good and looks like wall.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/TileLayer.h"
#include "engine/scene/Object.h"
#include "game/dungeon/layout/PlatNode.h"
#include "game/dungeon/rooms/Platform.h"

namespace md {

class PlatfomBlueprint : public Component {
public:
    static void Describe(Type<PlatfomBlueprint>& type);

    int platID = 0;
    std::string tagNode;
    /// Per door number, the object that blocks the doorway while it is active; empty where the
    /// room has no door. The door's own behaviour (opening, locks, passing players) hangs here.
    std::array<Ref<Object>, DoorCount> doors;
    /// Per door number, the trigger over its doorway that a player passes while it is open.
    std::array<Ref<Object>, DoorCount> doorways;
    PlatNode* myNode = nullptr;
    /// How far past the arrival door a player is put; negative lands inside the next room.
    float jumpSpace = -2 * RoomMap::Tile;
    /// The room's fight controller, once rooms have fights.
    Ref<Component> dung;

    RoomTemplateRef templ;
    std::string theme;
    Ref<TileLayer> wallTiles;
    Ref<TileLayer> floorTiles;
    /// Places in room coordinates (relative to the room's position).
    std::vector<glm::vec2> spawnPoints, prizePoints, trapPoints, breakablePoints;
    Ref<Object> entry;  // the entry trigger
    Ref<Object> gates;  // the locked gates, solid while active

    PlatfomBlueprint* GetNeibour(int index) const;
    std::vector<int> GetAvalibleDoorIndex() const;
    glm::vec2 GetDoorPos(int indexDoor) const;
    void StartLinkNode(glm::vec2 offset);
    /// True closes every linked door, false opens them; unlinked doors stay shut.
    void SetAllDoor(bool isOn);
    /// Closes or opens one door and shows it so.
    void SetGate(int door, bool closed);
    bool IsLinked(int door) const { return myNode && myNode->IsOpen(door); }
    bool ExitDoor(int index) const;
    bool ExitDoor(const std::vector<int>& doorIndex) const;
    void SetNode(PlatNode* platNode);
    /// Moves a player who passed door `door` into the neighbour room, `jumpSpace` past the
    /// neighbour's opposite door, and makes that room the active one.
    void PlayerEnter(Object& go, int door);
    /// Shows a door as the theme draws it: open, closed, or as wall when it leads nowhere.
    void ShowDoor(int door, bool closed);
};

}  // namespace md
