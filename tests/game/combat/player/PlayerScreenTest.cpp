// A picture of the hero in a lit room with its on-screen controls, drawn in an offscreen window.
// With MORROWDEEP_TEST_SHOTS set to a folder the picture is kept there to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Renderer.h"
#include "game/combat/player/PlayerFixture.h"
#include "game/devtools/TestScene.h"

namespace md {

namespace {

int CountNear(const Image& image, glm::ivec4 area, glm::ivec3 colour, int tolerance) {
    int count = 0;
    for (int y = area.y; y < area.y + area.w && y < image.size.y; y++)
        for (int x = area.x; x < area.x + area.z && x < image.size.x; x++) {
            const uint8_t* p = image.At(x, y);
            if (std::abs(p[0] - colour.r) + std::abs(p[1] - colour.g) + std::abs(p[2] - colour.b) <= tolerance) count++;
        }
    return count;
}

}  // namespace

TEST(PlayerScreen, TheHeroStandsInTheRoomWithItsControls) {
    PlayerGame game(GameOptions().WithWindow(), {-0.5f, -0.1f});
    App::Scope scope(game.GetApp());
    BuildTestScene(game.GetApp());
    // The room's own stand-in hero gives way to the real one.
    if (Object* standIn = game.FindByName("knight")) game.GetApp().Destroy(standIn);
    game.Drag("move", {30, 10});
    game.Run(0.3s);
    game.GetApp().Draw();
    Renderer& renderer = game.GetApp().Get<Renderer>();
    Image frame = renderer.CaptureFrame();
    if (const char* shots = std::getenv("MORROWDEEP_TEST_SHOTS"))
        renderer.Screenshot(std::filesystem::path(shots) / "hero-with-controls.png");
    int w = frame.size.x, h = frame.size.y;
    // The warm attack button sits in the bottom right corner, the stick in the bottom left.
    EXPECT_GT(CountNear(frame, {w * 3 / 4, h * 3 / 4, w / 4, h / 4}, {200, 80, 40}, 90), 200);
    EXPECT_GT(CountNear(frame, {0, h * 3 / 5, w / 4, h * 2 / 5}, {120, 130, 160}, 80), 200);
}

}  // namespace md
