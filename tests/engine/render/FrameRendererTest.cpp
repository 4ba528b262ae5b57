/*
 * Renders small scenes and checks single pixels of the finished window image. A test fills the
 * draw list, adjusts the settings, calls Frame and looks up the place with WindowPixel. The list
 * survives a frame, so several tests draw it twice with one setting changed and compare the
 * results, while a new scene in the same test needs a Clear first. With the default camera one
 * world unit is 400 window pixels and an art pixel is four.
 */
#include <chrono>

#include "RenderFixture.h"

namespace md::testing {
namespace {

// Allows a few steps per channel for rounding in the shaders and blending. Alpha is not compared.
bool Near(Rgba pixel, Rgba want, int tolerance = 3) {
    return std::abs(pixel.r - want.r) <= tolerance && std::abs(pixel.g - want.g) <= tolerance &&
           std::abs(pixel.b - want.b) <= tolerance;
}

// A macro, so that a failure is reported at the line of the test. Expected colours are passed in
// parentheses, since the preprocessor would split them at the commas within their braces. The
// position is evaluated several times and must have no side effects.
#define EXPECT_PIXEL(image, at, want)                                                                               \
    do {                                                                                                            \
        Rgba got_ = PixelAt(image, (at).x, (at).y);                                                                 \
        EXPECT_TRUE(Near(got_, want)) << "at " << (at).x << "," << (at).y << ": " << got_.r << " " << got_.g << " " \
                                      << got_.b;                                                                    \
    } while (false)

TEST_F(RenderTest, ALowResolutionTargetIsScaledUpByAWholeNumber) {
    EXPECT_EQ(WindowSize(), glm::ivec2(1208, 680));
    EXPECT_EQ(FrameRenderer::TargetSizeFor({1208, 680}), glm::ivec2(604, 340));
    EXPECT_EQ(FrameRenderer::ScaleFor({1208, 680}), 2);
    EXPECT_EQ(FrameRenderer::ScaleFor({1920, 1080}), 3);
    // A window smaller than the usual target still gets scale 1, never 0.
    EXPECT_EQ(FrameRenderer::ScaleFor({320, 200}), 1);
}

TEST_F(RenderTest, ASpriteAppearsWhereTheCameraSays) {
    Put("red", {0.5f, 0.2f});
    Image frame = Frame();
    glm::ivec2 centre = WindowPixel({0.5f, 0.2f});
    EXPECT_PIXEL(frame, centre, (Rgba{255, 0, 0, 255}));
    // 8 art pixels are 0.08 units: 32 window pixels across, 16 either side of the centre.
    EXPECT_PIXEL(frame, centre + glm::ivec2(14, 14), (Rgba{255, 0, 0, 255}));
    // Two pixels past the edge at 16, so the background shows.
    EXPECT_PIXEL(frame, centre + glm::ivec2(18, 0), (Rgba{10, 9, 18, 255}));

    // The camera moves right by half a unit: the sprite is now in the middle of the window.
    list.Clear();
    Put("red", {0.5f, 0.2f});
    settings.camera.centre = {0.5f, 0.2f};
    frame = Frame();
    EXPECT_PIXEL(frame, (glm::ivec2{604, 340}), (Rgba{255, 0, 0, 255}));

    // Zooming in by two doubles its size on screen.
    list.Clear();
    Put("red", {0, 0});
    // At zoom 2 the sprite is 64 window pixels wide, 32 either side of the centre: 30 is still red
    // and 34 is background.
    settings.camera = {{0, 0}, 0.85f, 2};
    frame = Frame();
    EXPECT_PIXEL(frame, (glm::ivec2{604 + 30, 340}), (Rgba{255, 0, 0, 255}));
    EXPECT_PIXEL(frame, (glm::ivec2{604 + 34, 340}), (Rgba{10, 9, 18, 255}));
}

// The key's fields are layer, order and height, compared in that sequence. For height the smaller
// value is in front, as something lower on the screen is nearer to the viewer.
TEST_F(RenderTest, SpritesAreSortedByLayerThenOrderThenHeight) {
    struct Case {
        const char* name;
        SortKey red, blue;
        glm::vec2 redAt, blueAt;
        bool redOnTop;
    };
    const Case cases[] = {
        {"higher order in front", {0, 1, 0}, {0, 0, 0}, {0, 0}, {0.02f, 0}, true},
        {"lower order behind", {0, -1, 0}, {0, 0, 0}, {0, 0}, {0.02f, 0}, false},
        {"layer beats order", {1, -5, 0}, {0, 5, 0}, {0, 0}, {0.02f, 0}, true},
        {"lower on screen in front", {0, 0, 0.0f}, {0, 0, 0.03f}, {0, 0}, {0.02f, 0.03f}, true},
        {"higher on screen behind", {0, 0, 0.05f}, {0, 0, 0.02f}, {0, 0.03f}, {0.02f, 0}, false},
    };
    for (const Case& c : cases) {
        list.Clear();
        // Blue goes in first, so a tie would leave red on top: the key must decide.
        Put("blue", c.blueAt, c.blue);
        Put("red", c.redAt, c.red);
        Image frame = Frame();
        // The sprites are at most 0.03 units, or 12 window pixels, apart on an axis and 32 wide,
        // so the midpoint lies on both of them.
        glm::ivec2 overlap = (WindowPixel(c.redAt) + WindowPixel(c.blueAt)) / 2;
        Rgba pixel = PixelAt(frame, overlap.x, overlap.y);
        // Checking red and blue both ways means that exactly one sprite shows, not a mixture and
        // not the bare background.
        EXPECT_EQ(pixel.r > 128, c.redOnTop) << c.name;
        EXPECT_EQ(pixel.b > 128, !c.redOnTop) << c.name;
    }
}

TEST_F(RenderTest, LightingMultipliesByTheDarknessAndTorchesAddToIt) {
    WorldStyle lit, actor, unlit;
    actor.light = LightMode::Actor;
    unlit.light = LightMode::Unlit;
    // The other sprites stand at least 0.6 from the torch, beyond its reach of 0.55, so only the
    // grey one receives its light.
    Put("white", {-0.6f, 0}, {}, lit);
    Put("white", {-0.3f, 0}, {}, actor);
    Put("white", {0, 0}, {}, unlit);
    Put("grey", {0.6f, 0}, {}, lit);
    list.Light({.position = {0.6f, 0}});  // a torch: (265,130,-25) over 0.55
    // Draws the same list again with only the lighting switched, so any difference comes from it.
    auto frameWith = [&](bool lighting) {
        settings.lighting = lighting;
        return Frame();
    };

    Image dark = frameWith(true);
    EXPECT_PIXEL(dark, WindowPixel({-0.6f, 0}), (Rgba{170, 166, 218, 255}));  // white times the ambient
    EXPECT_PIXEL(dark, WindowPixel({-0.3f, 0}), (Rgba{242, 242, 242, 255}));  // actors keep 95%
    EXPECT_PIXEL(dark, WindowPixel({0, 0}), (Rgba{255, 255, 255, 255}));      // shots and flames unlit
    // Grey 102 under the torch's centre: 102 × (170+265, 166+130, 218-25) / 255, past one.
    EXPECT_PIXEL(dark, WindowPixel({0.6f, 0}), (Rgba{174, 118, 77, 255}));

    Image bright = frameWith(false);
    EXPECT_PIXEL(bright, WindowPixel({-0.6f, 0}), (Rgba{255, 255, 255, 255}));
    EXPECT_PIXEL(bright, WindowPixel({-0.3f, 0}), (Rgba{255, 255, 255, 255}));
    // With lighting off the torch adds nothing either, and the grey keeps its own 102.
    EXPECT_PIXEL(bright, WindowPixel({0.6f, 0}), (Rgba{102, 102, 102, 255}));
}

TEST_F(RenderTest, ATorchFallsOffInSevenBands) {
    settings.lighting = true;
    // Tiles 0.08 wide, with centres from -0.96 to 0.88, make a floor without gaps under the whole
    // stretch sampled below.
    for (int i = 0; i < 24; ++i) Put("floor", {-0.96f + i * 0.08f, 0});
    list.Light({.position = {0, 0}});
    Image frame = Frame();
    Keep(renderer->ReadTarget(), "torch-bands.png");
    std::vector<int> reds;
    // Walks 240 pixels, or 0.6 units, to the right and so ends just past the torch's reach. Two
    // window pixels are one pixel of the low resolution target, so each is sampled once.
    for (int x = 604; x < 604 + 240; x += 2) {
        int red = PixelAt(frame, x, 340).r;
        // Keeps a value only when it differs from the last, which leaves one entry per band.
        if (reds.empty() || reds.back() != red) reds.push_back(red);
    }
    // The centre band saturates red; then seven steps down to the ambient floor (200×170/255).
    EXPECT_GE(reds.size(), 6u);
    EXPECT_LE(reds.size(), 9u);
    // Read backwards the values must rise, so going outwards the light never gets brighter again.
    EXPECT_TRUE(std::is_sorted(reds.rbegin(), reds.rend()));
    EXPECT_NEAR(reds.back(), 133, 3);
}

TEST_F(RenderTest, MaterialValuesChangeTheSprite) {
    WorldStyle flash, tint, dissolve;
    flash.material.flash = 1;
    tint.material.tint = {0, 0, 1, 1};
    dissolve.material.dissolve = 1;
    Put("red", {-0.4f, 0}, {}, flash);
    Put("red", {-0.2f, 0}, {}, tint);
    Put("red", {0, 0}, {}, dissolve);
    Image frame = Frame();
    EXPECT_PIXEL(frame, WindowPixel({-0.4f, 0}), (Rgba{255, 255, 255, 255}));
    // Full tint replaces the colour; multiplying red by blue would have given black.
    EXPECT_PIXEL(frame, WindowPixel({-0.2f, 0}), (Rgba{0, 0, 255, 255}));
    // Fully dissolved, the sprite leaves only the background.
    EXPECT_PIXEL(frame, WindowPixel({0, 0}), (Rgba{10, 9, 18, 255}));

    Material byName;
    EXPECT_TRUE(byName.Set("glow", 2));
    EXPECT_EQ(byName.glow, 2);
    // An unknown name is turned down with false, so the caller can report it.
    EXPECT_FALSE(byName.Set("sparkle", 1));
}

TEST_F(RenderTest, AnOutlineRingsTheOpaquePixels) {
    WorldStyle ringed;
    ringed.material.outline = 1;
    ringed.material.outlineColour = {1, 0, 1, 1};
    Put("dot", {0, 0}, {}, ringed);
    Image frame = Frame();
    glm::ivec2 centre = WindowPixel({0, 0});
    // One art pixel is four window pixels: the dot spans ±8, its outline the next four.
    EXPECT_PIXEL(frame, centre, (Rgba{255, 255, 255, 255}));
    // Ten pixels out falls in the ring between 8 and 12, and 14 below is already past it.
    EXPECT_PIXEL(frame, centre + glm::ivec2(10, 2), (Rgba{255, 0, 255, 255}));
    EXPECT_PIXEL(frame, centre + glm::ivec2(10, 10), (Rgba{10, 9, 18, 255}));  // no diagonal corners
    EXPECT_PIXEL(frame, centre + glm::ivec2(14, 2), (Rgba{10, 9, 18, 255}));
}

TEST_F(RenderTest, TiltShiftBlursTheTopAndBottomButNotTheMiddle) {
    Put("white", {0, 0.8f});
    Put("white", {0, 0});
    // The sprite is 0.08 wide, so 0.04 is its right edge and three pixels more is background,
    // which only blur can brighten.
    glm::ivec2 top = WindowPixel({0.04f, 0.8f}) + glm::ivec2(3, 0);  // just right of the edge
    glm::ivec2 middle = WindowPixel({0.04f, 0}) + glm::ivec2(3, 0);
    Image sharp = Frame();
    settings.tiltShift = true;
    Image shifted = Frame();
    EXPECT_GT(PixelAt(shifted, top.x, top.y).g, PixelAt(sharp, top.x, top.y).g + 20);
    // Compared exactly, since the middle must stay untouched and not merely look similar.
    EXPECT_EQ(PixelAt(shifted, middle.x, middle.y).g, PixelAt(sharp, middle.x, middle.y).g);
}

TEST_F(RenderTest, ColourCorrectionRaisesSaturationAndContrast) {
    WorldStyle muted;
    // White times this colour is about (204, 128, 102): red is the strongest channel and blue the
    // weakest, so more saturation drives them apart.
    muted.colour = {0.8f, 0.5f, 0.4f, 1};
    Put("white", {0, 0}, {}, muted);
    Rgba plain = PixelAt(Frame(), 604, 340);
    settings.colourCorrection = true;
    Rgba graded = PixelAt(Frame(), 604, 340);
    EXPECT_GT(graded.r, plain.r);
    EXPECT_LT(graded.b, plain.b);
}

TEST_F(RenderTest, ARampSwapReplacesOneColourByAnother) {
    glm::vec3 from[] = {{1, 0, 0}}, to[] = {{0, 1, 0}};
    // Colours are paired by index: from[0] becomes to[0] in ramp 3. Blue is not in the list and
    // stays as it is.
    renderer->SetRamp(3, from, to);
    WorldStyle swapped;
    swapped.material.ramp = 3;
    Put("red", {-0.2f, 0}, {}, swapped);
    Put("blue", {0.2f, 0}, {}, swapped);
    Image frame = Frame();
    EXPECT_PIXEL(frame, WindowPixel({-0.2f, 0}), (Rgba{0, 255, 0, 255}));
    EXPECT_PIXEL(frame, WindowPixel({0.2f, 0}), (Rgba{0, 0, 255, 255}));
}

TEST_F(RenderTest, GlowingSpritesBloomAroundThemselves) {
    WorldStyle glowing;
    glowing.material.glow = 1;
    glowing.light = LightMode::Unlit;
    Put("white", {0, 0}, {}, glowing);
    // The sprite ends 16 pixels from its centre, so this point is 8 pixels outside it and can only
    // be lit by the bloom.
    glm::ivec2 beside = WindowPixel({0, 0}) + glm::ivec2(24, 0);
    // The glow value is the same in both frames; only the bloom setting changes.
    settings.bloom = false;
    int without = PixelAt(Frame(), beside.x, beside.y).g;
    settings.bloom = true;
    int with = PixelAt(Frame(), beside.x, beside.y).g;
    EXPECT_GT(with, without + 20);
}

TEST_F(RenderTest, ShapesAndAdditiveQuadsDrawFromTheWhitePixel) {
    WorldStyle solid;
    solid.colour = {0, 1, 0, 1};
    glm::vec2 triangle[] = {{-0.1f, -0.1f}, {0.1f, -0.1f}, {0, 0.1f}};
    list.Triangles(triangle, solid, {});
    WorldStyle glow;
    glow.colour = {0.5f, 0, 0, 1};
    glow.additive = true;
    // Order 1 draws it after the triangle, so there is green to add to: (128, 0, 0) + (0, 255, 0)
    // = (128, 255, 0).
    Put("white", {0, 0}, {0, 1, 0}, glow);  // additive white times half red over green
    Image frame = Frame();
    EXPECT_PIXEL(frame, WindowPixel({0, 0}), (Rgba{128, 255, 0, 255}));
    // Below the sprite's edge at -0.04 but within the triangle, whose base is at -0.1, so the
    // green is unchanged.
    EXPECT_PIXEL(frame, WindowPixel({0, -0.08f}), (Rgba{0, 255, 0, 255}));
}

TEST_F(RenderTest, AScreenshotIsAPngOfTheFinalFrame) {
    Put("red", {0, 0});
    Image frame = Frame();
    auto file = folder / "shot.png";
    ASSERT_TRUE(frame.SavePng(file));
    std::string error;
    Image loaded = Image::LoadPng(file, error);
    ASSERT_EQ(loaded.size, frame.size) << error;
    // PNG loses nothing, so every byte must come back the same, with no tolerance.
    EXPECT_EQ(loaded.pixels, frame.pixels);
}

}  // namespace
}  // namespace md::testing
