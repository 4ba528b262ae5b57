// Pictures of what the player sees of the foundation: the toast, the modal window, the language
// picker, a lock shattering and a lit room with lighting and bloom on and off. Each is drawn in
// an offscreen window and checked for the colours it must show; with MORROWDEEP_TEST_SHOTS set
// to a folder the pictures are kept there to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/Lights.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TileLayer.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/UiSystem.h"
#include "game/devtools/TestScene.h"
#include "game/foundation/effects/CamShaker.h"
#include "game/foundation/light/LightCycle.h"
#include "game/foundation/sprite/BlasterSpriteCircle.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "support/GameFixture.h"

namespace md {
namespace {

// A game with its own window for one test. Without the room the scene is empty, and the test has
// to add its own camera and lights.
struct Screen {
    GameFixture game{GameOptions().WithWindow()};

    explicit Screen(bool room = true) {
        if (room) BuildTestScene(game.GetApp());
        game.GetApp().Get<UiSystem>();
    }

    // Draws the present moment and returns its pixels. No time passes here, so motion shows only
    // if the test has run frames before, while a changed render setting shows in the very next
    // picture.
    Image Draw(const std::string& name) {
        App::Scope scope(game.GetApp());
        game.GetApp().Draw();
        Image frame = game.GetApp().Get<Renderer>().CaptureFrame();
        if (const char* shots = std::getenv("MORROWDEEP_TEST_SHOTS"))
            frame.SavePng(std::filesystem::path(shots) / (name + ".png"));
        return frame;
    }
};

/// How many pixels of a rectangle of the window are near a colour.
int CountNear(const Image& image, glm::ivec4 area, glm::ivec3 colour, int tolerance = 40) {
    // The area is given as x, y, width and height. It is cut off at the right and bottom edges of
    // the image, but its corner must not be negative.
    int count = 0;
    for (int y = area.y; y < area.y + area.w && y < image.size.y; y++)
        for (int x = area.x; x < area.x + area.z && x < image.size.x; x++) {
            const uint8_t* p = image.At(x, y);
            // The tolerance limits the sum of the three channel differences, not each one. A pixel
            // 10 off in every channel scores 30 and counts; one 15 off in every channel scores 45
            // and does not.
            if (std::abs(p[0] - colour.r) + std::abs(p[1] - colour.g) + std::abs(p[2] - colour.b) <= tolerance) count++;
        }
    return count;
}

float Brightness(const Image& image) {
    // Averages red, green and blue over all pixels to a value from 0 to 255. Alpha is left out,
    // and the image must have at least one pixel.
    double sum = 0;
    for (size_t i = 0; i < image.pixels.size(); i += 4)
        sum += image.pixels[i] + image.pixels[i + 1] + image.pixels[i + 2];
    return static_cast<float>(sum / (image.pixels.size() / 4) / 3);
}

constexpr glm::ivec3 PanelGold{248, 181, 58};  // the panels' gold corners

TEST(Screens, TheToastSlidesInAtTheTop) {
    Screen screen;
    screen.game.Spawn("announce_manager");
    AnnounceManager::s()->NotiSlide("Chest unlocked", "A new weapon waits in the hub");
    // Drawn before any frame has run, so the toast is still at its starting place.
    Image before = screen.Draw("toast-start");
    screen.game.Run(0.6s);
    Image shown = screen.Draw("toast");
    // Only the top fifth of the window is searched, so gold elsewhere in the room cannot be taken
    // for the toast.
    glm::ivec4 top{0, 0, shown.size.x, shown.size.y / 5};
    EXPECT_EQ(CountNear(before, top, PanelGold), 0) << "it starts above the edge";
    EXPECT_GT(CountNear(shown, top, PanelGold), 20);
    // This brings the total to 3.1 s, by which time the toast has slid in, waited and left.
    screen.game.Run(2.5s);
    EXPECT_EQ(CountNear(screen.Draw("toast-gone"), top, PanelGold), 0) << "and leaves again";
}

TEST(Screens, TheModalWindowCoversTheRoomWithItsQuestion) {
    Screen screen;
    screen.game.Spawn("announce_manager");
    Image room = screen.Draw("room-before-modal");
    AnnounceManager::s()->ModalWindow(
        "Leave the dungeon?", "The run ends here; the coins you found stay yours.", [] {}, [] {}, "Leave", "Stay");
    screen.game.Frames(2);
    Image modal = screen.Draw("modal");
    EXPECT_TRUE(screen.game.Find<ModalWindow>()->IsOpen());
    EXPECT_LT(Brightness(modal), Brightness(room)) << "the room behind is dimmed";
    // The middle half of the window in each direction: it starts a quarter in and is half as wide
    // and half as high as the window.
    glm::ivec4 middle{modal.size.x / 4, modal.size.y / 4, modal.size.x / 2, modal.size.y / 2};
    EXPECT_GT(CountNear(modal, middle, PanelGold), 20);
    EXPECT_GT(CountNear(modal, middle, {98, 187, 78}), 50) << "the green confirm button";
}

TEST(Screens, TheLanguagePickerShowsTwelveFlags) {
    Screen screen;
    Object* picker = screen.game.Spawn("language_picker");
    screen.game.Frames(2);
    Image frame = screen.Draw("language-picker");
    // Stops here if the flags are not all there, before the picture is judged.
    ASSERT_EQ(picker->Find("panel/frame/flags")->Children().size(), 12u);
    glm::ivec4 middle{frame.size.x / 4, frame.size.y / 4, frame.size.x / 2, frame.size.y / 2};
    EXPECT_GT(CountNear(frame, middle, PanelGold), 20);
}

TEST(Screens, ALockShattersIntoShardsThatFlyApartAndFade) {
    Screen screen(false);
    App& app = screen.game.GetApp();
    // Close up, on a floor, lit by a torch.
    app.CreateObject("camera")->Add<Camera>()->size = 0.3f;
    Object* floor = app.CreateObject("floor");
    auto* tiles = floor->Add<TileLayer>();
    tiles->Resize(8, 5);
    for (int row = 0; row < 5; row++)
        for (int column = 0; column < 8; column++) tiles->SetTile(column, row, "crypt_floor1");
    floor->SetPosition({-0.64f, 0.4f});
    app.CreateObject("torch")->Add<Light>()->radius = 0.6f;
    Object* chest = app.CreateObject("chest");
    chest->SetPosition({0, -0.05f});
    chest->Add<Sprite>()->image = "chest_level0";
    Object* lock = app.CreateObject("lock", chest);
    lock->SetLocalPosition({-0.005f, -0.005f});
    auto* lockSprite = lock->Add<Sprite>();
    lockSprite->image = "chest_lock";
    lockSprite->order.value = 5;
    auto* blaster = app.CreateObject("blaster")->Add<BlasterSpriteCircle>();
    blaster->light = LightMode::Unlit;
    // One above the lock's 5, so the shards are drawn over it. Being unlit, they also keep their
    // own colours whatever the torch does.
    blaster->order.value = 6;
    blaster->CirRange = 0.2f;
    // The colour goes from white to a warm tone over the whole blast, while the alpha stays full
    // up to 0.6 of it and then falls to 0.
    blaster->m_gradient = Gradient{{{0, {1, 1, 1}}, {1, {1, 0.8f, 0.5f}}}, {{0, 1}, {0.6f, 1}, {1, 0}}};
    screen.game.Frames(2);
    screen.Draw("lock-before");
    // The blast takes the lock's world matrix, so the shards start exactly where the lock is
    // drawn. The lock is hidden right afterwards and they take its place.
    blaster->Blast("chest_lock", lock->WorldMatrix());
    lock->SetActive(false);
    // Batch 0 is read below, so the test must stop if the blast made none.
    ASSERT_EQ(blaster->LiveBatches(), 1u);
    EXPECT_GE(blaster->Batch(0).shards.size(), 2u);
    screen.game.Run(0.15s);
    screen.Draw("lock-shatter-early");
    screen.game.Run(0.25s);
    Image mid = screen.Draw("lock-shatter");
    // This reference leads into the running batch, so it is used only before the next Run, during
    // which the blast ends and the batch goes away.
    const auto& shards = blaster->Batch(0).shards;
    // Adds up how far all shards have moved, so the direction of each one does not matter.
    float spread = 0;
    for (const auto& shard : shards) spread += std::abs(shard.offset.x) + std::abs(shard.offset.y);
    EXPECT_GT(spread, 0.05f) << "the shards have moved apart";
    screen.game.Run(0.7s);
    EXPECT_EQ(blaster->LiveBatches(), 0u) << "gone when the blast ends";
    screen.Draw("lock-after");
}

TEST(Screens, TheLitRoomWithLightingAndBloomOnAndOff) {
    Screen screen;
    Renderer& renderer = screen.game.GetApp().Get<Renderer>();
    screen.game.Frames(10);
    // From here on each picture changes a single switch compared with the one before it, so a
    // difference in brightness has one cause.
    renderer.SetLighting(true), renderer.SetBloom(true);
    Image lit = screen.Draw("room-lighting-on-bloom-on");
    renderer.SetBloom(false);
    Image noBloom = screen.Draw("room-lighting-on-bloom-off");
    renderer.SetLighting(false);
    Image flat = screen.Draw("room-lighting-off-bloom-off");
    renderer.SetBloom(true);
    // This picture completes the set for whoever looks at the kept files; no check uses it.
    screen.Draw("room-lighting-off-bloom-on");
    EXPECT_GT(Brightness(lit), Brightness(noBloom)) << "bloom adds light";
    // Only a difference is asked for, since the light map may brighten some rooms and darken
    // others.
    EXPECT_NE(Brightness(noBloom), Brightness(flat)) << "the light map changes the room";

    // The day/night cycle darkens the room at night through the darkness colour.
    renderer.SetLighting(true);
    auto* cycle = screen.game.GetApp().CreateObject("cycle")->Add<LightCycle>();
    cycle->nightProperties[0] = Gradient{{{0, {170 / 255.f, 166 / 255.f, 218 / 255.f}}, {1, {0.3f, 0.28f, 0.5f}}}, {}};
    // Time 1 selects the last key, so the dark 0.3, 0.28, 0.5 becomes the ambient colour.
    cycle->SetTime(1);
    screen.game.Frames(2);
    // Bloom is on again since the fourth picture, so the night is compared with a picture taken
    // under the same two switches.
    EXPECT_LT(Brightness(screen.Draw("room-night")), Brightness(lit));
}

TEST(Screens, TheRoomTurnsRedAsHealthRunsLow) {
    Screen screen;
    screen.game.Spawn("red_screen");
    screen.game.Frames(2);
    // Sums red minus blue over the picture. A plain change in grey level cancels out, so only a
    // shift in tint moves the result.
    auto redness = [](const Image& image) {
        double red = 0, rest = 0;
        for (size_t i = 0; i < image.pixels.size(); i += 4) red += image.pixels[i], rest += image.pixels[i + 2];
        return red - rest;
    };
    double healthy = redness(screen.Draw("health-full"));
    // Eight of a hundred health points are left. No frame runs before the next picture, so the
    // tint has to show at once.
    Redscreen::ShowHealth(8, 100);
    double low = redness(screen.Draw("health-low"));
    EXPECT_GT(low, healthy);
}

}  // namespace
}  // namespace md
