// One step of the world: move bodies, solve actors in Box2D, stop bullets at walls, find the
// pairs that touch and turn the change since the last step into contact events.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/World.h"
#include "engine/physics/WorldRecords.h"

namespace md {

namespace {

// Step runs its passes in a fixed order, and they hand data on through members. Four passes add to
// touching: bullets against walls by a cast, other shapes against walls by overlap, the grid for
// pairs without a wall, and Box2D's own contacts. Diff then orders and merges that list against
// previous, which holds the last step's pairs. Bullets are pulled back to the wall before the grid
// runs, so they can't touch anything behind it.
constexpr float GridCell = 0.12f;  // a bullet and its move fit in one to four cells
constexpr float WallCell = 0.5f;
constexpr int VelocityIterations = 6;
constexpr int PositionIterations = 2;

uint64_t PairKey(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

/// Sorts pairs by key. Keys and places packed in one number sort much faster than the pairs.
template <class P>
void SortByKey(std::vector<P>& pairs, std::vector<uint64_t>& keys, std::vector<P>& scratch) {
    // Two ids of 20 bits leave 24 for the place, so this way serves fewer than 16,777,216 pairs
    // with ids below 1,048,576. The pair (3, 5) at place 2 becomes 3 << 44 | 5 << 24 | 2, and
    // masking the low 24 bits gives back 2. The place also keeps pairs with equal ids in the order
    // they were added.
    constexpr int IdBits = 20, PlaceBits = 64 - 2 * IdBits;
    bool fits = pairs.size() < (1ull << PlaceBits);
    for (const P& pair : pairs) fits = fits && pair.b < (1u << IdBits);  // a < b
    if (!fits) {
        std::sort(pairs.begin(), pairs.end(), [](const P& x, const P& y) { return x.key < y.key; });
        return;
    }
    keys.clear();
    for (size_t i = 0; i < pairs.size(); ++i)
        keys.push_back((static_cast<uint64_t>(pairs[i].a) << (IdBits + PlaceBits)) |
                       (static_cast<uint64_t>(pairs[i].b) << PlaceBits) | i);
    std::sort(keys.begin(), keys.end());
    scratch.clear();
    for (uint64_t key : keys) scratch.push_back(pairs[key & ((1ull << PlaceBits) - 1)]);
    std::swap(pairs, scratch);
}

// A box counts as the circle through its corners: half sizes of 0.3 and 0.4 give 0.5.
float BoundingRadius(const WorldShape& shape) {
    return shape.kind == ShapeKind::Circle ? shape.radius : glm::length(shape.half);
}

}  // namespace

void PhysicsWorld::Step(float dt) {
    stepSeconds = dt;
    if (wallsDirty) RebuildWalls();
    MoveBodies(dt);
    box2d->Step(dt, VelocityIterations, PositionIterations);
    SettleBodies(dt);
    // Comes after SettleBodies, so that the touch passes below see shapes where the solver left
    // their bodies.
    UpdateShapes();

    events.clear();
    touching.clear();
    StopBulletsAtWalls();
    TouchWalls();
    TouchGrid();
    TouchBox2d();
    Diff();

    // For a stopped bullet this is the corrected center, so its next sweep starts at the wall and
    // not behind it.
    for (Shape& shape : shapes) {
        shape.lastCenter = shape.world.center;
        shape.fresh = false;
    }
    // Ids are freed only after Diff, because an Exit event still reads the user value from the
    // shape's slot. Freed earlier, an id could already name another shape.
    for (uint32_t id : releasedShapes) {
        shapes[id - 1] = Shape{};
        freeShapes.push_back(id);
    }
    releasedShapes.clear();
}

void PhysicsWorld::MoveBodies(float dt) {
    for (Body& body : bodies) {
        if (!body.live) continue;
        body.previous = body.pose;
        const BodySettings& s = body.settings;
        if (s.kind == BodyKind::Static) continue;
        glm::vec2 v = body.velocity;
        if (s.kind == BodyKind::Dynamic) {
            // The floor keeps a mass of zero from dividing by zero.
            float mass = std::max(s.mass, 1e-4f);
            // From rest with mass 2, force 10, impulse 4 and dt 0.5 this gives 10 / 2 * 0.5 + 4 /
            // 2 = 4.5. A drag of 0.4 then leaves 4.5 * 0.8 = 3.6. The drag factor stops at 0, so a
            // strong drag halts the body and doesn't turn it round.
            v += body.force / mass * dt + body.impulse / mass;
            v *= std::max(0.0f, 1 - s.drag * dt);
        }
        // Both last for one step. Kinematic bodies lose theirs too, though their velocity takes
        // nothing from them.
        body.force = body.impulse = {0, 0};
        if (s.freezeX) v.x = 0;
        if (s.freezeY) v.y = 0;
        body.velocity = v;
        // A requested move becomes the speed that covers it in this step: from 1 to 3 with dt 0.5
        // is 4. This needs a dt above zero. body.velocity keeps v, so the move leaves no speed
        // behind.
        glm::vec2 step = body.moving ? (body.target - body.pose.position) / dt : v;
        if (s.freezeX) step.x = 0;
        if (s.freezeY) step.y = 0;
        if (body.b2) {
            body.b2->SetLinearVelocity(ToBox2d(step));
            if (s.freezeRotation) body.b2->SetAngularVelocity(0);
        } else {
            // Without a Box2D body nothing else moves it, so the position is final here and
            // SettleBodies leaves it alone.
            body.pose.position += step * dt;
        }
    }
}

void PhysicsWorld::SettleBodies(float dt) {
    for (Body& body : bodies) {
        if (!body.live) continue;
        if (body.b2 && body.settings.kind != BodyKind::Static) {
            body.pose.position = FromBox2d(body.b2->GetPosition());
            body.pose.angle = body.b2->GetAngle();
            // A move is a velocity for one step only: what the body had before it stays.
            if (!body.moving) body.velocity = FromBox2d(body.b2->GetLinearVelocity());
            bool pinned = false;
            // The solver can push a body along a frozen axis even though its speed there was set
            // to 0. The coordinate from before the step is put back, and Box2D gets the new
            // transform only if something changed.
            if (body.settings.freezeX && body.pose.position.x != body.previous.position.x) {
                body.pose.position.x = body.previous.position.x;
                pinned = true;
            }
            if (body.settings.freezeY && body.pose.position.y != body.previous.position.y) {
                body.pose.position.y = body.previous.position.y;
                pinned = true;
            }
            if (pinned) body.b2->SetTransform(ToBox2d(body.pose.position), body.pose.angle);
            if (body.settings.freezeX) body.velocity.x = 0;
            if (body.settings.freezeY) body.velocity.y = 0;
        }
        body.moving = false;
    }
}

void PhysicsWorld::UpdateShapes() {
    for (Shape& shape : shapes) {
        if (!shape.live || shape.removed) continue;
        shape.correction = {0, 0};
        // A shape without a body keeps the world shape it already has.
        if (shape.body) shape.world = Place(shape);
    }
}

void PhysicsWorld::RebuildWalls() {
    wallShapes.clear();
    std::vector<Aabb> bounds;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Shape& shape = shapes[i];
        if (!shape.live || shape.removed || !IsWall(shape)) continue;
        // wallShapes and bounds grow together, so an index from walls.Query leads to the shape id
        // at the same place in wallShapes.
        wallShapes.push_back(static_cast<uint32_t>(i + 1));
        bounds.push_back(Place(shape).Bounds());
    }
    walls.Build(bounds, WallCell);
    wallsDirty = false;
}

void PhysicsWorld::StopBulletsAtWalls() {
    for (size_t i = 0; i < shapes.size(); ++i) {
        Shape& bullet = shapes[i];
        if (!bullet.live || bullet.removed || !bullet.settings.bullet) continue;
        uint32_t id = static_cast<uint32_t>(i + 1);
        float radius = BoundingRadius(bullet.world);
        // A fresh bullet has no last center yet, so its move has no length.
        glm::vec2 from = bullet.fresh ? bullet.world.center : bullet.lastCenter;
        glm::vec2 to = bullet.world.center;
        glm::vec2 delta = to - from;
        Aabb swept = Aabb{glm::min(from, to), glm::max(from, to)}.Inflated(radius + Skin * 2);

        // A fraction of 1 is the whole move, so 2 stands for no hit yet.
        float best = 2;
        // At equal fractions the lower wall id wins, so the choice doesn't depend on the order in
        // which the query visits walls.
        uint32_t bestWall = 0;
        glm::vec2 bestNormal{0, 0};
        walls.Query(swept, [&](uint32_t index) {
            uint32_t wallId = wallShapes[index];
            const Shape& wall = shapes[wallId - 1];
            if (!Meet(bullet, wall)) return;
            // The radius makes the ray stand for the bullet's whole circle and not just its
            // center.
            auto hit = CastRay(wall.world, from, delta, radius);
            // One that starts inside a wall is let go from it (stopping would keep it there);
            // the probe below reports it while it overlaps.
            if (hit && hit->fraction > 0 && (hit->fraction < best || (hit->fraction == best && wallId < bestWall))) {
                best = hit->fraction;
                bestWall = wallId;
                bestNormal = hit->normal;
            }
        });

        if (bestWall) {
            float length = glm::length(delta);
            // Stops one Skin short of the hit, or stays at the start if the wall is nearer than
            // that. The probe further down reaches two Skins, so a bullet resting at this gap
            // still touches the wall in later steps.
            float travelled = std::max(0.0f, best * length - Skin);
            glm::vec2 stop = length > 0 ? from + delta / length * travelled : from;
            bullet.correction = stop - to;
            bullet.world.center = stop;
            if (bullet.body) {
                Body& body = bodies[bullet.body - 1];
                // The body moves by the same amount as the shape. Otherwise the next UpdateShapes
                // would place the shape from a body that is still beyond the wall.
                body.pose.position += bullet.correction;
                if (body.b2) body.b2->SetTransform(ToBox2d(body.pose.position), body.pose.angle);
            }
            // A pair's normal points from a to b, here from bullet to wall, while the cast's
            // normal faces out of the wall.
            glm::vec2 towardWall = -bestNormal;
            // Quiet shapes are stopped all the same; only the report is left out when both are
            // quiet.
            if (!bullet.quiet || !shapes[bestWall - 1].quiet)
                touching.push_back(
                    Pair{0, id, bestWall, towardWall, stop + towardWall * radius, bullet.settings.trigger});
            continue;
        }
        // Resting against a wall without moving into it still touches it.
        WorldShape probe = WorldShape::Circle(to, radius);
        walls.Query(bullet.world.Bounds().Inflated(Skin * 2), [&](uint32_t index) {
            uint32_t wallId = wallShapes[index];
            const Shape& wall = shapes[wallId - 1];
            if ((bullet.quiet && wall.quiet) || !Meet(bullet, wall)) return;
            if (auto overlap = TestOverlap(probe, wall.world, Skin * 2))
                touching.push_back(Pair{0, id, wallId, overlap->normal, overlap->point, bullet.settings.trigger});
        });
    }
}

void PhysicsWorld::TouchWalls() {
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Shape& shape = shapes[i];
        if (!shape.live || shape.removed || shape.quiet || shape.settings.bullet || IsWall(shape)) continue;
        // Box2D handles dynamic solid shapes against walls.
        bool dynamicSolid =
            !shape.settings.trigger && shape.body && bodies[shape.body - 1].settings.kind == BodyKind::Dynamic;
        if (dynamicSolid) continue;
        uint32_t id = static_cast<uint32_t>(i + 1);
        walls.Query(shape.world.Bounds(), [&](uint32_t index) {
            uint32_t wallId = wallShapes[index];
            const Shape& wall = shapes[wallId - 1];
            if (!Meet(shape, wall)) return;
            if (auto overlap = TestOverlap(shape.world, wall.world))
                touching.push_back(Pair{0, id, wallId, overlap->normal, overlap->point, shape.settings.trigger});
        });
    }
}

