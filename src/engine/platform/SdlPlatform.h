// The desktop platform: an SDL window with OpenGL ES, the mouse as finger 0 and touches as
// further fingers, the system's clocks, a data folder under $XDG_DATA_HOME, device services
// that log and record, and HTTPS through libcurl on one worker thread.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/platform/AudioDevice.h"
#include "engine/platform/CurlHttp.h"
#include "engine/platform/GlWindow.h"
#include "engine/platform/RecordingDevice.h"

union SDL_Event;

namespace md {

struct SdlPlatformOptions {
    std::string title = "Morrowdeep";
    glm::ivec2 windowSize{1208, 680};
    std::filesystem::path dataFolder;  // empty: the desktop's data folder
    std::string version = "1.0.0";
};

class SdlPlatform final : public Platform {
public:
    /// The platform with its window, or null with one line saying why in `error`.
    static std::unique_ptr<SdlPlatform> Create(const SdlPlatformOptions& options, std::string& error);
    ~SdlPlatform() override;

    PlatformKind Kind() const override { return PlatformKind::Desktop; }
    std::string Version() const override { return version; }
    std::string DeviceId() const override { return deviceId; }
    std::filesystem::path DataFolder() const override { return dataFolder; }
    double RealSeconds() override;
    int64_t CalendarMillis() override;
    void Sleep(double seconds) override;
    std::vector<InputEvent> PollEvents() override;
    void SetTextInput(bool on) override;
    Window* GetWindow() override { return window.get(); }
    AudioDevice* GetAudio() override { return &audio; }
    DeviceServices& Device() override { return *device; }
    void Http(HttpRequest request, std::function<void(HttpResponse)> done) override;
    void DeliverFinished() override { http.DeliverFinished(); }

private:
    SdlPlatform() = default;
    void Translate(const SDL_Event& event, std::vector<InputEvent>& events);
    glm::vec2 ToPixels(float x, float y) const;
    int FingerFor(int64_t sdlFinger, bool allocate);

    std::string version;
    std::filesystem::path dataFolder;
    std::string deviceId;
    std::unique_ptr<GlWindow> window;
    SystemAudioDevice audio;  // the machine's output; the game runs silent when it cannot open
    std::unique_ptr<RecordingDevice> device;
    CurlHttp http;
    std::unordered_map<int64_t, int> fingers;  // SDL's finger ids to ours (1 and up)
    bool mouseDown = false;
};

}  // namespace md
