/*
 * Checks the day/night cycle, the light controls it drives, the lighting setting and the fog that
 * a player's touch fades. LightCycle looks up its time on a gradient, writes the result to the
 * Renderer's ambient colour and updates the controls held in the shared LightControl list. Tests
 * set a time or a colour, step frames and then read the Renderer or the sprites. The fog gets its
 * contacts by hand through App::DeliverContact, so no physics has to bring the objects together.
 */
#include "game/foundation/light/LightCycle.h"

#include <gtest/gtest.h>

#include "engine/render/Lights.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/foundation/scene/SceneBehaviours.h"
#include "support/GameFixture.h"

namespace md {
namespace {

TEST(LightCycle, ANewNightColourChangesOnlyTheLastKeyAndAppliesOnce) {
    GameFixture game;
    Renderer& renderer = game.GetApp().Get<Renderer>();
    auto* cycle = game.GetApp().CreateObject("cycle")->Add<LightCycle>();
    cycle->nightProperties[0] = Gradient{{{0, {1, 0, 0}}, {0.5f, {0, 1, 0}}, {1, {0, 0, 1}}}, {}};
    // Time 1 falls on the last key, so the ambient colour is pure blue with nothing mixed in from
    // the other keys.
    cycle->time = 1;
    game.Frame();
    EXPECT_EQ(renderer.Settings().ambient, glm::vec3(0, 0, 1));
    cycle->SetNightColor({0.2f, 0.2f, 0.2f});
    EXPECT_EQ(cycle->nightProperties[0].colourKeys[1].colour, glm::vec3(0, 1, 0));
    EXPECT_EQ(cycle->nightProperties[0].colourKeys[2].time, 1);
    game.Frame();
    EXPECT_EQ(renderer.Settings().ambient, glm::vec3(0.2f));
    // This colour is a marker: a cycle that wrote its value every frame would put 0.2 back within
    // the next three frames.
    renderer.SetAmbient({1, 1, 1});
    game.Frames(3);
    EXPECT_EQ(renderer.Settings().ambient, glm::vec3(1)) << "not applied again while the time stays";
}

TEST(LightCycle, AGoneControlIsDroppedAndTheNextIsStillUpdated) {
    GameFixture game;
    App& app = game.GetApp();
    auto* cycle = app.CreateObject("cycle")->Add<LightCycle>();
    std::vector<Sprite*> sprites;
    std::vector<Object*> objects;
    for (int i = 0; i < 2; i++) {
        Object* object = app.CreateObject("lamp");
        sprites.push_back(object->Add<Sprite>());
        auto* control = object->Add<LightControlOnStart>();
        control->controllSprite = true;
        control->sprite = Gradient{{{0, {0, 0, 0}}, {1, {1, 1, 1}}}, {}};
        objects.push_back(object);
    }
    game.Frame();
    EXPECT_EQ(LightCycle::LightControl->size(), 2u);
    // The first control is the one destroyed, so that removing it from the list happens before the
    // second is reached; a loop that stopped or skipped an entry there would leave the second
    // sprite unlit.
    app.Destroy(objects[0]);
    cycle->SetTime(0.5f);
    game.Frames(2);
    EXPECT_EQ(LightCycle::LightControl->size(), 1u);
    // Half the way from black to white is 0.5.
    EXPECT_NEAR(sprites[1]->colour.r, 0.5f, 1e-4);
}

TEST(LightControlOnStart, ItsAlphaSwitchesTheLightOffAtZero) {
    GameFixture game;
    Object* object = game.GetApp().CreateObject("torch");
    auto* light = object->Add<Light>();
    auto* control = object->Add<LightControlOnStart>();
    control->controlLightAlpha = true;
    game.Frame();
    control->UpdateLight(0);
    EXPECT_FALSE(light->IsEnabled());
    // With alpha control on, the value passed becomes the intensity, and anything above zero
    // switches the light back on.
    control->UpdateLight(0.3f);
    EXPECT_TRUE(light->IsEnabled());
    EXPECT_FLOAT_EQ(light->intensity, 0.3f);
    control->invertTime = true;
    control->controllPos = true;
    control->To = {1, 0};
    // Inverted, 0.25 counts as 0.75, which puts the object three quarters of the way to x = 1.
    control->UpdateLight(0.25f);
    EXPECT_NEAR(object->LocalPosition().x, 0.75f, 1e-5);
}

TEST(Light2DControl, TheLightingStartsOffWhenTheSettingIsOff) {
    GameFixture game;
    *Light2DControl::light2d = [] { return false; };
    // No frame runs before the check, so the setting takes effect while the component is being
    // added and has to be replaced before this line.
    game.GetApp().CreateObject("lighting")->Add<Light2DControl>();
    EXPECT_FALSE(game.GetApp().Get<Renderer>().Settings().lighting);
}

TEST(Fog, ThePlayerClearsItOnceInTwentyFiveSteps) {
    GameFixture game;
    App& app = game.GetApp();
    Object* fog = app.CreateObject("fog");
    auto* sprite = fog->Add<Sprite>();
    auto* collider = fog->Add<UnParent>();  // stands in for the fog's trigger collider
    auto* cloud = fog->Add<Fog>();
    Object* player = app.CreateObject("player");
    player->SetTag("Player");
    Contact touch;
    touch.other = Ref<Object>(player);
    touch.selfCollider = Ref<Component>(collider);
    Object* monster = app.CreateObject("monster");
    // The copy differs from the player's contact only in the other object, so the missing tag
    // alone must keep the fog from starting.
    Contact other = touch;
    other.other = Ref<Object>(monster);
    app.DeliverContact(*fog, App::ContactPhase::Enter, other);
    EXPECT_FALSE(cloud->called);
    app.DeliverContact(*fog, App::ContactPhase::Enter, touch);
    game.Run(0.1s);
    EXPECT_GT(sprite->colour.a, 0);
    EXPECT_LT(sprite->colour.a, 0.5f);
    // 25 waits of 0.02 s; each wait ends on a frame, so at 60 frames a second they take longer.
    game.Run(0.8s);
    // 0.96 is 24/25, one step below 1. With frames of 1/60 s each 0.02 s wait takes two frames, so
    // 25 of them need about 0.83 s of the 0.9 s run so far.
    EXPECT_NEAR(sprite->colour.a, 0.96f, 1e-4);
    EXPECT_EQ(fog->Get<UnParent>(), nullptr) << "its collider is gone";
    // A value no finished fade leaves behind: if the second touch started the steps again, it
    // would be overwritten.
    sprite->colour.a = 0.5f;
    app.DeliverContact(*fog, App::ContactPhase::Enter, touch);
    game.Run(0.6s);
    EXPECT_EQ(sprite->colour.a, 0.5f);
}

}  // namespace
}  // namespace md