void PhysicsWorld::TouchGrid() {
    gridShapes.clear();
    gridBounds.clear();
    gridQuiet.clear();
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Shape& shape = shapes[i];
        if (!shape.live || shape.removed || IsWall(shape)) continue;
        Aabb bounds = shape.world.Bounds();
        // The box covers both ends of the move, or the grid would miss what the bullet passed on
        // the way. With radius 0.1, a move from x = 0 to x = 1 spans -0.1 to 1.1.
        if (shape.settings.bullet && !shape.fresh) {
            float radius = BoundingRadius(shape.world);
            bounds = bounds.Union(Aabb{shape.lastCenter, shape.lastCenter}.Inflated(radius));
        }
        // The three lists grow in step: the pair indices i and j from the grid are places in
        // gridShapes.
        gridShapes.push_back(static_cast<uint32_t>(i + 1));
        gridBounds.push_back(bounds);
        gridQuiet.push_back(shape.quiet);
    }
    grid.Build(gridBounds, GridCell, gridQuiet);

    // Only bullets are swept; any other shape counts as standing at its present place for the
    // whole step.
    auto motion = [&](const Shape& shape) {
        return shape.settings.bullet && !shape.fresh ? shape.world.center - shape.lastCenter : glm::vec2(0, 0);
    };
    grid.ForEachPair([&](uint32_t i, uint32_t j) {
        uint32_t idA = gridShapes[i], idB = gridShapes[j];
        const Shape& a = shapes[idA - 1];
        const Shape& b = shapes[idB - 1];
        if (a.quiet && b.quiet) return;
        // Shapes of one body don't touch each other. Body 0 is no body, so two shapes without one
        // are still compared.
        if (a.body && a.body == b.body) return;
        bool gridA = IsGridOnly(a), gridB = IsGridOnly(b);
        if (!gridA && !gridB) {
            // Solid against solid belongs to Box2D unless neither body is dynamic.
            auto dynamic = [&](const Shape& s) {
                return s.body && bodies[s.body - 1].settings.kind == BodyKind::Dynamic;
            };
            if (dynamic(a) || dynamic(b)) return;
        }
        if (!Meet(a, b)) return;
        bool trigger = a.settings.trigger || b.settings.trigger;
        if (a.settings.bullet || b.settings.bullet) {
            // The sweep needs a bullet as the mover. If only b is one, the roles are swapped, and
            // the normal is negated below so that it still points from a to b.
            bool flip = !a.settings.bullet;
            const Shape& mover = flip ? b : a;
            const Shape& other = flip ? a : b;
            glm::vec2 moveA = motion(mover), moveB = motion(other);
            // Both shapes are set back to where their moves began, since their world centers are
            // already those at the end of the step.
            WorldShape start = WorldShape::Circle(mover.world.center - moveA, BoundingRadius(mover.world));
            WorldShape otherStart = other.world;
            otherStart.center -= moveB;
            auto hit = SweepCircle(start, moveA, otherStart, moveB);
            if (!hit) return;
            // Touching at the start of the move was the last step's: it counts only if it lasts.
            if (hit->time == 0 && !TestOverlap(mover.world, other.world)) return;
            glm::vec2 normal = flip ? -hit->overlap.normal : hit->overlap.normal;
            touching.push_back(Pair{0, idA, idB, normal, hit->overlap.point, trigger});
            return;
        }
        if (auto overlap = TestOverlap(a.world, b.world))
            touching.push_back(Pair{0, idA, idB, overlap->normal, overlap->point, trigger});
    });
}

