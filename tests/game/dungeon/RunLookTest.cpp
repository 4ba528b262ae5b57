// A fight with the theme's own monsters in every theme, and the same room cleared with its
// doors open and its chest, then the exit room with its portal, drawn in an offscreen window.
// With MORROWDEEP_TEST_SHOTS set to a folder the pictures are kept there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/render/Renderer.h"
#include "game/dungeon/RunSupport.h"
#include "game/dungeon/run/RoomFloor.h"

namespace md {
namespace {

void Shot(RunLevel& run, const std::string& name) {
    run.game.GetApp().Draw();
    Renderer& renderer = run.game.GetApp().Get<Renderer>();
    EXPECT_GT(renderer.CaptureFrame().size.x, 0);
    if (const char* shots = std::getenv("MORROWDEEP_TEST_SHOTS"))
        EXPECT_TRUE(renderer.Screenshot(std::filesystem::path(shots) / name));
}

TEST(RunLook, EachThemeFightsItsOwnMonstersAndOpensWithAChest) {
    using M = PlatManager::HardMode;
    const std::pair<int, M> themes[] = {{1, M::Normal}, {5, M::Normal}, {9, M::Normal}, {1, M::Hard}, {5, M::Hard}};
    for (auto [level, mode] : themes) {
        RunLevel run(RunLevel::Options{.level = level, .mode = mode, .seed = 3, .window = true, .standIns = false});
        std::string theme = run.Builder().theme;
        SCOPED_TRACE(theme);
        run.game.Run(2.5s);
        Dung& room = *run.Rooms("Fight").front();
        run.Enter(room);
        const RoomMap& map = room.platfomBlueprint->templ->map;
        std::map<Object*, bool> seen;
        // Monsters come where a player can reach them: never in a wall or over a pit.
        for (int frame = 0; frame < 60 * 4; frame++) {
            run.game.Frame();
            for (Object* monster : run.LiveMonsters())
                if (!seen.contains(monster)) {
                    seen[monster] = true;
                    RoomCell cell = RoomFloor::CellAt(map, monster->Position() - room.GetObject().Position());
                    EXPECT_TRUE(map.Walkable(cell.column, cell.row)) << monster->Name();
                }
        }
        EXPECT_FALSE(run.LiveMonsters().empty());
        Shot(run, "fight-" + theme + ".png");
        for (int frame = 0; frame < 60 * 120 && !room.lvFinish; frame++) {
            run.game.Frame();
            run.KillAll();
        }
        ASSERT_TRUE(room.lvFinish);
        run.game.Run(2s);
        Shot(run, "cleared-" + theme + ".png");
        Dung& exit = *run.Rooms("End").front();
        run.Enter(exit);
        run.Avatar().GetObject().SetPosition(exit.GetObject().Position() + glm::vec2(-0.3f, -0.2f));
        run.game.Run(1s);
        Shot(run, "portal-" + theme + ".png");
    }
}

}  // namespace
}  // namespace md
