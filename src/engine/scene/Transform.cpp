#include "engine/scene/Transform.h"

#include <cmath>

#include <glm/trigonometric.hpp>

namespace md {

glm::mat3 Transform::Matrix() const {
    float radians = glm::radians(rotation);
    float c = std::cos(radians), s = std::sin(radians);
    // Columns: scaled, rotated axes; a half turn about y then negates their x.
    float mirror = turned ? -1.0f : 1.0f;
    glm::mat3 result(1);
    result[0] = glm::vec3(mirror * c * scale.x, s * scale.x, 0);
    result[1] = glm::vec3(mirror * -s * scale.y, c * scale.y, 0);
    result[2] = glm::vec3(position, 1);
    return result;
}

}  // namespace md
