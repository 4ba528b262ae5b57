// A picture of a room with a chest of each level, a locked one and a prop broken into its debris,
// drawn in an offscreen window. With MORROWDEEP_TEST_SHOTS set to a folder it is kept there.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/dungeon/objects/ObjectManager.h"
#include "game/dungeon/rooms/MapBuilder.h"
#include "game/items/ItemWorld.h"
#include "game/items/chests/Chest.h"
#include "game/items/model/ItemSeams.h"

namespace md {
namespace {

// Builds a small prison dungeon, hides its rooms and shows again the first one that has breakable
// points, so that the picture holds a single room. Camera, chests and props are then placed
// relative to that room's centre. The frame is drawn before it is captured, and the test itself
// checks little more than that the capture has a width; judging the look is left to whoever opens
// the saved picture.
TEST(ChestLook, ChestsOfEachLevelAndABrokenPropInARoom) {
    ItemWorld world(GameOptions().WithWindow());
    GameFixture& game = world.game;
    game.Spawn("effect_manager");
    auto* builder = game.GetApp().CreateObject("level")->Add<MapBuilder>();
    builder->theme = "prison";
    MapBluePrint::maxRoom = 6;
    ASSERT_TRUE(builder->BuildAll());
    PlatfomBlueprint* shown = nullptr;
    for (auto& room : builder->allPlats) {
        room->GetObject().SetActive(false);
        if (!shown && !room->breakablePoints.empty()) shown = room.Get();
    }
    ASSERT_NE(shown, nullptr);
    shown->GetObject().SetActive(true);
    glm::vec2 centre = shown->GetObject().Position();
    Object* camera = game.GetApp().CreateObject("camera");
    camera->Add<Camera>()->size = 0.5f;
    camera->SetPosition(centre);
    // Spreads the levels along one row in steps of 0.24 from the left: level 0 stands at -0.36
    // from the centre, level 3 at +0.36.
    for (int level = 0; level < Chest::Levels; level++)
        ObjectManager::SpawnChest(centre + glm::vec2(-0.36f + 0.24f * level, 0.1f), level);
    Chest* locked = ObjectManager::SpawnChest(centre + glm::vec2(0.12f, -0.18f), 0)->Get<Chest>();
    game.Frame();
    locked->Locked = true;
    locked->Locker->SetActive(true);
    Object* crate = game.Spawn("breakable_prison_crate", centre + glm::vec2(-0.24f, -0.2f));
    game.Spawn("breakable_prison_barrel", centre + glm::vec2(-0.4f, -0.2f));
    *ItemSeams::playerPosition = [centre](glm::vec2& at) {
        at = centre + glm::vec2(-0.5f, -0.3f);
        return true;
    };
    game.Frame();
    auto* prop = crate->Get<Object_Behavior>();
    // Hits of one point each, as many as the crate has health, wear it down to nothing; the barrel
    // beside it stays whole for comparison.
    for (int i = 0; i < prop->MaxHeath; i++) prop->Damage(1, false, -1);
    game.Run(2.5s);
    game.GetApp().Draw();
    Renderer& renderer = game.GetApp().Get<Renderer>();
    Image frame = renderer.CaptureFrame();
    EXPECT_GT(frame.size.x, 0);
    if (const char* shots = std::getenv("MORROWDEEP_TEST_SHOTS"))
        EXPECT_TRUE(renderer.Screenshot(std::filesystem::path(shots) / "chests-and-breakables.png"));
}

}  // namespace
}  // namespace md
