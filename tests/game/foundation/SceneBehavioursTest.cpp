/*
 * Checks small components that act on the objects they sit on: timed spawning, random backgrounds,
 * delayed images, editor-only objects, scattered grass and scaling. It also checks the animator
 * tag table and the effect templates. Most of these components start their work when their object
 * is enabled, so a test creates the object inactive, fills in the fields and then activates it.
 * Enabling it first would let the component run with its default values.
 */
#include "game/foundation/scene/SceneBehaviours.h"

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/effects/UnitID.h"
#include "support/GameFixture.h"

namespace md {
namespace {

TEST(AutoSpawnInTime, SpawnsAtTheFirstStepAndThenEveryDelay) {
    GameFixture game;
    game.Spawn("effect_manager");
    Object* spawner = game.GetApp().CreateObject("spawner");
    spawner->SetActive(false);
    auto* spawn = spawner->Add<AutoSpawnInTime>();
    spawn->delay = 2;
    spawn->ObjectToSpawn = {"effect_shield", game.GetContent().Template("effect_shield")};
    spawner->SetActive(true);
    // Counts the live shields by the unit id 2, which the effect_shield template carries, so other
    // units in the game do not matter.
    auto shields = [&] {
        int count = 0;
        for (UnitID* unit : game.FindAll<UnitID>())
            if (unit->UnitId == 2) count++;
        return count;
    };
    // The spawns fall at about 0, 2 and 4 s, and the checks at 0.1, 1.95, 2.15 and 4.15 s. The
    // second one stands just before a spawn and the third just after it.
    game.Run(0.1s);
    EXPECT_EQ(shields(), 1);
    game.Run(1.85s);
    EXPECT_EQ(shields(), 1);
    game.Run(0.2s);
    EXPECT_EQ(shields(), 2);
    game.Run(2s);
    EXPECT_EQ(shields(), 3);
}

TEST(BackgroundRandom, PicksTheMiddleMappingAboutOneTimeInSeven) {
    GameFixture game;
    Object* background = game.GetApp().CreateObject("background");
    background->SetActive(false);
    auto* random = background->Add<BackgroundRandom>();
    random->backroundMappings = {{{"a"}}, {{"b"}}, {{"c"}}};
    auto* image = game.GetApp().CreateObject("image", background)->Add<UiImage>();
    random->images = {Ref<UiImage>(image)};
    int middle = 0;
    const int enables = 7000;
    // The choice is made on each enable, so switching the object on and off again gives a new pick
    // without stepping a frame.
    for (int i = 0; i < enables; i++) {
        background->SetActive(true);
        middle += image->image == "b";
        background->SetActive(false);
    }
    // The expected count is 1000 with a standard deviation of about 29, so a margin of 100 hardly
    // ever fails by chance.
    EXPECT_NEAR(middle, enables / 7, 100);
    // Values up to 2 belong to the first mapping and 3 to the middle one. Three being the only one
    // of seven values to do so gives the one in seven above.
    EXPECT_EQ(BackgroundRandom::getIndex(2), 0);
    EXPECT_EQ(BackgroundRandom::getIndex(3), 1);
    EXPECT_EQ(BackgroundRandom::getIndex(6), 2);
}

TEST(EnableImageAffterTime, KeepsTheImageFaintAndUntouchableForItsTime) {
    GameFixture game;
    Object* object = game.GetApp().CreateObject("button");
    object->SetActive(false);
    auto* image = object->Add<UiImage>();
    auto* later = object->Add<EnableImageAffterTime>();
    later->image = Ref<UiImage>(image);
    later->time = 1.5f;
    object->SetActive(true);
    // The checks at 1.4 and 1.6 s stand on either side of the 1.5 s set above.
    game.Run(1.4s);
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_FLOAT_EQ(image->colour.a, 0.3f);
    game.Run(0.2s);
    EXPECT_TRUE(image->raycastTarget);
    EXPECT_EQ(image->colour.a, 1);
}

TEST(OnlyEditor, EditorObjectsLeaveAGameThatRunsOutsideTheEditor) {
    GameFixture game;
    App& app = game.GetApp();
    Object* hidden = app.CreateObject("hidden");
    hidden->Add<OnlyEditor>();
    Object* removed = app.CreateObject("removed");
    // Without useDisable the object is destroyed instead of switched off. It is then looked up by
    // name, because the old pointer may no longer be used.
    removed->Add<OnlyEditor>()->useDisable = false;
    Object* shown = app.CreateObject("shown");
    shown->Add<EnableGameObEditor>();
    game.Frames(3);
    EXPECT_FALSE(hidden->IsActiveSelf());
    EXPECT_EQ(app.FindByName("removed"), nullptr);
    EXPECT_FALSE(shown->IsActiveSelf());
}

TEST(RandomGrass, MakesBetweenMinAndMaxLessOneCopiesInsideItsCorners) {
    GameFixture game;
    App& app = game.GetApp();
    for (int run = 0; run < 10; run++) {
        Object* field = app.CreateObject("field");
        field->SetActive(false);
        auto* grass = field->Add<RandomGrass>();
        std::vector<Object*> corners;
        for (glm::vec2 at : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1)}) {
            // The corners are not children of the field, so the field's child count below is the
            // number of copies alone.
            Object* corner = app.CreateObject("corner");
            corner->SetPosition(at);
            corners.push_back(corner);
        }
        grass->pos = {Ref<Object>(corners[0]), Ref<Object>(corners[1]), Ref<Object>(corners[2])};
        // The copies number at least 2 and fewer than 5, since the maximum is left out. Ten fields
        // are made because the number is random.
        grass->trees = {{{"effect_shield", game.GetContent().Template("effect_shield")}, 2, 5}};
        field->SetActive(true);
        game.Frame();
        EXPECT_GE(field->Children().size(), 2u);
        EXPECT_LE(field->Children().size(), 4u);
        for (Object* tuft : field->Children()) {
            EXPECT_GE(tuft->Position().x, 0);
            EXPECT_LE(tuft->Position().y, 1);
        }
    }
}

