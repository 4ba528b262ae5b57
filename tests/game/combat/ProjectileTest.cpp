// Projectiles from a shooter to a dead body, their fans and bursts, their flight, bounces off
// walls and bodies, their meetings with other projectiles, and the updater's pass.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/combat/CombatFixture.h"
#include "game/combat/projectiles/BulletKinds.h"
#include "game/combat/shooters/Shooter2D.h"

namespace md {

namespace {

// The gun keeps its default rotation, so a single shot leaves it along +x. Tests place their
// targets to suit.
Shooter2D* MakeShooter(CombatGame& game, glm::vec2 at, const std::string& bulletTemplate) {
    Object* object = game.GetApp().CreateObject("gun");
    object->SetPosition(at);
    auto* shooter = object->Add<Shooter2D>();
    shooter->bullet = {bulletTemplate, game.GetContent().Template(bulletTemplate)};
    return shooter;
}

// Keeps the order in which FindAll lists the projectiles. The fan test compares that order with
// the order of firing, so sorting here would break it.
std::vector<Bullet*> Flying(CombatGame& game) {
    std::vector<Bullet*> result;
    for (Bullet* bullet : game.FindAll<Bullet>())
        if (bullet->GetObject().IsActive()) result.push_back(bullet);
    return result;
}

// Brings a rotation into the range above -180 up to and including 180, so that a fan's left and
// right sides compare as signed angles: 346 becomes -14, and -180 becomes 180.
float Heading(const Bullet& bullet) {
    float angle = bullet.GetObject().Rotation();
    while (angle > 180) angle -= 360;
    while (angle <= -180) angle += 360;
    return angle;
}

}  // namespace

TEST(Projectile, AShotFromAShooterKillsTheMonsterItReaches) {
    CombatGame game;
    PhysicalBody* monster = game.MakeBody("slime", {1, 0});
    // The second shot destroys this object, and the monster pointer with it, so the death is
    // checked through a Ref and monster is not read after that shot.
    Ref<Object> object(&monster->GetObject());
    Shooter2D* gun = MakeShooter(game, {0, 0}, "bullet_player");
    gun->Shot(-1, 15);
    game.Run(0.5s);
    EXPECT_FLOAT_EQ(monster->heath, 6);  // 21 less the shot
    EXPECT_EQ(game.attack.critRolls, 1);
    EXPECT_TRUE(Flying(game).empty()) << "the shot ended on the body";
    // The slime has 6 health left of 21, so another 15 is more than enough to kill it, and the
    // kill must bring exactly one drop.
    gun->Shot(-1, 15);
    game.Run(1s);
    EXPECT_FALSE(object.Get()) << "the second shot killed it";
    EXPECT_EQ(game.monsters.drops, 1);
}

// Shots leave in the order centre, +step, -step, +2 steps, -2 steps. In the first row a step of 0
// falls back to 14 degrees, which gives 0, 14, -14, 28, -28. In the second the item widens a step
// of 10 to 30.
TEST(Projectile, AFanSpreadsByItsStep) {
    struct Case {
        int line;
        float step;
        bool wideItem;
        std::vector<float> angles;
    };
    const Case cases[] = {
        {5, 0, false, {0, 14, -14, 28, -28}},
        {3, 10, true, {0, 30, -30}},
        {1, 0, false, {0}},
    };
    for (const Case& c : cases) {
        // A fresh game for each row keeps the item and the flying shots of one row out of the
        // next, where they would upset the count.
        CombatGame game;
        if (c.wideItem) game.bag.items[Shooter2D::WideFanItem] = 1;
        Shooter2D* gun = MakeShooter(game, {0, 0}, "bullet_player");
        gun->line = c.line;
        gun->angleStep = c.step;
        gun->Shot(-1, 1);
        std::vector<Bullet*> shots = Flying(game);
        ASSERT_EQ(shots.size(), c.angles.size());
        for (size_t i = 0; i < shots.size(); i++) EXPECT_NEAR(Heading(*shots[i]), c.angles[i], 0.01f) << i;
        // The fan must leave the gun's own rotation as it was, or the next volley would start from
        // the angle of the last shot.
        EXPECT_FLOAT_EQ(gun->GetObject().Local().rotation, 0) << "the shooter turns back";
    }
}

// The first volley leaves inside Shot itself and the others follow 0.1 s apart. The looks at 0,
// 0.12 and 0.22 s therefore find 1, 2 and 3 projectiles, and the last look, 0.3 s later, shows
// that no fourth volley comes.
TEST(Projectile, ABurstFiresItsVolleysApart) {
    CombatGame game;
    Shooter2D* gun = MakeShooter(game, {0, 0}, "bullet_player");
    gun->bulletPerTime = 3;
    gun->delayShotForMultiBullet = 0.1f;
    gun->Shot(-1, 1);
    EXPECT_EQ(Flying(game).size(), 1u);
    game.Run(0.12s);
    EXPECT_EQ(Flying(game).size(), 2u);
    game.Run(0.1s);
    EXPECT_EQ(Flying(game).size(), 3u);
    game.Run(0.3s);
    EXPECT_EQ(Flying(game).size(), 3u);
}

TEST(Projectile, FrictionSlowsToAFloorAndLifeEnds) {
    CombatGame game;
    Bullet* bullet = game.Fire("bullet_player", {0, 0}, 0, 1);
    // The flight values are changed after firing, so they replace what the template gave this one
    // projectile and leave other shots alone.
    bullet->projectile = {2, 0.9f};
    bullet->speed = 2;
    game.Run(1s);
    // Within a second the speed has dropped from 2 to its floor of 0.15. It stays there rather
    // than reaching zero, so only the end of its life, about ten seconds after firing, stops the
    // projectile.
    EXPECT_FLOAT_EQ(bullet->speed, 0.15f);
    float x = bullet->GetObject().Position().x;
    game.Run(1s);
    EXPECT_GT(bullet->GetObject().Position().x, x) << "it keeps creeping";
    game.Run(8.1s);
    EXPECT_FALSE(bullet->GetObject().IsActive());
}

// The clock reaches 12.8 s at the check that the projectile is still active, but only 9.8 s of
// that is flight. If the three frozen seconds counted towards its life of about ten seconds, it
// would be gone by then. The last 0.4 s takes the flight to 10.2 s and ends it.
TEST(Projectile, TimeStopKeepsProjectilesStillAndTheirLife) {
    CombatGame game;
    Bullet* bullet = game.Fire("bullet_player", {0, 0}, 0, 1);
    game.Run(9s);
    // The freeze is a static switch of the updater and holds for all its projectiles, not just
    // this one, until it is set back to false.
    BulletSystem::SetFreeze(true);
    glm::vec2 at = bullet->GetObject().Position();
    game.Run(3s);
    EXPECT_EQ(bullet->GetObject().Position(), at);
    BulletSystem::SetFreeze(false);
    game.Run(0.8s);
    EXPECT_TRUE(bullet->GetObject().IsActive());
    game.Run(0.4s);
    EXPECT_FALSE(bullet->GetObject().IsActive());
}

TEST(Projectile, BouncesOffWallsUntilItsBouncesAreSpent) {
    CombatGame game;
    game.bag.items[141] = 1;  // one more bounce
    // Each wall is 0.16 thick and centred 1.08 from the origin, so the inner faces stand at x = 1
    // and x = -1 and the projectile bounces in a lane two units wide.
    game.MakeWall({1.08f, 0}, {0.16f, 4});
    game.MakeWall({-1.08f, 0}, {0.16f, 4});
    Bullet* bullet = game.Fire("bullet_player", {0, 0}, 0, 1);
    bullet->bounceTime = 1;
    // LateStart works out the bounces left from bounceTime and the item. Clearing the flag lets it
    // run again now that bounceTime has changed: 1 of its own and 1 from the item make 2.
    bullet->lateStartCalled = false;
    bullet->LateStart();
    EXPECT_EQ(bullet->bounceTime_temp, 2);
    game.Run(0.5s);
    EXPECT_LT(bullet->GetObject().Right().x, -0.99f) << "off the right wall";
    game.Run(0.7s);
    EXPECT_GT(bullet->GetObject().Right().x, 0.99f) << "off the left wall";
    EXPECT_LT(bullet->GetObject().Position().x, 1);
    // Both bounces are spent at the right and left walls, so the next contact, at the right wall
    // again, ends the flight.
    game.Run(0.7s);
    EXPECT_FALSE(bullet->GetObject().IsActive()) << "ended at the third wall";
}

TEST(Projectile, ABounceOffABodyReflectsAboutTheDirectionFromIt) {
    CombatGame game;
    game.bag.items[141] = 1;
    // Far from the origin, so that a bounce about the body's world position would go up and
    // left instead of back.
    PhysicalBody* monster = game.MakeMonster({-4, 5}, 1000);
    Bullet* bullet = game.Fire("bullet_player", {-5, 5}, 0, 1);
    game.Run(0.5s);
    ASSERT_TRUE(bullet->GetObject().IsActive());
    EXPECT_LT(monster->heath, 1000);
    // The projectile comes from the left at the body's own height, so the direction from the body
    // to it is (-1, 0). Reflecting a heading of (1, 0) about that gives (-1, 0), straight back
    // along the same line.
    glm::vec2 heading = bullet->GetObject().Right();
    EXPECT_LT(heading.x, -0.99f);
    EXPECT_NEAR(heading.y, 0, 0.05f);
    // A reflection keeps the length of a vector only if the normal has length 1, so this also
    // checks that the direction from the body was normalised.
    EXPECT_NEAR(glm::length(bullet->dir), 1, 1e-4f);
}

// The bodies stand at x = 0.5, 0.9 and 1.3 on the line of flight. Each must end at exactly 93: 100
// would mean that the shot stopped before it, and 86 that it was hit twice while the shot passed
// through.
TEST(Projectile, APiercingShotHitsEachMonsterOnItsLineOnce) {
    CombatGame game;
    std::vector<PhysicalBody*> line;
    for (int i = 0; i < 3; i++)
        line.push_back(game.MakeMonster({0.5f + 0.4f * static_cast<float>(i), 0}, 100, 1, "m" + std::to_string(i)));
    game.Fire("bullet_player_pierce", {0, 0}, 0, 7);
    game.Run(0.6s);
    for (PhysicalBody* body : line) EXPECT_FLOAT_EQ(body->heath, 93);
}

TEST(Projectile, ProjectilesOfOneSidePassAndOfTwoSidesWearEachOtherDown) {
    CombatGame game;
    Bullet* mine = game.Fire("bullet_player", {0, 0}, 0, 1);
    Bullet* also = game.Fire("bullet_player", {1, 0}, 180, 1);
    game.Run(0.4s);
    EXPECT_TRUE(mine->GetObject().IsActive());
    EXPECT_TRUE(also->GetObject().IsActive());
    // The second pair flies one unit higher, so it meets only each other and not the two
    // projectiles still flying at height 0.
    Bullet* ours = game.Fire("bullet_player", {0, 1}, 0, 1);
    Bullet* theirs = game.Fire("bullet_enemy", {1, 1}, 180, 1);
    game.Run(0.5s);
    EXPECT_FALSE(ours->GetObject().IsActive());
    EXPECT_FALSE(theirs->GetObject().IsActive());
}

TEST(Projectile, AMonsterShotHurtsThePlayerWithoutThePlayersCriticalRoll) {
    CombatGame game;
    // A critical hit is set up to succeed if anyone asks for it. Exactly 10 damage together with
    // zero rolls shows that the monsters' shots never ask.
    game.attack.critical = true;
    PhysicalBody* hero = game.MakeBody("hero", {1, 0}, "Player");
    hero->MaxHeath = hero->heath = 100;
    PhysicalBody* monster = game.MakeMonster({-1, 0}, 100);
    game.Fire("bullet_enemy", {0, 0}, 0, 10, OwnerId::Environment);
    game.Fire("bullet_enemy", {0.5f, 0.5f}, 180, 10, OwnerId::Environment);  // passes the monster by
    game.Run(1s);
    EXPECT_FLOAT_EQ(hero->heath, 90);
    EXPECT_EQ(game.attack.critRolls, 0);
    EXPECT_FLOAT_EQ(monster->heath, 100);
}

// The first strike ends the flight whatever its amount, and the second reaches a projectile that
// is already inactive, which must be harmless.
TEST(Projectile, AProjectileStruckByAWeaponEndsItsFlightOnce) {
    CombatGame game;
    game.perks.enchantments[BulletEvent::ExplodeEnchantment] = 2;
    Bullet* bullet = game.Fire("bullet_enemy", {0, 0}, 0, 1);
    EXPECT_EQ(bullet->GetTypeTarget(), TypeTarget::bullet);
    bullet->Damage(-5, false, -1);  // any amount, a heal too
    bullet->Damage(5, false, -1);
    EXPECT_FALSE(bullet->GetObject().IsActive());
    EXPECT_EQ(*BulletEvent::arrowShotedExplode, 0) << "a monster's projectile is not counted";
}

namespace {

/// A projectile stand-in that spawns another of its kind and ends itself in its update.
struct Splitter : Component, Ibullet {
    static void Describe(Type<Splitter>&) {}
    // Points to the test's own counter and is handed on to each child. The splitters destroy
    // themselves, so a count kept inside one of them would be lost.
    int* updates = nullptr;
    // How many more generations are still to come. At 0 the splitter ends without a successor.
    int generations = 0;
    void SetUp(int, glm::vec2, const Projectile*, float, int) override {}
    // Changes the updater's list from inside the updater's own pass, by adding a child and by
    // destroying the object being updated. An updater that held on to plain iterators over its
    // list would break here.
    bool UpdateBullet() override {
        (*updates)++;
        if (generations > 0) {
            Object* next = GetApp().CreateObject("split");
            auto* child = next->Add<Splitter>();
            // The child gets its counter and generation before it is registered, since its update
            // writes through the counter pointer without a null check.
            child->updates = updates;
            child->generations = generations - 1;
            // Splitter is both a Component and an Ibullet, so the same object fills both
            // arguments.
            BulletSystem::Add(*child, *child);
        }
        GetApp().Destroy(&GetObject());
        return true;
    }
    void DestroyBullet() override { GetApp().Destroy(&GetObject()); }
};
MD_COMPONENT(Splitter);

}  // namespace

// Generations 3, 2, 1 and 0 update once each, which makes four updates. Six frames leave two to
// spare, and the list must be empty by then, with no entry left for a destroyed splitter.
TEST(BulletSystem, ProjectilesMayComeAndGoDuringThePass) {
    CombatGame game;
    int updates = 0;
    Object* first = game.GetApp().CreateObject("split");
    auto* splitter = first->Add<Splitter>();
    splitter->updates = &updates;
    splitter->generations = 3;
    BulletSystem::Add(*splitter, *splitter);
    game.Frames(6);
    EXPECT_EQ(updates, 4) << "one generation a frame";
    EXPECT_TRUE(BulletSystem::bullets->empty());
}

// With a value of 3 the third and the sixth request are granted. One more request then leaves the
// count at 1, so the final check proves that asking without the enchantment clears an unfinished
// count rather than keeping it for later.
TEST(BulletEvent, EveryNthPlayerProjectilePiercesWhileTheEnchantmentIsInUse) {
    CombatGame game;
    game.perks.enchantments[BulletEvent::PiercingEnchantment] = 3;
    std::vector<bool> answers;
    for (int i = 0; i < 6; i++) answers.push_back(BulletEvent::PiercingReques());
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true, false, false, true}));
    BulletEvent::PiercingReques();
    game.perks.enchantments.clear();
    EXPECT_FALSE(BulletEvent::PiercingReques());
    EXPECT_EQ(*BulletEvent::arrowPier, 0);
}

