// The place of a UI element: anchors in its parent's rectangle, a pivot, a position from the
// anchors and a size beyond them, in canvas units (the canvas is 450 high; y up). The object's
// own transform (offset, turn, scale) applies on top, about the pivot, so UI motions can move,
// spin and pop an element without touching its layout.
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Type.h"

namespace md {

struct Rect {
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Centre() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

class UiRect : public Component {
public:
    static void Describe(Type<UiRect>& type);

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 position{0, 0};  // of the pivot, from the anchors' reference point
    glm::vec2 size{100, 100};  // added to the anchors' span

    /// Stretches over the whole parent.
    void Fill();

    // Results of the last layout pass (UiSystem::Layout).
    /// The element's rectangle in its own space, the pivot at the origin.
    const Rect& LocalRect() const { return localRect; }
    /// Own space to canvas space.
    const glm::mat3& CanvasMatrix() const { return canvasMatrix; }
    /// The four corners in canvas space: bottom-left, bottom-right, top-right, top-left.
    std::array<glm::vec2, 4> CanvasCorners() const;
    /// The axis-aligned bounds of the corners in canvas space.
    Rect CanvasBounds() const;
    bool ContainsCanvasPoint(glm::vec2 point) const;
    glm::vec2 ToLocal(glm::vec2 canvasPoint) const;

    /// Lays this element out inside a parent whose own-space rectangle and matrix are given.
    void Place(const Rect& parentRect, const glm::mat3& parentMatrix);

private:
    Rect localRect;
    glm::mat3 canvasMatrix{1};
};

}  // namespace md
