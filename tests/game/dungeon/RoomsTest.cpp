/*
 * Follows rooms from their text maps to a drawn level: parsing and its refusals, the contents of
 * each theme, the landing spot behind each door, the assembly of linked rooms, and a picture per
 * theme. Templates are read straight from the content, while whole levels go through BuildLevel,
 * which sets the room limit before it builds. The layout lives in static MapBluePrint state that
 * the builder and the checks share, so a received record has to be in place before the build. Room
 * positions are measured from the room's centre with y upwards, while cells count from the top
 * left, and several checks convert between the two.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/dungeon/layout/MapRecord.h"
#include "game/dungeon/rooms/MapBuilder.h"
#include "game/dungeon/rooms/RoomTiles.h"
#include "support/GameFixture.h"

namespace md {
namespace {

// Wraps the rows in a top wall with a two-cell door in columns 3 and 4 and a closed bottom wall.
// The rows bring their own side walls and must be 8 wide; three of them make a map of 8 by 5.
std::string Ring(const std::vector<std::string>& inside) {
    std::string text = "###UU###\n";
    for (const std::string& row : inside) text += row + "\n";
    return text + "########\n";
}

TEST(RoomMaps, BadMapsAreRefusedWithTheirPlace) {
    // The sound map comes first: it shows that the frame, a side door and a spawn all parse, so
    // the refusals below are due to what each case changes.
    ASSERT_TRUE(RoomMap::Parse(Ring({"#......#", "L..s...#", "#......#"})));
    struct Case {
        const char* why;
        std::string text;
    };
    // Nearly every case spoils one thing in an otherwise sound map. The split door is written out
    // in full because Ring's top row has its two door cells side by side; in the case of the door
    // onto a wall, columns 3 and 4 below the door are wall, and in the cut off floor a full row of
    // wall parts the room in two.
    const Case cases[] = {
        {"too small", "###\n#.#\n###\n"},
        {"rows of different width", Ring({"#......#", "#.....#", "#......#"})},
        {"unknown tile", Ring({"#......#", "#..x...#", "#......#"})},
        {"open ring", Ring({"#......#", "........", "#......#"})},
        {"door off its side", Ring({"#......#", "#..U...#", "#......#"})},
        {"door split in two", "#U#U####\n#......#\n#......#\n#......#\n########\n"},
        {"door onto a wall", Ring({"#####..#", "#......#", "#......#"})},
        {"floor cut off", Ring({"#......#", "########", "#......#"})},
        {"spawn at a pit's edge", Ring({"#......#", "#..s~..#", "#......#"})},
        {"prize at a pit's edge", Ring({"#...~..#", "#...$..#", "#......#"})},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so a message left by an earlier case cannot stand in for a
        // missing one.
        std::string error;
        EXPECT_FALSE(RoomMap::Parse(c.text, &error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
}

TEST(RoomMaps, EveryThemeHasItsRooms) {
    GameFixture game;
    for (const std::string& theme : MapGenerate::Platform::Themes) {
        SCOPED_TRACE(theme);
        auto platform = MapGenerate::Platform::FromContent(theme);
        ASSERT_TRUE(platform);
        EXPECT_GE(platform->platfomBlueprints.ObjectList.size(), 8u);
        // These count templates, not cells: each comparison adds 0 or 1, so a room with ten pit
        // cells still adds 1.
        int hard = 0, withPits = 0, withTraps = 0, withBreakables = 0;
        for (const auto& entry : platform->platfomBlueprints.ObjectList) {
            const RoomMap& map = entry.Object->map;
            hard += entry.Object->hard;
            withPits += !map.CellsOf(RoomChar::Pit).empty();
            withTraps += !map.CellsOf(RoomChar::Trap).empty();
            withBreakables += !map.CellsOf(RoomChar::Breakable).empty();
            // Wave monsters need somewhere to appear, so every template in the fight table must
            // have at least one spawn cell.
            EXPECT_FALSE(map.CellsOf(RoomChar::Spawn).empty()) << entry.Object->name;
        }
        EXPECT_GT(hard, 0);
        EXPECT_GT(withPits, 0);
        EXPECT_GT(withTraps, 0);
        EXPECT_GT(withBreakables, 0);
        // Comparing whole sets catches a missing kind and an unknown one alike, while a tag listed
        // twice does no harm.
        std::set<std::string> special;
        for (const auto& other : platform->otherRooms) special.insert(other.tag);
        EXPECT_EQ(special, (std::set<std::string>{"SellRoom", "Treasure", "Cursed"}));
        EXPECT_FALSE(platform->endNode->map.CellsOf(RoomChar::Prize).empty());
    }
}

TEST(RoomMaps, EveryDoorOfEveryTemplateLandsAPlayerOnClearFloorInside) {
    GameFixture game;
    const float jump = 2 * RoomMap::Tile;  // the rooms' jump past the arrival door
    // Counted so that the test cannot pass on empty content, or on maps where the landing spot
    // never needs to move.
    int doors = 0, moved = 0;
    for (const std::string& theme : MapGenerate::Platform::Themes) {
        auto platform = MapGenerate::Platform::FromContent(theme);
        ASSERT_TRUE(platform);
        // The single rooms and both tables together, since a player can arrive through a door of
        // any of them.
        std::vector<RoomTemplateRef> templates{platform->startNode, platform->endNode, platform->bossRoom};
        for (const auto& entry : platform->platfomBlueprints.ObjectList) templates.push_back(entry.Object);
        for (const auto& other : platform->otherRooms)
            for (const auto& entry : other.plats.ObjectList) templates.push_back(entry.Object);
        for (const RoomTemplateRef& templ : templates) {
            const RoomMap& map = templ->map;
            for (int door : map.DoorNumbers()) {
                SCOPED_TRACE(theme + " " + templ->name + " door " + std::to_string(door));
                doors++;
                // The spot straight in from the door. Inward is scaled by the jump in tiles, 2
                // here, so it stands for a step of one tile.
                glm::vec2 nominal = map.DoorCentre(door) + RoomMap::Inward(door) * (jump / RoomMap::Tile);
                glm::vec2 at = map.ClearFloorNear(nominal, door);
                // ClearFloorNear gives back the nominal spot unchanged where that is clear, so any
                // difference means it had to look further.
                moved += at != nominal;
                EXPECT_TRUE(map.ClearToStand(at));
                // Inside, and no nearer to the door than the jump.
                EXPECT_GE(glm::dot(at - map.DoorCentre(door), glm::normalize(RoomMap::Inward(door))), jump - 1e-4f);
                // The room is centred on its origin, so each side lies half the width or height
                // away.
                EXPECT_LT(std::abs(at.x), map.width * RoomMap::Tile / 2);
                EXPECT_LT(std::abs(at.y), map.height * RoomMap::Tile / 2);
                // The doors shut once the entry trigger is touched: by then the player is off
                // every door.
                glm::vec2 low = map.EntryMin(), high = map.EntryMax();
                for (int other : map.DoorNumbers()) {
                    glm::vec2 d = map.DoorCentre(other);
                    // How far the door lies outside the entry rectangle along its farthest axis,
                    // negative when inside. In tiles, with a rectangle from (-2, -1) to (2, 1) and
                    // a door at (-4, 0), the four values are 2, -6, -1 and -1, so the result is 2
                    // and just passes.
                    float outside = std::max({low.x - d.x, d.x - high.x, low.y - d.y, d.y - high.y});
                    EXPECT_GE(outside, 2 * RoomMap::Tile);
                }
            }
        }
    }
    EXPECT_GT(doors, 5 * 10 * 2);
    EXPECT_GT(moved, 0) << "some templates have a pit, a pillar or a trap where the jump lands";
}

/// A level of one theme built in a scene, with the generator on the builder's object.
MapBuilder* BuildLevel(GameFixture& game, const std::string& theme, int rooms) {
    Object* level = game.GetApp().CreateObject("level");
    auto* builder = level->Add<MapBuilder>();
    builder->theme = theme;
    MapBluePrint::maxRoom = rooms;
    // EXPECT instead of ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(builder->BuildAll());
    return builder;
}

TEST(Assembly, EachThemeBuildsNumberedRoomsWithDoorsThatMeet) {
    GameFixture game;
    for (const std::string& theme : MapGenerate::Platform::Themes) {
        SCOPED_TRACE(theme);
        MapBuilder* builder = BuildLevel(game, theme, 8);
        // Room i is built from node i; the loop below relies on the two lists having the same
        // length and order.
        const auto& nodes = *MapBluePrint::platNodes;
        ASSERT_EQ(builder->allPlats.size(), nodes.size());
        for (size_t i = 0; i < builder->allPlats.size(); i++) {
            PlatfomBlueprint* room = builder->allPlats[i].Get();
            EXPECT_EQ(room->platID, static_cast<int>(i));
            // Only the start room is active after a build; the others wait hidden.
            EXPECT_EQ(room->GetObject().IsActive(), i == 0);
            EXPECT_EQ(room->myNode, nodes[i].get());
            const RoomMap& map = room->templ->map;
            for (int door = 0; door < DoorCount; door++) {
                // A template need not have a door on every side, and a side without one has
                // nothing to check.
                if (!room->ExitDoor(door)) continue;
                bool linked = room->IsLinked(door);
                // A linked door stands open, a door that leads nowhere stays shut and looks
                // like wall.
                EXPECT_EQ(room->doors[static_cast<size_t>(door)]->IsActiveSelf(), !linked);
                // One that leads nowhere shows the wall that runs past it, and the floor below a
                // top one has the face's shadow like the floor beside it.
                const char* const walls[] = {"_wall_face", "_wall_bottom", "_wall_side_left", "_wall_side_right"};
                for (const RoomCell& cell : map.doors[static_cast<size_t>(door)]) {
                    std::string tile = room->wallTiles->TileAt(cell.column, cell.row);
                    EXPECT_EQ(tile, linked ? DoorTile(theme, map, door, cell, DoorLook::Open) : theme + walls[door]);
                    // Rows count downwards, so row + 1 is the floor just below a top door; an open
                    // door has no wall face to shade it.
                    if (door == 0)
                        EXPECT_EQ(room->floorTiles->TileAt(cell.column, cell.row + 1),
                                  theme + (linked ? "_floor1" : "_floor_shadow"));
                }
                if (linked) {
                    PlatfomBlueprint* next = room->GetNeibour(door);
                    // The neighbour is entered through the opposite door, so a top door must lie
                    // on the next room's bottom door. Any gap would mean that the rooms were
                    // placed apart or overlap.
                    glm::vec2 gap = next->GetDoorPos(PlatNode::GetTheOpGate(door)) - room->GetDoorPos(door);
                    EXPECT_LT(glm::length(gap), 1e-4f);
                }
                // Whoever steps through the door is inside before the entry trigger fires.
                glm::vec2 d = map.DoorCentre(door), low = map.EntryMin(), high = map.EntryMax();
                float outside = std::max({low.x - d.x, d.x - high.x, low.y - d.y, d.y - high.y});
                EXPECT_GE(outside, 2 * RoomMap::Tile);
            }
            for (glm::vec2 at : room->spawnPoints) {
                // Spawn points are relative to the room's centre. With a width of 8, x = 0.5 tiles
                // gives 4.5, column 4; the row subtracts y because rows run downwards.
                int column = static_cast<int>(std::floor(at.x / RoomMap::Tile + map.width / 2.0f));
                int row = static_cast<int>(std::floor(map.height / 2.0f - at.y / RoomMap::Tile));
                EXPECT_TRUE(map.Walkable(column, row));
            }
            bool pits = !map.CellsOf(RoomChar::Pit).empty();
            int holes = 0;
            for (Object* child : room->GetObject().Children())
                if (child->CompareTag("Hole")) {
                    holes++;
                    EXPECT_TRUE(child->Get<TileWalls>()->trigger);
                }
            // All pits of a room share one Hole object, so ten pit cells still give one, and a
            // room without pits has none.
            EXPECT_EQ(holes, pits ? 1 : 0);
            // Decorations are drawn by each player for themselves, so they must stop no one.
            for (Object* child : room->GetObject().Children())
                if (child->Name() == "decoration") EXPECT_EQ(child->GetInChildren<Collider>(true), nullptr);
        }
        // The next theme is built in the same game, so this level is put away first.
        builder->GetObject().SetActive(false);
    }
}

TEST(Assembly, PlayersWithTheSameRecordStandInTheSameRooms) {
    std::string record;
    std::vector<std::string> master, guest;
    {
        // The block ends the first game before the second starts, so that only the names and the
        // record pass from one to the other.
        GameFixture game(GameOptions().WithSeed(11));
        MapBuilder* builder = BuildLevel(game, "crypt", 8);
        // Taken after the build, so it describes the layout that these rooms were made from.
        record = MapRecord::Encode(MapBluePrint::GeneratePlatNodeNetworksList());
        for (auto& room : builder->allPlats) master.push_back(room->templ->name);
    }
    GameFixture game(GameOptions().WithSeed(99));  // another generator state
    // Must come before BuildLevel: with the layout received, the build follows it. Without it, the
    // guest would lay out rooms from its own seed, 99 instead of 11.
    ASSERT_TRUE(MapBluePrint::ReceiveBluePrint(record));
    MapBuilder* builder = BuildLevel(game, "crypt", 8);
    for (auto& room : builder->allPlats) guest.push_back(room->templ->name);
    EXPECT_EQ(master, guest);
    // Encoding the layout again must give the same text, which shows that the guest's build took
    // the record as it was and added nothing.
    EXPECT_EQ(MapRecord::Encode(MapBluePrint::GeneratePlatNodeNetworksList()), record);
}

TEST(Assembly, ARoomOfEachThemeIsDrawn) {
    GameFixture game(GameOptions().WithWindow());
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "morrowdeep-rooms";
    std::filesystem::create_directories(folder);
    for (const std::string& theme : MapGenerate::Platform::Themes) {
        MapBuilder* builder = BuildLevel(game, theme, 6);
        Object* camera = game.GetApp().CreateObject("camera");
        camera->Add<Camera>()->size = 1.2f;  // the whole room
        // A fight room in the middle of the picture: the first with a top door that leads
        // nowhere, so that the picture shows how such a door looks, else the first.
        for (auto& room : builder->allPlats) room->GetObject().SetActive(false);
        // Every room is hidden first, so that only the chosen one appears in the picture.
        PlatfomBlueprint* shown = nullptr;
        for (auto& room : builder->allPlats)
            if (room->tagNode == "Fight" && room->ExitDoor(0) && !room->IsLinked(0)) {
                shown = room.Get();
                break;
            }
        // Once a room is chosen, the test on shown stops later ones from replacing it, so the
        // first fight room wins. The start room is the last resort, so shown is never null below.
        for (auto& room : builder->allPlats)
            if (!shown && room->tagNode == "Fight") shown = room.Get();
        if (!shown) shown = builder->allPlats.front().Get();
        shown->GetObject().SetActive(true);
        camera->SetPosition(shown->GetObject().Position());
        game.Frame();
        game.GetApp().Draw();
        EXPECT_TRUE(game.GetApp().Get<Renderer>().Screenshot((folder / (theme + ".png")).string()));
        // All themes share one game, so the camera and the level are removed, with a frame after
        // them, before the next theme creates its own.
        game.GetApp().Destroy(camera);
        game.GetApp().Destroy(&builder->GetObject());
        game.Frame();
    }
}

}  // namespace
}  // namespace md
