#include "game/dungeon/rooms/RoomAssembly.h"

#include <glm/common.hpp>

#include "engine/content/Content.h"
#include "engine/physics/Collider.h"
#include "engine/render/Lights.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/scene/App.h"
#include "game/dungeon/hub/HubPeople.h"
#include "game/dungeon/rooms/RoomDressing.h"
#include "game/dungeon/rooms/RoomTiles.h"
#include "game/dungeon/run/PlatManager.h"

namespace md {
namespace {

/// The props each theme's art draws for the map's characters.
struct ThemeLook {
    std::string theme, torch, brazier, flame;
    glm::vec3 tint;
    std::vector<std::string> props;  // breakables
};

const glm::vec3 Warm{265 / 255.f, 130 / 255.f, -25 / 255.f};
const ThemeLook Looks[] = {
    {"prison", "prison_torch", "prison_brazier", "flame", Warm, {"prison_crate", "prison_pot", "prison_barrel"}},
    {"crypt",
     "crypt_skull_brazier",
     "crypt_candelabra",
     "flame_green",
     {0.35f, 0.9f, 0.45f},
     {"crypt_urn", "crypt_bonepile", "crypt_casket"}},
    {"desert", "desert_sconce", "desert_brazier", "flame", Warm, {"desert_vase", "desert_canopic", "desert_basket"}},
    {"forest",
     "forest_lantern",
     "forest_brazier",
     "flame",
     {1.0f, 0.7f, 0.25f},
     {"forest_bush", "forest_mushrooms", "forest_mossy_pot"}},
    {"ice", "ice_torch", "ice_brazier", "flame_blue", {0.4f, 0.65f, 1.1f}, {"ice_block", "ice_barrel", "ice_crystal"}},
};

const ThemeLook& LookOf(const std::string& theme) {
    for (const ThemeLook& look : Looks)
        if (look.theme == theme) return look;
    return Looks[0];
}

template <class List>
const std::string& Pick(const List& list, Random& looks) {
    return list[static_cast<size_t>(looks.Range(0, static_cast<int>(list.size())))];
}

/// Solid cells for TileWalls, rows from the bottom.
std::vector<bool> CellsWhere(const RoomMap& map, auto keep) {
    std::vector<bool> cells(static_cast<size_t>(map.width * map.height), false);
    for (int row = 0; row < map.height; row++)
        for (int column = 0; column < map.width; column++)
            cells[(static_cast<size_t>(map.height - 1 - row) * static_cast<size_t>(map.width)) +
                  static_cast<size_t>(column)] = keep(column, row);
    return cells;
}

Object* Child(App& app, const std::string& name, Object* parent, glm::vec2 local = {0, 0}) {
    Object* child = app.CreateObject(name, parent);
    child->SetLocalPosition(local);
    return child;
}

TileWalls* AddWalls(Object* object, const RoomMap& map, std::vector<bool> cells) {
    auto* walls = object->Add<TileWalls>();
    walls->offset = {-map.width * RoomMap::Tile / 2, -map.height * RoomMap::Tile / 2};
    walls->SetCells(map.width, map.height, std::move(cells));
    return walls;
}

Object* AddSprite(App& app, const std::string& name, const std::string& image, Object* parent, glm::vec2 at,
                  int order) {
    Object* object = Child(app, name, parent, at);
    auto* sprite = object->Add<Sprite>();
    sprite->image = image;
    sprite->order.value = order;
    return object;
}

/// The prop's breakable template (with its debris), or its picture alone where there is none.
void AddBreakable(App& app, const std::string& prop, Object* parent, glm::vec2 at) {
    std::string name = "breakable_" + prop;
    if (const Object* breakable = app.GetContent().Template(name)) {
        Object* made = app.Instantiate(*breakable, parent);
        made->SetLocalPosition(at);
        return;
    }
    AddSprite(app, "breakable", prop, parent, at, DrawOrder::Default);
}

void BuildTiles(App& app, PlatfomBlueprint& room, const RoomMap& map, const std::string& theme, Random& looks) {
    glm::vec2 corner{-map.width * RoomMap::Tile / 2, map.height * RoomMap::Tile / 2};
    auto* floor = Child(app, "floor", &room.GetObject(), corner)->Add<TileLayer>();
    auto* walls = Child(app, "walls", &room.GetObject(), corner)->Add<TileLayer>();
    walls->order.value = DrawOrder::Floor + 10;
    floor->Resize(map.width, map.height);
    walls->Resize(map.width, map.height);
    for (int row = 0; row < map.height; row++)
        for (int column = 0; column < map.width; column++) {
            floor->SetTile(column, row, FloorTile(theme, map, {column, row}, looks));
            walls->SetTile(column, row, WallTile(theme, map, {column, row}, looks));
        }
    room.wallTiles = Ref<TileLayer>(walls);
    room.floorTiles = Ref<TileLayer>(floor);
}

void BuildColliders(App& app, PlatfomBlueprint& room, const RoomMap& map) {
    Object* root = &room.GetObject();
    AddWalls(Child(app, "solid", root), map, CellsWhere(map, [&](int c, int r) {
                 char here = map.At(c, r);
                 return here == RoomChar::Wall || here == RoomChar::Torch;
             }));
    for (int door = 0; door < DoorCount; door++) {
        const auto& cells = map.doors[static_cast<size_t>(door)];
        if (cells.empty()) continue;
        Object* blocker = Child(app, "door" + std::to_string(door), root);
        AddWalls(blocker, map, CellsWhere(map, [&](int c, int r) {
                     return std::find(cells.begin(), cells.end(), RoomCell{c, r}) != cells.end();
                 }));
        room.doors[static_cast<size_t>(door)] = Ref<Object>(blocker);
        // The doorway a player passes while the door stands open.
        Object* doorway = Child(app, "doorway" + std::to_string(door), root, map.DoorCentre(door));
        auto* pass = doorway->Add<Box>();
        bool across = door <= 1;  // the up and down doors lie along a row
        float length = static_cast<float>(cells.size()) * RoomMap::Tile;
        pass->size = across ? glm::vec2(length, RoomMap::Tile) : glm::vec2(RoomMap::Tile, length);
        pass->trigger = true;
        doorway->SetActive(false);
        room.doorways[static_cast<size_t>(door)] = Ref<Object>(doorway);
    }
    if (!map.CellsOf(RoomChar::Pit).empty()) {
        Object* holes = Child(app, "holes", root);
        holes->SetTag("Hole");
        AddWalls(holes, map, CellsWhere(map, [&](int c, int r) { return map.IsPit(c, r); }))->trigger = true;
    }
    auto gateCells = map.CellsOf(RoomChar::Gate);
    if (!gateCells.empty()) {
        Object* gates = Child(app, "gates", root);
        AddWalls(gates, map, CellsWhere(map, [&](int c, int r) { return map.At(c, r) == RoomChar::Gate; }));
        for (const RoomCell& cell : gateCells)
            AddSprite(app, "gate", "lock_gate", gates, map.CellCentre(cell), DrawOrder::Default);
        room.gates = Ref<Object>(gates);
    }
    Object* entry = Child(app, "entry", root, (map.EntryMin() + map.EntryMax()) / 2.0f);
    auto* box = entry->Add<Box>();
    box->size = map.EntryMax() - map.EntryMin();
    box->trigger = true;
    room.entry = Ref<Object>(entry);
}

constexpr float DecalChance = 0.07f;  // of a plain floor tile

/// One of the run's theme's decals, drawn from the room's own looks so that the dressing moves no
/// draw of the run's sequence; "" outside a run.
std::string PickDecal(Random& looks) {
    PlatManager* run = PlatManager::s();
    ObjectRateWithID<std::string>* table = run ? run->CurrPlat().Sprites("Decal") : nullptr;
    if (!table || table->ObjectList.empty()) return "";
    float total = 0;
    for (const auto& entry : table->ObjectList) total += entry.rate;
    float roll = looks.Value() * total;
    for (const auto& entry : table->ObjectList) {
        if (roll < entry.rate) return entry.Object;
        roll -= entry.rate;
    }
    return table->ObjectList.back().Object;
}

/// A decoration point: it dresses itself when its room first shows.
void AddDecoration(App& app, PlatfomBlueprint& room, glm::vec2 at, const RoomTemplate::Decoration& look) {
    Object* point = Child(app, "decoration", &room.GetObject(), at);
    // Set up inactive: a point in an active room dresses itself as soon as it is enabled.
    point->SetActive(false);
    if (look.ChangeSprite) {
        auto* sprite = point->Add<Sprite>();
        sprite->order.value = DrawOrder::Decal;
    }
    auto* deco = point->Add<SpawnObForDung>();
    deco->spawnUnit = look.spawnUnit;
    deco->SpawnDeco = look.SpawnDeco;
    deco->DecoTag = look.DecoTag;
    deco->ChangeSprite = look.ChangeSprite;
    deco->SpriteTag = look.SpriteTag;
    deco->RandomRotate = look.RandomRotate;
    point->SetActive(true);
}

/// What a `$` holds: the room's own prize, or a prize point. The exit's portal and the boss's
/// prize are placed by the level, at the exit's first `$` and the boss room's centre.
void AddPrize(App& app, PlatfomBlueprint& room, glm::vec2 at) {
    if (room.tagNode == "End" || room.tagNode == "Boss") return;
    if (!room.templ->prize.empty()) {
        if (Object* made = app.Instantiate(room.templ->prize, at, &room.GetObject())) made->SetLocalPosition(at);
        return;
    }
    Child(app, "prize_point", &room.GetObject(), at)->Add<MapGenerate::SpawnPrizePoint>();
}

/// The chicken also keeps the dungeon's shops, where a player has coins for its re-rolls. Its
/// draws (how often it re-rolls, its wares) come from a generator seeded by the room's looks,
/// so that a shop room moves no draw of the run's own sequence.
constexpr const char* ShopKeeper = "hub_chicken";

void AddKeeper(App& app, PlatfomBlueprint& room, glm::vec2 at, Random& looks) {
    uint64_t seed = looks.NextU64();
    App::Building hold(app);  // its OnCreate waits for the seed
    Object* keeper = app.Instantiate(ShopKeeper, at, &room.GetObject());
    if (!keeper) return;
    keeper->SetLocalPosition(at);
    if (auto* chicken = keeper->Get<NpcInteractive_chicken>()) chicken->DrawFrom(seed);
}

void BuildPlaces(App& app, PlatfomBlueprint& room, const RoomMap& map, const std::string& theme, Random& looks) {
    const ThemeLook& look = LookOf(theme);
    Object* root = &room.GetObject();
    for (int row = 0; row < map.height; row++)
        for (int column = 0; column < map.width; column++) {
            glm::vec2 at = map.CellCentre({column, row});
            switch (map.At(column, row)) {
            case RoomChar::Spawn: room.spawnPoints.push_back(at); break;
            case RoomChar::Prize:
                room.prizePoints.push_back(at);
                AddPrize(app, room, at);
                break;
            case RoomChar::Trap:
                room.trapPoints.push_back(at);
                AddSprite(app, "trap", theme + "_spikes_down", root, at, DrawOrder::Decal);
                break;
            case RoomChar::Breakable:
                room.breakablePoints.push_back(at);
                AddBreakable(app, Pick(look.props, looks), root, at);
                break;
            case RoomChar::Decoration: AddDecoration(app, room, at, room.templ->decoration); break;
            case RoomChar::Floor:
                // Beyond its map's points, a room's floor is strewn with the theme's decals: a
                // few, off the tiles' centres, flat under everyone's feet.
                if (looks.Value() < DecalChance) {
                    // Whole art pixels (a tile is 16), up to four from the centre.
                    glm::vec2 off = glm::round(glm::vec2(looks.Range(-4.0f, 4.0f), looks.Range(-4.0f, 4.0f)));
                    std::string decal = PickDecal(looks);
                    if (!decal.empty())
                        AddSprite(app, "decal", decal, root, at + off * (RoomMap::Tile / 16), DrawOrder::Decal);
                }
                break;
            case RoomChar::Keeper: AddKeeper(app, room, at, looks); break;
            case RoomChar::Torch:
            case RoomChar::Brazier: {
                bool torch = map.At(column, row) == RoomChar::Torch;
                Object* holder = AddSprite(app, torch ? "torch" : "brazier", torch ? look.torch : look.brazier, root,
                                           at, DrawOrder::Default);
                Object* flame = AddSprite(app, "flame", look.flame + "1", holder, {0, 0.06f}, DrawOrder::Default + 1);
                flame->Add<SpriteAnimator>()->state = look.flame;
                auto* light = holder->Add<Light>();
                light->tint = look.tint;
                light->radius = torch ? 0.55f : 0.7f;
                light->flicker = 0.15f;
                break;
            }
            default: break;
            }
        }
}

}  // namespace

PlatfomBlueprint* BuildRoom(const RoomTemplateRef& templ, const std::string& theme, int seed, Object* parent) {
    App& app = App::Current();
    Random looks(static_cast<uint64_t>(seed));
    Object* root = app.CreateObject("room." + templ->name, parent);
    auto* room = root->Add<PlatfomBlueprint>();
    room->templ = templ;
    room->theme = theme;
    room->tagNode = templ->tagNode;
    BuildTiles(app, *room, templ->map, theme, looks);
    BuildColliders(app, *room, templ->map);
    BuildPlaces(app, *room, templ->map, theme, looks);
    for (int door = 0; door < DoorCount; door++) room->ShowDoor(door, true);
    return room;
}

}  // namespace md
