// Everything the game receives from the machine comes through here: time, input, the window,
// sound output and device services. Game code never reads the system clock and starts no
// thread; answers from elsewhere are queued and delivered in the frame. A desktop platform
// runs on SDL; a test platform runs on a clock that a test advances, with no window or card.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace md {

enum class PlatformKind { Desktop, Android, Iphone };

/// A key of the keyboard, by what it is called.
enum class Key : int {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Backquote,
    F1,
    F2,
    F3,
    Count
};

enum class TouchPhase { Began, Moved, Ended };

/// One thing the player did. Touch positions are window pixels, y down, as the device reports.
struct InputEvent {
    enum class Kind { Touch, KeyDown, KeyUp, Text, Wheel, Resize, Quit, FocusLost } kind;
    int finger = 0;  // Touch: a stable id while the finger is down; the mouse is finger 0
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0, 0};  // Touch: window pixels
    Key key = Key::Unknown;    // KeyDown/KeyUp
    bool repeat = false;       // KeyDown from holding the key
    std::string text{};        // Text: UTF-8 typed
    float wheel = 0;           // Wheel: lines scrolled, up positive
    glm::ivec2 size{0, 0};     // Resize: new size in pixels
};

/// A finished HTTPS request, delivered in the frame.
struct HttpResponse {
    int status = 0;  // 0: no answer (no network, refused, time-out)
    std::string body{};
    std::string error;  // why there was no answer
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers{};
    std::string body{};
    double timeoutSeconds = 15;
};

/// A sound output that the audio service mixes into. OpenAL on a desktop; a silent or
/// capturing device without a card.
class AudioDevice;

/// The window's drawing surface; absent when running without a display.
class Window {
public:
    virtual ~Window() = default;
    virtual glm::ivec2 Size() const = 0;  // drawable pixels
    virtual void Present() = 0;           // show the frame drawn since the last call
    virtual void SetTitle(const std::string& title) = 0;
    /// Makes its drawing context the thread's, where several windows share one thread (players
    /// of a co-op test); the renderer calls it before it draws.
    virtual void MakeCurrent() {}
};

/// What the device does beyond the game's own window. Where a desktop has no such thing
/// (haptics, notifications, a share sheet, a store review), the platform logs the call and
/// records it, so that tests can observe it; a shared screenshot is saved as a PNG.
class DeviceServices {
public:
    struct Notification {
        int id;
        std::string title, subtitle, body;
        int64_t fireAtMillis;  // calendar time
    };

    virtual ~DeviceServices() = default;
    virtual void Haptic(int kind) = 0;
    virtual void ScheduleNotification(const Notification& notification) = 0;
    virtual void CancelNotification(int id) = 0;
    virtual void Share(const std::filesystem::path& image, const std::string& message, const std::string& subject) = 0;
    virtual void RequestReview() = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    virtual std::string Clipboard() = 0;
    virtual void KeepScreenOn(bool on) = 0;
    virtual void SetOrientation(bool landscape) = 0;
    /// Every call above, one line each, oldest first, for tests.
    virtual const std::vector<std::string>& Calls() const = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    virtual PlatformKind Kind() const = 0;
    virtual std::string Version() const = 0;   // the application's version, "1.0.0"
    virtual std::string DeviceId() const = 0;  // stable per installation
    virtual std::filesystem::path DataFolder() const = 0;

    /// Monotonic seconds; never goes back.
    virtual double RealSeconds() = 0;
    /// The device's wall clock in milliseconds since 1970; the player can set it back.
    virtual int64_t CalendarMillis() = 0;
    /// Blocks the thread until `seconds` have passed (the desktop frame pacing); a test
    /// platform advances its clock instead.
    virtual void Sleep(double seconds) = 0;

    /// Everything that happened since the last call.
    virtual std::vector<InputEvent> PollEvents() = 0;
    /// Starts and stops text entry (the on-screen keyboard on a phone).
    virtual void SetTextInput(bool on) = 0;

    virtual Window* GetWindow() = 0;      // null without a display
    virtual AudioDevice* GetAudio() = 0;  // never null: silent without a card
    virtual DeviceServices& Device() = 0;

    /// Starts a request; `done` runs in a later frame from DeliverFinished.
    virtual void Http(HttpRequest request, std::function<void(HttpResponse)> done) = 0;
    /// Runs the callbacks of finished requests; the App calls it at the start of a frame.
    virtual void DeliverFinished() = 0;
};

}  // namespace md
