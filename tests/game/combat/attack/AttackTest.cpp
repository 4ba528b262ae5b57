// One attack from the held fire input to a dead monster, with a gun, a charge gun and a sword;
// and the rules of the attack's rhythm, aim and modifiers.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "game/combat/attack/AttackFixture.h"
#include "game/combat/controls/ControllUiPanel.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/foundation/effects/EffectComponents.h"

namespace md {
namespace {

TEST(PlayerAttack, HoldingSpaceWithAGunShootsTheNearestMonsterDead) {
    AttackGame game;
    WeaponPref& gun = game.Hold(50);
    ASSERT_EQ(gun.weaponType(), Weapontype::Gun);
    EXPECT_EQ(gun.GetObject().Parent(), game.Attack().spritePoint.Get()) << "the gun is in the hero's hand";
    // Straight to the right of the aim, where an exactly horizontal aim turns the gun.
    PhysicalBody* slime = game.Monster({0.6f, 0.07f - PlayerAttack::AimRaise});
    game.Attack().GetObject().SetLocalRotation(90);
    game.Press(Key::Space);
    game.Run(0.1s);
    EXPECT_TRUE(*ControllUiPanel::HodeButton) << "Space holds the attack button";
    game.Run(3s);  // each hit knocks it back, so later shots fly farther
    game.Release(Key::Space);
    EXPECT_TRUE(slime->isDead);
    ItemShootImediate& held = *gun.gun();
    EXPECT_LT(held.curBullet(), held.AmmoStorage()) << "the shots spent bullets";
    // The aim turned to the monster.
    float angle = game.Attack().GetObject().Local().rotation;
    EXPECT_NEAR(angle, 0, 2);
}

TEST(PlayerAttack, AChargeGunFiresOnReleaseAndAFullChargeDoublesTheShot) {
    AttackGame game;
    WeaponPref& bow = game.Hold(221);  // one bouncing ball a shot
    ASSERT_EQ(bow.gun()->shootType(), ShootType::Charge);
    float one = [&] {
        App::Scope scope(game.GetApp());
        return bow.trueDame();
    }();
    // Released early: one plain shot that hurts but does not kill.
    PhysicalBody* slime = game.Monster({0.5f, 0}, one * 1.5f);
    game.Press(Key::Space);
    game.Frames(10);
    EXPECT_NEAR(*PlayerAttack::HodeTime, 0.2f, 0.03f);
    EXPECT_EQ(bow.gun()->curBullet(), bow.gun()->AmmoStorage()) << "holding fires nothing";
    game.Release(Key::Space);
    game.Run(1s);
    EXPECT_FLOAT_EQ(*PlayerAttack::HodeTime, 0);
    EXPECT_NEAR(slime->heath, one * 0.5f, 0.01f);
    EXPECT_FALSE(slime->isDead);
    // Held past the full charge (0.6 s): the shot is doubled and kills.
    game.Press(Key::Space);
    game.Run(0.8s);
    EXPECT_TRUE(game.Attack().chargeff) << "the full charge shows";
    game.Release(Key::Space);
    game.Run(1s);
    EXPECT_TRUE(slime->isDead);
}

TEST(PlayerAttack, HoldingSpaceWithASwordSwingsItsComboThroughAMonsterOncePerSwing) {
    AttackGame game;
    WeaponPref& weapon = game.Hold(134);
    ItemSword& sword = *weapon.sword();
    ASSERT_EQ(sword.IDCombo.size(), 3u);
    PhysicalBody* slime = game.Monster({0.14f, 0.07f}, 1000, 1e5f);  // a training dummy: no knockback
    game.Press(Key::Space);
    // Each hit: the combo step that landed it and the health it took.
    std::vector<int> steps;
    std::vector<float> taken;
    float before = slime->heath;
    for (int frame = 0; frame < 300 && steps.size() < 4; frame++) {
        game.Frame();
        if (slime->heath != before) {
            steps.push_back(sword.nextCombo);
            taken.push_back(before - slime->heath);
            before = slime->heath;
        }
    }
    game.Release(Key::Space);
    ASSERT_EQ(steps.size(), 4u);
    // One hit a swing, and the steps run 0, 1, 2 and again 0.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 0}));
    float base = [&] {
        App::Scope scope(game.GetApp());
        return sword.trueDame();
    }();
    for (size_t i = 0; i < taken.size(); i++) {
        float step = base * sword.IDCombo[static_cast<size_t>(steps[i])].DameScale;
        EXPECT_TRUE(std::abs(taken[i] - step) < 0.01f || std::abs(taken[i] - 2 * step) < 0.01f)
            << "hit " << i << " took " << taken[i] << ", the step deals " << step << " (twice when critical)";
    }
    // Then to the death of an ordinary monster.
    PhysicalBody* second = game.Monster({0.14f, 0.07f}, 21, 1e5f);
    game.GetApp().Destroy(&slime->GetObject());
    game.Press(Key::Space);
    game.Run(3s);
    game.Release(Key::Space);
    EXPECT_TRUE(second->isDead);
}

}  // namespace
}  // namespace md
namespace md {
namespace {

TEST(PlayerAttack, AutomaticAimTurnsToAMonsterWithinReachAndRingsIt) {
    AttackGame game;
    game.Hold(50);
    glm::vec2 aim = game.Attack().GetObject().Position();
    struct Case {
        float distance;
        bool ringed;
    };
    for (Case c : {Case{1.19f, true}, Case{1.2f, false}}) {
        SCOPED_TRACE(c.distance);
        PhysicalBody* slime = game.Monster(aim + glm::vec2(0, c.distance));
        game.Attack().GetObject().SetLocalRotation(180);
        game.Frames(2);
        Object* ring = game.Attack().instanceRing.Get();
        float angle = game.Attack().GetObject().Local().rotation;
        if (c.ringed) {
            ASSERT_NE(ring, nullptr);
            EXPECT_TRUE(ring->IsActive());
            EXPECT_NEAR(ring->Position().y, slime->GetObject().Position().y, 1e-4f);
            EXPECT_NEAR(angle, 90, 0.5f) << "an exactly vertical aim turns the gun";
        } else {
            EXPECT_TRUE(!ring || !ring->IsActive());
            EXPECT_NEAR(angle, 180, 0.5f) << "out of reach, the still stick keeps the aim";
        }
        App::Scope scope(game.GetApp());
        game.monsters.live.clear();
        game.GetApp().Destroy(&slime->GetObject());
        game.Frame();
    }
}

}  // namespace
}  // namespace md
namespace md {
namespace {

TEST(PlayerAttack, EveryHitFlashesTheMonsterShowsItsNumberAndSounds) {
    struct Case {
        int weapon;
        int sound;
        glm::vec2 at;
    };
    for (Case c : {Case{50, Bullet::MonsterHitSound, {0.5f, 0.01f}}, Case{134, WeaponInteract::HitSound, {0.14f, 0}}}) {
        SCOPED_TRACE(c.weapon);
        AttackGame game;
        game.Hold(c.weapon);
        PhysicalBody* dummy = nullptr;
        {
            App::Scope scope(game.GetApp());
            Object* object = game.GetApp().Instantiate("training_dummy", c.at);
            game.monsters.live.emplace_back(object);
            dummy = object->Get<PhysicalBody>();
        }
        game.Frame();
        float full = dummy->heath;
        size_t heard = game.GetApp().Get<Audio>().History().size();
        game.Press(Key::Space);
        bool flashed = false;
        for (int frame = 0; frame < 60 && dummy->heath == full; frame++) game.Frame();
        for (int frame = 0; frame < 5; frame++) {
            flashed = flashed || dummy->spriteRenderer->material.flash > 0;
            game.Frame();
        }
        game.Release(Key::Space);
        ASSERT_LT(dummy->heath, full) << "a hit landed";
        EXPECT_TRUE(flashed);
        std::vector<std::string> history = game.GetApp().Get<Audio>().History();
        EXPECT_NE(
            std::find(history.begin() + static_cast<long>(heard), history.end(), "play " + std::to_string(c.sound)),
            history.end());
        bool numbered = false;
        for (TextPop* pop : game.FindAll<TextPop>())
            numbered = numbered || (pop->richText && pop->richText->text.starts_with("-"));
        EXPECT_TRUE(numbered) << "the damage shows over it";
    }
}

}  // namespace
}  // namespace md
