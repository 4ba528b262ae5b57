/*
 * Computes turns relative to an object's current rotation, and explosion forces.
 */
#include "game/foundation/util/Utility.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace md {

void Utility::LookAt2DTarget(Object& t, glm::vec2 target) {
    glm::vec2 local = t.ToLocal(target);
    // 90 minus atan2(x, y) is the angle from the x axis: local (0, 1) turns by 90, (1, 0) by none.
    t.SetLocalRotation(t.Local().rotation + 90 - std::atan2(local.x, local.y) * RadToDeg);
}

void Utility::RoatateAtDir(Object& t, glm::vec2 dir) {
    t.SetLocalRotation(t.Local().rotation + 90 - std::atan2(dir.x, dir.y) * RadToDeg);
}

glm::vec2 Utility::ExplosionForce2D(glm::vec2 bodyPosition, float explosionForce, glm::vec2 explosionPosition,
                                    float explosionRadius) {
    glm::vec2 d = bodyPosition - explosionPosition;
    float length = glm::length(d);
    float k = glm::clamp(1 - length / explosionRadius, 0.f, 1.f);
    // Avoids dividing by a zero length. Otherwise distance 2, radius 8 and force 100 give 75.
    if (length == 0 || k == 0) return {0, 0};
    return d / length * explosionForce * k;
}

}  // namespace md