// Each row plays the same scene: a monster at x = 1, a wall behind it at x = 2 and one shot of
// damage 10 from the origin. Rows differ in projectile, perk, enchantment, health and running
// time, and their lambda judges the outcome.
TEST(ProjectileKinds, EachKindAndEachPerkOfItsShooterDoesWhatItsRowSays) {
    struct Case {
        std::string templateName;
        std::function<void(CombatGame&, PhysicalBody*)> expect;  // the body, or null once it is gone
        int perk = -1;                                           // the shooter's perk, or -1
        // A fraction, not a percentage: 0.3 is 30 %, and 1 makes an effect that depends on chance
        // certain.
        float percent = 0;
        // The shot does 10 damage, so 1000 lets the body survive for its effects to be read, and 5
        // makes the hit a kill.
        float heath = 1000;
        // Long enough for the effect in question. The poison row needs 5 s, since four seconds of
        // ticks follow the flight.
        double seconds = 1.5;
        int enchantment = -1;  // an enchantment in the loadout, or -1
        float value = 0;
    };
    const Case cases[] = {
        {"bullet_player_ice",
         [](CombatGame&, PhysicalBody* body) {
             EXPECT_FLOAT_EQ(body->SpeedReduce, 0.5f);
             EXPECT_LT(body->heath, 1000);
         }},
        {"bullet_enemy",
         [](CombatGame&, PhysicalBody* body) { EXPECT_FLOAT_EQ(body->heath, 1000) << "ignores monsters"; }},
        {"bullet_enemy_piranha",
         [](CombatGame& game, PhysicalBody*) {
             bool splashed = false;
             for (UnitID* unit : game.FindAll<UnitID>())
                 splashed = splashed || (unit->UnitId == PirahaBullet::SplashEffect && unit->GetObject().IsActive());
             EXPECT_TRUE(splashed) << "ends in a splash at its wall or life's end";
         }},
        {"bullet_player_fire",
         [](CombatGame& game, PhysicalBody* body) {
             EXPECT_LT(body->heath, 1000);
             EXPECT_FALSE(body->firing) << "no perk, no fire";
             EXPECT_FLOAT_EQ(game.players.dashLowered, 0) << "no kill, no shorter dash";
         },
         -1, 0, 1000, 0.8},
        {"bullet_player_bounce", [](CombatGame&, PhysicalBody* body) { EXPECT_LT(body->heath, 1000); }},
        {"bullet_player_fire", [](CombatGame&, PhysicalBody* body) { EXPECT_TRUE(body->firing) << "49: a sure fire"; },
         49, 1, 1000, 0.8},
        {"bullet_player_fire",
         [](CombatGame& game, PhysicalBody* body) {
             EXPECT_EQ(body, nullptr);
             EXPECT_FLOAT_EQ(game.players.healed, 0.3f) << "52: a kill heals 30 % of the hero's health";
         },
         52, 0.3f, 5},
        {"bullet_player_fire",
         [](CombatGame& game, PhysicalBody*) {
             // Comparing the whole list also proves that the kill scaled one cooldown once and
             // touched no other artifact.
             EXPECT_EQ(game.bag.scaled, (std::vector<std::pair<int, float>>{{Firebolt::FiremanArtifact, 0.5f}}))
                 << "53: a kill takes half a cooldown off the fireman";
             EXPECT_FLOAT_EQ(game.players.healed, 0);
         },
         53, 0.5f, 5},
        {"bullet_player_magic",
         [](CombatGame& game, PhysicalBody* body) {
             EXPECT_LT(body->heath, 1000);
             EXPECT_FLOAT_EQ(game.players.healed, 0.25f) << "39: the hit heals 25 % of the hero's health";
             EXPECT_FALSE(body->isStun);
         },
         39, 0.25f, 1000, 0.5},
        {"bullet_player_magic", [](CombatGame&, PhysicalBody* body) { EXPECT_TRUE(body->isStun) << "41: a sure stun"; },
         41, 1, 1000, 0.5},
        {"bullet_player",
         [](CombatGame&, PhysicalBody* body) {
             EXPECT_EQ(body->PoisonTicks(), 8) << "63: a sure poison of 4 s, a tick each half second";
         },
         63, 1, 1000, 5},
        {"bullet_player",
         [](CombatGame&, PhysicalBody* body) {
             // 23: the hit gains 40 % over the first 1.5 units of flight; it met the body's edge
             // after about 0.9.
             EXPECT_NEAR(body->heath, 1000 - 10 * (1 + 0.4f * 0.92f / 1.5f), 0.15f);
         },
         -1, 0, 1000, 1.5, Bullet::GrowingEnchantment, 0.4f},
    };
    for (const Case& c : cases) {
        CombatGame game;
        // Perks and enchantments go in before the shot is fired, so they are in place for its
        // set-up as well as its hit. An id of -1 leaves the table empty, while 0 would be a usable
        // id.
        if (c.perk >= 0) game.perks.percent[c.perk] = c.percent;
        if (c.enchantment >= 0) game.perks.enchantments[c.enchantment] = c.value;
        game.MakeWall({2, 0}, {0.16f, 2});
        Ref<PhysicalBody> body(game.MakeMonster({1, 0}, c.heath));
        game.Fire(c.templateName, {0, 0}, 0, 10);
        game.Run(std::chrono::duration<double>(c.seconds));
        // The expectations sit in lambdas shared by one loop, so a failure would not say which row
        // it came from. The trace adds the template and the perk, which tells apart the rows that
        // use the same projectile.
        SCOPED_TRACE(c.templateName + " " + std::to_string(c.perk));
        c.expect(game, body.Get());
    }
}

