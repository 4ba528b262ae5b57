// Damage areas, blasts and shock waves against the bodies that stand in them.
#include <gtest/gtest.h>

#include "game/combat/CombatFixture.h"
#include "game/combat/areas/DamageArea.h"

namespace md {

namespace {

// No frame is run, so a test can still change the rate, delay, target or damage before the area
// starts. The owner -1 makes its hits the local player's.
DamageArea* MakeArea(CombatGame& game, glm::vec2 at, float dame, float radius = 0.3f) {
    Object* object = game.GetApp().CreateObject("area");
    object->SetPosition(at);
    auto* circle = object->Add<Circle>();
    circle->radius = radius;
    circle->trigger = true;
    auto* area = object->Add<DamageArea>();
    area->SetDame(dame, -1);
    return area;
}

}  // namespace

// With rate 0 the body is hit once, on entry. With 0.5 it is hit on entry and near 0.5, 1.0 and
// 1.5 s, which makes 100 - 4 * 10 = 60. Stopping at 1.6 s keeps clear of a tick, so a frame more
// or less does not change the count.
TEST(DamageArea, HitsOncePerEntryOrAgainAtItsRate) {
    struct Case {
        float rate;
        float heathAfter;
    };
    for (Case c : {Case{0, 90}, Case{0.5f, 60}}) {
        CombatGame game;
        PhysicalBody* body = game.MakeMonster({0, 0}, 100);
        DamageArea* area = MakeArea(game, {0, 0}, 10);
        area->UpdateRate = c.rate;
        game.Run(1.6s);
        EXPECT_FLOAT_EQ(body->heath, c.heathAfter) << c.rate;
    }
}

TEST(DamageArea, ADelayedAreaHitsOnlyWhatIsStillInside) {
    CombatGame game;
    PhysicalBody* stays = game.MakeMonster({0, 0}, 100, 1, "stays");
    PhysicalBody* leaves = game.MakeMonster({0.1f, 0}, 100, 1, "leaves");
    DamageArea* area = MakeArea(game, {0, 0}, 10, 0.2f);
    area->delay = 1;
    // Switching the object off and on enables the area again, this time with its delay set.
    area->GetObject().SetActive(false);
    area->GetObject().SetActive(true);
    game.Run(0.5s);
    EXPECT_FLOAT_EQ(stays->heath, 100);
    // As a kinematic body it is no longer pushed about by the simulation, so it stays where the
    // next line puts it, far outside the radius of 0.2.
    leaves->rig->kind = BodyKind::Kinematic;
    leaves->GetObject().SetPosition({3, 0});
    // The total is now 1.2 s, just past the delay of 1.
    game.Run(0.7s);
    EXPECT_FLOAT_EQ(stays->heath, 90);
    EXPECT_FLOAT_EQ(leaves->heath, 100);
}

// Both bodies stand within the radius of 0.3, so only the tag can decide which is hit.
TEST(DamageArea, HitsOnlyItsTargetTag) {
    CombatGame game;
    PhysicalBody* monster = game.MakeMonster({0, 0}, 100);
    PhysicalBody* hero = game.MakeBody("hero", {0.1f, 0}, "Player");
    hero->MaxHeath = hero->heath = 100;
    DamageArea* area = MakeArea(game, {0, 0}, 10);
    area->target = DamageArea::Target::Player;
    game.Run(0.3s);
    EXPECT_FLOAT_EQ(monster->heath, 100);
    EXPECT_FLOAT_EQ(hero->heath, 90);
}

TEST(DamageArea, PercentDamageTakesAShareCappedAt100) {
    CombatGame game;
    PhysicalBody* big = game.MakeMonster({0, 0}, 500, 1, "big");
    PhysicalBody* small = game.MakeMonster({0.1f, 0}, 200, 1, "small");
    DamageArea* area = MakeArea(game, {0, 0}, 0);
    // The bool selects damage by share, where an int such as -1 names an owner. The shares are
    // 150, cut to 100, and 60.
    area->SetDame(0.3f, true);
    game.Run(0.3s);
    EXPECT_FLOAT_EQ(big->heath, 400);
    EXPECT_FLOAT_EQ(small->heath, 140);
}

// The area starts 3 units away and hits nothing in its first two frames, but by then it has taken
// over its damage of 10. The later 50 is ignored, so the body ends at 90 and not at 50.
TEST(DamageArea, DamageSetAfterTheFirstFrameIsTooLate) {
    CombatGame game;
    PhysicalBody* body = game.MakeMonster({0, 0}, 100);
    DamageArea* area = MakeArea(game, {3, 0}, 10);
    game.Frames(2);
    area->SetDame(50, -1);
    area->GetObject().SetPosition({0, 0});
    game.Run(0.3s);
    EXPECT_FLOAT_EQ(body->heath, 90);
}

TEST(ShockWave, HitsEachMonsterOnceFor25AndIsGoneAfterASecond) {
    CombatGame game;
    PhysicalBody* body = game.MakeMonster({0, 0}, 100);
    Object* wave = game.GetApp().CreateObject("wave");
    auto* circle = wave->Add<Circle>();
    circle->radius = 0.3f;
    circle->trigger = true;
    wave->Add<ShockWave>();
    // The wave destroys itself, so a Ref is needed to ask about it afterwards.
    Ref<Object> waveRef(wave);
    game.Run(0.9s);
    EXPECT_FLOAT_EQ(body->heath, 75);
    game.Run(0.3s);
    EXPECT_FALSE(waveRef.Get());
}

// Hero and monster stand on either side of the blast, both inside it, and only the hero is a
// target. He stands to the right of the centre, so being pushed away means that his x grows.
TEST(DameAreaV2, OneBlastOnItsTargetWithKnockback) {
    CombatGame game;
    PhysicalBody* hero = game.MakeBody("hero", {0.1f, 0}, "Player");
    hero->MaxHeath = hero->heath = 100;
    PhysicalBody* monster = game.MakeMonster({-0.1f, 0}, 100);
    Object* object = game.GetApp().CreateObject("blast");
    auto* circle = object->Add<Circle>();
    circle->radius = 0.3f;
    circle->trigger = true;
    auto* blast = object->Add<DameAreaV2>();
    blast->coll2D = Ref<Collider>(circle);
    blast->dame = 30;
    blast->force = 0.01f;
    // The collider and the bodies get a frame in the scene before the blast looks for what it
    // touches.
    game.Frame();
    blast->TriggerDame();
    game.Run(0.2s);
    EXPECT_FLOAT_EQ(hero->heath, 70);
    EXPECT_FLOAT_EQ(monster->heath, 100);
    EXPECT_GT(hero->GetObject().Position().x, 0.1f);
}

// An ordinary kill destroys the object and makes one drop. A shield must only switch itself off,
// so the object has to exist before its active flag is read.
TEST(ShieldPhysic, DiesHiddenNotDestroyedAndDropsNothing) {
    CombatGame game;
    auto* shield = game.MakeBody<ShieldPhysic>("shield", {0, 0}, "enemy");
    Ref<Object> object(&shield->GetObject());
    shield->Damage(1000, false, OwnerId::Environment);
    game.Run(0.2s);
    ASSERT_TRUE(object.Get());
    EXPECT_FALSE(object->IsActiveSelf());
    EXPECT_EQ(game.monsters.drops, 0);
}

}  // namespace md
