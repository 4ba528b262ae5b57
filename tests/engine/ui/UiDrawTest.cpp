/*
 * Draws small UI scenes in an offscreen window and judges them by single pixels of the captured
 * frame. The fixture sets up a camera and a canvas, the tests hang elements on the canvas, and
 * Draw steps one frame, renders it and reads it back. Elements are placed from the centre of their
 * parent with y upwards, so a test adds an offset to the canvas centre and passes the sum through
 * Window to find the pixel. Where no window can be opened, the tests skip.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiCameraView.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "support/GameFixture.h"

namespace md {
namespace {

// Reads four bytes a pixel, row by row, and cuts off fractions of the point. In an image 100 wide,
// (3, 2) starts at byte (2 × 100 + 3) × 4 = 812. The point must lie inside the image.
glm::u8vec4 PixelAt(const Image& image, glm::vec2 at) {
    size_t index = (static_cast<size_t>(at.y) * image.size.x + static_cast<size_t>(at.x)) * 4;
    return {image.pixels[index], image.pixels[index + 1], image.pixels[index + 2], image.pixels[index + 3]};
}

/// A small screen of the UI skin, drawn in an offscreen window over an empty world.
class UiDrawFixture : public ::testing::Test {
protected:
    UiDrawFixture() : game(GameOptions().WithWindow()) {
        App& app = game.GetApp();
        app.CreateObject("camera")->Add<Camera>();
        canvas = app.CreateObject("canvas");
        canvas->Add<Canvas>();
        canvas->Add<UiRect>();
        // Asked for only so that the UI exists before the first frame; it has to find the canvas
        // made above.
        app.Get<UiSystem>();
    }

    // Leaves anchors and pivot at their defaults, which put position at the parent's centre.
    // Without an image name no UiImage is added, so a test can add its own kind of content.
    Object* Element(const char* name, Object* parent, glm::vec2 position, glm::vec2 size, std::string image = "") {
        Object* object = game.GetApp().CreateObject(name, parent);
        auto* rect = object->Add<UiRect>();
        rect->position = position;
        rect->size = size;
        if (!image.empty()) object->Add<UiImage>()->image = image;
        return object;
    }

    Image Draw(const char* name) {
        game.Frame();
        game.GetApp().Draw();
        Image frame = game.GetApp().Get<Renderer>().CaptureFrame();
        // The name matters only when this variable names a folder: the frame is then also saved
        // there, to be looked at.
        if (const char* shots = std::getenv("MORROWDEEP_TEST_SHOTS"))
            frame.SavePng(std::filesystem::path(shots) / name);
        return frame;
    }

    glm::vec2 Window(glm::vec2 canvasPoint) { return game.GetApp().Get<UiSystem>().CanvasToWindow(canvasPoint); }

    GameFixture game;
    Object* canvas;
};

TEST_F(UiDrawFixture, APanelWithTextAndButtonsDrawsInItsPlaceWithTheSkin) {
    if (!game.Platform().GetWindow()) GTEST_SKIP() << game.Platform().WindowError();
    glm::vec2 centre = game.GetApp().Get<UiSystem>().CanvasSize() / 2.0f;
    Object* panel = Element("panel", canvas, {0, 0}, {360, 220}, "ui_panel");
    panel->Get<UiImage>()->kind = UiImage::Kind::Sliced;
    Object* title = Element("title", panel, {0, 80}, {320, 30});
    auto* text = title->Add<UiText>();
    text->text = "Settings <color=#f8b53a>gold</color>";
    text->size = 16;
    text->align = TextStyle::Align::Centre;
    Object* ok = Element("ok", panel, {-70, -70}, {110, 36}, "ui_button");
    ok->Get<UiImage>()->kind = UiImage::Kind::Sliced;
    ok->Add<Button>();
    Object* wedge = Element("cooldown", panel, {90, 0}, {60, 60});
    auto* fill = wedge->Add<UiImage>();
    fill->colour = {0, 0, 0, 0.6f};
    fill->kind = UiImage::Kind::Filled;
    fill->fill = UiImage::Fill::Radial;
    // A quarter of the turn, drawn in black at 0.6 opacity, so the panel under it shows through
    // darker.
    fill->fillAmount = 0.25f;

    Image frame = Draw("ui-panel.png");
    ASSERT_GT(frame.size.x, 0);
    // A corner that the panel in the middle does not reach, so it holds the plain background.
    glm::u8vec4 background = PixelAt(frame, {2, 2});
    EXPECT_NE(PixelAt(frame, Window(centre + glm::vec2(-70, -70))), background) << "the button";
    // The panel is 360 wide and reaches 180 from the centre, so 150 to the left is inside it and
    // clear of the button.
    EXPECT_NE(PixelAt(frame, Window(centre + glm::vec2(-150, 0))), background) << "the panel";
    // The quarter wedge covers the upper right of its square and leaves the lower left.
    glm::u8vec4 upperRight = PixelAt(frame, Window(centre + glm::vec2(100, 10)));
    // The wedge's square is centred at (90, 0). This point is 10 left of and 10 below that centre,
    // the other one 10 right and 10 above.
    glm::u8vec4 lowerLeft = PixelAt(frame, Window(centre + glm::vec2(80, -10)));
    EXPECT_LT(upperRight.r + upperRight.g + upperRight.b, lowerLeft.r + lowerLeft.g + lowerLeft.b);
    (void)text;
}

TEST_F(UiDrawFixture, AMaskClipsItsContent) {
    if (!game.Platform().GetWindow()) GTEST_SKIP() << game.Platform().WindowError();
    glm::vec2 centre = game.GetApp().Get<UiSystem>().CanvasSize() / 2.0f;
    Object* viewport = Element("viewport", canvas, {0, 0}, {100, 100});
    viewport->Add<Mask>();
    Object* big = Element("big", viewport, {0, 0}, {300, 300});
    big->Add<UiImage>()->colour = {1, 0, 0, 1};
    Image frame = Draw("ui-mask.png");
    ASSERT_GT(frame.size.x, 0);
    EXPECT_GT(PixelAt(frame, Window(centre)).r, 200);
    // 80 to the right is inside the red square, which reaches 150, but outside the mask, which
    // reaches 50. Red here would mean that the mask did not clip.
    EXPECT_LT(PixelAt(frame, Window(centre + glm::vec2(80, 0))).r, 100);
}

TEST_F(UiDrawFixture, ACameraViewShowsWhatTheSecondCameraSees) {
    if (!game.Platform().GetWindow()) GTEST_SKIP() << game.Platform().WindowError();
    App& app = game.GetApp();
    // Far from the main camera's view: only the panel camera sees the red disc.
    Object* away = app.CreateObject("away");
    away->SetPosition({20, 20});
    auto* disc = away->Add<Disc>();
    disc->radius = 0.5f;
    disc->colour = {1, 0, 0, 1};
    Object* eye = app.CreateObject("panel camera");
    // The second camera stands right on the disc, so the disc is in the middle of its picture and
    // the centre pixel of the view must be red.
    eye->SetPosition({20, 20});
    auto* second = eye->Add<Camera>();
    second->panel = true;
    glm::vec2 centre = app.Get<UiSystem>().CanvasSize() / 2.0f;
    Object* view = Element("view", canvas, {0, 0}, {160, 90});
    view->Add<UiCameraView>()->camera = second;
    Image frame = Draw("ui-camera-view.png");
    ASSERT_GT(frame.size.x, 0);
    EXPECT_GT(PixelAt(frame, Window(centre)).r, 200) << "the panel shows the disc";
    // The view is 160 wide and reaches 80 from the centre, so this pixel belongs to the main
    // camera's picture.
    EXPECT_LT(PixelAt(frame, Window(centre + glm::vec2(200, 0))).r, 100) << "the main view does not";
}

}  // namespace
}  // namespace md
