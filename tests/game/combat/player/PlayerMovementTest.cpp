// The hero walks where the stick or the keys point, at the run's speed, and dashes with its
// charges, its recharge and its moment on the layer that shots pass through.
#include <gtest/gtest.h>

#include "engine/input/KeyNames.h"
#include "game/combat/player/PlayerFixture.h"

namespace md {

// Drives the hero by simulated touches and keys, or by direct calls where a step must be isolated,
// then lets game time pass and compares position, state, layer and charges. The run record's speed
// of 70 is the base that items and bursts modify without writing to it. A dash needs both a charge
// and a direction from earlier movement, so the tests walk first or set PreDir. Direct calls open
// the App's scope themselves, as the fixture's input helpers do.
TEST(ControllPlayer, WalksWhereTheStickOrTheKeysPoint) {
    struct Case {
        const char* how;
        std::vector<Key> keys;
        glm::vec2 drag;  // on the movement stick, canvas units
        glm::vec2 heading;
    };
    // Only the direction of the stick counts: a drag of 8 gives the same speed as one of 80.
    // Opposite keys do not cancel out; W wins over S and A over D.
    const Case cases[] = {
        {"stick right", {}, {80, 0}, {1, 0}},
        {"stick barely tilted up: full speed", {}, {0, 8}, {0, 1}},
        {"W", {Key::W}, {}, {0, 1}},
        {"A", {Key::A}, {}, {-1, 0}},
        {"W and S: up", {Key::W, Key::S}, {}, {0, 1}},
        {"A and D: left", {Key::A, Key::D}, {}, {-1, 0}},
    };
    for (const Case& c : cases) {
        PlayerGame game;
        glm::vec2 start = game.Where();
        if (c.drag != glm::vec2(0)) game.Drag("move", c.drag);
        for (Key key : c.keys) game.Platform().PressKey(key);
        // Read again because Drag runs two frames, in which the hero may already have moved; the
        // measured second starts here.
        start = game.Where();
        game.Run(1s);
        glm::vec2 moved = game.Where() - start;
        // A run speed of 70 is 0.7 units a second.
        EXPECT_NEAR(moved.x, c.heading.x * 0.7f, 0.05f) << c.how;
        EXPECT_NEAR(moved.y, c.heading.y * 0.7f, 0.05f) << c.how;
        EXPECT_EQ(game.avatar->state, ControllPlayer::State::Walk) << c.how;
        for (Key key : c.keys) game.Platform().ReleaseKey(key);
        if (c.drag != glm::vec2(0)) game.Lift("move");
        game.Run(0.2s);
        EXPECT_EQ(game.avatar->state, ControllPlayer::State::Idle) << c.how;
    }
}

// Facing follows sideways movement only. Walking left turns the hero and flips its sprite, and a
// heading with no sideways part leaves that as it was.
TEST(ControllPlayer, FacesTheWayItWalksAndKeepsItWhenStill) {
    PlayerGame game;
    game.Platform().PressKey(Key::A);
    game.Run(0.2s);
    EXPECT_FALSE(game.avatar->isFacingRight);
    EXPECT_TRUE(game.avatar->sr->flipX);
    game.Platform().ReleaseKey(Key::A);
    game.Platform().PressKey(Key::W);
    game.Run(0.2s);
    EXPECT_FALSE(game.avatar->isFacingRight) << "straight up keeps the facing";
}

TEST(ControllPlayer, SlowBootsAndASpeedBurstChangeTheSpeedAndGiveItBackExactly) {
    PlayerGame game;
    game.bag.items[ControllPlayer::SlowBootsItem] = 1;
    // The boots take 30 percent off: 70 * 0.7 = 49.
    EXPECT_FLOAT_EQ(game.avatar->speed(), 49);
    game.perks.enchantments[37] = 0.3f;
    // Gives the dash a direction without walking first.
    game.avatar->PreDir = {1, 0};
    {
        App::Scope scope(game.GetApp());
        game.avatar->SkillAction();
    }
    // The burst multiplies the already slowed speed, 49 * 1.3 = 63.7, and must be gone after 3.1
    // s.
    EXPECT_FLOAT_EQ(game.avatar->speed(), 49 * 1.3f);
    game.Run(3.1s);
    EXPECT_FLOAT_EQ(game.avatar->speed(), 49);
    EXPECT_FLOAT_EQ(game.run.runSpeed, 70) << "the run's own speed is never rewritten by the burst";
}

// The scale must be applied to the step and not stored back into dir. Stored back, 0.7 would
// shrink to 0.35 after the first update and 0.175 after the second.
TEST(ControllPlayer, TheSpeedScaleActsOnEachStepWithoutCompounding) {
    PlayerGame game;
    App::Scope scope(game.GetApp());
    game.avatar->dir = {0.7f, 0};
    game.avatar->SetSpeedScalee(0.5f);
    game.avatar->PhysicUpdate();
    game.avatar->PhysicUpdate();
    EXPECT_FLOAT_EQ(game.avatar->dir.x, 0.7f);
}

TEST(ControllPlayer, DashesOnItsChargesAndRechargesOneAtATime) {
    PlayerGame game;
    // The short walk to the right leaves the direction that the dash pushes along after the key is
    // up.
    game.Platform().PressKey(Key::D);
    game.Run(0.3s);
    game.Platform().ReleaseKey(Key::D);
    game.Run(0.1s);
    // A new hero holds two charges although its maximum is one.
    EXPECT_EQ(game.avatar->curDashCount, 2);
    glm::vec2 before = game.Where();
    game.Tap("dash");
    EXPECT_EQ(game.avatar->curDashCount, 1);
    EXPECT_EQ(game.avatar->GetObject().Layer(), ControllPlayer::DodgeLayer) << "shots pass through a dash";
    EXPECT_TRUE(*ControllPlayer::Dashed);
    game.Run(0.5s);
    EXPECT_EQ(game.avatar->GetObject().Layer(), ControllPlayer::NormalLayer);
    EXPECT_GT(game.Where().x - before.x, 0.2f) << "the dash pushes along the last movement";

    // The F key spends a charge just as the button does, taking the last one.
    game.Platform().PressKey(Key::F);
    game.Frame();
    game.Platform().ReleaseKey(Key::F);
    EXPECT_EQ(game.avatar->curDashCount, 0);
    game.Tap("dash");
    EXPECT_EQ(game.avatar->curDashCount, 0) << "no charge, no dash";

    // The first charge returns between 2.3 and 2.7 s after the hero ran out.
    game.Run(2.3s);
    EXPECT_EQ(game.avatar->curDashCount, 0);
    game.Run(0.4s);
    EXPECT_EQ(game.avatar->curDashCount, 1);
    // Long enough for another recharge, yet the count stays at the maximum of one.
    game.Run(3s);
    EXPECT_EQ(game.avatar->curDashCount, 1) << "the extra charge of a new hero is not refilled";
}

TEST(ControllPlayer, PerkAndEnchantmentShortenTheDashCooldown) {
    PlayerGame game;
    game.perks.enchantments[24] = 0.2f;
    game.perks.percent[3] = 0.2f;
    EXPECT_FLOAT_EQ(game.avatar->getMaxSkillCooldownTime(), 1.6f);
    // Perk 4 raises the maximum number of charges from one to two.
    game.perks.percent[4] = 1;
    EXPECT_EQ(game.avatar->getMaxDash(), 2);
}

TEST(ControllPlayer, EveryControlShowsItsKey) {
    PlayerGame game;
    struct Case {
        const char* control;
        const char* label;
    };
    const Case cases[] = {{"attack", "Space"}, {"dash", "F"},   {"artifact1", "1"}, {"artifact2", "2"},
                          {"reload", "C"},     {"pickUp", "E"}, {"bag", "Tab"},     {"settings", "Esc"}};
    for (const Case& c : cases) {
        Object* control = game.controls->Find(c.control);
        // Stops the test before a missing control would be dereferenced below.
        ASSERT_NE(control, nullptr) << c.control;
        EXPECT_EQ(control->Find("key")->Get<UiText>()->text, c.label) << c.control;
    }
    game.Platform().PressKey(Key::Space);
    game.Frame();
    // The flag stays set for as long as the key is down and clears on the frame after its release.
    EXPECT_TRUE(*ControllUiPanel::HodeButton) << "Space holds the attack";
    game.Platform().ReleaseKey(Key::Space);
    game.Frame();
    EXPECT_FALSE(*ControllUiPanel::HodeButton);
}

TEST(ControllPlayer, AKnockbackFadesWithinASecondWhileTheHeroStillSteers) {
    PlayerGame game;
    {
        App::Scope scope(game.GetApp());
        // The force starts one unit to the left of the hero, so it pushes towards positive x.
        game.avatar->ForceAtPoint(game.Where() + glm::vec2(-1, 0), 2);
    }
    game.Run(1.1s);
    float pushed = game.Where().x;
    EXPECT_GT(pushed, 0.2f);
    game.Run(0.5s);
    EXPECT_NEAR(game.Where().x, pushed, 1e-4f) << "the push is spent";
    // A dash before any movement has no direction to push along.
    App::Scope scope(game.GetApp());
    // A second hero that has never moved, placed away from the first. Its dash must leave it
    // exactly where it was spawned, so the positions are compared without tolerance.
    ControllPlayer* fresh = game.Spawn("player", {3, 3})->Get<ControllPlayer>();
    game.Frames(2);
    fresh->SkillAction();
    game.Run(0.5s);
    EXPECT_EQ(fresh->GetObject().Position(), glm::vec2(3, 3));
}

}  // namespace md
