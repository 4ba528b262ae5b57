// A viewport that shows part of a larger content element, moved by dragging (with inertia
// that eases out) or by the mouse wheel, and clamped to the content's edges. Put a Mask on the
// viewport so the content is clipped.
#pragma once

#include "engine/ui/Pointer.h"
#include "engine/ui/UiRect.h"

namespace md {

class ScrollView : public Component, public PointerHandler {
public:
    static void Describe(Type<ScrollView>& type);

    Ref<UiRect> content;
    bool horizontal = false;
    bool vertical = true;
    float wheelStep = 40;       // canvas units a wheel line moves
    float deceleration = 0.9f;  // of the velocity, per sixtieth of a second

    /// 0 at the start (top or left) to 1 at the end.
    glm::vec2 NormalisedPosition() const;
    void SetNormalisedPosition(glm::vec2 position);
    /// Shows the element (a descendant of the content) fully, scrolling as little as needed.
    void ScrollTo(const UiRect& element);

    void OnLateFrame() override;
    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(glm::vec2 position, float lines) override;

private:
    /// How far the content may move, in canvas units, on each axis.
    glm::vec2 Range() const;
    void MoveBy(glm::vec2 delta);
    void Clamp();

    glm::vec2 velocity{0, 0};
    bool dragging = false;
};

}  // namespace md
