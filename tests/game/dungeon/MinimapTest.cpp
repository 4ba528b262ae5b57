/*
 * Exercises the minimap at three depths: the tiles a level build produces, the zoom and slide of a
 * panel wired by hand, and the whole minimap in a running level driven by the Q key. Builder and
 * tiles meet in the static layout of MapBluePrint, where the tile, the room and the node of one
 * index belong together. The panel tests let game time pass between calls, because zoom and slide
 * play out over frames and only their end state is exact.
 */
#include <gtest/gtest.h>

#include "game/dungeon/RunSupport.h"
#include "game/dungeon/minimap/MiniMap.h"
#include "game/dungeon/rooms/MapBuilder.h"
#include "support/GameFixture.h"

namespace md {
namespace {

int Marks(const MinimapPlatfrom& tile) {
    int shown = 0;
    for (const Ref<Object>& mark : tile.gate) shown += mark->IsActiveSelf();
    return shown;
}

TEST(Minimap, EachRoomHasATileWithWallMarksWhereItHasNoDoor) {
    GameFixture game;
    auto* builder = game.GetApp().CreateObject("level")->Add<MapBuilder>();
    Object* icon = game.GetApp().CreateObject("marker");
    builder->PlayerIcon = Ref<Object>(icon);
    // The room limit is static and enters the tile positions below as well as the layout, so it
    // has to be set before the build.
    MapBluePrint::maxRoom = 7;
    ASSERT_TRUE(builder->BuildAll());
    ASSERT_EQ(builder->minimaps.size(), MapBluePrint::platNodes->size());
    for (size_t i = 0; i < builder->minimaps.size(); i++) {
        const MinimapPlatfrom& tile = *builder->minimaps[i];
        const PlatNode& node = *(*MapBluePrint::platNodes)[i];
        EXPECT_EQ(tile.myNode, &node);
        // A mark stands for a missing door: a room with one door shows 3 marks, one with four
        // shows none.
        EXPECT_EQ(Marks(tile), 4 - node.countGate());
    }
    // The start tile sits at the minimap's origin; the marker follows the room it is given.
    EXPECT_EQ(builder->minimaps[0]->GetObject().Position(), MapBuilder::MinimapOrigin);
    PlatfomBlueprint* last = builder->allPlats.back().Get();
    builder->SetPlayerIcon(last);
    // Subtracting maxRoom makes node coordinates relative to the start. With the limit of 7 used
    // here, a node at (8, 7) lies one Cell to the right of the origin and (7, 7) lies on it.
    glm::vec2 expected = MapBuilder::MinimapOrigin +
                         glm::vec2(last->myNode->x - MapBluePrint::maxRoom, last->myNode->y - MapBluePrint::maxRoom) *
                             MinimapPlatfrom::Cell;
    EXPECT_LT(glm::length(icon->Position() - expected), 1e-4f);

    // A tile of a room with every door set shows no mark.
    PlatNode full;
    full.door = {true, true, true, true};
    MinimapPlatfrom* tile = MinimapPlatfrom::Make(nullptr);
    tile->SetUp(&full, {1, 1, 1, 1});
    EXPECT_EQ(Marks(*tile), 0);
}

TEST(Minimap, ZoomingTwiceComesBackAndASecondSlideTakesOver) {
    GameFixture game;
    Object* object = game.GetApp().CreateObject("minimap");
    auto* minimap = object->Add<MiniMap>();
    auto* frame = game.GetApp().CreateObject("frame")->Add<UiRect>();
    auto* panel = game.GetApp().CreateObject("panel")->Add<UiRect>();
    auto* camera = game.GetApp().CreateObject("camera")->Add<Camera>();
    camera->panel = true;
    minimap->Map = Ref<UiRect>(frame);
    minimap->panel = Ref<UiRect>(panel);
    minimap->cam = Ref<Camera>(camera);

    minimap->MiniMapControl();
    game.Run(0.2s);
    // The second toggle comes only 0.2 s after the first, and the view must still end exactly at
    // its normal values.
    minimap->MiniMapControl();
    game.Run(1s);
    EXPECT_EQ(panel->position, MiniMap::NormalPanel);
    EXPECT_FLOAT_EQ(panel->GetObject().Local().scale.x, 1);
    EXPECT_FLOAT_EQ(camera->size, MiniMap::NormalCells * MinimapPlatfrom::Cell);

    minimap->TurnPanel(false);
    game.Run(0.25s);
    // Strictly between both ends, so the slide out is still running when the opposite one is asked
    // for. If it kept running, it would pull the frame away from SlidIn.
    float midway = frame->position.x;
    EXPECT_GT(midway, MiniMap::SlidIn);
    EXPECT_LT(midway, MiniMap::SlidOut);
    minimap->TurnPanel(true);
    game.Run(1s);
    EXPECT_FLOAT_EQ(frame->position.x, MiniMap::SlidIn);
    EXPECT_TRUE(*MiniMap::on);
}

TEST(Minimap, ALevelShowsItsMapBesideTheFightAndQPutsItAway) {
    RunLevel run;
    run.game.Run(2.5s);
    run.Run().Loaded();  // as the loading screen reports the arrival
    run.game.Run(1s);
    MiniMap* minimap = MiniMap::s();
    ASSERT_TRUE(minimap) << "the level's HUD holds the minimap";
    ASSERT_TRUE(minimap->Map && minimap->panel && minimap->cam);
    EXPECT_TRUE(minimap->Map->GetObject().IsActive());
    EXPECT_TRUE(minimap->cam->panel);
    EXPECT_TRUE(*MiniMap::on);
    EXPECT_FLOAT_EQ(minimap->Map->position.x, MiniMap::SlidIn);
    // The camera looks at the marker, which stands on the start room's tile.
    ASSERT_TRUE(run.Builder().PlayerIcon && run.Builder().miniMapCamera);
    EXPECT_EQ(run.Builder().miniMapCamera.Get(), &minimap->cam->GetObject());
    EXPECT_EQ(run.Builder().PlayerIcon->Position(), MapBuilder::MinimapOrigin);
    EXPECT_EQ(minimap->cam->GetObject().Position(), MapBuilder::MinimapOrigin);

    run.game.Platform().PressKey(Key::Q);
    // No frame runs between press and release, so even so short a tap has to count as one toggle.
    run.game.Platform().ReleaseKey(Key::Q);
    run.game.Run(1s);
    EXPECT_FLOAT_EQ(minimap->Map->position.x, MiniMap::SlidOut);
    run.game.Platform().PressKey(Key::Q);
    run.game.Platform().ReleaseKey(Key::Q);
    run.game.Run(1s);
    EXPECT_FLOAT_EQ(minimap->Map->position.x, MiniMap::SlidIn);
}

}  // namespace
}  // namespace md
