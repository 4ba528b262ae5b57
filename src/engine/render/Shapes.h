// Solid shapes in the world: polylines, discs, arcs and wedges (a cooldown that empties), and
// the ink ellipse that everything standing casts on the floor.
#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace md {

class Lines final : public Drawable {
public:
    Lines() { light = LightMode::Unlit; }
    static void Describe(Type<Lines>& type);
    void Collect(DrawList& list, Renderer& renderer) override;

    std::vector<glm::vec2> points;  // in the object's space
    float width = 0.01f;
    bool closed = false;
};

class Disc final : public Drawable {
public:
    Disc() { light = LightMode::Unlit; }
    static void Describe(Type<Disc>& type);
    void Collect(DrawList& list, Renderer& renderer) override;

    float radius = 0.1f;
    int segments = 32;
};

/// A ring segment, or a wedge when inner is 0. `fill` shrinks the sweep, so a cooldown sets it
/// from 1 down to 0.
class Arc final : public Drawable {
public:
    Arc() { light = LightMode::Unlit; }
    static void Describe(Type<Arc>& type);
    void Collect(DrawList& list, Renderer& renderer) override;

    float radius = 0.1f;
    float inner = 0;
    float start = 90;   // degrees, counter-clockwise from +x
    float sweep = 360;  // degrees; negative runs clockwise
    float fill = 1;
    int segments = 32;
};

class Shadow final : public Drawable {
public:
    Shadow() {
        order.value = DrawOrder::Shadow;
        colour = {0.05f, 0.04f, 0.08f, 0.6f};
    }
    static void Describe(Type<Shadow>& type);
    void Collect(DrawList& list, Renderer& renderer) override;

    glm::vec2 size{0.07f, 0.025f};  // half-width and half-height
    glm::vec2 offset{0, -0.07f};    // from the object, where its feet are
};

/// Triangles of an annulus sector in local space, for the shapes above.
std::vector<glm::vec2> ArcTriangles(float radius, float inner, float startDegrees, float sweepDegrees, int segments,
                                    glm::vec2 squash = {1, 1});

}  // namespace md
