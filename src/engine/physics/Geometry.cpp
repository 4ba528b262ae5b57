/*
 * Tests circles and turned boxes against each other, and casts rays and moving circles at them.
 * Circles and rays meet a box in the box's own frame, where its sides line up with the axes, and
 * the results are turned back to the world. Overlap normals point from the first shape towards the
 * second, ray normals out of the shape that was hit, so signs are flipped where one routine serves
 * another.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace md {

namespace {

// A quarter turn counter-clockwise: (1, 0) becomes (0, 1). It gives a box's second axis from its
// first.
glm::vec2 Perp(glm::vec2 v) { return {-v.y, v.x}; }

/// A point in a box's own frame and back.
glm::vec2 ToBox(const WorldShape& box, glm::vec2 world) {
    // The dot products are distances along the box's axes only because axis has length 1.
    glm::vec2 d = world - box.center;
    return {glm::dot(d, box.axis), glm::dot(d, Perp(box.axis))};
}
glm::vec2 FromBoxDirection(const WorldShape& box, glm::vec2 local) {
    return box.axis * local.x + Perp(box.axis) * local.y;
}
glm::vec2 FromBox(const WorldShape& box, glm::vec2 local) { return box.center + FromBoxDirection(box, local); }

// Shapes with the same centre leave no direction to normalize; the fallback avoids a division by
// zero.
glm::vec2 SafeNormalize(glm::vec2 v, glm::vec2 fallback) {
    float length = glm::length(v);
    return length > 1e-9f ? v / length : fallback;
}

std::optional<Overlap> CircleCircle(const WorldShape& a, const WorldShape& b, float margin) {
    glm::vec2 d = b.center - a.center;
    float reach = a.radius + b.radius + margin;
    float distanceSquared = glm::dot(d, d);
    // Shapes within margin of each other count as overlapping: radii of 1 and 1 with a margin of
    // 0.1 still meet at a distance of 2.05.
    if (distanceSquared > reach * reach) return std::nullopt;
    glm::vec2 normal = SafeNormalize(d, {1, 0});
    return Overlap{normal, a.center + normal * a.radius};
}

std::optional<Overlap> CircleBox(const WorldShape& circle, const WorldShape& box, float margin) {
    glm::vec2 p = ToBox(box, circle.center);
    glm::vec2 closest = glm::clamp(p, -box.half, box.half);
    // Clamping leaves the point unchanged only when it lies in the box or on its edge. The
    // difference used further down would then be zero and give no normal.
    if (closest == p) {
        // The centre is inside: leave by the nearest face.
        glm::vec2 depth = box.half - glm::abs(p);
        glm::vec2 outward = depth.x < depth.y ? glm::vec2(p.x < 0 ? -1 : 1, 0) : glm::vec2(0, p.y < 0 ? -1 : 1);
        glm::vec2 surface =
            depth.x < depth.y ? glm::vec2(outward.x * box.half.x, p.y) : glm::vec2(p.x, outward.y * box.half.y);
        // Outward points from the box to the circle; the negation makes the normal run from circle
        // to box.
        return Overlap{-FromBoxDirection(box, outward), FromBox(box, surface)};
    }
    glm::vec2 diff = p - closest;
    float reach = circle.radius + margin;
    if (glm::dot(diff, diff) > reach * reach) return std::nullopt;
    glm::vec2 outward = SafeNormalize(diff, {1, 0});
    return Overlap{-FromBoxDirection(box, outward), FromBox(box, closest)};
}

// Two boxes are apart if their shadows on one of their four side directions are apart, so a single
// gap ends the test. Otherwise the direction of least overlap becomes the normal.
std::optional<Overlap> BoxBox(const WorldShape& a, const WorldShape& b, float margin) {
    glm::vec2 d = b.center - a.center;
    const glm::vec2 axes[4] = {a.axis, Perp(a.axis), b.axis, Perp(b.axis)};
    float best = std::numeric_limits<float>::max();
    glm::vec2 normal{1, 0};
    for (glm::vec2 axis : axes) {
        float separation = std::abs(glm::dot(d, axis));
        float overlap = a.Extent(axis) + b.Extent(axis) + margin - separation;
        if (overlap < 0) return std::nullopt;
        if (overlap < best) {
            best = overlap;
            // An axis may point either way; this turns it from a towards b.
            normal = glm::dot(d, axis) < 0 ? -axis : axis;
        }
    }
    float reachA = a.Extent(normal);
    // The contact point lies midway through the overlapping band. With half widths of 1, centres
    // 1.5 apart and no margin, the overlap is 0.5 and the point is 0.75 from a's centre.
    return Overlap{normal, a.center + normal * (reachA - best * 0.5f)};
}

std::optional<RayHit> RayCircle(glm::vec2 center, float radius, glm::vec2 from, glm::vec2 delta) {
    glm::vec2 m = from - center;
    float c = glm::dot(m, m) - radius * radius;
    // A ray that starts inside or on the rim hits at once, even when it has no length.
    if (c <= 0) return RayHit{0, SafeNormalize(m, {1, 0})};
    float a = glm::dot(delta, delta);
    if (a < 1e-12f) return std::nullopt;
    float b = glm::dot(m, delta);
    // Starting outside and not heading towards the centre, the ray cannot meet the circle.
    if (b >= 0) return std::nullopt;
    float discriminant = b * b - a * c;
    if (discriminant < 0) return std::nullopt;
    // The smaller root is the entry. From (-3, 0) by (4, 0) at a unit circle on the origin, a is
    // 16, b is -12 and c is 8, so t is (12 - 4) / 16 = 0.5, at (-1, 0).
    float t = (-b - std::sqrt(discriminant)) / a;
    if (t > 1) return std::nullopt;
    return RayHit{t, glm::normalize(m + delta * t)};
}

std::optional<RayHit> RayBox(const WorldShape& box, glm::vec2 half, glm::vec2 from, glm::vec2 delta) {
    glm::vec2 p = ToBox(box, from);
    glm::vec2 d{glm::dot(delta, box.axis), glm::dot(delta, Perp(box.axis))};
    if (std::abs(p.x) <= half.x && std::abs(p.y) <= half.y) {
        glm::vec2 depth = half - glm::abs(p);
        glm::vec2 outward = depth.x < depth.y ? glm::vec2(p.x < 0 ? -1 : 1, 0) : glm::vec2(0, p.y < 0 ? -1 : 1);
        return RayHit{0, FromBoxDirection(box, outward)};
    }
    // The ray is inside the box while it is between both pairs of faces: from the later entry to
    // the earlier exit. Starting at 0 and 1 limits this to the ray's own length.
    float enter = 0, leave = 1;
    glm::vec2 outward{0, 0};
    for (int i = 0; i < 2; ++i) {
        // A ray parallel to these faces never crosses them: it misses when outside them, and
        // otherwise the other axis decides. Skipping also avoids dividing by almost zero.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(p[i]) > half[i]) return std::nullopt;
            continue;
        }
        float t1 = (-half[i] - p[i]) / d[i];
        float t2 = (half[i] - p[i]) / d[i];
        float sign = -1;
        // Moving in the negative direction meets the positive face first, so the times are swapped
        // and the normal's sign turns.
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > enter) {
            enter = t1;
            outward = {0, 0};
            outward[i] = sign;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return std::nullopt;
    }
    if (outward == glm::vec2(0, 0)) return std::nullopt;  // no face entered within the ray
    return RayHit{enter, FromBoxDirection(box, outward)};
}

}  // namespace

Aabb Aabb::Union(const Aabb& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }

WorldShape WorldShape::Circle(glm::vec2 center, float radius) {
    WorldShape shape;
    shape.kind = ShapeKind::Circle;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

WorldShape WorldShape::Box(glm::vec2 center, glm::vec2 half, float angleRadians) {
    WorldShape shape;
    shape.kind = ShapeKind::Box;
    shape.center = center;
    shape.half = half;
    shape.axis = {std::cos(angleRadians), std::sin(angleRadians)};
    return shape;
}

// Half the shape's width along a direction of length 1. A box with halves of 1 turned by 45
// degrees reaches about 1.41 along x.
float WorldShape::Extent(glm::vec2 direction) const {
    if (kind == ShapeKind::Circle) return radius;
    return half.x * std::abs(glm::dot(direction, axis)) + half.y * std::abs(glm::dot(direction, Perp(axis)));
}

Aabb WorldShape::Bounds() const {
    glm::vec2 reach = kind == ShapeKind::Circle ? glm::vec2(radius) : glm::vec2(Extent({1, 0}), Extent({0, 1}));
    return {center - reach, center + reach};
}

bool WorldShape::Contains(glm::vec2 point) const {
    if (kind == ShapeKind::Circle) {
        glm::vec2 d = point - center;
        return glm::dot(d, d) <= radius * radius;
    }
    glm::vec2 p = ToBox(*this, point);
    return std::abs(p.x) <= half.x && std::abs(p.y) <= half.y;
}

std::optional<Overlap> TestOverlap(const WorldShape& a, const WorldShape& b, float margin) {
    if (a.kind == ShapeKind::Circle && b.kind == ShapeKind::Circle) return CircleCircle(a, b, margin);
    if (a.kind == ShapeKind::Circle) return CircleBox(a, b, margin);
    if (b.kind == ShapeKind::Circle) {
        auto overlap = CircleBox(b, a, margin);
        // CircleBox takes the circle first, so its normal runs from b to a here and has to be
        // reversed.
        if (overlap) overlap->normal = -overlap->normal;
        return overlap;
    }
    return BoxBox(a, b, margin);
}

std::optional<RayHit> CastRay(const WorldShape& shape, glm::vec2 from, glm::vec2 delta, float inflate) {
    if (shape.kind == ShapeKind::Circle) return RayCircle(shape.center, shape.radius + inflate, from, delta);
    return RayBox(shape, shape.half + glm::vec2(inflate), from, delta);
}

std::optional<SweepHit> SweepCircle(const WorldShape& circle, glm::vec2 moveA, const WorldShape& other,
                                    glm::vec2 moveB) {
    // Only the relative movement matters for the time of contact, so the other shape is held still
    // and grown by the circle's radius, and the circle's centre is cast as a ray.
    auto hit = CastRay(other, circle.center, moveA - moveB, circle.radius);
    if (!hit) return std::nullopt;
    // The contact is placed with the circle's own movement, not the relative one: with moves of 3
    // and -1 along x and a hit at 0.5, the circle has gone 1.5.
    glm::vec2 center = circle.center + moveA * hit->fraction;
    glm::vec2 normal = -hit->normal;
    return SweepHit{hit->fraction, Overlap{normal, center + normal * circle.radius}};
}

}  // namespace md
