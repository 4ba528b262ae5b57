/*
 * Turns the generated graph of nodes into room objects and minimap tiles. BuildAll drives it: it
 * clears the old map, loads the theme's data, generates a layout if none exists, draws the
 * minimap, then picks and builds a room for each node before linking them. The nodes live in
 * MapBluePrint's shared list, and rooms and tiles are matched through the node they were given.
 * When it finishes, only the first room is active.
 */
#include "game/dungeon/rooms/MapBuilder.h"

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/scene/App.h"
#include "game/dungeon/rooms/RoomAssembly.h"
#include "game/foundation/random/RandV2.h"

namespace md {

void MapBuilder::Describe(Type<MapBuilder>& type) {
    type.Field("mapPoint", &MapBuilder::mapPoint)
        .Field("theme", &MapBuilder::theme)
        .Field("portal", &MapBuilder::portal)
        .Field("PlayerIcon", &MapBuilder::PlayerIcon)
        .Field("miniMapCamera", &MapBuilder::miniMapCamera);
}

void MapBuilder::ClearAll() {
    // The list holds Refs because a room may already have been destroyed elsewhere; those resolve
    // to null and are skipped.
    for (const Ref<PlatfomBlueprint>& room : allPlats)
        if (PlatfomBlueprint* alive = room.Get()) App::Current().Destroy(&alive->GetObject());
    allPlats.clear();
    for (const Ref<MinimapPlatfrom>& tile : minimaps)
        if (MinimapPlatfrom* alive = tile.Get()) App::Current().Destroy(&alive->GetObject());
    minimaps.clear();
}

bool MapBuilder::BuildAll() {
    ClearAll();
    // The theme's data is kept between builds and loaded again only when the theme name has
    // changed.
    if (!mapData || mapData->NameMap != theme) mapData = MapGenerate::Platform::FromContent(theme);
    if (!mapData) return false;
    // A layout already marked as generated is kept, and the rooms are then built from the nodes
    // already in platNodes.
    if (!MapBluePrint::mapMultiplayGenerated.Get()) {
        MapBluePrint* blueprint = GetObject().Get<MapBluePrint>();
        if (!blueprint) blueprint = GetObject().Add<MapBluePrint>();
        blueprint->mapBuilder = this;
        blueprint->otherRooms = mapData->SpecialRoomChoices();
        blueprint->StartGenerate(RandV2::EngineRange(0, 9999999));
    }
    // This has to follow generation, because it reads both the node list and the blueprint's start
    // position.
    StartBuildMiniMap();
    Object* parent = mapPoint.Get() ? mapPoint.Get() : &GetObject();
    for (const auto& owned : *MapBluePrint::platNodes) {
        PlatNode& node = *owned;
        RoomTemplateRef templ;
        if (node.tag == PlatNode::DungeonTag)
            templ = ChooseFightRoom(node);
        else if (node.tag == PlatNode::StartTag)
            templ = mapData->startNode;
        else if (node.tag == PlatNode::EndTag)
            templ = mapData->endNode;
        else
            templ = ChooseSpecialRoom(node.tag);
        // A node without a fitting template gets no room, though its minimap tile is already
        // there.
        if (!templ) continue;
        PlatfomBlueprint* room = BuildRoom(templ, mapData->look, node.seed, parent);
        // The id is taken before the room is appended, so it equals the room's index in allPlats
        // even when earlier nodes were skipped.
        room->platID = static_cast<int>(allPlats.size());
        if (node.tag == PlatNode::StartTag) startNode = Ref<Object>(&room->GetObject());
        if (node.tag == PlatNode::EndTag && App::Current().GetContent().Template(portal)) {
            // The portal goes to the end room's first prize point, or to (0, 0) when the room has
            // none.
            glm::vec2 at = room->prizePoints.empty() ? glm::vec2{0, 0} : room->prizePoints.front();
            App::Current().Instantiate(portal, at, &room->GetObject());
        }
        room->SetNode(&node);
        allPlats.emplace_back(room);
    }
    glm::vec2 offset{mapData->offsetX, mapData->offsetY};
    // Linking is a separate pass, so every room that could be built exists and knows its node
    // before the first link is made.
    for (const Ref<PlatfomBlueprint>& room : allPlats) room->StartLinkNode(offset);
    if (!allPlats.empty()) allPlats.front()->GetObject().SetPosition({0, 0});
    for (size_t i = 1; i < allPlats.size(); i++) allPlats[i]->GetObject().SetActive(false);
    return true;
}

// Picks by weight among the fight rooms that have each door the node needs. Rooms with extra doors
// also qualify, and rates count only against the other fitting rooms.
RoomTemplateRef MapBuilder::ChooseFightRoom(const PlatNode& node) const {
    if (!mapData) return nullptr;
    std::vector<int> needed = node.GetDoorIndexList();
    std::vector<const ObAndRate<RoomTemplateRef>*> fitting;
    float total = 0;
    for (const auto& entry : mapData->platfomBlueprints.ObjectList) {
        bool fits = true;
        for (int door : needed) fits = fits && !entry.Object->map.doors[static_cast<size_t>(door)].empty();
        if (!fits) continue;
        fitting.push_back(&entry);
        total += entry.rate;
    }
    if (fitting.empty()) {
        Log::Error("no fight room has the doors of the node at {} {}", node.x, node.y);
        return nullptr;
    }
    // The node's own seed, not the shared generator: co-op players each build the rooms
    // themselves, and must stand in the same room.
    Random pick(static_cast<uint64_t>(node.seed));
    // With rates 1, 3 and 2 the total is 6; a roll of 3.5 drops to 2.5 and then to -0.5, so the
    // second room is chosen.
    float r = pick.Range(0.0f, total);
    for (const auto* entry : fitting) {
        r -= entry->rate;
        if (r <= 0) return entry->Object;
    }
    // Float rounding can leave r slightly above zero after the last subtraction, and the last
    // fitting room then takes the roll.
    return fitting.back()->Object;
}

// Reads a tag as a name, a dot and an index: "x.2" means the third room in the entry tagged "x".
// An unknown name or an index past the end is logged and gives null.
RoomTemplateRef MapBuilder::ChooseSpecialRoom(const std::string& tag) const {
    size_t dot = tag.find('.');
    if (dot == std::string::npos) {
        Log::Error("error with tag at: {}", tag);
        return nullptr;
    }
    if (!mapData) return nullptr;
    std::string entryTag = tag.substr(0, dot);
    for (const MapGenerate::Platform::OtherRoom& other : mapData->otherRooms) {
        if (other.tag != entryTag) continue;
        size_t index = std::stoul(tag.substr(dot + 1));  // the record's tags are checked digits
        if (index >= other.plats.ObjectList.size()) break;
        return other.plats.ObjectList[index].Object;
    }
    Log::Info("cant find tag: {}", tag);
    return nullptr;
}

// Returns the first active room in build order, and null when there is none, so callers must be
// ready for that.
PlatfomBlueprint* MapBuilder::curPlatActive() const {
    for (const Ref<PlatfomBlueprint>& room : allPlats)
        if (room.Get() && room->GetObject().IsActive()) return room.Get();
    Log::Info("cant find any active plat");
    return nullptr;
}

void MapBuilder::StartBuildMiniMap() {
    // The parent of the tiles is created once and reused by later builds; ClearAll removes only
    // the tiles.
    if (!miniMapPoint.Get()) {
        Object* point = App::Current().CreateObject("minimap", &GetObject());
        point->SetPosition(MinimapOrigin);
        miniMapPoint = Ref<Object>(point);
    }
    MapBluePrint* blueprint = GetObject().Get<MapBluePrint>();
    std::pair<int, int> start = blueprint ? blueprint->startPos : std::pair{0, 0};
    for (const auto& owned : *MapBluePrint::platNodes) {
        PlatNode& node = *owned;
        glm::vec4 colour = node.tag == PlatNode::StartTag     ? startRoomColor
                           : node.tag == PlatNode::DungeonTag ? dungRoomColor
                           : node.tag == PlatNode::EndTag     ? endRoomColor
                                                              : otherRoomColor;
        MinimapPlatfrom* tile = MinimapPlatfrom::Make(miniMapPoint.Get());
        // Positions are relative to the start node: with the start at (3, 2), a node at (4, 2)
        // lands one cell along x and the start itself at the parent's origin.
        tile->GetObject().SetLocalPosition(glm::vec2(node.x - start.first, node.y - start.second) *
                                           MinimapPlatfrom::Cell);
        tile->SetUp(&node, colour);
        minimaps.emplace_back(tile);
    }
}

// Finds the tile by node identity and moves both icon and camera there. With a null room or no
// matching tile, both go to (0, 0).
void MapBuilder::SetPlayerIcon(const PlatfomBlueprint* pb) {
    glm::vec2 at{0, 0};
    for (const Ref<MinimapPlatfrom>& tile : minimaps)
        if (tile.Get() && pb && tile->myNode == pb->myNode) at = tile->GetObject().Position();
    if (Object* icon = PlayerIcon.Get()) icon->SetPosition(at);
    if (Object* camera = miniMapCamera.Get()) camera->SetPosition(at);
}

MD_COMPONENT(MapBuilder);

}  // namespace md
