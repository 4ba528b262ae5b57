// A 2D placement: position, rotation about z in degrees, scale, and a half turn about y that
// mirrors x (what a character does to face left). Composed into a 2D affine matrix.
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace md {

struct Transform {
    glm::vec2 position{0, 0};
    float rotation = 0;  // degrees, counter-clockwise
    glm::vec2 scale{1, 1};
    bool turned = false;  // half turn about y: mirrors x and reverses the rotation's sense

    /// Local to parent space.
    glm::mat3 Matrix() const;
};

}  // namespace md
