// Contacts between every kind of body and every role of shape, in the world without the scene.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/physics/World.h"

namespace md {
namespace {

// Puts two circles into a bare physics world, moves them together and apart, and checks the events
// that come out. Thing hides whether a collider has a body, so the same steps fit each combination
// of kind and role. Events gather during Step and are fetched with TakeEvents, and Record sorts
// them by phase, carrying earlier findings along when a contact spans several steps. The remaining
// tests cover removed shapes, layers that ignore each other, and reading the layer table.
enum class Kind { Dynamic, Kinematic, Static, NoBody };
enum class Role { Solid, Trigger, Bullet };

const char* Name(Kind kind) {
    switch (kind) {
    case Kind::Dynamic: return "dynamic";
    case Kind::Kinematic: return "kinematic";
    case Kind::Static: return "static";
    case Kind::NoBody: return "nobody";
    }
    return "";
}
const char* Name(Role role) { return role == Role::Solid ? "solid" : role == Role::Trigger ? "trigger" : "bullet"; }

/// One collider at a place, with or without a body, that a test can move.
struct Thing {
    PhysicsWorld& world;
    Kind kind;
    Role role;
    // A body of 0 means there is none; the constructor and Put both decide by it.
    uint32_t body = 0, shape = 0;
    ShapeSettings settings;

    // With a body the place goes into the body's pose and the shape stays centred on it; without
    // one the place is the shape's own centre. The user number comes back in the events.
    Thing(PhysicsWorld& world, Kind kind, Role role, glm::vec2 at, uint64_t user)
        : world(world), kind(kind), role(role) {
        settings.kind = ShapeKind::Circle;
        settings.radius = 0.06f;
        settings.trigger = role == Role::Trigger;
        settings.bullet = role == Role::Bullet;
        settings.user = user;
        if (kind != Kind::NoBody) {
            BodySettings b;
            b.kind = kind == Kind::Dynamic     ? BodyKind::Dynamic
                     : kind == Kind::Kinematic ? BodyKind::Kinematic
                                               : BodyKind::Static;
            body = world.AddBody(b, Pose{at, 0});
        } else {
            settings.center = at;
        }
        shape = world.AddShape(settings, body);
    }

