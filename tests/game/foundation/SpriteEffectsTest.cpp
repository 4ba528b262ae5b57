/*
 * Builds tiny worlds in memory and checks the sprite effects by the state they leave after a set
 * stretch of game time. The blast tests and the card tint share Blasting, which installs a
 * generated atlas and gives one blaster its map. The shell and blink tests need no picture, so
 * they run in a plain GameFixture. Time moves only through Run, so each check holds for the sum of
 * the runs before it.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/sprite/BlasterSpriteCircle.h"
#include "game/foundation/sprite/SpriteEffects.h"
#include "game/foundation/util/ColorUtils.h"
#include "support/GameFixture.h"

namespace md {
namespace {

/// An atlas of a 4×4 sprite and a blast map of four flat quarters with a transparent column.
std::unique_ptr<Atlas> BlastAtlas() {
    // The zero fill makes each pixel transparent black. The sprites take columns 0 to 3 and 8 to
    // 11 of the top four rows, so empty columns lie between them.
    Image image;
    image.size = {16, 8};
    image.pixels.assign(16 * 8 * 4, 0);
    auto put = [&](int x, int y, glm::u8vec4 c) {
        uint8_t* p = image.At(x, y);
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    };
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++) put(x, y, {200, 100, 50, 255});
    const glm::u8vec4 quarters[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    // Halving x and y picks the quarter: pixel (3, 1) gives 0 * 2 + 1 = 1, green, and pixel (0, 2)
    // gives 1 * 2 + 0 = 2, blue.
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++) put(8 + x, y, quarters[(y / 2) * 2 + x / 2]);
    nlohmann::json index = {
        {"size", {16, 8}},
        {"sprites",
         {{"box", {{"rect", {0, 0, 4, 4}}, {"pivot", {2, 2}}, {"tile", false}, {"outlined", false}}},
          {"map", {{"rect", {8, 0, 4, 4}}, {"pivot", {2, 2}}, {"tile", false}, {"outlined", false}}}}},
        {"animations", nlohmann::json::object()}};
    std::string error;
    return Atlas::FromImage(std::move(image), index, error);
}

// The game is declared first because the constructor uses it. The blaster pointer belongs to an
// object in that game and is valid only while that object lives.
struct Blasting {
    GameFixture game;
    BlasterSpriteCircle* blaster = nullptr;
    Blasting() {
        game.GetApp().Get<Renderer>().SetAtlas(BlastAtlas());
        blaster = game.GetApp().CreateObject("blaster")->Add<BlasterSpriteCircle>();
        blaster->m_blastMap = "map";
    }
};

// The batch must still be live after 0.5 s and gone after 1.1 s. The reference into batch 0 is
// therefore read only between the two runs.
TEST(BlasterSpriteCircle, EachColourOfTheBlastMapIsOneShard) {
    Blasting b;
    b.blaster->Blast("box", glm::mat3(1));
    ASSERT_EQ(b.blaster->LiveBatches(), 1u);
    const auto& shards = b.blaster->Batch(0).shards;
    EXPECT_EQ(shards.size(), 4u);
    b.game.Run(0.5s);
    float moved = 0;
    // Absolute values are summed so that shards flying in opposite directions don't cancel out.
    for (const auto& shard : shards) moved += std::abs(shard.offset.x) + std::abs(shard.offset.y);
    EXPECT_GT(moved, 0);
    b.game.Run(0.6s);
    EXPECT_EQ(b.blaster->LiveBatches(), 0u);
}

TEST(BlasterSpriteCircle, WithoutPathsTheShardsStayWhileTheTintRuns) {
    Blasting b;
    b.blaster->NumberShard = 0;
    // White fades to red, so green falls from 1 to 0 and shows how far the tint has run.
    b.blaster->m_gradient = Gradient{{{0, {1, 1, 1}}, {1, {1, 0, 0}}}, {}};
    b.blaster->Blast("box", glm::mat3(1));
    b.game.Run(0.5s);
    const auto& batch = b.blaster->Batch(0);
    for (const auto& shard : batch.shards) {
        EXPECT_EQ(shard.xCurveIndex, -1);
        EXPECT_EQ(shard.offset, glm::vec2(0, 0));
    }
    EXPECT_LT(batch.colour.g, 0.5f);
}

// Map and sprite are both 4 by 4 here, so the window covers the whole map, and its single colour
// yields a single shard.
TEST(BlasterSpriteCircle, ABlastMapSmallerThanTheSpriteIsUsedWhole) {
    Blasting b;
    b.blaster->m_blastMap = "box";  // 4×4 against itself: whole, one colour
    b.blaster->Blast("map", glm::mat3(1));
    EXPECT_EQ(b.blaster->Batch(0).windowSize, glm::ivec2(4, 4));
    EXPECT_EQ(b.blaster->Batch(0).shards.size(), 1u);
}

// The second shell starts 0.1 s into the first one's flight. At 0.45 s the first must lie 0.2 to
// 0.6 to the left, back at height 0.
TEST(DropBulletAnimation, AShellLandsToItsSideAfterItsArcAndAnotherDoesNotBendIt) {
    GameFixture game;
    auto make = [&](glm::vec2 at) {
        Object* shell = game.GetApp().CreateObject("shell");
        shell->SetPosition(at);
        auto* drop = shell->Add<DropBulletAnimation>();
        drop->spriteRenderer = Ref<Sprite>(game.GetApp().CreateObject("sprite", shell)->Add<Sprite>());
        return drop;
    };
    DropBulletAnimation* left = make({0, 0});
    left->SetUp(true, 0);
    game.Run(0.1s);
    make({5, 5})->SetUp(false, 0);
    game.Run(0.35s);
    glm::vec2 landed = left->spriteRenderer->GetObject().Position();
    EXPECT_LE(landed.x, -0.2f + 1e-4f);
    EXPECT_GE(landed.x, -0.6f - 1e-4f);
    EXPECT_NEAR(landed.y, 0, 1e-4);
}

TEST(ColorAnimation, BlinkAlternatesTheTwoColoursAsTheCountPasses) {
    GameFixture game;
    auto* sprite = game.GetApp().CreateObject("target")->Add<Sprite>();
    glm::vec4 a{1, 0, 0, 1}, b{0, 0, 1, 1};
    ColorAnimation::Blink2Color(*sprite, a, b, 3, 1.5f, Ease::Linear);
    std::vector<glm::vec4> seen;
    // These are steps, not moments: the samples fall at 0.25, 0.75, 1.25 and 1.75 s. Three blinks
    // in 1.5 s last 0.5 s each, so the last sample comes after the end and finds the second
    // colour.
    for (float at : {0.25f, 0.5f, 0.5f, 0.5f}) {
        game.Run(std::chrono::duration<double>(at));
        seen.push_back(sprite->colour);
    }
    EXPECT_EQ(seen, (std::vector<glm::vec4>{a, b, a, b}));
}

TEST(ColorBackgroundCardGenerate, TintsWithTheAverageHueKeepingSaturationAndValue) {
    Blasting b;
    Object* card = b.game.GetApp().CreateObject("card");
    auto* generate = card->Add<ColorBackgroundCardGenerate>();
    auto* source = b.game.GetApp().CreateObject("source")->Add<UiImage>();
    source->image = "box";
    auto* target = b.game.GetApp().CreateObject("target")->Add<UiImage>();
    // This dark blue has full saturation and value 0.5. Only its hue should move to that of the
    // box, 60 * (100 - 50) / (200 - 50) = 20 degrees, while the alpha rises to 1.
    target->colour = {0, 0, 0.5f, 0.3f};
    generate->fromColorImg = Ref<UiImage>(source);
    generate->toColorImg = {Ref<UiImage>(target)};
    generate->Refesh();
    glm::vec3 hsv = ColorUtils::ToHsv(glm::vec3(target->colour));
    EXPECT_NEAR(hsv.x, ColorUtils::ToHsv({200 / 255.f, 100 / 255.f, 50 / 255.f}).x, 1e-3);
    EXPECT_NEAR(hsv.z, 0.5f, 1e-4);
    EXPECT_EQ(target->colour.a, 1);
}

}  // namespace
}  // namespace md
