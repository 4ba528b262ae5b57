// Rooms dressed from their theme's tables: decoration points take the theme's decals (and lay
// out its small things), prize points lay out a treasure, shops and the cursed room stand their
// pedestals, and a boss room takes its dressing instead.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldText.h"
#include "game/dungeon/RunSupport.h"
#include "game/dungeon/rooms/RoomAssembly.h"
#include "game/dungeon/rooms/RoomDressing.h"
#include "game/items/world/ItemMono.h"

namespace md {
namespace {

using M = PlatManager::HardMode;

// Pairs a level and difficulty with the theme they must lead to; the test asserts that match
// before it looks at any room.
struct ThemeLevel {
    const char* theme;
    int level;
    M mode;
};
const ThemeLevel ThemeLevels[] = {
    {"prison", 1, M::Normal}, {"forest", 1, M::Hard},   {"crypt", 5, M::Normal},
    {"ice", 5, M::Hard},      {"desert", 9, M::Normal},
};

/// Every template of the theme built at once under one parent, and a second and a half to dress.
std::vector<PlatfomBlueprint*> BuildEveryTemplate(RunLevel& run, MapGenerate::Platform& theme) {
    // The start room goes first, so it is the front of the returned list; the boss level test
    // relies on that. The end and boss rooms are left out.
    std::vector<RoomTemplateRef> templates{theme.startNode};
    for (const auto& entry : theme.platfomBlueprints.ObjectList) templates.push_back(entry.Object);
    for (const auto& other : theme.otherRooms)
        for (const auto& entry : other.plats.ObjectList) templates.push_back(entry.Object);
    Object* parent = run.game.GetApp().CreateObject("rooms");
    parent->SetPosition({40, 40});
    std::vector<PlatfomBlueprint*> rooms;
    for (const RoomTemplateRef& templ : templates) rooms.push_back(BuildRoom(templ, theme.NameMap, 7, parent));
    // Prizes come with a delay: a room shown for 1.2 s has its prize, as a later test checks, so
    // 1.5 s is enough for everything counted here.
    run.game.Run(1.5s);
    return rooms;
}

// Looks the image up by name and ignores its rate. A theme without the table gives null, which
// counts as not found.
bool InTable(ObjectRateWithID<std::string>* table, const std::string& image) {
    if (!table) return false;
    for (const auto& entry : table->ObjectList)
        if (entry.Object == image) return true;
    return false;
}

TEST(RoomDressing, EachThemesRoomsAreDressedFromItsOwnTables) {
    for (const ThemeLevel& at : ThemeLevels) {
        SCOPED_TRACE(at.theme);
        // Each theme gets a fresh level, whose destructor also checks that nothing logged an error
        // while the rooms were dressed.
        RunLevel run(at.level, at.mode);
        MapGenerate::Platform& theme = run.Run().CurrPlat();
        ASSERT_EQ(theme.NameMap, at.theme);
        // Totals over all rooms of one theme. They are checked after the loop, so that the checks
        // per child cannot pass merely because no such child was there.
        int decals = 0, strewn = 0, laidOut = 0, wares = 0, cursed = 0, treasures = 0;
        for (PlatfomBlueprint* room : BuildEveryTemplate(run, theme)) {
            SCOPED_TRACE(room->templ->name);
            for (Object* child : room->GetObject().Children()) {
                if (child->Name() == "decoration") {
                    // Each player dresses its own rooms, so nothing of it may stop anyone.
                    EXPECT_EQ(child->GetInChildren<Collider>(true), nullptr);
                    if (auto* sprite = child->Get<Sprite>()) {
                        EXPECT_TRUE(InTable(theme.Sprites("Decal"), sprite->image)) << sprite->image;
                        decals++;
                    }
                    // Small things are laid out as children of the decoration point, so a point
                    // with only a decal adds 0.
                    laidOut += static_cast<int>(child->Children().size());
                }
                if (child->Name() == "decal") {
                    // The floor strewn beyond the map's points: flat, the theme's own, and only
                    // over plain floor, never a wall or a pit.
                    EXPECT_EQ(child->GetInChildren<Collider>(true), nullptr);
                    EXPECT_TRUE(InTable(theme.Sprites("Decal"), child->Get<Sprite>()->image));
                    EXPECT_EQ(child->Get<Sprite>()->order.value, DrawOrder::Decal);
                    const RoomMap& map = room->templ->map;
                    glm::vec2 at = child->Local().position;
                    // Turns a position measured from the room's centre, y upwards, into a cell
                    // counted from the top left. With a width of 8, x = -3.5 tiles gives 0.5,
                    // column 0; with a height of 5, y = 1 tile gives 1.5, row 1.
                    int column = static_cast<int>(std::floor(at.x / RoomMap::Tile + map.width / 2.0f));
                    int row = static_cast<int>(std::floor(map.height / 2.0f - at.y / RoomMap::Tile));
                    EXPECT_EQ(map.At(column, row), RoomChar::Floor);
                    strewn++;
                }
                if (child->Name() == "prize_point") {
                    ASSERT_EQ(child->Children().size(), 1u) << "a prize point lays out one prize";
                    EXPECT_EQ(child->Children().front()->Name(), "chest_treasure");
                    treasures++;
                }
                // The cursed pedestal carries ItemCursed beside ItemMonoSell, so it has to be told
                // apart in here or it would be counted among the shop wares.
                if (auto* ware = child->Get<ItemMonoSell>()) {
                    ASSERT_TRUE(ware->item) << "a pedestal holds an item";
                    if (child->Get<ItemCursed>()) {
                        EXPECT_TRUE(ware->textValue->text.empty()) << "the cursed item costs nothing";
                        cursed++;
                    } else {
                        // The label must show the final value, the one FinalValue works out, and
                        // nothing else around the number.
                        EXPECT_EQ(ware->textValue->text, std::to_string(ware->FinalValue()));
                        wares++;
                    }
                }
            }
        }
        EXPECT_GT(decals, 0);
        EXPECT_GT(strewn, decals) << "most of a floor's decals lie beyond its points";
        // Holds both ways: a theme with a Deco table must lay something out, and one without it
        // must lay out nothing.
        EXPECT_EQ(laidOut > 0, theme.Templates("Deco") != nullptr) << "the start room lays out the theme's things";
        EXPECT_EQ(wares, 12) << "two shops of six";
        EXPECT_EQ(cursed, 1);
        EXPECT_EQ(treasures, 2) << "one chest in each treasure room";
    }
}

TEST(RoomDressing, ARoomLeftBeforeItsPrizeCameLaysItOutWhenItShowsAgain) {
    RunLevel run(1);
    MapGenerate::Platform& theme = run.Run().CurrPlat();
    RoomTemplateRef treasure;
    for (const auto& other : theme.otherRooms)
        if (other.tag == "Treasure") treasure = other.plats.ObjectList.front().Object;
    ASSERT_TRUE(treasure);
    PlatfomBlueprint* room = BuildRoom(treasure, theme.NameMap, 7, nullptr);
    Object* point = nullptr;
    for (Object* child : room->GetObject().Children())
        if (child->Name() == "prize_point") point = child;
    ASSERT_TRUE(point);
    run.game.Run(0.5s);
    // Hidden after 0.5 s, before the prize has come. The 2 s that pass while the room is hidden
    // must not bring it.
    room->GetObject().SetActive(false);
    run.game.Run(2s);
    EXPECT_TRUE(point->Children().empty());
    room->GetObject().SetActive(true);
    // Long enough whether the wait goes on from where it stopped or starts again.
    run.game.Run(1.2s);
    EXPECT_EQ(point->Children().size(), 1u);
    // Showing the room starts the dressing again, so a prize already laid out has to be
    // remembered; otherwise a second child would appear within the next 1.2 s.
    room->GetObject().SetActive(false);
    room->GetObject().SetActive(true);
    run.game.Run(1.2s);
    EXPECT_EQ(point->Children().size(), 1u) << "and only once";
}

TEST(RoomDressing, OnABossLevelOnlyTheBossRoomIsDressed) {
    // Level 4 is a boss level, which the boss room asserted below confirms.
    RunLevel run(4);
    Dung* boss = run.Run().bossDung();
    ASSERT_TRUE(boss);
    int dressing = 0;
    // Adds 1 for each child of that name, so a second copy of the dressing fails the test as much
    // as a missing one.
    for (Object* child : boss->GetObject().Children()) dressing += child->Name() == "prison_boss_deco" ? 1 : 0;
    EXPECT_EQ(dressing, 1);
    // A decoration point stays bare there.
    MapGenerate::Platform& theme = run.Run().CurrPlat();
    // The ordinary templates are built by hand here, on the boss level, to show that the level and
    // not the template decides whether a point is dressed.
    std::vector<PlatfomBlueprint*> rooms = BuildEveryTemplate(run, theme);
    for (Object* child : rooms.front()->GetObject().Children())
        if (child->Name() == "decoration") EXPECT_TRUE(child->Get<Sprite>()->image.empty());
}

}  // namespace
}  // namespace md