TEST(ScaleGameOb, DoesNothingWhenItsObjectWasSwitchedOffBeforeTheNextFrame) {
    GameFixture game;
    Object* object = game.GetApp().CreateObject("pop");
    object->SetActive(false);
    auto* scale = object->Add<ScaleGameOb>();
    scale->ScaleOnstart = true;
    scale->To = {2, 2};
    object->SetActive(true);
    // On and off again happen before any frame, so the scaling put off to the next frame finds its
    // object inactive and must give up.
    object->SetActive(false);
    game.Frames(3);
    object->SetActive(true);
    // Enabling does not scale at once: the object still has its old size here and reaches 2 only
    // as frames pass.
    EXPECT_EQ(object->Local().scale, glm::vec2(1, 1));
    game.Run(0.5s);
    EXPECT_NEAR(object->Local().scale.x, 2, 1e-4) << "the next enable scales it";
}

TEST(AnimatorTagManager, AnUnknownTagLogsAndFindsNothing) {
    AnimatorTagManager tags{{{"knight", "knight"}, {"rogue", "rogue_skin2"}}};
    ASSERT_NE(tags.Find("rogue"), nullptr);
    EXPECT_EQ(*tags.Find("rogue"), "rogue_skin2");
    int errors = Log::ErrorCount();
    EXPECT_EQ(tags.Find("wizard"), nullptr);
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    // A number looks an entry up by its place in the list, not by its tag.
    EXPECT_EQ(tags.Find(0), "knight");
}

TEST(EffectCatalogue, EveryIdTheGameSpawnsByNumberHasItsTemplate) {
    GameFixture game;
    // CheckAll returns a list of problems, so an empty one means that the content passed.
    EXPECT_EQ(game.GetContent().CheckAll(), std::vector<std::string>{});
    game.Spawn("effect_manager");
    const int named[] = {0,  1,  2,  3,   4,   6,   8,   10,  11,  14,  15,  16,  17,  20,  21,  22,  23, 24,
                         25, 26, 27, 28,  29,  30,  33,  34,  35,  36,  37,  44,  61,  62,  75,  76,  77, 78,
                         79, 82, 97, 102, 103, 105, 106, 107, 113, 116, 120, 121, 122, 123, 128, 131, 140};
    for (int id : named) {
        const UnitID* unit = EffManager::s()->GetUnitID(id);
        // The test stops at a missing template, as the next line would read through a null
        // pointer.
        ASSERT_NE(unit, nullptr) << "no template for effect " << id;
        // The template must also carry the number it was asked for, which catches one filed under
        // the wrong id.
        EXPECT_EQ(unit->UnitId, id);
    }
}

}  // namespace
}  // namespace md
