// Overlap and ray queries. They look at every shape, walls included; a query is rare next to
// the pairs a step tests, so a scan with a bounds check serves.
#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/physics/World.h"
#include "engine/physics/WorldRecords.h"

namespace md {

namespace {

bool Passes(const ShapeSettings& settings, const QueryFilter& filter) {
    if (settings.trigger && !filter.triggers) return false;
    // A layer out of range counts as layer 0, which also keeps the shift below valid. With layers
    // 0b101, layers 0 and 2 pass, 1 does not, and -1 passes as 0.
    int layer = settings.layer < 0 || settings.layer >= LayerMatrix::Count ? 0 : settings.layer;
    return (filter.layers >> layer) & 1u;
}

}  // namespace

// Hits come in order of shape id, not of distance; the distance is measured between centres.
std::vector<QueryHit> PhysicsWorld::Overlap(const WorldShape& area, QueryFilter filter) const {
    std::vector<QueryHit> hits;
    Aabb bounds = area.Bounds();
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Shape& shape = shapes[i];
        // Slots of removed shapes stay in the vector, since ids index it, and are skipped here.
        if (!shape.live || shape.removed || !Passes(shape.settings, filter)) continue;
        if (!shape.world.Bounds().Overlaps(bounds)) continue;
        if (auto overlap = TestOverlap(area, shape.world))
            hits.push_back(QueryHit{static_cast<uint32_t>(i + 1), shape.settings.user, overlap->point, -overlap->normal,
                                    glm::length(shape.world.center - area.center)});
    }
    return hits;
}

std::vector<QueryHit> PhysicsWorld::RaycastAll(glm::vec2 from, glm::vec2 direction, float distance,
                                               QueryFilter filter) const {
    std::vector<QueryHit> hits;
    float length = glm::length(direction);
    // Also guards the division below against a zero direction.
    if (length <= 0 || distance <= 0) return hits;
    // The direction's own length does not matter: (0, 2) with distance 5 gives (0, 5), and a hit
    // at fraction 0.4 is then 2 away.
    glm::vec2 delta = direction / length * distance;
    // A ray may run left or down, so the corners are sorted per axis.
    Aabb bounds{glm::min(from, from + delta), glm::max(from, from + delta)};
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Shape& shape = shapes[i];
        if (!shape.live || shape.removed || !Passes(shape.settings, filter)) continue;
        if (!shape.world.Bounds().Overlaps(bounds)) continue;
        if (auto hit = CastRay(shape.world, from, delta))
            hits.push_back(QueryHit{static_cast<uint32_t>(i + 1), shape.settings.user, from + delta * hit->fraction,
                                    hit->normal, hit->fraction * distance});
    }
    // Equal distances fall back to the id, so that the order is the same every time.
    std::sort(hits.begin(), hits.end(), [](const QueryHit& a, const QueryHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.shape < b.shape;
    });
    return hits;
}

std::optional<QueryHit> PhysicsWorld::Raycast(glm::vec2 from, glm::vec2 direction, float distance,
                                              QueryFilter filter) const {
    auto hits = RaycastAll(from, direction, distance, filter);
    if (hits.empty()) return std::nullopt;
    // The nearest hit, as RaycastAll returns them sorted.
    return hits.front();
}

}  // namespace md
