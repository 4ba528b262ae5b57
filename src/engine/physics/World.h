// The physics of one App, without the scene: Box2D (at ten times world scale) for actors and
// walls, a uniform grid for bullets and triggers, and rays for bullets against walls. It works in
// world units and ids; the Physics service feeds it from components and delivers its contacts.
//
// Who meets whom:
//   - solid shapes with at least one dynamic body: Box2D;
//   - a trigger or a bullet with anything, and two solid shapes of which none is dynamic: the grid;
//   - a bullet against a wall (a solid shape that is static or has no body): a ray along its move,
//     so no speed carries it through; it is stopped where it meets the wall.
// Two shapes of one body never meet; two walls never meet.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/Geometry.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/ShapeGrid.h"

class b2World;
class b2Body;
class b2Fixture;

namespace md {

enum class BodyKind : int { Dynamic, Kinematic, Static };

struct BodySettings {
    BodyKind kind = BodyKind::Dynamic;
    float mass = 1;
    float drag = 0;  // share of the velocity lost per second
    bool freezeX = false, freezeY = false, freezeRotation = false;
};

struct Pose {
    glm::vec2 position{0, 0};
    float angle = 0;  // radians
};

/// A shape as given: relative to its body, or in the world when it has none.
struct ShapeSettings {
    ShapeKind kind = ShapeKind::Circle;
    glm::vec2 center{0, 0};
    float angle = 0;  // radians
    float radius = 0;
    glm::vec2 half{0, 0};
    bool trigger = false;
    bool bullet = false;  // moves by ray against walls; meets others by a swept test
    int layer = 0;
    uint64_t user = 0;  // the owner's own value, handed back in contacts and queries
};

enum class ContactPhase : int { Enter, Stay, Exit };

struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    uint32_t a = 0, b = 0;  // shape ids
    uint64_t userA = 0, userB = 0;
    glm::vec2 normal{0, 0};  // from a towards b
    glm::vec2 point{0, 0};
    bool trigger = false;  // either is a trigger
};

struct QueryFilter {
    uint32_t layers = LayerMatrix::AllLayers;
    bool triggers = true;  // also report triggers
};

struct QueryHit {
    uint32_t shape = 0;
    uint64_t user = 0;
    glm::vec2 point{0, 0};
    glm::vec2 normal{0, 0};  // the surface's outward normal
    float distance = 0;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Bodies. Ids start at 1; 0 is none.
    uint32_t AddBody(const BodySettings& settings, Pose pose);
    void RemoveBody(uint32_t body);
    void SetBodySettings(uint32_t body, const BodySettings& settings);
    const BodySettings& GetBodySettings(uint32_t body) const;
    Pose GetPose(uint32_t body) const;
    /// Where the body was before the last step, for drawing between steps.
    Pose PreviousPose(uint32_t body) const;
    /// Puts the body somewhere without moving it there (no sweep, no contacts on the way).
    void Teleport(uint32_t body, Pose pose);
    glm::vec2 Velocity(uint32_t body) const;
    void SetVelocity(uint32_t body, glm::vec2 velocity);
    void AddForce(uint32_t body, glm::vec2 force);
    void AddImpulse(uint32_t body, glm::vec2 impulse);
    /// Moves towards `point` within the next step, as a velocity for that step only.
    void MoveTo(uint32_t body, glm::vec2 point);

    // Shapes.
    uint32_t AddShape(const ShapeSettings& settings, uint32_t body = 0);
    /// Gone at once from everything; its contacts end with Exit events at the next step.
    void RemoveShape(uint32_t shape);
    /// Changes the shape's geometry or layer (the rest of the settings stays).
    void UpdateShape(uint32_t shape, const ShapeSettings& settings);
    /// Moves a shape without a body, keeping all else (the common case, made cheap).
    void MoveShape(uint32_t shape, glm::vec2 center);
    const ShapeSettings& GetShapeSettings(uint32_t shape) const;
    /// The shape in the world as of the last step (or as given, for a shape without a body).
    WorldShape GetWorldShape(uint32_t shape) const;
    /// How far the last step moved a bodyless bullet back from where it was given, so that the
    /// owner can move its object to match.
    glm::vec2 Correction(uint32_t shape) const;
    /// The next step starts the shape's sweep where it is (after a jump, not a move).
    void ResetMotion(uint32_t shape);
    /// A quiet shape has no one to tell of its contacts: a pair of quiet shapes is not tracked
    /// at all (a bullet is still stopped at walls).
    void SetQuiet(uint32_t shape, bool quiet);

    LayerMatrix& Layers() { return layers; }

    /// Advances by dt seconds and finds the contact events of the step.
    void Step(float dt);
    /// The events of the last step, sorted by pair (each pair's lower shape id first).
    const std::vector<ContactEvent>& Events() const { return events; }
    std::vector<ContactEvent> TakeEvents() { return std::exchange(events, {}); }

    // Queries, against the shapes as they stood at the last step or were last given.
    std::vector<QueryHit> Overlap(const WorldShape& area, QueryFilter filter = {}) const;
    std::optional<QueryHit> Raycast(glm::vec2 from, glm::vec2 direction, float distance, QueryFilter filter = {}) const;
    /// Every shape along the ray, nearest first.
    std::vector<QueryHit> RaycastAll(glm::vec2 from, glm::vec2 direction, float distance,
                                     QueryFilter filter = {}) const;

    static constexpr float Scale = 10;    // Box2D metres per world unit
    static constexpr float Skin = 1e-4f;  // how far a bullet stops short of a wall

private:
    struct Body;
    struct Shape;
    struct Pair;
    struct Box2dFilter;

    bool IsWall(const Shape& shape) const;
    bool IsGridOnly(const Shape& shape) const { return ShapeIsGridOnly(shape); }
    static bool ShapeIsGridOnly(const Shape& shape);
    bool InBox2d(const Body& body) const;
    void PlaceBody(uint32_t body);
    void MakeFixture(uint32_t shape);
    void DropFixture(Shape& shape);
    void RefreshMass(Body& body);
    WorldShape Place(const Shape& shape) const;
    Aabb SweptBounds(const Shape& shape) const;
    bool Meet(const Shape& a, const Shape& b) const;

    void MoveBodies(float dt);
    void SettleBodies(float dt);
    void UpdateShapes();
    void StopBulletsAtWalls();
    void TouchWalls();
    void TouchGrid();
    void TouchBox2d();
    void Diff();
    void RebuildWalls();

    std::unique_ptr<b2World> box2d;
    std::unique_ptr<Box2dFilter> filter;
    b2Body* ground = nullptr;  // holds the fixtures of walls without a body
    std::vector<Body> bodies;  // index = id - 1
    std::vector<Shape> shapes;
    std::vector<uint32_t> freeBodies, freeShapes, releasedShapes;
    std::vector<Pair> previous;          // touching pairs after the last step, sorted
    std::vector<Pair> touching, sorted;  // kept between steps for their capacity
    std::vector<uint64_t> sortKeys;
    std::vector<ContactEvent> events;
    LayerMatrix layers;

    ShapeGrid grid;  // shapes that are not walls, rebuilt each step
    std::vector<uint32_t> gridShapes;
    std::vector<Aabb> gridBounds;
    std::vector<uint8_t> gridQuiet;
    ShapeGrid walls;  // rebuilt when a wall changes
    std::vector<uint32_t> wallShapes;
    bool wallsDirty = true;
    float stepSeconds = 0.02f;
};

}  // namespace md
