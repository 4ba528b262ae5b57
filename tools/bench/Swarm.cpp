// bench swarm --monsters M --bullets B: a walled room (5.7 × 3.4 for 200 monsters, its area
// growing with M) where monsters with a body and a trigger chase a moving target, and bullets of
// two sides fly, bounce off walls and, on meeting a monster or an opposing bullet, are parked and
// come back elsewhere. 600 frames without drawing, made of ordinary components.
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "Command.h"
#include "base/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"

namespace md {

namespace {

// The monsters, bullets and frames figures here and below are defaults that RunSwarm's options
// override; the radii and speeds are fixed.
constexpr int DefaultFrames = 600;
// Room size at BaseMonsters. RunSwarm scales both sides by the square root of monsters / 200, so
// the floor per monster stays the same: 800 monsters give a factor of 2 and a room of 11.4 × 6.8.
constexpr float BaseWidth = 5.7f, BaseHeight = 3.4f;
constexpr int BaseMonsters = 200;
constexpr float Tile = 0.16f;
constexpr float MonsterRadius = 0.06f, MonsterReach = 0.12f, MonsterSpeed = 0.6f;
constexpr float BulletRadius = 0.025f, SlowestBullet = 0.6f, FastestBullet = 3;
// SwarmShot::OnContactEnter chooses its case by these layers; a collider on any other layer is
// tested as a wall.
constexpr int MonsterLayer = 7, BulletLayer = 8;

struct Counts {
    int bounces = 0, monsterHits = 0, bulletHits = 0;
};

}  // namespace

/// Moves along a slow figure inside the room.
class SwarmTarget : public Component {
public:
    static void Describe(Type<SwarmTarget>&) {}
    void OnFrame() override {
        float t = static_cast<float>(GetApp().Time().Time());
        // Each axis stays within plus or minus reach. RunSwarm sets reach to 0.35 of the room's
        // size, short of the walls at 0.5.
        GetObject().SetPosition({reach.x * std::sin(0.5f * t), reach.y * std::sin(0.7f * t)});
    }
    glm::vec2 reach{1, 1};
};

/// Walks towards the target by a move each step, as the game's monsters do.
class SwarmChaser : public Component {
public:
    static void Describe(Type<SwarmChaser>&) {}
    // Looked up once and used unchecked in every step, so the object needs its Body by now;
    // RunSwarm adds it before the chaser.
    void OnCreate() override { body = Get<Body>(); }
    void OnPhysicsStep() override {
        glm::vec2 at = GetObject().Position();
        glm::vec2 toward = target->Position() - at;
        float distance = glm::length(toward);
        // On top of the target there is no direction to take, and the division below would be by
        // zero.
        if (distance < 1e-4f) return;
        // Capped at the remaining distance, so a monster lands on the target instead of stepping
        // past it and back.
        float stride = std::min(distance, MonsterSpeed * static_cast<float>(Clock::PhysicsStepSeconds));
        body->MoveTo(at + toward / distance * stride);
    }
    // Must be set before the first physics step, which reads it without a check.
    Object* target = nullptr;
    Body* body = nullptr;
};

class SwarmPool;

/// A bullet of one side: flies straight, bounces off walls, and is parked when it meets a monster
/// (the first side only) or a bullet of the other side.
class SwarmShot : public Component {
public:
    static void Describe(Type<SwarmShot>&) {}
    void OnFrame() override {
        GetObject().SetPosition(GetObject().Position() + direction * speed * GetApp().Time().DeltaTime());
    }
    void OnContactEnter(const Contact& contact) override;

