/*
 * Checks the platform that other tests run on, where time, input, network and device are under the
 * test's control. The clock moves by Advance and Sleep, injected input waits in a queue until
 * PollEvents drains it, and HTTP answers wait for DeliverFinished. Calls to the device are
 * recorded as text, so a test can look up afterwards what the game asked for.
 */
#include "engine/platform/TestPlatform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace md {
namespace {

// Returns an empty folder that exists. Each test passes its own name, and the process id separates
// simultaneous runs; without both, one test could wipe the folder another is using.
std::filesystem::path Folder(const char* name) {
    auto folder = std::filesystem::temp_directory_path() / fmt::format("md-platform-{}-{}", name, getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// RealSeconds starts at 0 and never goes back, while CalendarMillis may be set to any moment.
// Advancing moves both together.
TEST(TestPlatform, TimePassesOnlyWhenTheTestSaysSo) {
    TestPlatform platform({.dataFolder = Folder("clock")});
    int64_t start = platform.CalendarMillis();
    EXPECT_EQ(platform.RealSeconds(), 0);
    platform.Advance(1.5);
    platform.Sleep(0.25);  // frame pacing moves the clock instead of waiting
    EXPECT_DOUBLE_EQ(platform.RealSeconds(), 1.75);
    // 1.5 + 0.25 seconds are 1750 milliseconds on the calendar.
    EXPECT_EQ(platform.CalendarMillis(), start + 1750);

    // The player sets the calendar back; the monotonic clock does not follow.
    platform.SetCalendarMillis(start - 86'400'000);
    // A negative advance is ignored by both clocks: the calendar stays exactly the one day back it
    // was set to.
    platform.Advance(-5);
    EXPECT_DOUBLE_EQ(platform.RealSeconds(), 1.75);
    EXPECT_EQ(platform.CalendarMillis(), start - 86'400'000);
}

TEST(TestPlatform, InjectedInputComesOutOnceInOrder) {
    TestPlatform platform({.dataFolder = Folder("input")});
    platform.Touch(0, TouchPhase::Began, {10, 20});
    platform.Touch(1, TouchPhase::Began, {300, 200});
    platform.PressKey(Key::W);
    platform.Touch(0, TouchPhase::Ended, {12, 22});
    auto events = platform.PollEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].finger, 0);
    EXPECT_EQ(events[1].finger, 1);
    EXPECT_EQ(events[1].position, glm::vec2(300, 200));
    EXPECT_EQ(events[2].kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(events[2].key, Key::W);
    EXPECT_EQ(events[3].phase, TouchPhase::Ended);
    // The first poll emptied the queue, so nothing is delivered twice.
    EXPECT_TRUE(platform.PollEvents().empty());
}

TEST(TestPlatform, HasNoWindowUnlessAskedAndAlwaysASilentAudioDevice) {
    TestPlatform platform({.dataFolder = Folder("window")});
    EXPECT_EQ(platform.GetWindow(), nullptr);
    ASSERT_NE(platform.GetAudio(), nullptr);
}

// The callback does not run inside Http, which would hide code that wrongly counts on an immediate
// answer.
TEST(TestPlatform, HttpIsRefusedOrAnsweredByTheHandlerInALaterFrame) {
    TestPlatform platform({.dataFolder = Folder("http")});
    std::vector<HttpResponse> answers;
    auto keep = [&](HttpResponse response) { answers.push_back(std::move(response)); };

    platform.Http({.url = "https://example.test/a"}, keep);
    EXPECT_TRUE(answers.empty());
    platform.DeliverFinished();
    ASSERT_EQ(answers.size(), 1u);
    // With no handler set, a request is refused with status 0 and an error text, the same form a
    // failed connection has on the SDL platform.
    EXPECT_EQ(answers[0].status, 0);
    EXPECT_FALSE(answers[0].error.empty());

    // Takes effect for requests made from here on; the body it sends back shows that the request
    // reached it whole.
    platform.SetHttpHandler([](const HttpRequest& request) { return HttpResponse{200, "echo " + request.body, ""}; });
    platform.Http({.method = "POST", .url = "https://example.test/b", .body = "hello"}, keep);
    platform.DeliverFinished();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].status, 200);
    EXPECT_EQ(answers[1].body, "echo hello");
    // The refused request is kept in the list as well as the answered one.
    EXPECT_EQ(platform.HttpRequests().size(), 2u);
}

// The device keeps two kinds of record: the full list of calls, and the state they lead to, such
// as the notifications still pending.
TEST(RecordingDevice, RecordsEveryCallAndKeepsASharedPictureInTheDataFolder) {
    auto folder = Folder("device");
    TestPlatform platform({.dataFolder = folder});
    DeviceServices& device = platform.Device();
    auto picture = folder / "frame.png";
    // The temporary stream closes at the end of this statement, so the contents are on disk before
    // Share copies them.
    std::ofstream(picture) << "not really a png, but a file to copy";

    device.Haptic(2);
    device.ScheduleNotification({7, "Chest", "", "Your chest is ready", 1000});
    device.ScheduleNotification({8, "Energy", "", "Full", 2000});
    device.CancelNotification(7);
    device.Share(picture, "My run", "Morrowdeep");
    device.SetClipboard("code-123");
    device.OpenUrl("https://example.test");

    // Cancelling adds a call of its own and does not erase the one that scheduled: one haptic, two
    // schedules, one cancel, one share, one clipboard and one URL make seven.
    EXPECT_EQ(device.Calls().size(), 7u);
    EXPECT_EQ(device.Calls()[0], "Haptic 2");
    EXPECT_EQ(device.Clipboard(), "code-123");
    // Number 7 was cancelled, which leaves 8.
    ASSERT_EQ(platform.Recorded().Pending().size(), 1u);
    EXPECT_EQ(platform.Recorded().Pending()[0].id, 8);
    auto kept = platform.Recorded().LastShared();
    EXPECT_EQ(kept.parent_path(), folder);
    EXPECT_TRUE(std::filesystem::exists(kept));
    std::filesystem::remove_all(folder);
}

// Only http and https pass, in upper or lower case, and something must follow the slashes. A line
// break anywhere in the address rules it out, as does text that looks like a command-line option.
TEST(RecordingDevice, OnlyWebAddressesMayBeOpened) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://example.test/page?a=1", true},
        {"HTTP://example.test", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"https://a.test/\nrm", false},
        {"ftp://example.test", false},
    };
    for (const Case& c : cases) EXPECT_EQ(RecordingDevice::IsWebAddress(c.url), c.web) << c.url;
}

}  // namespace
}  // namespace md
