/*
 * Turns colliders into circles and boxes placed in the world. Offsets, sizes and radii stay in the
 * object's own frame, and the world matrix passed to MakeShapes applies the object's position,
 * turn and scale. Tile walls first merge their solid cells into larger boxes, then place each one
 * as a Box is placed.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WallCells.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"

namespace md {

namespace {

// The third coordinate is 1 so that the matrix's translation applies; Direction passes 0 to leave
// it out.
glm::vec2 Point(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1)); }
glm::vec2 Direction(const glm::mat3& m, glm::vec2 d) { return glm::vec2(m * glm::vec3(d, 0)); }

/// A box of the object's own frame, placed by its world matrix: turned, scaled or mirrored.
ShapeSettings PlaceBox(const glm::mat3& world, glm::vec2 center, glm::vec2 size, float degrees) {
    float angle = degrees * glm::pi<float>() / 180;
    glm::vec2 u = Direction(world, {std::cos(angle), std::sin(angle)});
    glm::vec2 v = Direction(world, {-std::sin(angle), std::cos(angle)});
    ShapeSettings shape;
    shape.kind = ShapeKind::Box;
    shape.center = Point(world, center);
    // u and v are the box's axes after the matrix, so their lengths are the scale along each: a
    // width of 2 under a scale of 3 gives a half width of 3.
    shape.half = {size.x * 0.5f * glm::length(u), size.y * 0.5f * glm::length(v)};
    // The angle comes from u alone. Mirroring needs nothing more, since a box is the same with v
    // reversed.
    shape.angle = std::atan2(u.y, u.x);
    return shape;
}

}  // namespace

void Collider::Describe(Type<Collider>& type) {
    type.Field("offset", &Collider::offset).Field("trigger", &Collider::trigger).Field("bullet", &Collider::bullet);
}

void Collider::OnEnable() { GetApp().Get<Physics>().Register(*this); }

void Collider::OnDisable() {
    if (Physics* found = GetApp().Find<Physics>()) found->Unregister(*this);
}

void Collider::ResetMotion() {
    if (physics) physics->ResetMotion(*this);
}

Body* Collider::AttachedBody() const {
    // A disabled body is passed over and the search goes on upwards, so the collider can belong to
    // a body further up.
    for (Object* at = &GetObject(); at; at = at->Parent())
        if (Body* body = at->Get<Body>(); body && body->IsEnabled()) return body;
    return nullptr;
}

void Circle::Describe(Type<Circle>& type) { type.Extends<Collider>().Field("radius", &Circle::radius); }

void Circle::MakeShapes(const glm::mat3& world, std::vector<ShapeSettings>& out) const {
    ShapeSettings shape;
    shape.kind = ShapeKind::Circle;
    shape.center = Point(world, offset);
    // The larger axis scale wins, as the shape has to stay a circle: radius 0.06 under scales 2
    // and 3 becomes 0.18.
    float scale = std::max(glm::length(glm::vec2(world[0])), glm::length(glm::vec2(world[1])));
    shape.radius = radius * scale;
    out.push_back(shape);
}

void Box::Describe(Type<Box>& type) { type.Extends<Collider>().Field("size", &Box::size).Field("angle", &Box::angle); }

void Box::MakeShapes(const glm::mat3& world, std::vector<ShapeSettings>& out) const {
    out.push_back(PlaceBox(world, offset, size, angle));
}

void TileWalls::Describe(Type<TileWalls>& type) {
    type.Extends<Collider>()
        .Field("tileSize", &TileWalls::tileSize)
        .Field("rows", &TileWalls::rows)
        .Field("solid", &TileWalls::solidCharacters);
}

void TileWalls::SetCells(int cellsWide, int cellsHigh, std::vector<bool> solid) {
    width = cellsWide;
    height = cellsHigh;
    cells = std::move(solid);
    // A short list is filled out with empty cells and a long one is cut, so the list matches the
    // grid's size.
    cells.resize(static_cast<size_t>(width) * height);
    fromCode = true;
    shapeVersion++;
}

void TileWalls::MakeShapes(const glm::mat3& world, std::vector<ShapeSettings>& out) const {
    int w = width, h = height;
    std::vector<bool> solid = cells;
    if (!fromCode) {
        h = static_cast<int>(rows.size());
        w = 0;
        for (const std::string& row : rows) w = std::max(w, static_cast<int>(row.size()));
        solid.assign(static_cast<size_t>(w) * h, false);
        for (int y = 0; y < h; ++y) {
            // Rows are written top first but cells count from the bottom: with 3 rows, y 0 reads
            // rows[2]. Cells past the end of a short row stay empty.
            const std::string& row = rows[h - 1 - y];
            for (int x = 0; x < static_cast<int>(row.size()); ++x)
                solid[y * w + x] = solidCharacters.find(row[x]) != std::string::npos;
        }
    }
    for (const CellBox& box : MergeCells(solid, w, h)) {
        glm::vec2 size = glm::vec2(box.width, box.height) * tileSize;
        // Cells become lengths here: a box at x 2, 3 cells wide, with tiles of 0.16 and no offset,
        // spans 0.32 to 0.8 and centres on 0.56.
        glm::vec2 center = offset + glm::vec2(box.x, box.y) * tileSize + size * 0.5f;
        out.push_back(PlaceBox(world, center, size, 0));
    }
}

MD_COMPONENT(Circle);
MD_COMPONENT(Box);
MD_COMPONENT(TileWalls);

}  // namespace md
