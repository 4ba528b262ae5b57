// What the player's fingers and keys are doing this frame. Several fingers at once, each with
// its age and start point; the mouse is one finger. Positions are window pixels, y down; the
// UI converts them to its canvas.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/Platform.h"
#include "engine/scene/App.h"

namespace md {

struct Finger {
    int id = 0;
    glm::vec2 position{0, 0};
    glm::vec2 start{0, 0};
    double startTime = 0;  // real time when it touched
    double age = 0;        // seconds since it touched
    bool began = false;    // touched during this frame
    bool ended = false;    // lifted during this frame; gone in the next
    bool claimed = false;  // a UI element took it, so the world should ignore it
};

class Input : public Service {
public:
    explicit Input(App& app);

    /// Takes the platform's events: a new frame of input.
    void OnFrameStart() override;
    /// Puts events in as if the platform had reported them (for tools that play the game).
    void Inject(const InputEvent& event);

    const std::vector<Finger>& Fingers() const { return fingers; }
    Finger* FindFinger(int id);
    /// Marks a finger as taken by the UI for this frame.
    void Claim(int id) {
        if (Finger* finger = FindFinger(id)) finger->claimed = true;
    }
    bool KeyHeld(Key key) const { return held[Index(key)]; }
    bool KeyPressed(Key key) const { return pressed[Index(key)]; }    // went down this frame
    bool KeyReleased(Key key) const { return released[Index(key)]; }  // went up this frame
    /// Text typed this frame, and the wheel's lines.
    const std::string& TypedText() const { return typed; }
    float Wheel() const { return wheel; }
    /// The W, A, S, D tilt as a vector of length at most 1; zero when none is held.
    glm::vec2 KeyTilt() const;
    glm::ivec2 WindowSize() const { return windowSize; }

private:
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    void Apply(const InputEvent& event);

    App& app;
    std::vector<InputEvent> injected;
    std::vector<Finger> fingers;
    // A key that went down and up between two frames stays held for the frame that sees its
    // press, and is released in the next one: `lateRelease` carries that release over.
    std::array<bool, static_cast<size_t>(Key::Count)> held{}, pressed{}, released{}, lateRelease{};
    std::string typed;
    float wheel = 0;
    glm::ivec2 windowSize{1280, 720};
};

}  // namespace md