    // Keeps the same shape id in both cases, so a contact can go on or end instead of beginning
    // anew with another shape.
    void Put(glm::vec2 at) {
        if (body) {
            world.Teleport(body, Pose{at, 0});
        } else {
            settings.center = at;
            world.UpdateShape(shape, settings);
        }
    }
    // A solid shape that cannot move. Triggers and bullets do not count, even on a static body.
    bool IsWall() const { return role == Role::Solid && (kind == Kind::Static || kind == Kind::NoBody); }
};

struct Seen {
    std::optional<ContactEvent> enter, stay, exit;
};

// Pass the earlier result to collect phases over several steps. A later event of the same phase
// replaces the earlier one, and a phase that did not occur stays empty.
Seen Record(const std::vector<ContactEvent>& events, Seen seen = {}) {
    for (const ContactEvent& event : events) {
        if (event.phase == ContactPhase::Enter) seen.enter = event;
        if (event.phase == ContactPhase::Stay) seen.stay = event;
        if (event.phase == ContactPhase::Exit) seen.exit = event;
    }
    return seen;
}

// Runs 4 * 3 * 4 * 3 = 144 ordered pairs, so each mixed pair is also tried with the roles of A and
// B swapped.
TEST(WorldContacts, EveryKindMeetsEveryOtherWithEnterStayExitAndNormalsFromSelfToOther) {
    const Kind kinds[] = {Kind::Dynamic, Kind::Kinematic, Kind::Static, Kind::NoBody};
    const Role roles[] = {Role::Solid, Role::Trigger, Role::Bullet};
    constexpr float Step = 0.02f;
    for (Kind kindA : kinds)
        for (Role roleA : roles)
            for (Kind kindB : kinds)
                for (Role roleB : roles) {
                    SCOPED_TRACE(std::string(Name(kindA)) + " " + Name(roleA) + " meets " + Name(kindB) + " " +
                                 Name(roleB));
                    PhysicsWorld world;
                    Thing a(world, kindA, roleA, {0, 0}, 1);
                    // Two radii of 0.06 touch below a distance of 0.12: at 0.6 the circles are
                    // apart, at 0.1 they overlap by 0.02.
                    Thing b(world, kindB, roleB, {0.6f, 0}, 2);
                    // Two walls make no contact even when they overlap; all other pairs must.
                    bool expected = !(a.IsWall() && b.IsWall());

                    world.Step(Step);
                    EXPECT_TRUE(world.TakeEvents().empty()) << "apart, nothing touches";

                    b.Put({0.1f, 0});  // overlapping, B to the right of A
                    world.Step(Step);
                    Seen seen = Record(world.TakeEvents());
                    // Nothing moves before this second step, so the contact goes on and reports
                    // stay.
                    world.Step(Step);
                    seen = Record(world.TakeEvents(), seen);
                    b.Put({0.6f, 0});
                    world.Step(Step);
                    seen = Record(world.TakeEvents(), seen);

                    EXPECT_EQ(seen.enter.has_value(), expected);
                    // Walls are done at this point, and a missing enter has already been reported
                    // above; going on would read an empty optional.
                    if (!expected || !seen.enter) continue;
                    EXPECT_TRUE(seen.stay.has_value());
                    EXPECT_TRUE(seen.exit.has_value());
                    const ContactEvent& enter = *seen.enter;
                    // The event may name the two shapes in either order, and its normal runs from
                    // its own a to its b. If B comes first with a normal of -1, turning the sign
                    // gives 1, the direction from A to B.
                    float fromAToB = enter.a == a.shape ? enter.normal.x : -enter.normal.x;
                    EXPECT_GT(fromAToB, 0.7f) << "the normal points from A towards B";
                    EXPECT_EQ(enter.trigger, roleA == Role::Trigger || roleB == Role::Trigger);
                    // The users are 1 and 2, so their sum is 3 in either order.
                    EXPECT_EQ(enter.userA + enter.userB, 3u);
                }
}

TEST(WorldContacts, ARemovedShapeEndsItsContactsWithExit) {
    PhysicsWorld world;
    Thing a(world, Kind::Kinematic, Role::Trigger, {0, 0}, 1);
    Thing b(world, Kind::Dynamic, Role::Solid, {0.05f, 0}, 2);
    world.Step(0.02f);
    ASSERT_TRUE(Record(world.TakeEvents()).enter);
    // Removal happens between steps, and the exit comes with the next one. It still carries the
    // user number of the shape that is gone.
    world.RemoveShape(a.shape);
    world.Step(0.02f);
    Seen seen = Record(world.TakeEvents());
    ASSERT_TRUE(seen.exit);
    EXPECT_EQ(seen.exit->userA, 1u);
    // A further step shows that the exit is sent once and no stay follows it.
    world.Step(0.02f);
    EXPECT_TRUE(world.TakeEvents().empty());
}

TEST(WorldContacts, LayersThatDoNotMeetMakeNoContact) {
    PhysicsWorld world;
    world.Layers().SetMeet(8, 10, false);
    ShapeSettings bullet;
    bullet.radius = 0.025f;
    bullet.bullet = true;
    bullet.layer = 8;
    ShapeSettings dasher;
    dasher.radius = 0.06f;
    dasher.layer = 10;
    // The bullet has no body and stays at the origin, so the centres are 0.02 apart, well within
    // the reach of 0.085; only the layers prevent the contact.
    uint32_t body = world.AddBody({}, Pose{{0.02f, 0}, 0});
    uint32_t actor = world.AddShape(dasher, body);
    world.AddShape(bullet);
    world.Step(0.02f);
    EXPECT_TRUE(world.TakeEvents().empty());

    dasher.layer = 6;  // the dash ends
    // The shape keeps its id and place, so the new layer alone brings the contact in the next
    // step.
    world.UpdateShape(actor, dasher);
    world.Step(0.02f);
    EXPECT_EQ(world.TakeEvents().size(), 1u);
}

TEST(LayerMatrix, ReadsIgnoredPairsAndRejectsWhatIsNotAPair) {
    LayerMatrix matrix;
    // A pair counts in both directions, and a layer may ignore itself. Naming 8 in one pair leaves
    // 8 with 8 and 8 with 6 as they were.
    matrix.Read(nlohmann::json::parse(R"({"ignore": [[8, 10], [7, 7]]})"));
    EXPECT_FALSE(matrix.Meet(8, 10));
    EXPECT_FALSE(matrix.Meet(10, 8));
    EXPECT_FALSE(matrix.Meet(7, 7));
    EXPECT_TRUE(matrix.Meet(8, 8));
    EXPECT_TRUE(matrix.Meet(6, 8));
    // Layer 40 is outside the accepted range, and the 8 in the next case is a lone number where a
    // pair is needed; both must be rejected.
    EXPECT_THROW(matrix.Read(nlohmann::json::parse(R"({"ignore": [[8, 40]]})")), std::invalid_argument);
    EXPECT_THROW(matrix.Read(nlohmann::json::parse(R"({"ignore": [8]})")), std::invalid_argument);
}

}  // namespace
}  // namespace md
