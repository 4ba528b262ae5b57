// Colliders: a shape on an object that follows it as it moves, turns or scales (mirroring
// included). Solid or trigger; `bullet` makes it move by ray against walls, so that no speed
// carries it through one, and meet others by a swept test.
//
// A collider belongs to the nearest enabled Body on its object or above it. Without one it is a
// wall (static, in Box2D) when solid, and a grid-only kinematic sensor that follows its object
// when it is a trigger or a bullet. Disabling it, or deactivating its object, ends its contacts
// with Exit at the next physics step.
#pragma once

#include <string>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/physics/World.h"
#include "engine/scene/Type.h"

namespace md {

class Physics;
class Body;

class Collider : public Component {
public:
    static void Describe(Type<Collider>& type);

    void OnEnable() override;
    void OnDisable() override;

    /// The body it moves with, or null for a wall or a sensor.
    Body* AttachedBody() const;
    /// Its next move starts where it is: call after putting a bullet somewhere new while it stays
    /// active, so that it is not swept along the jump. (Enabling it again does the same.)
    void ResetMotion();
    /// Appends its shapes, placed by `world` (the object's world matrix); flags and layer are
    /// filled in by Physics.
    virtual void MakeShapes(const glm::mat3& world, std::vector<ShapeSettings>& out) const = 0;
    /// True when the shapes change only with the object's placement or ShapeVersion(), so that
    /// Physics need not remake them each step.
    virtual bool FixedShape() const { return false; }
    int ShapeVersion() const { return shapeVersion; }

    glm::vec2 offset{0, 0};
    bool trigger = false;
    bool bullet = false;

protected:
    int shapeVersion = 0;

private:
    friend class Physics;
    Physics* physics = nullptr;
    int slot = -1;
};

class Circle : public Collider {
public:
    static void Describe(Type<Circle>& type);
    void MakeShapes(const glm::mat3& world, std::vector<ShapeSettings>& out) const override;

    float radius = 0.06f;
};

class Box : public Collider {
public:
    static void Describe(Type<Box>& type);
    void MakeShapes(const glm::mat3& world, std::vector<ShapeSettings>& out) const override;

    glm::vec2 size{0.16f, 0.16f};
    float angle = 0;  // degrees, counter-clockwise
};

/// Static walls from a grid of solid cells, as a room's character map draws them. Rows are
/// written top first; cell (0, 0) is the bottom left one and its corner sits at the object's
/// origin plus `offset`. Runs of cells are merged into few boxes so actors slide along walls.
class TileWalls : public Collider {
public:
    static void Describe(Type<TileWalls>& type);
    void MakeShapes(const glm::mat3& world, std::vector<ShapeSettings>& out) const override;
    bool FixedShape() const override { return true; }

    /// Sets the cells from code: `solid` holds width × height values, row by row from the bottom.
    void SetCells(int width, int height, std::vector<bool> solid);

    float tileSize = 0.16f;
    std::vector<std::string> rows;  // top row first; used until SetCells is called
    std::string solidCharacters = "#";

private:
    std::vector<bool> cells;
    int width = 0, height = 0;
    bool fromCode = false;
};

}  // namespace md
