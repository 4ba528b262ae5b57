/*
 * Builds triangle lists for polylines, discs, arcs and floor shadows and hands them to the draw
 * list with the drawable's style and sort key. The round shapes share ArcTriangles, which works in
 * local space; discs and arcs then go through Place to reach the world. Lines places its points
 * first and widens them afterwards, while the shadow takes just position and scale from the
 * object.
 */
#include "engine/render/Shapes.h"

#include <cmath>

#include "engine/scene/Object.h"

namespace md {
namespace {

constexpr float DegreesToRadians = 3.14159265f / 180.0f;

void Place(std::vector<glm::vec2>& points, const glm::mat3& world) {
    for (glm::vec2& p : points) {
        glm::vec3 placed = world * glm::vec3(p, 1);
        p = {placed.x, placed.y};
    }
}

}  // namespace

std::vector<glm::vec2> ArcTriangles(float radius, float inner, float startDegrees, float sweepDegrees, int segments,
                                    glm::vec2 squash) {
    std::vector<glm::vec2> points;
    float sweep = std::clamp(sweepDegrees, -360.0f, 360.0f);
    // The segment count is for a full circle and a shorter sweep gets its share, rounded up: 90
    // degrees at 32 segments makes 8 steps. The lower bound of 1 keeps the division in the lambda
    // below valid.
    int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 360.0f * std::max(segments, 3))));
    auto at = [&](float r, int i) {
        float angle = (startDegrees + sweep * static_cast<float>(i) / static_cast<float>(steps)) * DegreesToRadians;
        return glm::vec2(std::cos(angle), std::sin(angle)) * r * squash;
    };
    // An arc whose fill has reached 0 arrives with a sweep of 0 and yields no triangles.
    if (sweep == 0 || radius <= 0) return points;
    for (int i = 0; i < steps; ++i) {
        glm::vec2 outer0 = at(radius, i), outer1 = at(radius, i + 1);
        if (inner <= 0) {
            points.insert(points.end(), {glm::vec2(0), outer0, outer1});
        } else {
            glm::vec2 inner0 = at(inner, i), inner1 = at(inner, i + 1);
            // Each step of a ring is a four-cornered piece, split in two along the line from
            // inner0 to outer1.
            points.insert(points.end(), {inner0, outer0, outer1, inner0, outer1, inner1});
        }
    }
    return points;
}

void Lines::Describe(Type<Lines>& type) {
    type.Extends<Drawable>()
        .Field("points", &Lines::points)
        .Field("width", &Lines::width)
        .Field("closed", &Lines::closed);
}
MD_COMPONENT(Lines);

void Lines::Collect(DrawList& list, Renderer& renderer) {
    std::vector<glm::vec2> world = points;
    Place(world, GetObject().WorldMatrix());
    // Two points are left open, since closing them would draw the same segment twice.
    if (closed && world.size() > 2) world.push_back(world.front());
    std::vector<glm::vec2> triangles;
    for (size_t i = 0; i + 1 < world.size(); ++i) {
        glm::vec2 a = world[i], b = world[i + 1];
        glm::vec2 along = b - a;
        float length = glm::length(along);
        // Coincident points have no direction, and the division by length below would fail.
        if (length <= 0) continue;
        // The perpendicular, half the width long: from (0,0) to (2,0) with width 0.5 it is
        // (0,0.25). It is taken in world space, so the object's scale does not thicken the line.
        glm::vec2 side = glm::vec2(-along.y, along.x) / length * (width * 0.5f);
        triangles.insert(triangles.end(), {a - side, b - side, b + side, a - side, b + side, a + side});
    }
    list.Triangles(triangles, Style(), Key());
}

void Disc::Describe(Type<Disc>& type) {
    type.Extends<Drawable>().Field("radius", &Disc::radius).Field("segments", &Disc::segments);
}
MD_COMPONENT(Disc);

void Disc::Collect(DrawList& list, Renderer& renderer) {
    auto triangles = ArcTriangles(radius, 0, 0, 360, segments);
    Place(triangles, GetObject().WorldMatrix());
    list.Triangles(triangles, Style(), Key());
}

void Arc::Describe(Type<Arc>& type) {
    type.Extends<Drawable>()
        .Field("radius", &Arc::radius)
        .Field("inner", &Arc::inner)
        .Field("start", &Arc::start)
        .Field("sweep", &Arc::sweep)
        .Field("fill", &Arc::fill)
        .Field("segments", &Arc::segments);
}
MD_COMPONENT(Arc);

void Arc::Collect(DrawList& list, Renderer& renderer) {
    auto triangles = ArcTriangles(radius, inner, start, sweep * std::clamp(fill, 0.0f, 1.0f), segments);
    Place(triangles, GetObject().WorldMatrix());
    list.Triangles(triangles, Style(), Key());
}

void Shadow::Describe(Type<Shadow>& type) {
    type.Extends<Drawable>().Field("size", &Shadow::size).Field("offset", &Shadow::offset);
}
MD_COMPONENT(Shadow);

void Shadow::Collect(DrawList& list, Renderer& renderer) {
    // The ellipse lies on the floor: it follows the object but neither turns nor mirrors with it.
    glm::vec2 scale = glm::abs(GetObject().LossyScale());
    // A unit circle squashed by size becomes an ellipse with those half-extents.
    auto triangles = ArcTriangles(1, 0, 0, 360, 20, size * scale);
    glm::vec2 centre = GetObject().Position() + offset * scale;
    for (glm::vec2& p : triangles) p += centre;
    list.Triangles(triangles, Style(), Key());
}

}  // namespace md
