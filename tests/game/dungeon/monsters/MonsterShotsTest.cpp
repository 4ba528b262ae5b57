// A fight in a room of each theme, drawn: the hero among monsters of that theme with the health
// bar of the one it hit. The pictures go to MORROWDEEP_TEST_SHOTS (a temporary folder without
// it) for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/dungeon/layout/MapBluePrint.h"
#include "game/dungeon/monsters/HeathBarMon.h"
#include "game/dungeon/monsters/MonsterFixture.h"
#include "game/dungeon/rooms/MapBuilder.h"
#include "game/dungeon/rooms/PlatfomBlueprint.h"

namespace md {

TEST(MonsterShots, AFightInEachThemeIsDrawn) {
    const char* shots = std::getenv("MORROWDEEP_TEST_SHOTS");
    std::filesystem::path folder = shots ? shots : std::filesystem::temp_directory_path() / "morrowdeep-monsters";
    std::filesystem::create_directories(folder);
    // Five monsters in each theme, which the spacing on the ring below relies on.
    const std::map<std::string, std::vector<std::string>> fights = {
        {"prison", {"slime", "robot", "gunbot", "bomber", "rat"}},
        {"crypt", {"skeleton", "ghost", "eye", "hexer", "bat"}},
        {"desert", {"sand_crab", "cactus", "mummy", "oasis_piranha", "magma_slime"}},
        {"forest", {"goblin_spear", "goblin_shaman", "mushroom", "flower", "bog_fishman"}},
        {"ice", {"yeti", "fishman", "frost_eye", "frost_slime", "ice_crab"}},
    };
    for (const auto& [theme, monsters] : fights) {
        MonsterGame game(GameOptions().WithWindow());
        App::Scope scope(game.GetApp());
        game.GetApp().Get<UiSystem>();
        // The bar exists before the fight begins, so it is there to react when a monster is
        // struck.
        auto* bar = game.Spawn("monster_heath_bar")->Get<HeathBarMon>();
        Object* level = game.GetApp().CreateObject("level");
        auto* builder = level->Add<MapBuilder>();
        builder->theme = theme;
        // A static limit, so it has to be set before BuildAll reads it, and it stays set after
        // this test.
        MapBluePrint::maxRoom = 6;
        ASSERT_TRUE(builder->BuildAll());
        // The first room is the fallback; the loop replaces it with the first one tagged "Fight".
        PlatfomBlueprint* shown = builder->allPlats.front().Get();
        for (auto& room : builder->allPlats)
            if (room->tagNode == "Fight") {
                shown = room.Get();
                break;
            }
        // Only the chosen room stays active, so its neighbours add nothing to the picture.
        for (auto& room : builder->allPlats) room->GetObject().SetActive(room.Get() == shown);
        glm::vec2 centre = shown->GetObject().Position();
        game.avatar->GetObject().SetPosition(centre);
        Object* camera = game.GetApp().CreateObject("camera");
        camera->Add<Camera>()->size = 0.85f;
        camera->SetPosition(centre);
        for (size_t i = 0; i < monsters.size(); i++) {
            // 1.2566 is a fifth of a full turn in radians, so five monsters spread evenly. The
            // height is scaled by 0.7 twice, giving an ellipse 0.7 by 0.49: monster 1, at 72
            // degrees, lands about 0.22 right of the centre and 0.47 above it.
            float angle = static_cast<float>(i) * 1.2566f;
            game.Spawn(monsters[i], centre + 0.7f * glm::vec2(std::cos(angle), std::sin(angle) * 0.7f));
        }
        game.Run(2.5s);
        // Refilled after 2.5 seconds among monsters, so damage taken so far does not carry into
        // the last part of the scene.
        game.run.heath = game.run.maxHeath;
        // The strike brings up the health bar checked at the end. It takes 40% of the maximum, for
        // example 20 of 50, so that the bar shows a partly emptied state.
        if (!MonsterSystem::monster->empty())
            if (auto* body = (*MonsterSystem::monster)[0]->Get<PhysicalBody>())
                game.Strike(*body, body->MaxHeath * 0.4f);
        game.Run(0.3s);
        // Hero and camera go back to the centre because the fight may have moved them. The single
        // frame after this lets the scene take up the new positions before it is drawn.
        game.avatar->GetObject().SetPosition(centre);
        camera->SetPosition(centre);
        game.Frame();
        game.GetApp().Draw();
        EXPECT_TRUE(bar->Panel->IsActiveSelf());
        EXPECT_TRUE(game.GetApp().Get<Renderer>().Screenshot((folder / ("fight_" + theme + ".png")).string()));
    }
}

}  // namespace md
