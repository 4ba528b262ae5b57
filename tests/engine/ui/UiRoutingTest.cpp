/*
 * Sends touches and keys through the real input path and checks which control answers. Touch turns
 * a canvas point into a window point and, like Key, only injects an event; controls react when
 * Frame steps the app. The tests then read the state of the controls, or count their signals.
 * Injecting several events before one Frame puts them in the same frame, which some tests do on
 * purpose.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/App.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace md {
namespace {

/// A canvas on a notional 1280×720 window (scale 1.6), and fingers in canvas units.
class UiFixture : public ::testing::Test {
protected:
    // At scale 1.6 the canvas is 1280 / 1.6 = 800 by 720 / 1.6 = 450 units, and the positions in
    // the tests have to fit in that.
    UiFixture() : scope(app) {
        canvas = app.CreateObject("Canvas");
        canvas->Add<Canvas>();
        canvas->Add<UiRect>();
    }

    Object* Element(const char* name, Object* parent, glm::vec2 position, glm::vec2 size) {
        Object* object = app.CreateObject(name, parent);
        auto* rect = object->Add<UiRect>();
        // With anchors and pivot at zero, position is the element's lower left corner measured
        // from its parent's, so {100, 100} with size {200, 100} covers x 100 to 300 and y 100 to
        // 200.
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->pivot = {0, 0};
        rect->position = position;
        rect->size = size;
        object->Add<UiImage>();
        return object;
    }

    void Touch(int finger, TouchPhase phase, glm::vec2 canvasPoint) {
        glm::vec2 window = app.Get<UiSystem>().CanvasToWindow(canvasPoint);
        InputEvent event{InputEvent::Kind::Touch};
        event.finger = finger;
        event.phase = phase;
        event.position = window;
        app.Get<Input>().Inject(event);
    }
    void Key(Key key, bool down) {
        InputEvent event{down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp};
        event.key = key;
        app.Get<Input>().Inject(event);
    }
    void Frame() {
        // Makes sure that the UI exists before the step, even in a test that has not asked for it
        // yet.
        app.Get<UiSystem>();
        app.Step();
    }

    App app{AppConfig{}};
    // Declared after the app, so it is built after it and ends before it.
    App::Scope scope;
    Object* canvas;
};

TEST_F(UiFixture, AHitTestBetweenFramesFindsNothingWhereAnElementWasDestroyed) {
    Object* panel = Element("panel", canvas, {100, 100}, {200, 100});
    Frame();
    UiSystem& ui = app.Get<UiSystem>();
    ASSERT_EQ(ui.HitTest({150, 150}), panel->Get<UiRect>());
    app.Destroy(panel);
    Frame();  // gone at the frame's end, after the frame's layout
    // The last layout still had the panel in it, so the hit test must not return an element that
    // has gone since.
    EXPECT_EQ(ui.HitTest({150, 150}), nullptr);
}

TEST_F(UiFixture, ATapOnAButtonClicksItOnceAndTheTopmostElementTakesIt) {
    Object* back = Element("back", canvas, {100, 100}, {200, 100});
    auto* button = back->Add<Button>();
    // Covers x 250 to 350, and the button 100 to 300, so x = 275 is over both. The cover has no
    // button, yet it still keeps the touch from the one below.
    Object* cover = Element("cover", canvas, {250, 100}, {100, 100});  // drawn later, so on top
    int clicks = 0;
    Connection listen = button->clicked.Connect([&] { clicks++; });

    Touch(1, TouchPhase::Began, {150, 150});
    Frame();
    EXPECT_TRUE(button->IsHeld());
    Touch(1, TouchPhase::Ended, {150, 150});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsHeld());

    Touch(2, TouchPhase::Began, {275, 150});  // over both: the cover is on top and takes it
    Touch(2, TouchPhase::Ended, {275, 150});
    Frame();
    // A second frame, so that a click arriving late would be counted too.
    Frame();
    EXPECT_EQ(clicks, 1);
    (void)cover;
}

TEST_F(UiFixture, ACanvasOfAHigherOrderIsOnTopWhileItLivesWhenEverItWasMade) {
    Object* back = Element("back", canvas, {100, 100}, {200, 100});
    UiSystem& ui = app.Get<UiSystem>();  // the first canvas was made before the UI
    auto topAt = [&](glm::vec2 point) {
        // Lays out anew at each question, since the canvases change between the questions without
        // a frame in between.
        ui.Layout();
        UiRect* hit = ui.HitTest(point);
        return hit ? &hit->GetObject() : nullptr;
    };
    Object* overlay = app.CreateObject("overlay");
    overlay->Add<Canvas>()->order = 5;
    overlay->Add<UiRect>();
    Object* front = Element("front", overlay, {100, 100}, {200, 100});
    Object* later = app.CreateObject("later");  // the same order, later in the hierarchy
    later->Add<Canvas>();
    later->Add<UiRect>();
    Object* beside = Element("beside", later, {250, 100}, {200, 100});
    canvas->SetSiblingIndex(2);  // now last among the roots: above "later", still under the overlay

    EXPECT_EQ(topAt({150, 150}), front);
    // This point lies in all three elements, so it shows the whole order: the overlay by its order
    // of 5, then the first canvas, then "later". The checks below take the upper ones away in
    // turn.
    EXPECT_EQ(topAt({275, 150}), front);
    EXPECT_EQ(topAt({400, 150}), beside);
    overlay->SetActive(false);
    EXPECT_EQ(topAt({150, 150}), back);
    EXPECT_EQ(topAt({275, 150}), back);
    overlay->SetActive(true);
    EXPECT_EQ(topAt({150, 150}), front);
    app.Destroy(overlay);
    // Destroying takes effect at the end of a frame, unlike SetActive and SetEnabled, which the
    // next layout already follows.
    Frame();
    EXPECT_EQ(topAt({150, 150}), back);
    canvas->Get<Canvas>()->SetEnabled(false);
    EXPECT_EQ(topAt({275, 150}), beside);
}

TEST_F(UiFixture, LiftingTheFingerOffTheButtonDoesNotClick) {
    auto* button = Element("button", canvas, {100, 100}, {100, 100})->Add<Button>();
    int clicks = 0;
    Connection listen = button->clicked.Connect([&] { clicks++; });
    Touch(1, TouchPhase::Began, {150, 150});
    Frame();
    // Inside the canvas but far off the button: the press ends there without a click.
    Touch(1, TouchPhase::Ended, {500, 400});
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsHeld());
}

TEST_F(UiFixture, DraggingInsideAScrollViewScrollsAndTakesThePressFromTheButton) {
    Object* viewport = Element("viewport", canvas, {100, 100}, {200, 200});
    viewport->Add<Mask>();
    auto* scroll = viewport->Add<ScrollView>();
    Object* content = Element("content", viewport, {0, 0}, {200, 600});
    scroll->content = content->Get<UiRect>();
    // The content is 600 high in a viewport of 200, so 400 can be scrolled. Position 0 shows its
    // top, which brings the row from 500 to 500 - 400 = 100 above the lower edge, where a finger
    // can reach it.
    scroll->SetNormalisedPosition({0, 0});
    Object* row = Element("row", content, {0, 500}, {200, 50});
    auto* button = row->Add<Button>();
    int clicks = 0;
    Connection listen = button->clicked.Connect([&] { clicks++; });
    Frame();

    glm::vec2 rowCentre = row->Get<UiRect>()->CanvasBounds().Centre();
    Touch(1, TouchPhase::Began, rowCentre);
    Frame();
    Touch(1, TouchPhase::Moved, rowCentre + glm::vec2(0, 60));
    Frame();
    Touch(1, TouchPhase::Ended, rowCentre + glm::vec2(0, 60));
    Frame();
    // The row moves up with the finger, so the finger lifts over the button. There is no click
    // because the scroll view has taken the press.
    EXPECT_EQ(clicks, 0);
    // 60 of the 400 units is 0.15, a little above the bound.
    EXPECT_GT(scroll->NormalisedPosition().y, 0.1f);
    EXPECT_LE(scroll->NormalisedPosition().y, 1.0f);
}

TEST_F(UiFixture, AKeyHoldsItsButtonLikeAFinger) {
    auto* button = Element("attack", canvas, {600, 50}, {100, 100})->Add<Button>();
    button->key = Key::Space;
    int presses = 0, clicks = 0;
    Connection onPress = button->pressed.Connect([&] { presses++; });
    Connection onClick = button->clicked.Connect([&] { clicks++; });
    Key(Key::Space, true);
    Frame();
    Frame();
    EXPECT_TRUE(button->IsHeld());
    // The key stays down for two frames, but holding it is one press, not one for each frame.
    EXPECT_EQ(presses, 1);
    Key(Key::Space, false);
    Frame();
    EXPECT_FALSE(button->IsHeld());
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, TwoFingersDriveTwoControlsAtOnce) {
    Object* area = Element("move", canvas, {0, 0}, {300, 300});
    auto* stick = area->Add<Joystick>();
    Object* base = Element("base", area, {100, 100}, {0, 0});
    // The base has no size and its pivot is in the middle, so its centre is exactly {100, 100},
    // where the first finger comes down.
    base->Get<UiRect>()->pivot = {0.5f, 0.5f};
    stick->base = base->Get<UiRect>();
    stick->radius = 40;
    auto* attack = Element("attack", canvas, {600, 50}, {100, 100})->Add<Button>();
    Frame();

    Touch(1, TouchPhase::Began, {100, 100});
    Touch(2, TouchPhase::Began, {650, 100});
    Frame();
    Touch(1, TouchPhase::Moved, {180, 100});  // twice the radius to the right: full tilt
    Frame();
    // The finger is 80 from the centre at a radius of 40; the tilt is held at 1 instead of growing
    // to 2.
    EXPECT_NEAR(stick->Direction().x, 1, 1e-4);
    EXPECT_NEAR(stick->Direction().y, 0, 1e-4);
    EXPECT_TRUE(attack->IsHeld());
    EXPECT_TRUE(app.Get<UiSystem>().IsOverUi(1));

    Touch(1, TouchPhase::Ended, {180, 100});
    Frame();
    // Lifting the first finger lets go of the stick alone; the second finger still holds its
    // button.
    EXPECT_EQ(stick->Direction(), glm::vec2(0));
    EXPECT_TRUE(attack->IsHeld());
}

TEST_F(UiFixture, WasdTiltsAKeyedJoystickDiagonallyAtUnitLength) {
    auto* stick = Element("move", canvas, {0, 0}, {300, 300})->Add<Joystick>();
    stick->keys = true;
    Key(Key::W, true);
    Key(Key::D, true);
    Frame();
    // Up and right together make (1, 1), of length √2. Brought to unit length, each part is about
    // 0.707, so a diagonal is no stronger than a single key.
    EXPECT_NEAR(stick->Direction().x, std::sqrt(0.5f), 1e-4);
    EXPECT_NEAR(stick->Direction().y, std::sqrt(0.5f), 1e-4);
}

}  // namespace
}  // namespace md