void PhysicsWorld::TouchBox2d() {
    for (b2Contact* contact = box2d->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        auto idA = static_cast<uint32_t>(contact->GetFixtureA()->GetUserData().pointer);
        auto idB = static_cast<uint32_t>(contact->GetFixtureB()->GetUserData().pointer);
        if (shapes[idA - 1].quiet && shapes[idB - 1].quiet) continue;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // A contact may touch without manifold points, and then the point is reported as zero.
        glm::vec2 point = contact->GetManifold()->pointCount > 0 ? FromBox2d(manifold.points[0]) : glm::vec2(0, 0);
        // The normal already points from fixture A to fixture B, and as a direction it needs no
        // scaling.
        touching.push_back(Pair{0, idA, idB, {manifold.normal.x, manifold.normal.y}, point, false});
    }
}

void PhysicsWorld::Diff() {
    for (Pair& pair : touching) {
        // Passes add ids in either order. A pair (7, 3) with normal (1, 0) becomes (3, 7) with
        // (-1, 0), so the same two shapes always give the same key.
        if (pair.a > pair.b) {
            std::swap(pair.a, pair.b);
            pair.normal = -pair.normal;
        }
        pair.key = PairKey(pair.a, pair.b);
    }
    SortByKey(touching, sortKeys, sorted);
    // Needs the sorted order, since unique compares neighbors only.
    touching.erase(
        std::unique(touching.begin(), touching.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
        touching.end());

    auto emit = [&](ContactPhase phase, const Pair& pair) {
        events.push_back(ContactEvent{phase, pair.a, pair.b, shapes[pair.a - 1].settings.user,
                                      shapes[pair.b - 1].settings.user, pair.normal, pair.point, pair.trigger});
    };
    size_t p = 0, c = 0;
    // Walks two sorted lists at once. If previous holds keys 2 and 5 and touching holds 5 and 9,
    // the events are Exit for 2, Stay for 5 and Enter for 9. Exit uses the normal and point stored
    // last step, Stay those of this step.
    while (p < previous.size() || c < touching.size()) {
        if (c == touching.size() || (p < previous.size() && previous[p].key < touching[c].key)) {
            emit(ContactPhase::Exit, previous[p++]);
        } else if (p == previous.size() || touching[c].key < previous[p].key) {
            emit(ContactPhase::Enter, touching[c++]);
        } else {
            emit(ContactPhase::Stay, touching[c++]);
            ++p;
        }
    }
    // Leaves this step's list sorted and free of duplicates for the next Diff. The older list is
    // cleared by the next Step.
    std::swap(previous, touching);
}

}  // namespace md
