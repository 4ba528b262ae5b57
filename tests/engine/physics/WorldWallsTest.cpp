// Nothing passes a tiled wall, whatever its speed or angle, and queries find what is there.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/WallCells.h"
#include "engine/physics/World.h"

namespace md {
namespace {

// Side of a tile in world units, so the 12 × 8 room measures 1.92 by 1.28 and its inner wall faces
// lie at x = ±0.8 and y = ±0.48.
constexpr float Tile = 0.16f;
// Seconds per simulation step. At the top test speed of 10 a shape covers 0.2 in one step, more
// than a 0.16 tile, so comparing only the end positions of a step could miss a wall altogether.
constexpr float Step = 0.02f;

/// A room of 12 × 8 tiles whose walls are one tile thick, with pillars that make seams and corners.
struct TiledRoom {
    static constexpr int Width = 12, Height = 8;
    // Written top row first so that it reads like a picture, while the cell coordinates count y
    // upwards from the bottom.
    std::vector<std::string> rows = {
        "############",  // top
        "#..........#",  //
        "#..#.......#",  //
        "#..........#",  //
        "#.......##.#",  //
        "#..........#",  //
        "#..........#",  //
        "############",  // bottom
    };
    // The lower left corner, (-0.96, -0.64), which puts the middle of the room at the world
    // origin.
    glm::vec2 origin{-Width * Tile / 2, -Height* Tile / 2};

    // Flips y to find the text row: y = 0 reads rows[7], the bottom wall. There is no bounds
    // check, so x and y must stay within Width and Height.
    bool Solid(int x, int y) const { return rows[Height - 1 - y][x] == '#'; }

    // Flattens the picture into a grid with the bottom row first, the order MergeCells is given in
    // its own test, and adds one box per merged rectangle. The boxes are added without a body.
    void Build(PhysicsWorld& world) const {
        std::vector<bool> solid(Width * Height);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) solid[y * Width + x] = Solid(x, y);
        for (const CellBox& box : MergeCells(solid, Width, Height)) {
            ShapeSettings wall;
            wall.kind = ShapeKind::Box;
            // Cells become world units here. A box 12 cells wide and 1 high at cell (0, 0) gets
            // half extents (0.96, 0.08) and its centre at (0, -0.56).
            wall.half = glm::vec2(box.width, box.height) * Tile / 2.0f;
            wall.center = origin + glm::vec2(box.x, box.y) * Tile + wall.half;
            world.AddShape(wall);
        }
    }
    /// Whether a circle at `center` reaches into a solid tile deeper than `tolerance`.
    bool Inside(glm::vec2 center, float radius, float tolerance) const {
        // Checks against the original tiles, not the merged boxes, so a mistake in merging would
        // show up as well. Clamping the centre to a tile gives the tile's nearest point; a centre
        // within the tile clamps to itself, giving distance 0, which counts as inside while the
        // tolerance is smaller than the radius.
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                if (!Solid(x, y)) continue;
                glm::vec2 low = origin + glm::vec2(x, y) * Tile, high = low + glm::vec2(Tile);
                glm::vec2 closest = glm::clamp(center, low, high);
                if (glm::length(center - closest) < radius - tolerance) return true;
            }
        return false;
    }
};

// The hole splits the middle row into two runs of one cell, and these differ from the full rows
// above and below, so nothing can stack: 1 + 2 + 1 = 4 boxes.
TEST(MergeCells, JoinsRunsAlongRowsAndStacksEqualRuns) {
    // ###
    // #.#
    // ###   (rows from the bottom)
    std::vector<bool> solid = {true, true, true, true, false, true, true, true, true};
    auto boxes = MergeCells(solid, 3, 3);
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].width, 3);  // bottom row
    EXPECT_EQ(boxes[1].height, 1);
}

// Every combination of speed and angle gets a fresh world, so no run depends on an earlier one.
// The bullet is a shape without a body: the test moves it, lets the world step, then applies the
// correction the world reports.
TEST(TiledWalls, NoBulletPassesAtAnySpeedOrAngleAndEachHitReportsTheWall) {
    const float speeds[] = {0.6f, 3, 6, 10};
    constexpr int Angles = 72;
    for (float speed : speeds)
        for (int a = 0; a < Angles; ++a) {
            // Angles are 5 degrees apart, and the 0.37 offset keeps them off the exact axes and
            // diagonals.
            float angle = 2 * std::numbers::pi_v<float> * (a + 0.37f) / Angles;
            SCOPED_TRACE("speed " + std::to_string(speed) + " angle " + std::to_string(angle));
            PhysicsWorld world;
            TiledRoom room;
            room.Build(world);
            ShapeSettings settings;
            settings.radius = 0.025f;
            settings.bullet = true;
            glm::vec2 position{0.05f, -0.02f};
            settings.center = position;
            uint32_t bullet = world.AddShape(settings);
            glm::vec2 direction{std::cos(angle), std::sin(angle)};
            int hits = 0;
            // Two seconds of bouncing: the game reflects its direction on each wall contact.
            for (int step = 0; step < 100; ++step) {
                // The order matters: move, hand the new place to the world, step, then take back
                // the correction.
                position += direction * speed * Step;
                settings.center = position;
                world.UpdateShape(bullet, settings);
                world.Step(Step);
                // The test owns the position, so the correction has to be added here, or the next
                // step would start from the place inside the wall.
                position += world.Correction(bullet);
                ASSERT_FALSE(room.Inside(position, 0.025f, 1e-3f)) << "step " << step;
                for (const ContactEvent& event : world.TakeEvents()) {
                    // Only the start of a contact turns the bullet; reflecting on other phases too
                    // could send it back into the wall.
                    if (event.phase != ContactPhase::Enter) continue;
                    // The event's normal points from a to b. Flipping it when the bullet is b
                    // makes it point from the bullet to the wall in both cases.
                    glm::vec2 normal = event.a == bullet ? event.normal : -event.normal;
                    ASSERT_GT(glm::dot(normal, direction), 0) << "the normal points into the wall it meets";
                    // Mirrors the direction and keeps its length: (0.6, 0.8) meeting a wall with
                    // normal (1, 0) becomes (-0.6, 0.8).
                    direction -= 2 * glm::dot(direction, normal) * normal;
                    hits++;
                }
            }
            // Guards against a run that meets nothing. Even at 0.6 the bullet travels 1.2 units in
            // 100 steps, farther than the most distant inner corner, which is about 0.99 from the
            // start.
            EXPECT_GT(hits, 0);
        }
}

