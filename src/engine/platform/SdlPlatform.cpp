/*
 * Runs the game on a desktop through SDL. Create builds the platform step by step, data folder
 * first and window last, and returns null if either of those fails. PollEvents then drains SDL's
 * queue through Translate, which turns window, key, text, wheel, mouse and touch events into
 * InputEvents. Mouse and touch share one form: the left button is finger 0, while FingerFor
 * numbers real fingers from 1. Positions leave here in drawable pixels, whatever units SDL reports
 * them in.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL2/SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "base/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SdlKeys.h"

namespace md {
namespace {

/// Adds the desktop's clipboard and browser to the recorded services.
class DesktopDevice final : public RecordingDevice {
public:
    using RecordingDevice::RecordingDevice;

    void OpenUrl(const std::string& url) override {
        // Recorded before the check, so a refused address shows up among the calls as well.
        RecordingDevice::OpenUrl(url);
        if (!IsWebAddress(url)) {
            Log::Warn("device: not opening {}: only http and https addresses are opened", url);
            return;
        }
        // Run without a shell, so nothing in the address is read as a command.
        pid_t child = fork();
        if (child == 0) {
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            // Reached only when execlp fails. _exit ends the child without running the exit
            // handlers or flushing the buffers it inherited from the game.
            _exit(127);
        }
        if (child < 0) Log::Warn("device: could not start xdg-open");
        // xdg-open returns at once; reap it so that it leaves no zombie.
        else
            std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    }

    void SetClipboard(const std::string& text) override {
        RecordingDevice::SetClipboard(text);
        SDL_SetClipboardText(text.c_str());
    }

    // Reads the system's clipboard rather than the inherited field, so text copied in another
    // program is seen too. SDL allocates the text, which is why it is copied and then released
    // with SDL_free.
    std::string Clipboard() override {
        char* text = SDL_GetClipboardText();
        std::string result = text ? text : "";
        SDL_free(text);
        return result;
    }
};

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformOptions& options, std::string& error) {
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
    platform->version = options.version;
    platform->dataFolder = options.dataFolder.empty() ? DesktopDataFolder() : options.dataFolder;
    std::error_code folderError;
    // The folder has to exist before the device id is looked up in it. An existing folder is not
    // an error.
    std::filesystem::create_directories(platform->dataFolder, folderError);
    if (folderError) {
        error = fmt::format("cannot make the data folder {}: {}", platform->dataFolder.string(), folderError.message());
        return nullptr;
    }
    platform->deviceId = LoadOrMakeDeviceId(platform->dataFolder);
    platform->device = std::make_unique<DesktopDevice>(platform->dataFolder);
    // Both hints stop SDL from making touches out of mouse events and mouse events out of touches.
    // Without them one press could arrive twice, as finger 0 and as a numbered finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    std::string windowError;
    platform->window = GlWindow::Open(options.title, options.windowSize, true, windowError);
    if (!platform->window) {
        error = windowError.starts_with("no display") ? "no display: set SDL_VIDEODRIVER=offscreen to run without one"
                                                      : windowError;
        return nullptr;
    }
    return platform;
}

SdlPlatform::~SdlPlatform() {
    // The window must go before the video subsystem it depends on. Left to the member's own
    // destruction, it would go after this body has run, which is too late.
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

double SdlPlatform::RealSeconds() {
    // The counter has an arbitrary start, so only differences between two readings mean anything.
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

int64_t SdlPlatform::CalendarMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void SdlPlatform::Sleep(double seconds) {
    // Zero, negative and NaN durations return at once.
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void SdlPlatform::SetTextInput(bool on) {
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void SdlPlatform::Http(HttpRequest request, std::function<void(HttpResponse)> done) {
    http.Start(std::move(request), std::move(done));
}

std::vector<InputEvent> SdlPlatform::PollEvents() {
    std::vector<InputEvent> events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event, events);
    return events;
}

// Mouse positions come in window units, which differ from drawable pixels on a high-density
// display. With a window 1208 wide and a drawable 2416 wide, x = 604 becomes 604 * 2416 / 1208 =
// 1208.
glm::vec2 SdlPlatform::ToPixels(float x, float y) const {
    int width = 1, height = 1;
    SDL_GetWindowSize(window->Handle(), &width, &height);
    glm::vec2 drawable = window->Size();
    return {x * drawable.x / static_cast<float>(width), y * drawable.y / static_cast<float>(height)};
}

// Gives the small number that stands for an SDL finger until it lifts. An unknown finger gets a
// number only when allocate is set; otherwise the result is -1.
int SdlPlatform::FingerFor(int64_t sdlFinger, bool allocate) {
    auto found = fingers.find(sdlFinger);
    if (found != fingers.end()) return found->second;
    if (!allocate) return -1;
    int id = 1;
    // Finds the lowest free number: id grows by one for as long as some finger holds it, and
    // adding a false taken leaves it unchanged on the last pass. With 1 and 2 held the result is
    // 3; with only 2 held it is 1.
    for (bool taken = true; taken; id += taken) {
        taken = false;
        for (auto& [key, value] : fingers) taken |= value == id;
    }
    fingers[sdlFinger] = id;
    return id;
}

void SdlPlatform::Translate(const SDL_Event& event, std::vector<InputEvent>& events) {
    auto touch = [&](int finger, TouchPhase phase, glm::vec2 position) {
        InputEvent input{InputEvent::Kind::Touch};
        input.finger = finger;
        input.phase = phase;
        input.position = position;
        events.push_back(input);
    };
    switch (event.type) {
    case SDL_QUIT: events.push_back({InputEvent::Kind::Quit}); break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            InputEvent input{InputEvent::Kind::Resize};
            // Taken from the window and not from the event, whose size is in window units.
            input.size = window->Size();
            events.push_back(input);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            events.push_back({InputEvent::Kind::FocusLost});
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        Key key = KeyFromSdl(event.key.keysym.scancode);
        if (key == Key::Unknown) break;
        InputEvent input{event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp};
        input.key = key;
        // Holding a key makes SDL send further key-down events; they are passed on, marked as
        // repeats.
        input.repeat = event.key.repeat != 0;
        events.push_back(input);
        break;
    }
    case SDL_TEXTINPUT: {
        InputEvent input{InputEvent::Kind::Text};
        input.text = event.text.text;
        events.push_back(input);
        break;
    }
    case SDL_MOUSEWHEEL: {
        InputEvent input{InputEvent::Kind::Wheel};
        input.wheel = event.wheel.preciseY;
        events.push_back(input);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        // Remembered so that motion without the button held gives no touch, and a release counts
        // only after a press seen here.
        mouseDown = true;
        touch(0, TouchPhase::Began, ToPixels(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
        touch(0, TouchPhase::Moved, ToPixels(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
        mouseDown = false;
        touch(0, TouchPhase::Ended, ToPixels(event.button.x, event.button.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        bool began = event.type == SDL_FINGERDOWN;
        // Only a press allocates, so a motion or release whose press was not seen gives -1 and is
        // dropped.
        int finger = FingerFor(event.tfinger.fingerId, began);
        if (finger < 0) break;
        glm::vec2 drawable = window->Size();
        // SDL gives finger positions as fractions of the window, so they scale straight to pixels
        // without ToPixels: 0.5 across a drawable 2416 wide is 1208.
        glm::vec2 position{event.tfinger.x * drawable.x, event.tfinger.y * drawable.y};
        TouchPhase phase = began                        ? TouchPhase::Began
                           : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
        touch(finger, phase, position);
        // Erased only after the Ended event has used the number, which the next new finger may
        // then take.
        if (phase == TouchPhase::Ended) fingers.erase(event.tfinger.fingerId);
        break;
    }
    default: break;
    }
}

}  // namespace md
