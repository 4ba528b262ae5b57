// Makes an object block the lights: its outline (a box, or a closed list of points, in the
// object's own space) throws a shadow away from every light that reaches it.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Renderer.h"

namespace md {

class ShadowCaster final : public Drawable {
public:
    static void Describe(Type<ShadowCaster>& type);
    void Collect(DrawList& list, Renderer& renderer) override;

    glm::vec2 size{0.16f, 0.16f};  // the box, when no points are given
    glm::vec2 offset{0, 0};
    std::vector<glm::vec2> points;  // a closed outline, in order
};

}  // namespace md
