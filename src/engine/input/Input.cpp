/*
 * Turns a queue of events into the input state that holds for one frame. OnFrameStart first
 * retires what belonged to the frame before, then passes the platform's events and after them the
 * injected ones to Apply, in order. An event injected during a frame therefore shows at the next
 * OnFrameStart.
 */
#include "engine/input/Input.h"

#include <glm/geometric.hpp>

namespace md {

Input::Input(App& app) : app(app) {
    if (app.Config().platform)
        if (Window* window = app.GetPlatform().GetWindow()) windowSize = window->Size();
}

// The pointer goes into the fingers vector, so it lasts only until a finger is added or erased.
Finger* Input::FindFinger(int id) {
    for (Finger& finger : fingers)
        if (finger.id == id) return &finger;
    return nullptr;
}

void Input::Inject(const InputEvent& event) { injected.push_back(event); }

void Input::OnFrameStart() {
    std::erase_if(fingers, [](const Finger& finger) { return finger.ended; });
    for (Finger& finger : fingers) {
        finger.began = false;
        finger.claimed = false;
    }
    pressed.fill(false);
    released.fill(false);
    for (size_t i = 0; i < lateRelease.size(); i++) {
        // This comes before the new events, so a key tapped again now is no longer held and counts
        // as a fresh press.
        if (lateRelease[i]) released[i] = true, held[i] = false;
        lateRelease[i] = false;
    }
    typed.clear();
    wheel = 0;
    std::vector<InputEvent> events;
    if (app.Config().platform) events = app.GetPlatform().PollEvents();
    events.insert(events.end(), injected.begin(), injected.end());
    injected.clear();
    for (const InputEvent& event : events) Apply(event);
    double now = app.Time().RealTime();
    for (Finger& finger : fingers) finger.age = now - finger.startTime;
}

void Input::Apply(const InputEvent& event) {
    switch (event.kind) {
    case InputEvent::Kind::Touch: {
        Finger* finger = FindFinger(event.finger);
        // A touch that begins under a known id overwrites that record; moves and ends of an
        // unknown id are ignored.
        if (event.phase == TouchPhase::Began) {
            if (!finger) finger = &fingers.emplace_back();
            *finger = Finger{event.finger, event.position, event.position, app.Time().RealTime(), 0, true};
        } else if (finger) {
            finger->position = event.position;
            if (event.phase == TouchPhase::Ended) finger->ended = true;
        }
        break;
    }
    case InputEvent::Kind::KeyDown:
        if (!event.repeat && !held[Index(event.key)]) pressed[Index(event.key)] = true;
        held[Index(event.key)] = true;
        // Down, up and down again within one frame leaves the key held, so the release put off by
        // the first up is cancelled.
        lateRelease[Index(event.key)] = false;
        break;
    case InputEvent::Kind::KeyUp:
        if (pressed[Index(event.key)]) {
            lateRelease[Index(event.key)] = true;  // a tap: this frame sees it down
        } else {
            if (held[Index(event.key)]) released[Index(event.key)] = true;
            held[Index(event.key)] = false;
        }
        break;
    case InputEvent::Kind::Text: typed += event.text; break;
    case InputEvent::Kind::Wheel: wheel += event.wheel; break;
    case InputEvent::Kind::Resize: windowSize = event.size; break;
    case InputEvent::Kind::Quit: app.Quit(); break;
    case InputEvent::Kind::FocusLost:
        // Keys released while the window was away would otherwise stay held.
        for (size_t i = 0; i < held.size(); i++) {
            if (held[i]) released[i] = true;
            held[i] = lateRelease[i] = false;
        }
        for (Finger& finger : fingers) finger.ended = true;
        break;
    }
}

glm::vec2 Input::KeyTilt() const {
    glm::vec2 tilt{static_cast<float>(KeyHeld(Key::D)) - static_cast<float>(KeyHeld(Key::A)),
                   static_cast<float>(KeyHeld(Key::W)) - static_cast<float>(KeyHeld(Key::S))};
    // W and D together give (1, 1), of length 1.41, scaled to (0.71, 0.71); opposite keys cancel
    // to zero. Here W is +y, unlike finger positions, where y grows downwards.
    float length = glm::length(tilt);
    return length > 1 ? tilt / length : tilt;
}

}  // namespace md