    int side = 0;
    // Kept at unit length, since speed alone sets the pace; the reflection in OnContactEnter
    // preserves the length.
    glm::vec2 direction{1, 0};
    float speed = 1;
    SwarmPool* pool = nullptr;
    Counts* counts = nullptr;
};

/// Brings parked bullets back at a random place, once a frame.
class SwarmPool : public Component {
public:
    static void Describe(Type<SwarmPool>&) {}
    void OnLateFrame() override {
        Random& random = GetApp().Rand();
        // Place and direction are set before the bullet is switched on again, so it never
        // reappears where it was hit. Its side and speed stay as RunSwarm gave them.
        for (SwarmShot* shot : parked) {
            shot->GetObject().SetPosition({random.Range(-inner.x, inner.x), random.Range(-inner.y, inner.y)});
            float angle = random.Range(0.0f, 6.2831853f);
            shot->direction = {std::cos(angle), std::sin(angle)};
            shot->GetObject().SetActive(true);
        }
        parked.clear();
    }
    void Park(SwarmShot& shot) {
        // The bullet is inactive from here until OnLateFrame brings it back, so the number of
        // bullets in the room recovers each frame.
        shot.GetObject().SetActive(false);
        parked.push_back(&shot);
    }
    // Not owned: the pointers are held only until the next OnLateFrame empties the list.
    std::vector<SwarmShot*> parked;
    glm::vec2 inner{1, 1};
};

void SwarmShot::OnContactEnter(const Contact& contact) {
    Object* other = contact.other.Get();
    if (!other) return;
    switch (other->Layer()) {
    case BulletLayer: {
        SwarmShot* shot = other->Get<SwarmShot>();
        // Each shot parks only itself; the opposing one is left to its own contact.
        if (!shot || shot->side == side) return;  // one side's bullets pass through each other
        counts->bulletHits++;
        pool->Park(*this);
        return;
    }
    case MonsterLayer:
        // A monster's body and its wider reach circle share this layer, and nothing here tells
        // them apart. Bullets of side 1 fly on through both.
        if (side != 0) return;
        counts->monsterHits++;
        pool->Park(*this);
        return;
    default:
        // The normal counts as pointing into the wall, along the flight. A bullet already heading
        // away is left alone, or a second contact at the same wall would turn it back in.
        if (!contact.otherCollider.As<TileWalls>() || glm::dot(direction, contact.normal) <= 0) return;
        // Mirrors the part of the flight along the normal: direction (0.6, 0.8) against normal (1,
        // 0) has a dot product of 0.6 and becomes (-0.6, 0.8).
        direction -= 2 * glm::dot(direction, contact.normal) * contact.normal;
        counts->bounces++;
    }
}

MD_COMPONENT(SwarmTarget);
MD_COMPONENT(SwarmChaser);
MD_COMPONENT(SwarmShot);
MD_COMPONENT(SwarmPool);

namespace {

TileWalls* BuildRoom(App& app, glm::vec2 size) {
    // Rounded up to whole tiles, plus one wall tile on each side. A width of 5.7 needs 36 tiles,
    // so 38 columns, and a height of 3.4 needs 22, so 24 rows.
    int columns = static_cast<int>(std::ceil(size.x / Tile)) + 2;
    int rows = static_cast<int>(std::ceil(size.y / Tile)) + 2;
    Object* room = app.CreateObject("room");
    // Shifts the grid by half its extent, (-3.04, -1.92) for 38 × 24 tiles, to centre it on the
    // origin, around which all positions are drawn.
    room->SetPosition({-columns * Tile / 2, -rows * Tile / 2});
    TileWalls* walls = room->Add<TileWalls>();
    walls->tileSize = Tile;
    std::vector<bool> solid(static_cast<size_t>(columns) * rows);
    // Cells are stored row by row, and only the outer ring is solid.
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            solid[y * columns + x] = x == 0 || y == 0 || x == columns - 1 || y == rows - 1;
    walls->SetCells(columns, rows, std::move(solid));
    return walls;
}

int RunSwarm(const bench::Options& options) {
    int monsters = options.Int("monsters", BaseMonsters);
    int bullets = options.Int("bullets", 2000);
    int frames = std::max(1, options.Int("frames", DefaultFrames));
    // Comes after every option has been read, so that only names nobody asked for are left over.
    if (auto unused = options.Unused(); !unused.empty()) throw std::invalid_argument("unknown option --" + unused[0]);

    AppConfig config;
    config.draw = false;
    // A fixed seed gives each run the same random sequence, so that timings compare like with
    // like.
    config.seed = 7;
    App app(std::move(config));
    App::Scope scope(app);
    Counts counts;

    // At least one monster is assumed here, so that zero monsters still leave a room with some
    // area for the bullets.
    float grow = std::sqrt(std::max(monsters, 1) / static_cast<float>(BaseMonsters));
    glm::vec2 size{BaseWidth * grow, BaseHeight * grow};
    // Half the room less two bullet radii, so a bullet placed at the very edge still starts clear
    // of the wall.
    glm::vec2 inner = size * 0.5f - glm::vec2(BulletRadius * 2);
    BuildRoom(app, size);

    Object* target = app.CreateObject("target");
    target->Add<SwarmTarget>()->reach = size * 0.35f;
    SwarmPool* pool = app.CreateObject("pool")->Add<SwarmPool>();
    pool->inner = inner;
    Random& random = app.Rand();

    for (int i = 0; i < monsters; ++i) {
        Object* monster = app.CreateObject("monster");
        monster->SetLayer(MonsterLayer);
        monster->SetPosition({random.Range(-inner.x, inner.x), random.Range(-inner.y, inner.y)});
        monster->Add<Body>();
        monster->Add<Circle>()->radius = MonsterRadius;
        // The trigger sits on a child object, so it follows the monster while staying separate
        // from the body's circle.
        Object* reach = app.CreateObject("reach", monster);
        reach->SetLayer(MonsterLayer);
        Circle* trigger = reach->Add<Circle>();
        trigger->radius = MonsterReach;
        trigger->trigger = true;
        monster->Add<SwarmChaser>()->target = target;
    }
    for (int i = 0; i < bullets; ++i) {
        Object* bullet = app.CreateObject("bullet");
        bullet->SetLayer(BulletLayer);
        bullet->SetPosition({random.Range(-inner.x, inner.x), random.Range(-inner.y, inner.y)});
        Circle* circle = bullet->Add<Circle>();
        circle->radius = BulletRadius;
        circle->bullet = true;
        SwarmShot* shot = bullet->Add<SwarmShot>();
        // Even bullets are side 0, which hits monsters, and odd ones side 1: 2000 bullets make
        // 1000 of each.
        shot->side = i % 2;
        float angle = random.Range(0.0f, 6.2831853f);
        shot->direction = {std::cos(angle), std::sin(angle)};
        shot->speed = random.Range(SlowestBullet, FastestBullet);
        shot->pool = pool;
        shot->counts = &counts;
    }

    // Taken after the setup and subtracted below, so only errors logged during the timed frames
    // decide the exit code.
    int errors = Log::ErrorCount() + Log::ExceptionCount();
    double start = bench::CpuSeconds();
    for (int frame = 0; frame < frames; ++frame) app.Step();
    double seconds = bench::CpuSeconds() - start;
    errors = Log::ErrorCount() + Log::ExceptionCount() - errors;

    std::printf("room=%.2fx%.2f monsters=%d bullets=%d frames=%d\n", size.x, size.y, monsters, bullets, frames);
    std::printf("bounces=%d monster_hits=%d bullet_hits=%d errors=%d\n", counts.bounces, counts.monsterHits,
                counts.bulletHits, errors);
    std::printf("ms_per_frame=%.3f\n", seconds * 1000 / frames);
    return errors == 0 ? 0 : 1;
}

const bench::BenchCommand swarm("swarm", "swarm --monsters M --bullets B [--frames N]", RunSwarm);

}  // namespace

}  // namespace md
