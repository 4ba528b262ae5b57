/*
 * Keeps bodies and shapes as records indexed by id, and mirrors into Box2D the part of them that
 * needs its solver. A change is written to the record first; PlaceBody, MakeFixture and
 * DropFixture then bring the Box2D side in line, and RefreshMass restores the mass that fixture
 * changes disturb. Positions and sizes are scaled on the way into Box2D, while the records stay in
 * world units. Changes that affect walls set wallsDirty here instead of rebuilding the wall grid
 * at once.
 */
#include "engine/physics/World.h"

#include "engine/physics/WorldRecords.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>
#include <glm/geometric.hpp>

namespace md {

namespace {

// Counterclockwise by radians: (1, 0) turned by pi/2 gives (0, 1).
glm::vec2 Rotate(glm::vec2 v, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : box2d(std::make_unique<b2World>(b2Vec2(0, 0))), filter(std::make_unique<Box2dFilter>(*this)) {
    box2d->SetContactFilter(filter.get());
    box2d->SetAllowSleeping(false);
    b2BodyDef def;
    def.type = b2_staticBody;
    ground = box2d->CreateBody(&def);
}

// Defined here because the members' destructors need complete types, which the header only
// declares.
PhysicsWorld::~PhysicsWorld() = default;

bool PhysicsWorld::ShapeIsGridOnly(const Shape& shape) { return shape.settings.trigger || shape.settings.bullet; }

// A trigger or bullet is no wall even without a body. The test for body 0 must come before the
// lookup, as id 0 has no record.
bool PhysicsWorld::IsWall(const Shape& shape) const {
    if (IsGridOnly(shape)) return false;
    return shape.body == 0 || bodies[shape.body - 1].settings.kind == BodyKind::Static;
}

// A dynamic body is wanted even without shapes, since Box2D moves it; the other kinds are wanted
// only while they carry a solid shape.
bool PhysicsWorld::InBox2d(const Body& body) const {
    if (body.settings.kind == BodyKind::Dynamic) return true;
    for (uint32_t id : body.shapes)
        if (!IsGridOnly(shapes[id - 1])) return true;
    return false;
}

bool PhysicsWorld::Meet(const Shape& a, const Shape& b) const {
    return layers.Meet(a.settings.layer, b.settings.layer);
}

// Bodies.

uint32_t PhysicsWorld::AddBody(const BodySettings& settings, Pose pose) {
    uint32_t id;
    if (!freeBodies.empty()) {
        id = freeBodies.back();
        freeBodies.pop_back();
    } else {
        bodies.emplace_back();
        id = static_cast<uint32_t>(bodies.size());
    }
    // Taken after emplace_back, which may move the whole vector.
    Body& body = bodies[id - 1];
    body = Body{};
    body.live = true;
    body.settings = settings;
    body.pose = body.previous = pose;
    PlaceBody(id);
    return id;
}

void PhysicsWorld::RemoveBody(uint32_t id) {
    Body& body = bodies[id - 1];
    // Loops over a copy, because RemoveShape erases from body.shapes.
    for (uint32_t shape : std::vector<uint32_t>(body.shapes)) RemoveShape(shape);
    // Removing the last solid shape already destroyed the Box2D body of a static or kinematic one;
    // a dynamic one still has it.
    if (body.b2) box2d->DestroyBody(body.b2);
    body = Body{};
    freeBodies.push_back(id);
}

void PhysicsWorld::SetBodySettings(uint32_t id, const BodySettings& settings) {
    Body& body = bodies[id - 1];
    bool kindChanged = body.settings.kind != settings.kind;
    body.settings = settings;
    if (kindChanged) wallsDirty = true;  // a static body's solid shapes are walls
    if (kindChanged && body.b2) {
        // Box2D cannot change a body's kind with its fixtures in place for our purposes: rebuild.
        for (uint32_t shape : body.shapes) DropFixture(shapes[shape - 1]);
        // The fixtures went first so that no shape keeps a pointer to one that Box2D frees with
        // the body.
        box2d->DestroyBody(body.b2);
        body.b2 = nullptr;
    }
    PlaceBody(id);
    // PlaceBody leaves an existing Box2D body as it is, so the rotation lock and mass are passed
    // on here.
    if (body.b2) {
        body.b2->SetFixedRotation(settings.freezeRotation);
        RefreshMass(body);
    }
}

const BodySettings& PhysicsWorld::GetBodySettings(uint32_t id) const { return bodies[id - 1].settings; }
Pose PhysicsWorld::GetPose(uint32_t id) const { return bodies[id - 1].pose; }
Pose PhysicsWorld::PreviousPose(uint32_t id) const { return bodies[id - 1].previous; }
glm::vec2 PhysicsWorld::Velocity(uint32_t id) const { return bodies[id - 1].velocity; }
void PhysicsWorld::SetVelocity(uint32_t id, glm::vec2 velocity) { bodies[id - 1].velocity = velocity; }
void PhysicsWorld::AddForce(uint32_t id, glm::vec2 force) { bodies[id - 1].force += force; }
void PhysicsWorld::AddImpulse(uint32_t id, glm::vec2 impulse) { bodies[id - 1].impulse += impulse; }

void PhysicsWorld::MoveTo(uint32_t id, glm::vec2 point) {
    Body& body = bodies[id - 1];
    body.moving = true;
    body.target = point;
}

void PhysicsWorld::Teleport(uint32_t id, Pose pose) {
    Body& body = bodies[id - 1];
    // Setting both poses keeps drawing between steps from sliding the body across the jump.
    body.pose = body.previous = pose;
    if (body.b2) body.b2->SetTransform(ToBox2d(pose.position), pose.angle);
    if (body.settings.kind == BodyKind::Static) wallsDirty = true;
    for (uint32_t shape : body.shapes) {
        Shape& s = shapes[shape - 1];
        s.world = Place(s);
        s.fresh = true;
    }
}

// Creates or destroys the Box2D body to agree with InBox2d, and does nothing if it already agrees.
// Call it after the record's kind or shape list has changed, as it reads both.
void PhysicsWorld::PlaceBody(uint32_t id) {
    Body& body = bodies[id - 1];
    bool wanted = InBox2d(body);
    if (wanted && !body.b2) {
        b2BodyDef def;
        def.type = body.settings.kind == BodyKind::Dynamic     ? b2_dynamicBody
                   : body.settings.kind == BodyKind::Kinematic ? b2_kinematicBody
                                                               : b2_staticBody;
        def.position = ToBox2d(body.pose.position);
        def.angle = body.pose.angle;
        def.fixedRotation = body.settings.freezeRotation;
        def.userData.pointer = id;
        body.b2 = box2d->CreateBody(&def);
        for (uint32_t shape : body.shapes) MakeFixture(shape);
        RefreshMass(body);
    } else if (!wanted && body.b2) {
        for (uint32_t shape : body.shapes) DropFixture(shapes[shape - 1]);
        box2d->DestroyBody(body.b2);
        body.b2 = nullptr;
    }
}

// Replaces the mass Box2D derives from the fixtures with the one in the settings. ResetMassData
// comes first so that the inertia read back fits the current fixtures and not an earlier override.
void PhysicsWorld::RefreshMass(Body& body) {
    if (!body.b2 || body.settings.kind != BodyKind::Dynamic) return;
    body.b2->ResetMassData();
    b2MassData mass;
    body.b2->GetMassData(&mass);
    float wanted = std::max(body.settings.mass, 1e-4f) * Scale * Scale;  // keeps forces in proportion
    // Scales the inertia with the mass: a computed mass of 4 with inertia 2, and a wanted mass of
    // 200 (2 in the settings), give 100. With no fixtures there is no ratio to use, so half the
    // mass stands in.
    float inertia = mass.mass > 0 ? mass.I * wanted / mass.mass : wanted * 0.5f;
    mass.mass = wanted;
    // The body turns about its own position, wherever its shapes sit.
    mass.center = b2Vec2(0, 0);
    mass.I = body.settings.freezeRotation ? 0 : inertia;
    body.b2->SetMassData(&mass);
}

// Shapes.

uint32_t PhysicsWorld::AddShape(const ShapeSettings& settings, uint32_t bodyId) {
    uint32_t id;
    if (!freeShapes.empty()) {
        id = freeShapes.back();
        freeShapes.pop_back();
    } else {
        shapes.emplace_back();
        id = static_cast<uint32_t>(shapes.size());
    }
    Shape& shape = shapes[id - 1];
    shape = Shape{};
    shape.live = true;
    shape.settings = settings;
    shape.body = bodyId;
    shape.world = Place(shape);
    shape.lastCenter = shape.world.center;
    if (bodyId) {
        bodies[bodyId - 1].shapes.push_back(id);
        // An existing Box2D body needs just this fixture. Otherwise PlaceBody may create the body,
        // and then makes fixtures for all its shapes, this one included.
        if (bodies[bodyId - 1].b2)
            MakeFixture(id);
        else
            PlaceBody(bodyId);
        RefreshMass(bodies[bodyId - 1]);
    } else {
        MakeFixture(id);
    }
    if (IsWall(shape)) wallsDirty = true;
    return id;
}

void PhysicsWorld::RemoveShape(uint32_t id) {
    Shape& shape = shapes[id - 1];
    if (!shape.live || shape.removed) return;
    if (IsWall(shape)) wallsDirty = true;
    DropFixture(shape);
    shape.removed = true;
    // The id does not go to freeShapes here, so AddShape cannot hand it out again straight away.
    releasedShapes.push_back(id);
    if (shape.body) {
        Body& body = bodies[shape.body - 1];
        // Must come before PlaceBody, which would otherwise still count this shape.
        std::erase(body.shapes, id);
        PlaceBody(shape.body);
        RefreshMass(body);
    }
}

void PhysicsWorld::UpdateShape(uint32_t id, const ShapeSettings& settings) {
    Shape& shape = shapes[id - 1];
    // Read before the settings change: a wall that turns into a trigger must still mark the walls
    // dirty.
    bool wasWall = IsWall(shape);
    // With both flags unchanged, the shape's need for a fixture is unchanged too, so PlaceBody can
    // be skipped below.
    bool geometryOnly = shape.settings.trigger == settings.trigger && shape.settings.bullet == settings.bullet;
    bool layerOnly = geometryOnly && shape.settings.kind == settings.kind && shape.settings.center == settings.center &&
                     shape.settings.angle == settings.angle && shape.settings.radius == settings.radius &&
                     shape.settings.half == settings.half;
    shape.settings = settings;
    shape.world = Place(shape);
    if (layerOnly) {
        // The fixture's geometry still fits; Box2D only has to ask the contact filter again.
        if (shape.fixture) shape.fixture->Refilter();
        return;
    }
    DropFixture(shape);
    if (shape.body && !geometryOnly) PlaceBody(shape.body);
    // PlaceBody may have made the fixture already, along with a new body.
    if (!shape.fixture) MakeFixture(id);
    if (shape.body) RefreshMass(bodies[shape.body - 1]);
    if (wasWall || IsWall(shape)) wallsDirty = true;
}

void PhysicsWorld::MoveShape(uint32_t id, glm::vec2 center) {
    Shape& shape = shapes[id - 1];
    if (shape.body || shape.fixture) {  // a wall's fixture must be made again
        ShapeSettings moved = shape.settings;
        moved.center = center;
        UpdateShape(id, moved);
        return;
    }
    // Without a body, the given centre is the world centre, so Place is not needed.
    shape.settings.center = center;
    shape.world.center = center;
}

// May be called freely: it does nothing if the fixture exists, the shape is a trigger or bullet,
// or its body is not in Box2D.
void PhysicsWorld::MakeFixture(uint32_t id) {
    Shape& shape = shapes[id - 1];
    if (shape.fixture || IsGridOnly(shape)) return;
    b2Body* owner = shape.body ? bodies[shape.body - 1].b2 : ground;
    if (!owner) return;
    const ShapeSettings& s = shape.settings;
    // Both live outside the branches because def.shape points at one of them until CreateFixture
    // copies it.
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef def;
    if (s.kind == ShapeKind::Circle) {
        circle.m_p = ToBox2d(s.center);
        // The floor keeps the size above zero: a radius of 0 becomes 0.001 in Box2D.
        circle.m_radius = std::max(s.radius, 1e-4f) * Scale;
        def.shape = &circle;
    } else {
        box.SetAsBox(std::max(s.half.x, 1e-4f) * Scale, std::max(s.half.y, 1e-4f) * Scale, ToBox2d(s.center), s.angle);
        def.shape = &box;
    }
    // Any positive density would do for a dynamic body, as RefreshMass sets the final mass.
    def.density = 1;
    def.friction = 0;  // actors slide along walls and each other
    def.restitution = 0;
    def.userData.pointer = id;
    shape.fixture = owner->CreateFixture(&def);
}

void PhysicsWorld::DropFixture(Shape& shape) {
    if (!shape.fixture) return;
    // Asking the fixture for its body covers both a shape's own body and ground.
    shape.fixture->GetBody()->DestroyFixture(shape.fixture);
    shape.fixture = nullptr;
}

const ShapeSettings& PhysicsWorld::GetShapeSettings(uint32_t id) const { return shapes[id - 1].settings; }
WorldShape PhysicsWorld::GetWorldShape(uint32_t id) const { return shapes[id - 1].world; }
glm::vec2 PhysicsWorld::Correction(uint32_t id) const { return shapes[id - 1].correction; }
void PhysicsWorld::ResetMotion(uint32_t id) { shapes[id - 1].fresh = true; }
void PhysicsWorld::SetQuiet(uint32_t id, bool quiet) { shapes[id - 1].quiet = quiet; }

// Uses the body's recorded pose, not Box2D's. With the body at (2, 0) turned by pi/2, a shape
// centred at (1, 0) lands at (2, 1).
WorldShape PhysicsWorld::Place(const Shape& shape) const {
    const ShapeSettings& s = shape.settings;
    glm::vec2 center = s.center;
    float angle = s.angle;
    if (shape.body) {
        const Pose& pose = bodies[shape.body - 1].pose;
        center = pose.position + Rotate(center, pose.angle);
        angle += pose.angle;
    }
    if (s.kind == ShapeKind::Circle) return WorldShape::Circle(center, s.radius);
    return WorldShape::Box(center, s.half, angle);
}

}  // namespace md
