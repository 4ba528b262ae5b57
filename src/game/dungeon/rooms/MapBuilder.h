// Turns the layout into a level: has the layout generated (or takes the one received), builds
// one room per node, numbers the rooms in node order, aligns them door to door, opens the
// linked doors and leaves only the start room active.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/dungeon/layout/MapBluePrint.h"
#include "game/dungeon/rooms/PlatfomBlueprint.h"
#include "game/dungeon/rooms/Platform.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class MapBuilder : public Singleton<MapBuilder> {
public:
    static void Describe(Type<MapBuilder>& type);

    Ref<Object> mapPoint;  // parent of the rooms; this object when empty
    /// The current theme, set by the run controller before each build.
    std::string theme = "prison";
    std::optional<MapGenerate::Platform> mapData;
    std::vector<Ref<PlatfomBlueprint>> allPlats;
    /// The template put in the exit room; built only when the content has it.
    std::string portal = "portal";
    Ref<Object> startNode;

    /// False when the theme's rooms cannot be read (logged).
    bool BuildAll();
    void ClearAll();
    /// Picks a fight room with all the node's linked doors, drawn from the node's own seed so
    /// that every player of a co-op game builds the same room.
    RoomTemplateRef ChooseFightRoom(const PlatNode& node) const;
    /// The template of a special node's tag "entry.index"; none when the theme has no such one.
    RoomTemplateRef ChooseSpecialRoom(const std::string& tag) const;
    PlatfomBlueprint* curPlatActive() const;
};

}  // namespace md
