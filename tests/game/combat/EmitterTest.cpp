// The turret, the four-way machine gun and the spawns toward a point.
#include <gtest/gtest.h>

#include "game/combat/CombatFixture.h"
#include "game/combat/shooters/Emitters.h"

namespace md {

namespace {

// Projectiles that have ended can still turn up in FindAll as inactive objects, so only active
// ones count as flying.
size_t FlyingCount(CombatGame& game) {
    size_t count = 0;
    for (Bullet* bullet : game.FindAll<Bullet>()) count += bullet->GetObject().IsActive() ? 1 : 0;
    return count;
}

TemplateRef Shot(CombatGame& game, const std::string& name) { return {name, game.GetContent().Template(name)}; }

}  // namespace

// The turret first runs a second with nothing to shoot at and must have set pauseRepeat by itself.
// A monster then appears straight above it, and within four frames the pause must be lifted and
// the turret turned to 90 degrees, the angle of (0, 1) seen from the origin. The monster's 1000
// health keeps it alive as a target for the rest of the test.
TEST(AutoShooter2D, PausesWithoutAMonsterAndFacesTheFirstThatComes) {
    CombatGame game;
    Object* object = game.GetApp().CreateObject("turret");
    auto* turret = object->Add<AutoShooter2D>();
    turret->bullet = Shot(game, "bullet_player");
    turret->updateTime = 0.1f;
    turret->time = 3;
    game.Run(1s);
    EXPECT_TRUE(turret->pauseRepeat);
    EXPECT_LE(FlyingCount(game), 1u) << "at most the volley before the first look";
    game.MakeMonster({0, 1}, 1000);
    game.Frames(4);
    EXPECT_FALSE(turret->pauseRepeat);
    EXPECT_NEAR(object->Rotation(), 90, 0.5f);
    game.Run(0.5s);
    EXPECT_GE(FlyingCount(game), 3u);
}

TEST(AutoShot2Side, FiresFourWaysAndIsGoneAfterItsTime) {
    CombatGame game;
    game.perks.value[AutoShot2Side::LifePerk] = 1;             // a second longer
    game.perks.percent[AutoShot2Side::ResistancePerk] = 0.4f;  // its shots withstand others
    Object* object = game.GetApp().CreateObject("machine_gun");
    auto* gun = object->Add<AutoShot2Side>();
    gun->bullet = Shot(game, "bullet_player");
    gun->rate = 10;
    // Starting the count level with rate makes the gun fire in the very next frame, so the single
    // Frame() below yields exactly one volley of four.
    gun->_timeCount = 10;
    gun->projectile = {1, 1};
    // The gun destroys its own object when its time is up. The Ref then answers null, where the
    // raw object and gun pointers could no longer be read.
    Ref<Object> ref(object);
    game.Frame();
    std::vector<glm::vec2> headings;
    for (Bullet* bullet : game.FindAll<Bullet>())
        if (bullet->GetObject().IsActive()) {
            headings.push_back(bullet->GetObject().Right());
            EXPECT_FLOAT_EQ(bullet->maxBulletResistance, 0.4f);
        }
    ASSERT_EQ(headings.size(), 4u);
    EXPECT_NEAR(headings[0].y, 1, 1e-4f);
    EXPECT_NEAR(headings[1].y, -1, 1e-4f);
    EXPECT_NEAR(headings[2].x, 1, 1e-4f);
    EXPECT_NEAR(headings[3].x, -1, 1e-4f);
    // The two checks bracket the end of the gun's life: still there after 4.8 s, gone after 5.2 s,
    // with the extra second of LifePerk included.
    game.Run(4.8s);
    EXPECT_TRUE(ref.Get());
    game.Run(0.4s);
    EXPECT_FALSE(ref.Get());
}

TEST(Shooter2D, ASpawnTowardsItsOwnPointKeepsAZeroDirection) {
    CombatGame game;
    const UnitID& unit = *game.GetContent().Template("bullet_player")->Get<UnitID>();
    Bullet* toward = Shooter2D::SpawnBullet(-1, unit, {0, 0}, {0, 2}, 5, nullptr, -1, 0);
    ASSERT_NE(toward, nullptr);
    EXPECT_NEAR(toward->GetObject().Rotation(), 90, 1e-3f);
    EXPECT_FLOAT_EQ(toward->atk, 5);
    // Start and target are the same point, so their difference has no length and normalising it
    // would give NaN. The direction has to come out as exactly zero instead.
    Bullet* still = Shooter2D::SpawnBullet(-1, unit, {1, 1}, {1, 1}, 5, nullptr, -1, 0);
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->dir, glm::vec2(0, 0));
}

// The enchantment's value is the length of the cycle. With 5, four hits leave the shared counter
// at 4, and the fifth sets it back to 0 and spawns the explosion. The owner -1 marks the hits as
// the player's.
TEST(BulletEvent, EveryFifthPlayerProjectileThatEndsExplodes) {
    CombatGame game;
    game.perks.enchantments[BulletEvent::ExplodeEnchantment] = 5;
    for (int i = 0; i < 4; i++) BulletEvent::BulletHit({0, 0}, 10, -1);
    EXPECT_EQ(*BulletEvent::arrowShotedExplode, 4);
    BulletEvent::BulletHit({0, 0}, 10, -1);
    EXPECT_EQ(*BulletEvent::arrowShotedExplode, 0);
    bool exploded = false;
    for (UnitID* unit : game.FindAll<UnitID>())
        exploded = exploded || (unit->UnitId == BulletEvent::ExplodeEffect && unit->GetObject().IsActive());
    EXPECT_TRUE(exploded);
}

}  // namespace md
