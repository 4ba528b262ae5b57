// The timed conditions of a body, each with its timing, its knockback and its fall.
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "game/combat/CombatFixture.h"

namespace md {

// Each test builds a fresh CombatGame, puts a body in it with MakeMonster and starts a condition
// by calling the body directly. The simulated clock then moves on through Run or Frame, and the
// body's public fields show whether the condition is running, what it cost and whether it ended.
// Run lengths sit slightly past or short of a boundary, so they depend on the durations passed in
// above them. The falling tests also need an object tagged Hole with a trigger circle and a
// TestHole, which receives the body at the end of its fall.
TEST(Burning, TicksByTheSinglePrecisionTimer) {
    struct Case {
        float timer;
        int ticks;
    };
    // The count is not simply the timer divided by the interval: 1 / 0.2 gives 5, yet six ticks
    // are expected, while 2 and 3 give the plain 10 and 15. Float rounding of the repeated step
    // decides whether one more tick fits.
    for (Case c : {Case{1, 6}, Case{2, 10}, Case{3, 15}}) {
        CombatGame game;
        PhysicalBody* body = game.MakeMonster({0, 0}, 1000);
        body->SetOnFire(0, c.timer, 0.2f);  // 0 burns for 1
        body->SetOnFire(50, 9, 0.2f);       // a second fire changes nothing
        // Six ticks make this 1.7 s: the extra half second lets the last tick land and the fire go
        // out, while the ignored nine-second fire would still be burning.
        game.Run(std::chrono::duration<double>(0.2 * c.ticks + 0.5));
        EXPECT_FLOAT_EQ(body->heath, 1000.0f - static_cast<float>(c.ticks)) << c.timer;
        EXPECT_FALSE(body->firing);
    }
}

TEST(Poison, TicksOncePerHalfSecondCappedAndFloored) {
    struct Case {
        float maxHeath;
        float perTick;
    };
    // The expected values fit a tenth of MaxHeath held between 1 and 20: 300 would give 30 and is
    // capped at 20, 5 would give 0.5 and is raised to 1, and 100 gives 10.
    for (Case c : {Case{300, 20}, Case{5000, 20}, Case{5, 1}, Case{100, 10}}) {
        CombatGame game;
        PhysicalBody* body = game.MakeMonster({0, 0}, c.maxHeath * 100, 1);
        body->MaxHeath = c.maxHeath;  // a body whose bar is small but holds much
        body->Poison(3, OwnerId::Environment);
        // The first tick comes after half a second, not at once, so 1.1 s holds the ticks at 0.5
        // and 1.0.
        game.Run(1.1s);
        EXPECT_EQ(body->PoisonTicks(), 2);
        game.Run(2.5s);
        EXPECT_EQ(body->PoisonTicks(), 6) << "one tick a cycle over 3 s";
        EXPECT_FALSE(body->isPoison);
        EXPECT_FLOAT_EQ(body->heath, c.maxHeath * 100 - 6 * c.perTick) << c.maxHeath;
    }
}

TEST(Poison, TickCountDoesNotDependOnFrameTiming) {
    CombatGame game;
    PhysicalBody* body = game.MakeMonster({0, 0}, 1000);
    body->Poison(2, OwnerId::Environment);
    // Slow frames: the game clock jumps by several frames' worth at once.
    game.GetApp().Time().SetTimeScale(3.7f);
    // Two seconds of poison at two ticks a second must give four, even when one scaled frame
    // passes over a tick's moment.
    game.Run(3s);
    game.GetApp().Time().SetTimeScale(1);
    EXPECT_EQ(body->PoisonTicks(), 4);
}

TEST(Poison, RepoisoningRestartsTheDuration) {
    CombatGame game;
    PhysicalBody* body = game.MakeMonster({0, 0}, 1000);
    body->Poison(1, OwnerId::Environment);
    game.Run(0.8s);
    // The first dose would end at 1.0 s. Restarted at 0.8 s it ends at 1.8 s, so the body is still
    // poisoned at 1.6 s and clear at 2.0 s.
    body->Poison(1, OwnerId::Environment);
    game.Run(0.8s);
    EXPECT_TRUE(body->isPoison);
    game.Run(0.4s);
    EXPECT_FALSE(body->isPoison);
}

TEST(Stun, HoldsForItsTimeAndDoesNotStack) {
    CombatGame game;
    PhysicalBody* body = game.MakeMonster({0, 0});
    body->StunAction(1);
    game.Run(0.5s);
    body->Stun(5);  // ignored while stunned
    EXPECT_TRUE(body->isStun);
    game.Run(0.6s);
    EXPECT_FALSE(body->isStun);
    // The earlier stun has to be over first, or the refusal below could come from the rule against
    // stacking instead.
    body->quickStunePercent = -1;  // never takes hold
    body->Stun(1);
    EXPECT_FALSE(body->isStun);
}

TEST(Slow, TintsAndEndsAndASecondSlowIsIgnored) {
    CombatGame game;
    PhysicalBody* body = game.MakeMonster({0, 0});
    body->SetSpeedReduce(0.5f, 1);
    // Stronger and longer than the first, so taking it would show both in the value and in a slow
    // still running at 1.1 s.
    body->SetSpeedReduce(0.9f, 5);
    EXPECT_FLOAT_EQ(body->SpeedReduce, 0.5f);
    game.Run(1.1s);
    EXPECT_FLOAT_EQ(body->SpeedReduce, 0);
}

TEST(HitFlash, AStreamOfHitsBlinksAndEndsDark) {
    CombatGame game;
    PhysicalBody* body = game.MakeMonster({0, 0}, 100000);
    body->spriteRenderer = Ref<Sprite>(body->GetObject().Add<Sprite>());
    // An ice gun's stream: a hit every few frames for two seconds, the body slowed all along.
    int frames = 0, white = 0, dark = 0;
    for (; frames < 120; frames++) {
        // Thirty hits of 1 in all, which is why the body starts with so much health: a death would
        // end the stream early.
        if (frames % 4 == 0) body->Damage2(1, false);
        if (frames % 30 == 0) body->SetSpeedReduce(0.5f, 0.6f);
        game.Frame();
        float flash = body->spriteRenderer->material.flash;
        white += flash > 0.5f;
        dark += flash == 0;
    }
    EXPECT_GT(white, 0) << "the hits show";
    // Of 120 frames fewer than 40 may be white and more than 30 must be fully dark. A fading frame
    // with a flash above 0 and up to 0.5 counts as neither.
    EXPECT_LT(white, frames / 3) << "but the body is not held white";
    EXPECT_GT(dark, frames / 4);
    glm::vec4 tint = body->spriteRenderer->colour;
    EXPECT_GT(tint.r, 0.4f) << "a slowed body keeps its own colours under the frost";
    game.Run(0.3s);
    EXPECT_EQ(body->spriteRenderer->material.flash, 0);
}

TEST(Freeze, ScalesTheSpeedAndRestoresItExactly) {
    CombatGame game;
    PhysicalBody* body = game.MakeMonster({0, 0});
    int actions = 0;
    // The two callbacks add different amounts, so the total tells which ran: 1 is the first one
    // once, 2 the first one twice, 11 both.
    body->FreezzEff(0, 1, [&] { actions++; });
    body->FreezzEff(0.5f, 1, [&] { actions += 10; });  // a frozen body is not frozen again
    // A factor of 0 is replaced by a tiny one, because the end of the freeze divides the speed by
    // it to restore it.
    EXPECT_FLOAT_EQ(body->SpeedScale, 0.00001f);
    game.Run(1.1s);
    EXPECT_EQ(body->SpeedScale, 1.0f);
    EXPECT_FALSE(body->isFrezee);
    EXPECT_EQ(actions, 1);
}

TEST(Freeze, AResetCancelsARunningFreeze) {
    CombatGame game;
    PhysicalBody* body = game.MakeMonster({0, 0});
    body->FreezzEff(0, 1);
    body->ResetBody();
    EXPECT_FALSE(body->isFrezee);
    EXPECT_FLOAT_EQ(body->SpeedScale, 1);
    // Runs past the one second of the freeze. A leftover end would divide 1 by 0.00001 and leave
    // the speed at 100000.
    game.Run(1.5s);
    EXPECT_FLOAT_EQ(body->SpeedScale, 1) << "the cancelled end must not divide the speed again";
}

TEST(Knockback, PushesAwayFromThePoint) {
    CombatGame game;
    PhysicalBody* body = game.MakeMonster({0, 0});
    body->rig->mass = 200;
    body->ForceAtPoint({-1, 0.06f}, 1);
    game.Run(0.3s);
    EXPECT_GT(body->GetObject().Position().x, 0.05f);
    EXPECT_NEAR(body->GetObject().Position().y, 0, 0.02f);
    // Placed two units away so that the first body, already moving right, does not disturb it.
    PhysicalBody* other = game.MakeMonster({2, 0}, 100, 1, "other");
    other->rig->mass = 200;
    other->ForceDir({0, 1}, 1);
    game.Run(0.3s);
    EXPECT_GT(other->GetObject().Position().y, 0.05f);
}

namespace {

// A pit that counts its respawns and puts the body at (5, 5), far from the pits of these tests, so
// that it does not fall straight in again.
struct TestHole : Component, IHole {
    static void Describe(Type<TestHole>&) {}
    HoleType kind = HoleType::Lava;
    int respawns = 0;
    HoleType holeType() const override { return kind; }
    void Respawn(Object& body) override {
        respawns++;
        body.SetPosition({5, 5});
    }
};
MD_COMPONENT(TestHole);

}  // namespace

TEST(Falling, ABladeReachingOverAPitDoesNotPullItsBodyIn) {
    CombatGame game;
    PhysicalBody* body = game.MakeMonster({0, 0}, 200);
    Object* blade = game.GetApp().CreateObject("blade", &body->GetObject());
    // The blade's circle spans x from 0.2 to 0.4, towards the pit centred at 0.45, while the
    // body's own centre stays at 0.
    blade->SetLocalPosition({0.3f, 0});
    auto* reach = blade->Add<Circle>();
    reach->radius = 0.1f;
    reach->trigger = true;
    Object* pit = game.GetApp().CreateObject("pit");
    pit->SetTag("Hole");
    pit->SetPosition({0.45f, 0});
    pit->Add<Circle>()->trigger = true;
    auto* hole = pit->Add<TestHole>();
    game.Run(0.5s);
    EXPECT_FALSE(body->isFalling);
    body->GetObject().SetPosition({0.4f, 0});
    game.Run(0.1s);
    EXPECT_TRUE(body->isFalling) << "the body itself over the pit falls";
    game.Run(1.2s);
    EXPECT_EQ(hole->respawns, 1);
}

TEST(Falling, IntoLavaRespawnsHurtsAndBurns) {
    CombatGame game;
    PhysicalBody* body = game.MakeMonster({0, 0}, 200);
    Object* lava = game.GetApp().CreateObject("lava");
    lava->SetTag("Hole");
    lava->Add<Circle>()->trigger = true;
    auto* hole = lava->Add<TestHole>();
    game.Run(0.1s);
    EXPECT_TRUE(body->isFalling);
    EXPECT_TRUE(body->isFrezee);
    game.Run(1.2s);
    EXPECT_FALSE(body->isFalling);
    EXPECT_EQ(hole->respawns, 1);
    EXPECT_EQ(body->GetObject().Position(), glm::vec2(5, 5));
    EXPECT_FLOAT_EQ(body->GetObject().Local().scale.x, 1);
    EXPECT_TRUE(body->firing);
    // 200 / 5 = 40 is lost on respawn, and no burn tick has landed yet at this moment.
    EXPECT_FLOAT_EQ(body->heath, 160);  // a fifth of its health
    game.Run(1.5s);
    EXPECT_FLOAT_EQ(body->heath, 160 - 6 * 2);  // six ticks of 2
}

}  // namespace md
