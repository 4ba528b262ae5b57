// Bodies and colliders as components: contacts reach both objects, follow the scene's changes,
// and survive what callbacks do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"

namespace md {

/// Writes down each contact it hears, and may act on it.
class ContactLog : public Component {
public:
    static void Describe(Type<ContactLog>&) {}
    void OnContactEnter(const Contact& contact) override { Note("enter", contact); }
    void OnContactStay(const Contact& contact) override { Note("stay", contact); }
    void OnContactExit(const Contact& contact) override { Note("exit", contact); }

    // The name is copied as text, so a line can still be read after the object it tells of has
    // been destroyed.
    struct Line {
        std::string phase;
        std::string other;
        glm::vec2 normal;
    };
    std::vector<Line> lines;
    // Runs for the enter phase only, after the line has been written; it may destroy objects, and
    // when empty it is skipped.
    std::function<void(const Contact&)> onEnter;

    int Count(const std::string& phase) const {
        int n = 0;
        for (const Line& line : lines) n += line.phase == phase;
        return n;
    }

private:
    // The handle to the other object can come back null, for example when that object was
    // destroyed before its contact ended; the line then says "(gone)".
    void Note(const char* phase, const Contact& contact) {
        Object* other = contact.other.Get();
        lines.push_back({phase, other ? other->Name() : "(gone)", contact.normal});
        if (std::string(phase) == "enter" && onEnter) onEnter(contact);
    }
};
MD_COMPONENT(ContactLog);

namespace {

class PhysicsScene : public testing::Test {
protected:
    // Static because the constructor calls it to build the app, before any member exists.
    static AppConfig Headless() {
        AppConfig config;
        config.draw = false;
        return config;
    }
    PhysicsScene() : app(Headless()), scope(app) {}

    /// Runs frames until `steps` physics steps have passed.
    void RunSteps(int steps) {
        // Counts physics time instead of frames, because a frame need not contain exactly one
        // physics step. The small margin keeps rounding from adding a step: with steps of 0.02,
        // three steps from zero aim at just under 0.06.
        double until = app.Time().physicsTime + steps * Clock::PhysicsStepSeconds - 1e-9;
        while (app.Time().physicsTime < until) app.Step();
    }

    // A solid circle of radius 0.06 on a body. Together with a bullet's 0.025 it touches at centre
    // distances below 0.085, a number many positions in these tests rest on.
    Object* Actor(const std::string& name, glm::vec2 at, BodyKind kind = BodyKind::Dynamic) {
        Object* object = app.CreateObject(name);
        object->SetPosition(at);
        object->Add<Body>()->kind = kind;
        object->Add<Circle>()->radius = 0.06f;
        return object;
    }

    // Has a collider but no body, so it stays where it is until a test or a component sets its
    // position.
    Object* Bullet(const std::string& name, glm::vec2 at) {
        Object* object = app.CreateObject(name);
        object->SetPosition(at);
        Circle* circle = object->Add<Circle>();
        circle->radius = 0.025f;
        circle->bullet = true;
        return object;
    }

