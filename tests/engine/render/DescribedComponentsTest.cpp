// Drawing components are written in content like any other: by name, with named values.
#include <gtest/gtest.h>

#include "engine/render/Lights.h"
#include "engine/render/Particles.h"
#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAnimator.h"
#include "support/GameFixture.h"

namespace md {
namespace {

// Goes the whole way from text to objects: the YAML is written to a content folder, the game loads
// it, CheckAll looks for faults and Spawn builds the object with its components.
TEST(DescribedComponents, ReadTheirNamedValuesFromContent) {
    ContentFolder content{{"templates/torch.yaml", R"(
torch:
  Sprite: {image: knight, order: floor, layer: 2, light: actor, colour: [1, 0.5, 0.5, 1],
           material: {glow: 1.5, flash: 0.25, ramp: 2}}
  Light: {radius: 0.4, bands: 5, flicker: 0.2}
  SpriteAnimator: {controller: torch, state: burn, speed: 2}
  children:
    sparks:
      Particles: {rate: 12, gravity: [0, 0.3], additive: false, order: -3}
)"}};
    GameFixture game(GameOptions().WithContent(content.Path()));
    // Checked before spawning, so a fault in the text is reported with its message and not as a
    // puzzling wrong value later.
    EXPECT_TRUE(game.GetContent().CheckAll().empty()) << ::testing::PrintToString(game.GetContent().CheckAll());
    Object* torch = game.Spawn("torch");
    ASSERT_NE(torch, nullptr);
    auto* sprite = torch->Get<Sprite>();
    EXPECT_EQ(sprite->image, "knight");
    // An order may be a name, as here, or a plain number such as the -3 of the sparks; both end up
    // in the same value.
    EXPECT_EQ(sprite->order.value, DrawOrder::Floor);
    EXPECT_EQ(sprite->layer.value, 2);
    EXPECT_EQ(sprite->light, LightMode::Actor);
    EXPECT_EQ(sprite->colour, glm::vec4(1, 0.5f, 0.5f, 1));
    // Exact comparison works because 1.5 and 0.25 have exact binary forms.
    EXPECT_EQ(sprite->material.glow, 1.5f);
    EXPECT_EQ(sprite->material.flash, 0.25f);
    EXPECT_EQ(sprite->material.ramp, 2);
    EXPECT_EQ(torch->Get<Light>()->bands, 5);
    EXPECT_EQ(torch->Get<SpriteAnimator>()->speed, 2);
    // The template has one child, so index 0 is the sparks.
    auto* sparks = torch->Children()[0]->Get<Particles>();
    EXPECT_EQ(sparks->gravity, glm::vec2(0, 0.3f));
    EXPECT_FALSE(sparks->additive);
    EXPECT_EQ(sparks->order.value, -3);
}

TEST(DescribedComponents, ReportWrongValuesWithFileLineAndField) {
    ContentFolder content{{"templates/bad.yaml", R"(
lamp:
  Sprite: {image: knight, order: sideways}
  Particles: {light: dim}
  Disc: {material: {sparkle: 1}}
  TileLayer: {columns: 2, tiles: [knight, knigt]}
)"}};
    GameFixture game(GameOptions().WithContent(content.Path()));
    std::vector<std::string> faults = game.GetContent().CheckAll();
    ASSERT_EQ(faults.size(), 4u) << ::testing::PrintToString(faults);
    // Makes the checks independent of the order in which faults are found. Sorting as text follows
    // the line numbers here because they have one digit each.
    std::sort(faults.begin(), faults.end());
    EXPECT_TRUE(faults[0].starts_with("content/templates/bad.yaml:3: Sprite.order: a whole number or one of floor"))
        << faults[0];
    EXPECT_TRUE(faults[1].starts_with("content/templates/bad.yaml:4: Particles.light: lit, actor or unlit"))
        << faults[1];
    EXPECT_TRUE(faults[2].starts_with("content/templates/bad.yaml:5: Disc.material: no material value \"sparkle\""))
        << faults[2];
    EXPECT_TRUE(faults[3].starts_with("content/templates/bad.yaml:6: TileLayer.tiles")) << faults[3];
    // The first tile is valid, so the message has to name the misspelt one.
    EXPECT_NE(faults[3].find("no sprite \"knigt\" in the atlas"), std::string::npos) << faults[3];
}

}  // namespace
}  // namespace md
