/*
 * Computes where an element lies from its anchors and its object's transform, and answers point
 * and bounds questions from the result. Place must run for the parent first, since the child
 * builds on the parent's rectangle and matrix; the queries then read what the last Place stored.
 */
#include "engine/ui/UiRect.h"

#include <algorithm>

#include <glm/gtx/matrix_transform_2d.hpp>

#include "engine/scene/Object.h"

namespace md {

void UiRect::Describe(Type<UiRect>& type) {
    type.Field("anchorMin", &UiRect::anchorMin)
        .Field("anchorMax", &UiRect::anchorMax)
        .Field("pivot", &UiRect::pivot)
        .Field("position", &UiRect::position)
        .Field("size", &UiRect::size);
}
MD_COMPONENT(UiRect);

void UiRect::Fill() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    position = {0, 0};
    size = {0, 0};
}

void UiRect::Place(const Rect& parentRect, const glm::mat3& parentMatrix) {
    glm::vec2 parentSize = parentRect.Size();
    // In an 800 by 450 parent starting at 0, the default anchors meet at (400, 225), so the span
    // is just `size`, 100 by 100, and localRect runs from -50 to 50. Anchors 0 to 1 with size -20
    // span 780 by 430.
    glm::vec2 anchor0 = parentRect.min + anchorMin * parentSize;
    glm::vec2 anchor1 = parentRect.min + anchorMax * parentSize;
    glm::vec2 span = anchor1 - anchor0 + size;
    glm::vec2 pivotInParent = anchor0 + (anchor1 - anchor0) * pivot + position;
    localRect = {-pivot * span, (glm::vec2(1) - pivot) * span};

    const Transform& own = GetObject().Local();
    glm::mat3 local = glm::translate(glm::mat3(1), pivotInParent + own.position);
    // Negating both the angle and the x scale mirrors the whole rotated element about its pivot.
    local = glm::rotate(local, glm::radians(own.turned ? -own.rotation : own.rotation));
    local = glm::scale(local, glm::vec2(own.turned ? -own.scale.x : own.scale.x, own.scale.y));
    canvasMatrix = parentMatrix * local;
}

std::array<glm::vec2, 4> UiRect::CanvasCorners() const {
    auto at = [this](float x, float y) { return glm::vec2(canvasMatrix * glm::vec3(x, y, 1)); };
    return {at(localRect.min.x, localRect.min.y), at(localRect.max.x, localRect.min.y),
            at(localRect.max.x, localRect.max.y), at(localRect.min.x, localRect.max.y)};
}

Rect UiRect::CanvasBounds() const {
    auto corners = CanvasCorners();
    Rect bounds{corners[0], corners[0]};
    for (glm::vec2 corner : corners) {
        bounds.min = glm::min(bounds.min, corner);
        bounds.max = glm::max(bounds.max, corner);
    }
    return bounds;
}

glm::vec2 UiRect::ToLocal(glm::vec2 canvasPoint) const {
    return glm::vec2(glm::inverse(canvasMatrix) * glm::vec3(canvasPoint, 1));
}

// Tested in own space, so a rotated element is hit by its true shape, not its bounds.
bool UiRect::ContainsCanvasPoint(glm::vec2 point) const { return localRect.Contains(ToLocal(point)); }

}  // namespace md
