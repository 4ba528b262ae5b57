// Touches as the UI sees them. A component that wants them also derives from PointerHandler;
// the UI system finds the handler under a finger by walking up from the topmost element hit.
#pragma once

#include <glm/vec2.hpp>

namespace md {

class UiRect;

struct PointerEvent {
    int finger = 0;
    glm::vec2 position{0, 0};  // canvas units
    glm::vec2 start{0, 0};     // where the finger touched
    glm::vec2 delta{0, 0};     // movement since the last event of this finger
    UiRect* hit = nullptr;     // the element under the finger, if any
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) {}
    virtual void OnPointerUp(const PointerEvent& event) {}
    /// Down and up on the same element without a drag in between.
    virtual void OnPointerClick(const PointerEvent& event) {}
    /// Whether this handler takes drags; then it gets the drag instead of a click.
    virtual bool WantsDrag() const { return false; }
    /// Whether the drag starts at once (joysticks), rather than after a small movement.
    virtual bool DragsAtOnce() const { return false; }
    virtual void OnBeginDrag(const PointerEvent& event) {}
    virtual void OnDrag(const PointerEvent& event) {}
    virtual void OnEndDrag(const PointerEvent& event) {}
    /// Another handler's drag ended over this one.
    virtual void OnDrop(const PointerEvent& event, PointerHandler& dragged) {}
    virtual void OnScroll(glm::vec2 position, float lines) {}
};

}  // namespace md
