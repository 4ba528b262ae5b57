// The gun's magazine, reserve and reload, the shots that spend them, and both thumbs at once.
#include <gtest/gtest.h>

#include "game/combat/attack/AttackFixture.h"

namespace md {
namespace {

// Each test takes weapon 50 in hand through AttackGame, sets its magazine and reserve directly,
// then fires, reloads or refills and reads the counts back. A shot draws on the magazine, an
// emptied magazine starts a reload, and a finished reload moves bullets over from the reserve. The
// later tests go through keys and touches instead, so they also cover the path from the controls
// to the gun.
TEST(Guns, AFirstDisplayFillsTheGunAndTheReserveKeepsToItsCap) {
    struct Case {
        float scale;
        const char* shown;
    };
    for (Case c : {Case{1, "12/200"}, Case{0.5f, "12/100"}, Case{0, "12/∞"}}) {
        SCOPED_TRACE(c.scale);
        AttackGame game;
        game.Hold(50);
        App::Scope scope(game.GetApp());
        ItemShootImediate& gun = game.Gun();
        gun.bulletAmounScale = c.scale;
        // Holding the gun has already displayed it once, so the flag and the reserve are cleared
        // to make the next update fill it as a first display.
        gun.initFirstBullet = false;
        gun._bulletMax = 0;
        gun.UpdateBulletUI();
        EXPECT_EQ(game.AmmoShown(), c.shown);
        if (c.scale == 0.5f) {
            gun._bulletMax = 95;
            // 95 + 10 would be 105, but the halved reserve stops at 100, and a full reserve
            // refuses further ammo.
            gun.AddBullet(10);
            EXPECT_EQ(gun.bulletMax(), 100);
            EXPECT_FALSE(gun.canPickupAmmo());
        }
    }
}

TEST(Guns, AReloadMovesWhatTheReserveHasAndAnEndlessGunAlwaysFills) {
    struct Case {
        float scale;
        int left, reserve, magazineAfter, reserveAfter;
    };
    // With 3 of 12 bullets left the reload wants 9. A reserve of 5 gives all it has, for 8 and 0;
    // one of 50 gives 9 and keeps 41. The endless gun takes 9 from 0, and its reserve simply goes
    // negative.
    for (Case c : {Case{1, 3, 5, 8, 0}, Case{1, 3, 50, 12, 41}, Case{0, 3, 0, 12, -9}}) {
        SCOPED_TRACE(c.reserve);
        AttackGame game;
        game.Hold(50);
        ItemShootImediate& gun = game.Gun();
        {
            App::Scope scope(game.GetApp());
            gun.bulletAmounScale = c.scale;
            gun.curBullet(c.left);
            gun._bulletMax = c.reserve;
            gun.Reload();
        }
        EXPECT_TRUE(gun.isReloading);
        game.Run(std::chrono::duration<double>(gun.TimeReload() + 0.05));
        EXPECT_FALSE(gun.isReloading);
        EXPECT_EQ(gun.curBullet(), c.magazineAfter);
        EXPECT_EQ(gun.bulletMax(), c.reserveAfter);
    }
}

TEST(Guns, TheLastBulletFiresAndReloadsAndNothingFiresDuringTheReload) {
    AttackGame game;
    game.Hold(50);
    ItemShootImediate& gun = game.Gun();
    {
        App::Scope scope(game.GetApp());
        // Two bullets are fewer than the three the shot costs, so the count has to stop at 0
        // instead of reaching -1.
        gun.curBullet(2);
        *PlayerAttack::bulletCost = 2;  // one shot spends three, never below none
        game.Attack().Attack();
        *PlayerAttack::bulletCost = 0;
    }
    EXPECT_EQ(gun.curBullet(), 0);
    EXPECT_TRUE(gun.isReloading) << "the shot that empties the gun starts its reload";
    size_t shots = game.FindAll<Bullet>().size();
    EXPECT_GT(shots, 0u);
    game.Press(Key::Space);
    // Half a second is still inside the reload; the further second below takes the held key past
    // its end.
    game.Run(0.5s);
    EXPECT_EQ(gun.curBullet(), 0) << "the held attack waits for the reload";
    game.Run(1s);
    game.Release(Key::Space);
    EXPECT_LT(gun.curBullet(), gun.AmmoStorage()) << "and fires again once it is done";
}

TEST(Guns, OneThumbSteersWhileTheOtherHoldsTheAttackButton) {
    AttackGame game;
    game.Hold(50);
    glm::vec2 start = game.hero->GetObject().Position();
    // The finger numbers keep the two touches apart: 1 stays on the stick and 2 on the button, and
    // each must be lifted under its own number.
    game.Touch("move", TouchPhase::Began, 1);
    game.Touch("move", TouchPhase::Moved, 1, {40, 0});
    game.Touch("attack", TouchPhase::Began, 2);
    game.Run(1s);
    EXPECT_TRUE(*ControllUiPanel::HodeButton);
    EXPECT_GT(game.hero->GetObject().Position().x, start.x + 0.2f) << "the hero walked right";
    EXPECT_LE(game.Gun().curBullet(), game.Gun().AmmoStorage() - 3) << "and fired as it went";
    game.Touch("attack", TouchPhase::Ended, 2);
    game.Touch("move", TouchPhase::Ended, 1, {40, 0});
    EXPECT_FALSE(*ControllUiPanel::HodeButton);
}

}  // namespace
}  // namespace md
namespace md {
namespace {

TEST(Guns, TheReloadButtonShowsWithAGunAndCReloadsIt) {
    AttackGame game;
    game.Hold(134);
    EXPECT_FALSE(game.controls->Find("reload")->IsActiveSelf()) << "a sword has nothing to reload";
    game.Hold(50);
    EXPECT_TRUE(game.controls->Find("reload")->IsActiveSelf());
    {
        App::Scope scope(game.GetApp());
        game.Gun().curBullet(5);
    }
    game.Press(Key::C);
    // The key has to be down for a frame before it is released, so that the controls see the
    // press.
    game.Frame();
    game.Release(Key::C);
    EXPECT_TRUE(game.Gun().isReloading);
    game.Run(1.2s);
    EXPECT_EQ(game.Gun().curBullet(), 12);
}

}  // namespace
}  // namespace md
