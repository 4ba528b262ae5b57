#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/platform/TestPlatform.h"
#include "support/TempFolder.h"

namespace md {
namespace {

class KeyFrames : public testing::Test {
protected:
    KeyFrames() {
        AppConfig config;
        config.platform = platform;
        config.dataFolder = temporary.Path();
        config.draw = false;
        app = std::make_unique<App>(config);
        App::Scope scope(*app);
        app->Get<Input>();  // reads the platform from the next frame on
    }

    // One frame's view of a key: pressed, held, released.
    struct Seen {
        bool pressed, held, released;
        bool operator==(const Seen&) const = default;
    };
    Seen Frame(Key key) {
        app->Step();
        Input& input = app->Get<Input>();
        return {input.KeyPressed(key), input.KeyHeld(key), input.KeyReleased(key)};
    }

    TempFolder temporary;
    std::shared_ptr<TestPlatform> platform =
        std::make_shared<TestPlatform>(TestPlatformOptions{.dataFolder = temporary.Path()});
    std::unique_ptr<App> app;
};

TEST_F(KeyFrames, ATapBetweenTwoFramesIsAPressThenARelease) {
    App::Scope scope(*app);
    platform->PressKey(Key::J);
    platform->ReleaseKey(Key::J);
    EXPECT_EQ(Frame(Key::J), (Seen{true, true, false}));
    EXPECT_EQ(Frame(Key::J), (Seen{false, false, true}));
    EXPECT_EQ(Frame(Key::J), (Seen{false, false, false}));

    // Tapped again before the late release was seen: the second tap is a fresh press.
    platform->PressKey(Key::J);
    platform->ReleaseKey(Key::J);
    Frame(Key::J);
    platform->PressKey(Key::J);
    platform->ReleaseKey(Key::J);
    EXPECT_EQ(Frame(Key::J), (Seen{true, true, true}));
    EXPECT_EQ(Frame(Key::J), (Seen{false, false, true}));
}

TEST_F(KeyFrames, AHeldKeyIsHeldUntilItsReleaseAndRepeatsAreNoPress) {
    App::Scope scope(*app);
    platform->PressKey(Key::W);
    EXPECT_EQ(Frame(Key::W), (Seen{true, true, false}));
    InputEvent repeat{InputEvent::Kind::KeyDown};
    repeat.key = Key::W;
    repeat.repeat = true;
    platform->Inject(repeat);
    EXPECT_EQ(Frame(Key::W), (Seen{false, true, false}));
    platform->ReleaseKey(Key::W);
    EXPECT_EQ(Frame(Key::W), (Seen{false, false, true}));

    // A tap cut short by the window losing focus is released there and not again.
    platform->PressKey(Key::W);
    platform->ReleaseKey(Key::W);
    platform->Inject(InputEvent{InputEvent::Kind::FocusLost});
    EXPECT_EQ(Frame(Key::W), (Seen{true, false, true}));
    EXPECT_EQ(Frame(Key::W), (Seen{false, false, false}));
}

}  // namespace
}  // namespace md
