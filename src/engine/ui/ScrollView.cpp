/*
 * Moves a content element under a viewport by drag, wheel or code, and keeps it within its edges.
 * Drags and the wheel go through MoveBy, which ends in Clamp; a drag also leaves its last movement
 * in `velocity`. Once `dragging` is off, OnLateFrame keeps applying that velocity, shrinking it
 * until the content rests.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/App.h"
#include "engine/ui/UiSystem.h"

namespace md {

void ScrollView::Describe(Type<ScrollView>& type) {
    type.Field("content", &ScrollView::content)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical)
        .Field("wheelStep", &ScrollView::wheelStep)
        .Field("deceleration", &ScrollView::deceleration);
}
MD_COMPONENT(ScrollView);

// The content hangs from the viewport's top-left: its position runs from 0 (start) to
// +range.y downwards (y up, so scrolling down raises the content) and to -range.x across.
glm::vec2 ScrollView::Range() const {
    auto* viewport = Get<UiRect>();
    UiRect* inner = content.Get();
    if (!viewport || !inner) return {0, 0};
    // Content 300 high in a viewport 200 high can move 100. Content smaller than the viewport gets
    // 0, which pins it to the start.
    glm::vec2 room = inner->LocalRect().Size() - viewport->LocalRect().Size();
    return glm::max(room, glm::vec2(0));
}

void ScrollView::Clamp() {
    UiRect* inner = content.Get();
    if (!inner) return;
    glm::vec2 range = Range();
    inner->position.x = horizontal ? std::clamp(inner->position.x, -range.x, 0.0f) : 0;
    inner->position.y = vertical ? std::clamp(inner->position.y, 0.0f, range.y) : 0;
}

void ScrollView::MoveBy(glm::vec2 delta) {
    UiRect* inner = content.Get();
    if (!inner) return;
    // Clamp's limits hold only for content hung from its top-left corner, so the anchors are set
    // before the position changes.
    inner->anchorMin = inner->anchorMax = inner->pivot = {0, 1};
    inner->position += glm::vec2(horizontal ? delta.x : 0, vertical ? delta.y : 0);
    Clamp();
}

glm::vec2 ScrollView::NormalisedPosition() const {
    UiRect* inner = content.Get();
    glm::vec2 range = Range();
    if (!inner) return {0, 0};
    // An axis with nowhere to move reads as 0 instead of dividing by zero.
    return {range.x > 0 ? -inner->position.x / range.x : 0, range.y > 0 ? inner->position.y / range.y : 0};
}

void ScrollView::SetNormalisedPosition(glm::vec2 position) {
    UiRect* inner = content.Get();
    if (!inner) return;
    glm::vec2 range = Range();
    inner->anchorMin = inner->anchorMax = inner->pivot = {0, 1};
    inner->position = {-std::clamp(position.x, 0.0f, 1.0f) * range.x, std::clamp(position.y, 0.0f, 1.0f) * range.y};
    velocity = {0, 0};
}

void ScrollView::ScrollTo(const UiRect& element) {
    auto* viewport = Get<UiRect>();
    if (!viewport) return;
    Rect view = viewport->CanvasBounds(), shown = element.CanvasBounds();
    glm::vec2 delta{0, 0};
    // The delta moves the content, not the view: an element whose top is at 520 in a view ending
    // at 500 needs -20. An element already in view leaves the delta at zero.
    if (shown.max.y > view.max.y)
        delta.y = -(shown.max.y - view.max.y);
    else if (shown.min.y < view.min.y)
        delta.y = view.min.y - shown.min.y;
    if (shown.min.x < view.min.x)
        delta.x = view.min.x - shown.min.x;
    else if (shown.max.x > view.max.x)
        delta.x = -(shown.max.x - view.max.x);
    MoveBy(delta);
    velocity = {0, 0};
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    dragging = true;
    velocity = {0, 0};
    MoveBy(event.delta);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    MoveBy(event.delta);
    velocity = event.delta;
}

void ScrollView::OnEndDrag(const PointerEvent&) { dragging = false; }

void ScrollView::OnScroll(glm::vec2, float lines) {
    velocity = {0, 0};
    // The wheel turns sideways only when vertical scrolling is off. With the default step, one
    // positive line moves the content down by 40, back towards the start.
    MoveBy({vertical ? 0 : lines * wheelStep, -lines * wheelStep});
}

void ScrollView::OnLateFrame() {
    if (dragging) return;
    // Too slow to see, so the glide ends. Clamp still runs, since the content or viewport may have
    // changed size while at rest.
    if (std::abs(velocity.x) + std::abs(velocity.y) < 0.05f) {
        velocity = {0, 0};
        Clamp();
        return;
    }
    MoveBy(velocity);
    // At 0.9, a release at 10 units glides for 51 calls and covers about 100 units.
    velocity *= deceleration;
}

}  // namespace md