// The effects are left to chance here, so the test asks only that each shows up between 2 and 10
// times in 12 shots, neither almost never nor almost always. Every shot has its own lane, one unit
// above the last, and so its own fresh monster.
TEST(ProjectileKinds, AnEffectShotRollsEachConditionOnItsOwn) {
    CombatGame game;
    int burned = 0, stunned = 0;
    for (int i = 0; i < 12; i++) {
        PhysicalBody* body = game.MakeMonster({1, static_cast<float>(i)}, 1000, 1, "m" + std::to_string(i));
        game.Fire("bullet_player_effect", {0, static_cast<float>(i)}, 0, 1);
        game.Run(0.45s);
        burned += body->firing ? 1 : 0;
        stunned += body->isStun ? 1 : 0;
    }
    EXPECT_GT(burned, 1);
    EXPECT_LT(burned, 11);
    EXPECT_GT(stunned, 1);
    EXPECT_LT(stunned, 11);
}

// The counterpart of the table's fire row, where the monster survives and the dash stays as it
// was. Here 10 damage against 5 health kills, and the dash is lowered by 2.
TEST(ProjectileKinds, AFireboltKillShortensTheDash) {
    CombatGame game;
    Ref<Object> body(&game.MakeMonster({1, 0}, 5)->GetObject());
    game.Fire("bullet_player_fire", {0, 0}, 0, 10);
    game.Run(0.6s);
    EXPECT_FALSE(body.Get());
    EXPECT_FLOAT_EQ(game.players.dashLowered, 2);
}

