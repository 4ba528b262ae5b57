/*
 * Runs the SDL platform against a real SDL library with an offscreen video driver by default. The
 * fixture builds a new platform on an empty data folder for each of its tests; the input tests
 * push raw SDL events into SDL's queue and check what PollEvents turns them into. HTTP answers
 * arrive through DeliverFinished, which has to be called repeatedly, as a frame loop would. The
 * data folder test needs no platform and instead changes an environment variable, which it puts
 * back afterwards.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/platform/DataFolder.h"

namespace md {
namespace {

// Owns the platform and its folder for one test. A failed Create stops the test in SetUp, so test
// bodies may use the platform without checking it.
class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument, 0, keeps a driver already chosen in the environment. This has to come
        // before Create, because SDL reads the variable when its video part starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The process id keeps simultaneous runs apart. Tests within one process share the name,
        // hence the removal before each start.
        folder = std::filesystem::temp_directory_path() / fmt::format("md-sdl-{}", getpid());
        std::filesystem::remove_all(folder);
        std::string error;
        platform = SdlPlatform::Create({.dataFolder = folder}, error);
        ASSERT_TRUE(platform) << error;
        platform->PollEvents();  // the window's own start-up events
    }
    void TearDown() override {
        // The platform goes first, so that it is not still running on a folder that has been
        // deleted.
        platform.reset();
        std::filesystem::remove_all(folder);
    }

    // SDL copies the event into its queue, so passing the address of the parameter is enough.
    static void Push(SDL_Event event) { SDL_PushEvent(&event); }

    std::filesystem::path folder;
    std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlPlatformTest, OpensAWindowWithADataFolderAndADeviceIdThatStays) {
    ASSERT_NE(platform->GetWindow(), nullptr);
    EXPECT_EQ(platform->GetWindow()->Size(), glm::ivec2(1208, 680));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(platform->DeviceId().size(), 32u);
    // Asking again on the same folder gives the same id, so it is kept there and not made anew.
    EXPECT_EQ(LoadOrMakeDeviceId(folder), platform->DeviceId());
    double before = platform->RealSeconds();
    platform->Sleep(0.01);
    // One millisecond below the time slept, to allow for timer rounding.
    EXPECT_GE(platform->RealSeconds() - before, 0.009);
}

TEST_F(SdlPlatformTest, TheMouseIsFingerZeroAndOnlyWhileItsButtonIsDown) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;  // hovering is no touch
    event.motion.x = 5;
    Push(event);
    // SDL_Event is a union, so it is cleared between uses; otherwise bytes of the previous kind
    // would be read as fields of the next.
    event = {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 100;
    event.button.y = 50;
    Push(event);
    event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 110;
    event.motion.y = 60;
    Push(event);
    event = {};
    event.type = SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 110;
    event.button.y = 60;
    Push(event);
    event = {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_D;
    Push(event);

    auto events = platform->PollEvents();
    // The window may report its own size at any moment; dropping those events keeps the count
    // below exact.
    std::erase_if(events, [](const InputEvent& e) { return e.kind == InputEvent::Kind::Resize; });
    // Five events went in and four come out, as the hover before the press yields nothing.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Touch);
    EXPECT_EQ(events[0].finger, 0);
    EXPECT_EQ(events[0].phase, TouchPhase::Began);
    EXPECT_EQ(events[0].position, glm::vec2(100, 50));
    EXPECT_EQ(events[1].phase, TouchPhase::Moved);
    EXPECT_EQ(events[2].phase, TouchPhase::Ended);
    EXPECT_EQ(events[3].key, Key::D);
}

// SDL's finger ids can be any number, so they are mapped to the lowest free id from 1 up; 0
// belongs to the mouse.
TEST_F(SdlPlatformTest, FingersGetSmallStableIdsAfterTheMouse) {
    auto finger = [](Uint32 type, SDL_FingerID id, float x) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = 0.5f;
        return event;
    };
    Push(finger(SDL_FINGERDOWN, 9001, 0.25f));
    Push(finger(SDL_FINGERDOWN, 42, 0.75f));
    Push(finger(SDL_FINGERUP, 9001, 0.25f));
    Push(finger(SDL_FINGERDOWN, 77, 0.5f));  // takes the freed id
    auto events = platform->PollEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].finger, 1);
    // SDL gives finger positions as fractions of the window: 0.25 × 1208 = 302 and 0.5 × 680 =
    // 340.
    EXPECT_EQ(events[0].position, glm::vec2(302, 340));
    EXPECT_EQ(events[1].finger, 2);
    // The lifted finger still reports its id 1; only the next finger down can take it over.
    EXPECT_EQ(events[2].finger, 1);
    EXPECT_EQ(events[2].phase, TouchPhase::Ended);
    EXPECT_EQ(events[3].finger, 1);
}

TEST_F(SdlPlatformTest, AFailedRequestIsDeliveredInTheFrameWithItsReason) {
    std::optional<HttpResponse> answer;
    // Nothing listens on port 9 of this machine.
    platform->Http({.url = "http://127.0.0.1:9/", .timeoutSeconds = 5}, [&](HttpResponse r) { answer = r; });
    // Waits up to 500 × 0.01 = 5 seconds, as long as the request's own timeout, and stops as soon
    // as the callback has filled the answer.
    for (int i = 0; i < 500 && !answer; ++i) {
        platform->Sleep(0.01);
        platform->DeliverFinished();
    }
    ASSERT_TRUE(answer);
    // Status 0 means that no HTTP reply came at all; the reason is in the error text.
    EXPECT_EQ(answer->status, 0);
    EXPECT_FALSE(answer->error.empty());
}

TEST(DataFolder, FollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::string keep = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/srv/players/ana", 1);
    EXPECT_EQ(DesktopDataFolder(), std::filesystem::path("/srv/players/ana/morrowdeep"));
    // A relative path does not count, so the folder falls back to the one under .local/share.
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_TRUE(DesktopDataFolder().string().ends_with(".local/share/morrowdeep"));
    // Restores the variable for later tests in this process; one that was unset is removed again,
    // not left empty.
    if (saved)
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace md