    // Must stay declared before the scope: members are built in this order and destroyed in
    // reverse, so the scope closes while the app still exists.
    App app;
    App::Scope scope;
};

// The trigger sits on a child without a body of its own, so its contacts go to the child and also
// to the monster, whose body is above it.
TEST_F(PhysicsScene, ATriggerOnAChildReportsToItsObjectAndToTheBodyAbove) {
    Object* monster = Actor("monster", {0, 0});
    Object* sense = app.CreateObject("sense", monster);
    Circle* trigger = sense->Add<Circle>();
    trigger->radius = 0.12f;
    trigger->trigger = true;
    ContactLog* monsterLog = monster->Add<ContactLog>();
    ContactLog* senseLog = sense->Add<ContactLog>();
    Object* shot = Bullet("shot", {0.3f, 0});
    ContactLog* shotLog = shot->Add<ContactLog>();

    RunSteps(1);
    EXPECT_TRUE(monsterLog->lines.empty());
    // At 0.1 the bullet is within the trigger's reach of 0.12 + 0.025 = 0.145 but beyond the
    // body's 0.06 + 0.025 = 0.085, so only the trigger can be the cause.
    shot->SetPosition({0.1f, 0});  // inside the trigger, outside the body
    RunSteps(1);
    ASSERT_EQ(senseLog->Count("enter"), 1);
    EXPECT_EQ(monsterLog->Count("enter"), 1) << "the body's object hears its child's trigger";
    EXPECT_EQ(senseLog->lines[0].other, "shot");
    EXPECT_GT(senseLog->lines[0].normal.x, 0.9f) << "from the trigger towards the bullet";
    ASSERT_EQ(shotLog->Count("enter"), 1);
    EXPECT_EQ(shotLog->lines[0].other, "sense");
    EXPECT_LT(shotLog->lines[0].normal.x, -0.9f) << "from the bullet towards the trigger";
}

// Ends one contact in two ways, first by switching off the collider and then by deactivating the
// whole object, with new objects in each round.
TEST_F(PhysicsScene, DisablingAColliderOrDeactivatingItsObjectSendsExit) {
    for (bool deactivate : {false, true}) {
        Object* wall = app.CreateObject(deactivate ? "zone2" : "zone1");
        Box* box = wall->Add<Box>();
        box->size = {0.4f, 0.4f};
        box->trigger = true;
        ContactLog* zoneLog = wall->Add<ContactLog>();
        // The box reaches 0.2 to each side of the origin, so a walker at 0.1 starts inside it.
        Object* actor = Actor(deactivate ? "walker2" : "walker1", {0.1f, 0});
        ContactLog* actorLog = actor->Add<ContactLog>();
        RunSteps(2);
        ASSERT_EQ(zoneLog->Count("enter"), 1);
        ASSERT_EQ(zoneLog->Count("exit"), 0);

        if (deactivate)
            wall->SetActive(false);
        else
            box->SetEnabled(false);
        RunSteps(1);
        EXPECT_EQ(actorLog->Count("exit"), 1);
        // The zone's own log sits on the object that was deactivated, so it misses the exit, while
        // the walker hears it in both rounds.
        EXPECT_EQ(zoneLog->Count("exit"), deactivate ? 0 : 1) << "an inactive object hears nothing";
        app.Destroy(wall);
        app.Destroy(actor);
        // Lets the destroyed pair go before the next round puts new objects in the same place.
        app.Step();
    }
}

TEST_F(PhysicsScene, DestroyingObjectsInsideAContactCallbackIsSafe) {
    Object* monster = Actor("monster", {0, 0});
    ContactLog* log = monster->Add<ContactLog>();
    std::vector<Object*> shots;
    // Several shots overlap the monster at once, so contacts are still waiting when the first
    // callback destroys their objects. Shot 4 at (0, 0.08) is within the reach of 0.085; shot 5 at
    // (0.05, 0.1) is about 0.11 away and does not touch.
    for (int i = 0; i < 6; ++i) shots.push_back(Bullet("shot" + std::to_string(i), {0.05f * (i % 2), 0.02f * i}));
    int enters = 0;
    log->onEnter = [&](const Contact& contact) {
        enters++;
        // Destroy this shot, the next one and the monster itself while contacts are delivered.
        app.Destroy(contact.other.Get());
        // Skips shots that are already marked as destroyed, so a second shot goes besides the one
        // that was met.
        for (Object* shot : shots)
            if (!shot->IsDestroyed()) {
                app.Destroy(shot);
                break;
            }
        app.Destroy(monster);
    };
    // The counter is static and may already hold exceptions from earlier tests, so only the
    // difference counts.
    int exceptions = Log::ExceptionCount();
    RunSteps(3);
    EXPECT_EQ(enters, 1) << "once destroyed, the monster hears no more";
    EXPECT_EQ(Log::ExceptionCount(), exceptions);
    EXPECT_EQ(app.FindByName("monster"), nullptr);
}

// The enter phase is tracked for each listener: one that arrives late gets its own enter, and one
// that pauses does not get a second.
TEST_F(PhysicsScene, AListenerAddedDuringAContactHearsItFromTheNextStep) {
    Object* zone = app.CreateObject("zone");
    Circle* area = zone->Add<Circle>();
    area->radius = 0.2f;
    area->trigger = true;
    Actor("walker", {0.1f, 0});
    RunSteps(2);  // touching, but nobody listens
    ContactLog* log = zone->Add<ContactLog>();
    RunSteps(1);
    EXPECT_EQ(log->Count("enter"), 1);
    // The step without the listener must not count as an end of the contact, so neither an exit
    // nor a new enter follows when it returns.
    log->SetEnabled(false);
    RunSteps(1);
    log->SetEnabled(true);
    RunSteps(1);
    EXPECT_EQ(log->Count("enter"), 1) << "switching the listener off and on does not restart the contact";
    EXPECT_EQ(log->Count("exit"), 0);
}

// The layer is set on the object, not on the collider, and a change must reach a pair that already
// overlaps.
TEST_F(PhysicsScene, LayersFollowTheObjectSoADashingActorIsIgnoredByBullets) {
    app.Get<Physics>().SetLayersMeet(8, 10, false);
    Object* player = Actor("player", {0, 0}, BodyKind::Kinematic);
    player->SetLayer(10);
    // The distance of 0.05 is below the reach of 0.085, so only the layers keep the two apart.
    Object* shot = Bullet("shot", {0.05f, 0});
    shot->SetLayer(8);
    ContactLog* log = shot->Add<ContactLog>();
    RunSteps(2);
    EXPECT_TRUE(log->lines.empty());
    // Nothing moves here; the changed layer alone has to start the contact in the next step.
    player->SetLayer(6);
    RunSteps(1);
    EXPECT_EQ(log->Count("enter"), 1);
}

TEST_F(PhysicsScene, BodiesMoveTheirObjectsByVelocityMoveToDragAndFreeze) {
    Object* runner = Actor("runner", {0, 0});
    Body* body = runner->Get<Body>();
    body->SetVelocity({1, 0});
    RunSteps(10);
    // Ten steps of 0.02 seconds at speed 1 make 0.2.
    EXPECT_NEAR(runner->Position().x, 0.2f, 1e-3f);

    body->SetVelocity({0, 0});
    glm::vec2 start = runner->Position();
    // The velocity was set to zero first, so this move is the only thing that can change the
    // position.
    body->MoveTo(start + glm::vec2(0, 0.05f));
    RunSteps(1);
    EXPECT_NEAR(runner->Position().y, start.y + 0.05f, 1e-4f);
    RunSteps(2);
    EXPECT_NEAR(runner->Position().y, start.y + 0.05f, 1e-4f) << "a move lasts one step";

    // Drag 5 acts for 25 * 0.02 = 0.5 seconds. Smooth decay would leave e^-2.5, about 0.08, and
    // dividing by 1.1 in each step leaves about 0.09, so both stay under the limit of 0.1.
    body->drag = 5;
    body->SetVelocity({1, 0});
    RunSteps(25);
    EXPECT_LT(body->Velocity().x, 0.1f);

    // Both axes are frozen while some speed is left, and an impulse is added on top; the position
    // must still stay exactly the same.
    body->SetFreeze(true, true);
    body->AddImpulse({3, 3});
    glm::vec2 frozen = runner->Position();
    RunSteps(5);
    EXPECT_EQ(runner->Position(), frozen);

    // The freeze holds back physics, not the game: a position set from outside is kept, and the
    // body must not pull the object back.
    runner->SetPosition({2, 2});  // the game puts it elsewhere
    RunSteps(1);
    EXPECT_EQ(runner->Position(), glm::vec2(2, 2));
}

TEST_F(PhysicsScene, CollidersFollowScaleTurnAndMirroring) {
    Object* crate = app.CreateObject("crate");
    Box* box = crate->Add<Box>();
    box->size = {0.2f, 0.1f};
    // With half sizes of 0.1 and 0.05 the box covers x from 0 to 0.2, so 0.15 is inside and -0.15
    // outside.
    box->offset = {0.1f, 0};
    Physics& physics = app.Get<Physics>();
    // No step has run since the box was added, so the query itself has to know about new
    // colliders.
    EXPECT_EQ(physics.OverlapPoint({0.15f, 0}).size(), 1u);
    EXPECT_TRUE(physics.OverlapPoint({-0.15f, 0}).empty());

    crate->SetTurned(true);  // mirrored: the offset now points left
    app.Step();
    EXPECT_EQ(physics.OverlapPoint({-0.15f, 0}).size(), 1u);
    crate->SetTurned(false);
    crate->SetLocalRotation(90);
    // The offset becomes (0.2, 0) by scale and (0, 0.2) by the quarter turn. The box then covers y
    // from 0 to 0.4 and x from -0.1 to 0.1, so (0, 0.35) is inside and (0.15, 0) is not.
    crate->SetLocalScale({2, 2});
    app.Step();
    EXPECT_EQ(physics.OverlapPoint({0, 0.35f}).size(), 1u);
    EXPECT_TRUE(physics.OverlapPoint({0.15f, 0}).empty());
}

TEST_F(PhysicsScene, TileWallsStopBulletsAndActorsAndReportTheWallsNormal) {
    Object* room = app.CreateObject("room");
    // This is the lower left corner of the grid. The expected values fit cells of 0.16: ten cells
    // span -0.8 to 0.8, and the right wall's inner face is at 0.8 - 0.16 = 0.64.
    room->SetPosition({-0.8f, -0.8f});
    TileWalls* walls = room->Add<TileWalls>();
    walls->rows = {
        "##########",  //
        "#........#",  //
        "#........#",  //
        "#...##...#",  //
        "#........#",  //
        "#........#",  //
        "#........#",  //
        "#........#",  //
        "#........#",  //
        "##########",  //
    };
    Object* shot = Bullet("shot", {0.1f, -0.3f});
    ContactLog* shotLog = shot->Add<ContactLog>();
    Object* runner = Actor("runner", {-0.2f, -0.3f});
    // Speed 10 covers 0.2 in a step, more than a cell of 0.16, so checking only the end positions
    // could miss the wall.
    runner->Get<Body>()->velocity = {10, 0};
    // The bullet has no body to carry it, so this component moves it at the runner's speed in each
    // physics step.
    struct Flight : Component {
        static void Describe(Type<Flight>&) {}
        void OnPhysicsStep() override {
            GetObject().SetPosition(GetObject().Position() + glm::vec2(10, 0) * float(Clock::PhysicsStepSeconds));
        }
    };
    shot->Add<Flight>();
    RunSteps(20);
    // The centre stops one radius before the wall: 0.64 - 0.025 = 0.615 for the bullet, 0.64 -
    // 0.06 = 0.58 for the runner, which gets a wider tolerance.
    EXPECT_LT(shot->Position().x, 0.64f - 0.025f + 1e-3f);
    EXPECT_LT(runner->Position().x, 0.64f - 0.06f + 1e-2f);
    ASSERT_GE(shotLog->Count("enter"), 1);
    EXPECT_EQ(shotLog->lines[0].other, "room");
    EXPECT_NEAR(shotLog->lines[0].normal.x, 1, 1e-4f) << "towards the wall it met";

    shot->SetPosition({-0.4f, 0.6f});  // across the pillar, in one jump
    // Forgets where the bullet was, so the way from the old place is not treated as flight. After
    // that Flight still adds its 0.2 in the next step.
    shot->Get<Circle>()->ResetMotion();
    RunSteps(1);
    EXPECT_NEAR(shot->Position().x, -0.4f + 0.2f, 1e-4f) << "a jump is not swept into the pillar";

    Physics& physics = app.Get<Physics>();
    auto hit = physics.Raycast({0, 0.5f}, {0, -1}, 2);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, room);
    // The first row is the top one, so the pillar in the fourth row begins at 0.8 - 3 * 0.16 =
    // 0.32.
    EXPECT_NEAR(hit->point.y, 0.32f, 1e-3f);  // the pillar's top
    EXPECT_NEAR(hit->normal.y, 1, 1e-4f);
}

// Factor 1 gives the position after the latest step and 0 the one before it. At speed 1 they lie
// 0.02 apart, so 0.5 is 0.01 behind.
TEST_F(PhysicsScene, DrawingInterpolatesBodiesBetweenSteps) {
    Object* runner = Actor("runner", {0, 0}, BodyKind::Kinematic);
    runner->Get<Body>()->velocity = {1, 0};
    // The hat has no body; it must take over the runner's interpolated position and keep its own
    // offset of 0.1.
    Object* hat = app.CreateObject("hat", runner);
    hat->SetLocalPosition({0, 0.1f});
    RunSteps(3);
    Physics& physics = app.Get<Physics>();
    glm::vec2 now = runner->Position();
    EXPECT_EQ(physics.InterpolatedPosition(*runner, 1), now);
    EXPECT_NEAR(physics.InterpolatedPosition(*runner, 0).x, now.x - 0.02f, 1e-5f);
    EXPECT_NEAR(physics.InterpolatedPosition(*hat, 0.5f).x, now.x - 0.01f, 1e-5f);
    EXPECT_NEAR(physics.InterpolatedPosition(*hat, 0.5f).y, 0.1f, 1e-5f);
    float alpha = physics.Alpha();
    EXPECT_GE(alpha, 0);
    EXPECT_LE(alpha, 1);
}

// Content refers to types, fields and enum values by these names, so renaming one breaks content
// that uses it.
TEST(PhysicsTypes, AreDescribedForContent) {
    for (const char* name : {"Body", "Circle", "Box", "TileWalls"}) EXPECT_NE(TypeInfo::Find(name), nullptr) << name;
    const TypeInfo* circle = TypeInfo::Find("Circle");
    for (const char* field : {"radius", "offset", "trigger", "bullet"})
        EXPECT_NE(circle->FindField(field), nullptr) << field;
    EXPECT_EQ(FieldCodec<BodyKind>::Decode("kinematic"), BodyKind::Kinematic);
    // An unknown word has to raise an error instead of falling back to a default kind.
    EXPECT_THROW(FieldCodec<BodyKind>::Decode("wobbly"), FieldError);
}

}  // namespace
}  // namespace md