// Unlike the bullet, the actor is a body that the world moves itself, so no correction is applied
// here. Both ways of driving it, a target position and a velocity, must hold against the walls.
TEST(TiledWalls, NoActorPassesAtAnySpeedOrAngle) {
    const float speeds[] = {0.6f, 3, 6, 10};
    constexpr int Angles = 48;
    for (bool byMove : {false, true})
        for (float speed : speeds)
            for (int a = 0; a < Angles; ++a) {
                float angle = 2 * std::numbers::pi_v<float> * (a + 0.21f) / Angles;
                SCOPED_TRACE("speed " + std::to_string(speed) + " angle " + std::to_string(angle) +
                             (byMove ? " by move" : " by velocity"));
                PhysicsWorld world;
                TiledRoom room;
                room.Build(world);
                BodySettings settings;
                settings.freezeRotation = true;
                uint32_t body = world.AddBody(settings, Pose{{0.05f, -0.02f}, 0});
                ShapeSettings circle;
                circle.radius = 0.06f;
                world.AddShape(circle, body);
                glm::vec2 direction{std::cos(angle), std::sin(angle)};
                for (int step = 0; step < 60; ++step) {
                    // Read afresh each step, so that MoveTo aims one step ahead of where the body
                    // really ended up and the target does not run on behind the wall.
                    glm::vec2 at = world.GetPose(body).position;
                    if (byMove)
                        world.MoveTo(body, at + direction * speed * Step);
                    else
                        world.SetVelocity(body, direction * speed);
                    world.Step(Step);
                    // The tolerance is 0.01, ten times the bullet's, for a circle that is pressed
                    // against the wall step after step.
                    ASSERT_FALSE(room.Inside(world.GetPose(body).position, 0.06f, 0.01f)) << "step " << step;
                }
            }
}

// On the x axis the monster covers 0.4 to 0.6 and the wall 0.9 to 1.1; the expected distances and
// counts below follow from these spans.
TEST(Queries, FindShapesByOverlapPointAndRayWithLayerMasks) {
    PhysicsWorld world;
    ShapeSettings wall;
    wall.kind = ShapeKind::Box;
    wall.half = {0.1f, 1};
    wall.center = {1, 0};
    wall.user = 1;
    world.AddShape(wall);
    ShapeSettings monster;
    monster.radius = 0.1f;
    monster.center = {0.5f, 0};
    monster.trigger = true;
    monster.layer = 7;
    monster.user = 2;
    world.AddShape(monster);

    // With no filter given, triggers count as hits, so the nearer monster is found first, and the
    // normal faces back along the ray.
    auto ray = world.Raycast({0, 0}, {1, 0}, 5);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->user, 2u);
    EXPECT_NEAR(ray->distance, 0.4f, 1e-4f);
    EXPECT_NEAR(ray->normal.x, -1, 1e-4f);

    // Hits come nearest first: the monster, then the wall's near face at 0.9.
    auto all = world.RaycastAll({0, 0}, {1, 0}, 5);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].user, 1u);
    EXPECT_NEAR(all[1].point.x, 0.9f, 1e-4f);

    // The filter's second value leaves triggers out, so the ray goes through the monster to the
    // wall.
    auto noTriggers = world.Raycast({0, 0}, {1, 0}, 5, QueryFilter{LayerMatrix::AllLayers, false});
    ASSERT_TRUE(noTriggers);
    EXPECT_EQ(noTriggers->user, 1u);
    // The ray ends at 0.3, short of the monster's edge at 0.4.
    EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 0.3f));
    EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 5, QueryFilter{1u << 3}));

    // The centres are 0.15 apart and the radii add up to 0.2, so the circles overlap.
    EXPECT_EQ(world.Overlap(WorldShape::Circle({0.5f, 0.15f}, 0.1f)).size(), 1u);
    // The second argument is half extents: this box runs from 0.55 to 1.05 and reaches both
    // shapes.
    EXPECT_EQ(world.Overlap(WorldShape::Box({0.8f, 0}, {0.25f, 0.05f})).size(), 2u);
    // A circle of radius 0 serves as a point query, and bit 7 of the mask selects the monster's
    // layer.
    EXPECT_EQ(world.Overlap(WorldShape::Circle({0.5f, 0}, 0), QueryFilter{1u << 7}).size(), 1u);
    EXPECT_TRUE(world.Overlap(WorldShape::Circle({0.5f, 0}, 0), QueryFilter{1u << 0}).empty());
}

}  // namespace
}  // namespace md
