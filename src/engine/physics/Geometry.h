// Shapes placed in the world and the tests between them: overlaps with a normal, rays and
// swept circles. World units throughout; the normal of an overlap points from the first shape
// towards the second.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

namespace md {

struct Aabb {
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};

    bool Overlaps(const Aabb& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
    }
    Aabb Union(const Aabb& other) const;
    Aabb Inflated(float margin) const { return {min - glm::vec2(margin), max + glm::vec2(margin)}; }
};

enum class ShapeKind : int { Circle, Box };

/// A circle or a turned box in world space.
struct WorldShape {
    ShapeKind kind = ShapeKind::Circle;
    glm::vec2 center{0, 0};
    glm::vec2 axis{1, 0};  // the box's own x direction (cosine, sine of its angle)
    float radius = 0;      // circle
    glm::vec2 half{0, 0};  // box: half its size along its own axes

    static WorldShape Circle(glm::vec2 center, float radius);
    static WorldShape Box(glm::vec2 center, glm::vec2 half, float angleRadians = 0);

    Aabb Bounds() const;
    /// Half the shape's extent along a unit direction.
    float Extent(glm::vec2 direction) const;
    bool Contains(glm::vec2 point) const;
};

struct Overlap {
    glm::vec2 normal{1, 0};  // from a towards b
    glm::vec2 point{0, 0};   // a world point where they touch
};

/// Whether two shapes overlap, counting a gap of up to `margin` as touching.
std::optional<Overlap> TestOverlap(const WorldShape& a, const WorldShape& b, float margin = 0);

struct RayHit {
    float fraction = 0;      // of the ray's length, in [0, 1]; 0 when it starts inside
    glm::vec2 normal{0, 0};  // the surface's outward normal where the ray enters
};

/// The first entry of the ray from `from` along `delta` into the shape grown by `inflate`: what a
/// circle of that radius moving along the ray meets first.
std::optional<RayHit> CastRay(const WorldShape& shape, glm::vec2 from, glm::vec2 delta, float inflate = 0);

/// The first moment in [0, 1] at which a circle moving by `moveA` meets a shape moving by
/// `moveB`; both start where they are given. The overlap is the one at that moment.
struct SweepHit {
    float time = 0;
    Overlap overlap;
};
std::optional<SweepHit> SweepCircle(const WorldShape& circle, glm::vec2 moveA, const WorldShape& other,
                                    glm::vec2 moveB);

}  // namespace md
