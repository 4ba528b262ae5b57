// The platform for tests and the playtest: a clock that only the test advances (Sleep
// advances it too), a calendar it sets, input it injects, no window unless an offscreen one is
// asked for, a silent audio device, recorded device calls, and HTTP answered by a handler the
// test installs, or refused.
#pragma once

#include <deque>
#include <memory>

#include "engine/platform/AudioDevice.h"
#include "engine/platform/GlWindow.h"
#include "engine/platform/RecordingDevice.h"

namespace md {

struct TestPlatformOptions {
    std::filesystem::path dataFolder;  // required: each test its own
    bool window = false;               // an offscreen window with a GL context
    glm::ivec2 windowSize{1208, 680};
    PlatformKind kind = PlatformKind::Desktop;
    int64_t calendarMillis = 1'767'225'600'000;  // 2026-01-01 00:00 UTC
    bool captureAudio = false;                   // render the sound mix for the test to read
    std::string deviceId = "test-device";        // several players in one test need their own
};

class TestPlatform final : public Platform {
public:
    using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

    explicit TestPlatform(TestPlatformOptions options);
    ~TestPlatform() override;

    // Driving it.
    /// Moves both the monotonic clock and the calendar on.
    void Advance(double seconds);
    void SetCalendarMillis(int64_t millis) { calendarMillis = millis; }
    void Inject(InputEvent event) { queued.push_back(std::move(event)); }
    void Touch(int finger, TouchPhase phase, glm::vec2 position);
    void PressKey(Key key);
    void ReleaseKey(Key key);
    /// Answers every later request; without one, requests are refused.
    void SetHttpHandler(HttpHandler handler) { httpHandler = std::move(handler); }
    const std::vector<HttpRequest>& HttpRequests() const { return requests; }
    RecordingDevice& Recorded() { return device; }
    /// Set when the window was asked for and could not be made.
    const std::string& WindowError() const { return windowError; }

    // Platform.
    PlatformKind Kind() const override { return options.kind; }
    std::string Version() const override { return "1.0.0"; }
    std::string DeviceId() const override { return options.deviceId; }
    std::filesystem::path DataFolder() const override { return options.dataFolder; }
    double RealSeconds() override { return seconds; }
    int64_t CalendarMillis() override { return calendarMillis; }
    void Sleep(double duration) override { Advance(duration); }
    std::vector<InputEvent> PollEvents() override;
    void SetTextInput(bool on) override { textInput = on; }
    bool TextInputOn() const { return textInput; }
    Window* GetWindow() override { return window.get(); }
    AudioDevice* GetAudio() override {
        if (options.captureAudio) return &capture;
        return &audio;
    }
    DeviceServices& Device() override { return device; }
    void Http(HttpRequest request, std::function<void(HttpResponse)> done) override;
    void DeliverFinished() override;

private:
    TestPlatformOptions options;
    double seconds = 0;
    int64_t calendarMillis;
    std::vector<InputEvent> queued;
    bool textInput = false;
    std::unique_ptr<GlWindow> window;
    std::string windowError;
    SilentAudioDevice audio;
    CapturingAudioDevice capture;
    RecordingDevice device;
    HttpHandler httpHandler;
    std::vector<HttpRequest> requests;
    std::deque<std::pair<std::function<void(HttpResponse)>, HttpResponse>> answers;
};

}  // namespace md
