// Turns the layout into a level: has the layout generated (or takes the one received), builds
// one room per node, numbers the rooms in node order, aligns them door to door, opens the
// linked doors and leaves only the start room active.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/dungeon/layout/MapBluePrint.h"
#include "game/dungeon/minimap/MinimapPlatfrom.h"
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

    /// The minimap: its tiles' parent (far from the rooms, where only its camera looks), the
    /// player marker, its camera, and the tile colours by kind of room.
    Ref<Object> miniMapPoint;
    Ref<Object> PlayerIcon;
    Ref<Object> miniMapCamera;
    glm::vec4 startRoomColor{0.45f, 0.8f, 0.45f, 1}, endRoomColor{0.95f, 0.75f, 0.3f, 1},
        dungRoomColor{0.6f, 0.62f, 0.7f, 1}, otherRoomColor{0.6f, 0.5f, 0.9f, 1};
    std::vector<Ref<MinimapPlatfrom>> minimaps;
    /// Where the minimap's tiles lie when no parent is set.
    static constexpr glm::vec2 MinimapOrigin{-500, -500};

    void StartBuildMiniMap();
    void SetPlayerIcon(const PlatfomBlueprint* pb);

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
