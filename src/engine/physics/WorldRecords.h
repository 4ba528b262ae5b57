// The records behind PhysicsWorld's ids, shared by the files that make up the world.
#pragma once

#include <box2d/box2d.h>

#include "engine/physics/World.h"

namespace md {

// Ids are slot numbers plus one: shape id 3 is shapes[2], and 0 means none, as for a shape without
// a body. A fixture carries its shape's id in its user data, which takes the filter from Box2D
// back to the Shape records. Lengths are multiplied by Scale on the way into Box2D and divided on
// the way out.
inline b2Vec2 ToBox2d(glm::vec2 v) { return {v.x * PhysicsWorld::Scale, v.y * PhysicsWorld::Scale}; }
inline glm::vec2 FromBox2d(b2Vec2 v) { return {v.x / PhysicsWorld::Scale, v.y / PhysicsWorld::Scale}; }

struct PhysicsWorld::Body {
    bool live = false;
    BodySettings settings;
    b2Body* b2 = nullptr;
    Pose pose, previous;
    glm::vec2 velocity{0, 0};
    glm::vec2 force{0, 0}, impulse{0, 0};
    bool moving = false;
    // Used only while moving is set, which lasts for one step.
    glm::vec2 target{0, 0};
    std::vector<uint32_t> shapes;
};

struct PhysicsWorld::Shape {
    bool live = false;
    bool removed = false;  // gone, but its id waits for its Exit events
    ShapeSettings settings;
    uint32_t body = 0;
    b2Fixture* fixture = nullptr;
    WorldShape world;
    glm::vec2 lastCenter{0, 0};
    glm::vec2 correction{0, 0};
    bool fresh = true;
    bool quiet = false;
};

struct PhysicsWorld::Pair {
    // Stays 0 until Diff has put the smaller id in a.
    uint64_t key = 0;
    uint32_t a = 0, b = 0;
    glm::vec2 normal{0, 0};
    glm::vec2 point{0, 0};
    bool trigger = false;
};

struct PhysicsWorld::Box2dFilter : b2ContactFilter {
    explicit Box2dFilter(PhysicsWorld& world) : world(world) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Shape& sa = world.shapes[a->GetUserData().pointer - 1];
        const Shape& sb = world.shapes[b->GetUserData().pointer - 1];
        return world.Meet(sa, sb);
    }
    PhysicsWorld& world;
};

}  // namespace md