TEST(ProjectileKinds, AMagicBoltHopsBetweenTwoMonstersAndEnds) {
    CombatGame game;
    PhysicalBody* near = game.MakeMonster({0.6f, 0}, 1000, 1, "near");
    PhysicalBody* far = game.MakeMonster({-1.5f, 0}, 1000, 1, "far");
    // Fired straight up, away from both monsters, so the hits can come only from the bolt seeking
    // its targets.
    Bullet* bolt = game.Fire("bullet_player_magic", {0, 0}, 90, 5);
    game.Run(0.3s);
    EXPECT_FLOAT_EQ(near->heath, 995) << "the first hop goes to the nearest";
    // Each monster has lost 10 in hits of 5, so the bolt makes four hits in all, two on each,
    // before it ends.
    game.Run(3s);
    EXPECT_FLOAT_EQ(near->heath, 990);
    EXPECT_FLOAT_EQ(far->heath, 990);
    EXPECT_FALSE(bolt->GetObject().IsActive());
}

TEST(ProjectileKinds, AMagicBoltInAnEmptyRoomHitsNothing) {
    CombatGame game;
    Bullet* bolt = game.Fire("bullet_player_magic", {0, 0}, 0, 5);
    game.Run(1s);
    EXPECT_TRUE(bolt->GetObject().IsActive());
    // The destroyed flag and the object's active state are separate: with no target the bolt is
    // already marked destroyed while its object is still active.
    EXPECT_TRUE(bolt->destroyed);
}

}  // namespace md
