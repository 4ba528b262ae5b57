// Each monster kind's own behaviour, and every monster of the catalogue in a short fight.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include <glm/geometric.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteAnimator.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/combat/shooters/Shooter2D.h"
#include "game/dungeon/monsters/AttackKinds.h"
#include "game/dungeon/monsters/BodyKinds.h"
#include "game/dungeon/monsters/MonsterFixture.h"
#include "game/dungeon/monsters/Thrown.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/foundation/effects/UnitID.h"

namespace md {

namespace {

// Every monster id of docs/monsters.md.
const int MonsterIds[] = {200, 201, 202, 203, 204, 205, 206, 216, 217, 218, 219, 220, 221, 222, 223,
                          224, 232, 233, 234, 235, 236, 237, 238, 239, 240, 241, 248, 249, 250, 251,
                          252, 253, 254, 255, 264, 265, 266, 267, 268, 269, 270, 271, 272};

}  // namespace

// Each monster is spawned, fights for 2.5 s and is killed before the next one comes, all in one
// game. The class names of bodies and attacks are collected on the way, so the end can tell
// whether the templates still use the expected kinds.
TEST(MonsterCatalogue, EveryMonsterHasItsArtFightsAndDies) {
    MonsterGame game;
    App::Scope scope(game.GetApp());
    std::set<std::string> bodies, attacks;
    for (int id : MonsterIds) {
        EnemyAI* monster = game.MonsterById(id, {0.5f, 0.2f});
        ASSERT_NE(monster, nullptr) << id;
        const UnitID* unit = monster->Get<UnitID>();
        ASSERT_EQ(unit->UnitId, id);
        bodies.insert(monster->GetType().name);
        ASSERT_TRUE(monster->enemyAIATK) << id << " has an attack";
        attacks.insert(monster->enemyAIATK->GetType().name);
        const std::string& controller = monster->animator->controller;
        // Animations are looked up as the controller's name, an underscore and the state, so a
        // renamed controller or a missing state shows up here for the monster that uses it.
        for (const char* state : {"idle", "walk", "attack", "death"})
            EXPECT_NE(game.GetApp().Get<Renderer>().GetAtlas().Animation(controller + "_" + state), nullptr)
                << unit->UnitString << ": " << controller << "_" << state;
        EXPECT_GT(monster->MaxHeath, 0);
        game.Run(2.5s);
        // The hero is filled up after each fight, or the damage of some forty monsters in a row
        // would kill it long before the list ends.
        game.run.heath = game.run.maxHeath;
        // Kill it and whatever it split into.
        for (int round = 0; round < 4 && game.MonCount() > 0; round++) {
            // The loop walks a copy, because a killing blow can change the registry while it is
            // being read. Small slimes appear only after their parent's death, so they are left
            // for a later round, of which there are at most four.
            for (const Ref<Object>& entry : std::vector<Ref<Object>>(*MonsterSystem::monster))
                if (entry)
                    if (auto* body = entry->Get<PhysicalBody>()) game.Strike(*body, 100000);
            game.Run(1.5s);
        }
        EXPECT_EQ(game.MonCount(), 0) << unit->UnitString;
    }
    // The sets must match exactly: a kind that no monster uses any more fails the test just as a
    // new one does.
    EXPECT_EQ(bodies, (std::set<std::string>{"EnemyAI", "SlimeAI", "FlowerAI", "PirahaAI", "RobotMinion1Ai",
                                             "ShotgunMachineBotAI"}));
    EXPECT_EQ(attacks, (std::set<std::string>{"EnemyAIATK", "EnemyAiATKSkill1", "ExplodeMonster", "Enchanter",
                                              "KuaToaAIAtk", "WizardGoblin", "MushroomAIATK", "MachineSwordAiAtk",
                                              "ShotgunMachineAiATK", "PirahaAIATK"}));
}

TEST(MonsterKinds, ASlimeSplitsOnceIntoItsAmount) {
    for (int amount : {0, 2, 3}) {
        MonsterGame game;
        App::Scope scope(game.GetApp());
        auto* slime = game.Monster<SlimeAI>("slime", {1.5f, 0});
        // The amount is set after the slime has landed and is read when it dies. With 0 the death
        // leaves nothing behind, and with 3 the doubled death must still give 3 and not 6.
        slime->amount = amount;
        game.Strike(*slime, 100000);
        slime->Death();  // a second death, as when two clients kill it at once
        game.Run(0.6s);
        EXPECT_EQ(game.MonCount(), amount) << "the small slimes count as live monsters";
        EXPECT_EQ(static_cast<int>(game.FindAll<EnemyAI>().size()), amount);
    }
}

// Counted from the end of the landing, the flower is still in its first state at 1.4 s, has left
// it by 2.7 s, and by 5.7 s is through with the second one too. The middle check accepts several
// states, since the exact frame of the change is not fixed.
TEST(MonsterKinds, AFlowerEmergesBeforeItActs) {
    MonsterGame game;
    auto* flower = game.Monster<FlowerAI>("flower", {1.2f, 0});
    glm::vec2 start = flower->GetObject().Position();
    EXPECT_EQ(flower->animator->State(), "spawn");
    game.Run(1.4s);
    EXPECT_EQ(flower->animator->State(), "spawn");
    EXPECT_LT(glm::distance(flower->GetObject().Position(), start), 0.01f) << "it stays in the ground";
    game.Run(1.3s);
    EXPECT_TRUE(flower->animator->State() == "spawn2" || flower->animator->State() == "idle" ||
                flower->animator->State() == "walk");
    game.Run(3s);
    EXPECT_NE(flower->animator->State(), "spawn");
    EXPECT_NE(flower->animator->State(), "spawn2");
}

TEST(MonsterKinds, APiranhaNeverWalksAndBitesAtMostTwiceASecond) {
    MonsterGame game;
    auto* piranha = game.Monster<PirahaAI>("piranha", {0.12f, 0});
    glm::vec2 start = piranha->GetObject().Position();
    auto* bite = piranha->GetInChildren<PirahaAIATK>();
    // Both values are needed to rule out the spit: rate puts off the next one and delay would hold
    // back the one after it. Any health lost then comes from bites.
    bite->delay = 1000;  // no spit: bites only
    bite->rate = 1e9;
    float before = game.run.heath;
    glm::vec2 stand = game.Where();
    for (int frame = 0; frame < 60 * 4; frame++) {
        // A bite pushes the hero, so without this reset the hero would drift out of reach after
        // the first few and the count would say nothing about the bite's own pace.
        game.avatar->GetObject().SetPosition(stand);  // the hero stays within reach of each bite's push
        game.Frame();
    }
    float hit = game.MonsterHit(bite->dameScale);
    // Lost health divided by one hit gives the number of bites. At two a second, 4 s allow about
    // 8, and the bounds of 4 and 11 leave room for bites at the edges and for gaps caused by
    // pushes.
    int bites = static_cast<int>(std::lround((before - game.run.heath) / hit));
    EXPECT_GE(bites, 4);
    EXPECT_LE(bites, 11);
    EXPECT_LT(glm::distance(piranha->GetObject().Position(), start), 0.05f) << "only pushed, never walking";
}

TEST(MonsterKinds, ARobotMovesAtMostOnceInOneAndAHalfSeconds) {
    MonsterGame game;
    auto* robot = game.Monster<RobotMinion1Ai>("robot", {1.5f, 0});
    int moves = 0;
    bool was = robot->moved;
    for (int frame = 0; frame < 60 * 9; frame++) {
        game.Frame();
        // A move is counted when the flag falls from true to false, so a flag that stays up for
        // many frames counts once. Nine seconds at one move per 1.5 s give 6, and one begun
        // earlier may end inside the window, hence the limit of 7.
        if (was && !robot->moved) moves++;
        was = robot->moved;
    }
    EXPECT_GE(moves, 2);
    EXPECT_LE(moves, 7);
}

TEST(MonsterKinds, AGunbotRisesThenShowsItsGunAndFires) {
    MonsterGame game;
    auto* bot = game.Monster<ShotgunMachineBotAI>("gunbot", {1.2f, 0});
    auto* attack = bot->GetInChildren<ShotgunMachineAiATK>(true);
    glm::vec2 start = bot->GetObject().Position();
    game.Run(0.5s);
    EXPECT_FALSE(attack->spriteWeapon->IsActiveSelf());
    EXPECT_EQ(bot->animator->State(), "spawn") << "it rises in the last 0.6 s before it acts";
    // The landing drop is already over when start is taken, so any distance here would be the
    // bot's own walking.
    EXPECT_LT(glm::distance(bot->GetObject().Position(), start), 0.01f) << "no tick before delayOnStart";
    game.Run(1.6s);
    EXPECT_TRUE(attack->spriteWeapon->IsActiveSelf()) << "the gun shows after delayAtkTime";
    float before = game.run.heath;
    game.Run(6s);
    EXPECT_LT(game.run.heath, before);
}

// The fuse gains a second for each second of touch and loses one for each second apart. It reaches
// 2, falls back to 1 and then needs 3 more to get to 4: after 2.6 s it stands near 3.6, and 0.8 s
// later it has burst. The blast takes 20 % of 200, which leaves 160.
TEST(MonsterKinds, ABomberBurnsItsFuseOnlyWhileTouchedAndBlastsAFifth) {
    MonsterGame game;
    game.run.maxHeath = game.run.heath = 200;
    auto* bomber = game.Monster<EnemyAI>("bomber", {1.5f, 0});
    auto* fuse = bomber->GetInChildren<ExplodeMonster>();
    fuse->TimeToExplode = 4;
    bomber->moveRate = 0;
    Ref<Object> object(&bomber->GetObject());
    auto touch = [&](bool on) {
        bomber->GetObject().SetPosition(on ? game.Where() + glm::vec2(0.08f, 0) : glm::vec2(2, 2));
    };
    touch(true);
    game.Run(2s);
    EXPECT_NEAR(fuse->TimeCount, 2, 0.25f);
    touch(false);
    game.Run(1s);
    EXPECT_NEAR(fuse->TimeCount, 1, 0.3f);
    touch(true);
    game.Run(2.6s);
    EXPECT_TRUE(object.Get()) << "not yet";
    game.Run(0.8s);
    EXPECT_FALSE(object.Get()) << "it burst about three seconds after the second touch";
    game.Run(0.2s);
    EXPECT_NEAR(game.run.heath, 160, 0.5f) << "20 % of the maximum health";
}

TEST(MonsterKinds, AnEnchanterLinksThreeAndGivesAFreedSlotToTheNext) {
    // The hero stands far off at (3, 3), so neither it nor its fight disturbs the group around the
    // enchanter at the origin.
    MonsterGame game({}, {3, 3});
    auto* hexer = game.Monster<EnemyAI>("hexer", {0, 0});
    // Enchanter and rats are frozen so that their distances change only when the test moves one;
    // linking goes on regardless.
    hexer->Freeze(true);
    auto* links = hexer->GetInChildren<Enchanter>();
    std::vector<EnemyAI*> others;
    for (glm::vec2 at : {glm::vec2(0.3f, 0), glm::vec2(-0.3f, 0), glm::vec2(0, 0.3f), glm::vec2(0, -0.3f)}) {
        EnemyAI* other = game.Monster<EnemyAI>("rat", at);
        other->Freeze(true);
        others.push_back(other);
    }
    game.Run(0.2s);
    int linked = 0;
    for (EnemyAI* other : others) linked += other->EnchantedBuff() ? 1 : 0;
    EXPECT_EQ(linked, 3);
    EXPECT_FALSE(others[3]->EnchantedBuff()) << "the fourth waits";
    EXPECT_TRUE(links->MagicRing->IsActiveSelf());
    float max = others[0]->MaxHeath;
    EXPECT_FLOAT_EQ(others[0]->heath, 2 * max) << "health doubles, the maximum stays";
    // The linked rat has 2 x max and loses half a max, leaving 1.5 x max. Moving it out of reach
    // ends the link, which halves what is left to 0.75 x max.
    game.Strike(*others[0], max / 2);
    others[0]->GetObject().SetPosition({2, -2});
    game.Run(0.2s);
    EXPECT_FALSE(others[0]->EnchantedBuff());
    EXPECT_FLOAT_EQ(others[0]->heath, 0.75f * max) << "unlinked: half of what was left";
    EXPECT_TRUE(others[3]->EnchantedBuff()) << "the fourth takes the freed slot";
    game.Strike(*hexer, 100000);
    game.Run(1s);
    for (EnemyAI* other : others) EXPECT_FALSE(other->EnchantedBuff()) << "the enchanter's death ends every link";
}

TEST(MonsterKinds, ANetStunsAPlayerForTwoSecondsOnce) {
    MonsterGame game;
    App::Scope scope(game.GetApp());
    Object* thrown = game.EffManager().Spawn({1, 0}, 85);
    auto* net = thrown->Get<NetKuaToa>();
    net->Setup(game.Where());
    // The wait gives up after 120 frames, or two seconds, so a net that misses fails the assertion
    // below instead of hanging the test.
    int frames = 0;
    while (!game.avatar->isStun && frames++ < 120) game.Frame();
    ASSERT_TRUE(game.avatar->isStun);
    EXPECT_TRUE(net->despawn);
    Object* second = game.EffManager().Spawn({0.3f, 0}, 85);
    second->Get<NetKuaToa>()->Setup(game.Where());
    game.Run(0.5s);
    EXPECT_TRUE(second->Get<NetKuaToa>()->despawn) << "the second net caught the player too";
    // This brings the time since the first catch to 1.9 s, just inside the stun, and the next run
    // to 2.1 s, just past it. A second net that added its own two seconds would keep the hero
    // stunned at the last check.
    game.Run(1.4s);
    EXPECT_TRUE(game.avatar->isStun);
    game.Run(0.2s);
    EXPECT_FALSE(game.avatar->isStun) << "two seconds after the first net: not stunned a second time";
    game.Run(1s);
    // A used net is switched off but not destroyed, as it goes back to the effect pool, so its
    // pointer can still be read here.
    EXPECT_FALSE(thrown->IsActive()) << "parked";
}

TEST(MonsterKinds, AFishmanThrowsNetsAtThePlayer) {
    MonsterGame game;
    game.Monster<EnemyAI>("fishman", {1.0f, 0});
    bool stunned = false;
    // The stun is looked for on every frame, because it lasts only two seconds and could have come
    // and gone before a single check at the end.
    for (int i = 0; i < 60 * 10 && !stunned; i++) {
        game.Frame();
        stunned = game.avatar->isStun;
    }
    EXPECT_TRUE(stunned);
}

TEST(MonsterKinds, AShamanDrawsItsFlasksByWeightAndTheyBurstWhereTheHeroStood) {
    MonsterGame game;
    auto* shaman = game.Monster<EnemyAI>("goblin_shaman", {1.0f, 0});
    auto* throws = shaman->GetInChildren<WizardGoblin>();
    // In this kind rate is a list of weights, one for each flask, and not the time of the next
    // attack. With 1, 3 and 0 the second flask comes three times as often as the first, about 3000
    // to 1000 in 4000 draws, and the third never does.
    throws->rate = {1, 3, 0};
    int counts[3] = {};
    for (int i = 0; i < 4000; i++) counts[throws->DrawPotion()]++;
    EXPECT_NEAR(static_cast<float>(counts[1]) / static_cast<float>(counts[0]), 3, 0.4f);
    EXPECT_EQ(counts[2], 0);
    throws->rate = {1, 0, 0};  // poison only
    float before = game.run.heath;
    game.Run(8s);
    EXPECT_LT(game.run.heath, before) << "a flask's puddle hurts";
}

// The two health values lie on either side of the cap: 2 % of 100 is 2, while 2 % of 5000 would be
// 100 and is held to 50. A second burst would double the loss and fail.
TEST(MonsterKinds, AMushroomTakesTwoPercentAndDies) {
    for (float maxHeath : {100.0f, 5000.0f}) {
        MonsterGame game;
        game.run.maxHeath = game.run.heath = maxHeath;
        auto* mushroom = game.Monster<EnemyAI>("mushroom", {0.3f, 0});
        Ref<Object> object(&mushroom->GetObject());
        game.Run(3s);
        EXPECT_FALSE(object.Get());
        EXPECT_NEAR(maxHeath - game.run.heath, std::min(maxHeath * 0.02f, 50.0f), 0.01f) << "once";
    }
}

TEST(MonsterKinds, ABladeSentryHitsTwicePerSwing) {
    MonsterGame game;
    auto* sentry = game.Monster<EnemyAI>("blade_sentry", {0.14f, 0});
    sentry->moveRate = 0;
    auto* sword = sentry->GetInChildren<MachineSwordAiAtk>();
    // A rate of 0 makes the first swing due at once, and a delay of 100 s keeps the next one out
    // of the 2 s run, so the loss of two hits belongs to a single swing.
    sword->delay = 100;  // one swing only
    sword->rate = 0;
    game.Run(2s);
    float hit = game.MonsterHit(sword->dameScale);
    EXPECT_NEAR(100 - game.run.heath, 2 * hit, 0.05f);
}

TEST(MonsterKinds, AnEyeLaysOutOnePatternAtATimeAndFiresIt) {
    MonsterGame game;
    auto* eye = game.Monster<EnemyAI>("eye", {1.0f, 0});
    auto* pattern = eye->GetInChildren<EnemyAiATKSkill1>();
    pattern->delay = 100;
    // With its own attack put off, the eye starts only the pattern the test asks for, and the
    // target that its AI would pick has to be set by hand before Shot.
    pattern->rate = 1e9;
    App::Scope scope(game.GetApp());
    pattern->Mycollison = Ref<Object>(&game.avatar->GetObject());
    pattern->Shot();
    game.Run(0.5s);
    EXPECT_TRUE(pattern->PatternRunning());
    EXPECT_TRUE(eye->BlockWalkIdle) << "it stands while it lays out the pattern";
    size_t laid = pattern->bullets.size();
    EXPECT_EQ(laid, 8u);
    // The bullet count must stay at 8. A second pattern laid over the first would raise it, and
    // would also blur when the eye may walk again.
    pattern->Shot();  // a shot while the pattern runs starts no second one
    game.Run(0.1s);
    EXPECT_EQ(pattern->bullets.size(), laid);
    float before = game.run.heath;
    game.Run(2.5s);
    EXPECT_FALSE(pattern->PatternRunning());
    EXPECT_FALSE(eye->BlockWalkIdle);
    EXPECT_LT(game.run.heath, before) << "the pattern flies at the hero";
}

TEST(MonsterKinds, AGAModeShooterFiresMoreLinesOnNormalAndHard) {
    struct Case {
        PlatManager::HardMode mode;
        int lines;
    };
    // Each case names the highest number of lines its mode adds. Easy fires one line on every
    // shot; the harder modes mix two different counts, and the one named here comes on about 40 %
    // of the shots.
    for (Case c : {Case{PlatManager::HardMode::Easy, 1}, Case{PlatManager::HardMode::Normal, 2},
                   Case{PlatManager::HardMode::Hard, 3}}) {
        MonsterGame game;
        App::Scope scope(game.GetApp());
        PlatManager::SetMode(c.mode);
        auto* cactus = game.Monster<EnemyAI>("cactus", {3, 0});
        EnemyAIATK* attack = cactus->enemyAIATK.Get();
        // Without a delay, Shot has already chosen its lines when it returns, so shot->line can be
        // read after each call and no game time has to pass between the 400 shots.
        attack->delayShot = 0;  // each shot's lines at once
        std::map<int, int> seen;
        for (int i = 0; i < 400; i++) {
            attack->Shot();
            seen[attack->shot->line]++;
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.lines == 1 ? 1 : 2) << static_cast<int>(c.mode);
        // At 0.4 the share over 400 shots varies by about 0.025, so a margin of 0.08 rarely fails
        // by chance but still tells 0.4 from a half.
        if (c.lines > 1) EXPECT_NEAR(seen[c.lines] / 400.0, 0.4, 0.08) << static_cast<int>(c.mode);
    }
}

TEST(MonsterKinds, AnArmedMonsterSwingsItsWeaponAndMissesATargetThatLeft) {
    MonsterGame game;
    auto* skeleton = game.Monster<EnemyAI>("skeleton", {0.15f, 0});
    skeleton->moveRate = 0;
    auto* attack = skeleton->enemyAIATK.Get();
    // One attack only, and a monster that cannot walk: otherwise it could follow the hero or swing
    // again, and the health would no longer show whether the first blow checked its reach when it
    // landed.
    attack->delay = 100;
    attack->rate = 0;
    game.Run(0.1s);
    EXPECT_TRUE(attack->Weapon()->IsActive());
    game.avatar->GetObject().SetPosition({-2, 0});  // out of reach during the wind-up
    game.Run(1s);
    EXPECT_FLOAT_EQ(game.run.heath, 100);
}

// Lungers start farther out, at 0.24, than the 0.14 or 0.15 of those that knock back, so their
// leap has ground to cover. Since moveRate is 0, any approach is the attack's own.
TEST(MonsterKinds, AKnockbackHitPushesTheHeroAwayAndALungeCarriesTheMonsterIn) {
    struct Case {
        const char* name;
        bool knockback;  // else it lunges
        float at;
    };
    for (Case c : {Case{"sand_crab", true, 0.14f}, Case{"ice_crab", true, 0.14f}, Case{"yeti", true, 0.15f},
                   Case{"spider", false, 0.24f}, Case{"moss_spider", false, 0.24f}}) {
        SCOPED_TRACE(c.name);
        MonsterGame game;
        auto* monster = game.Monster<EnemyAI>(c.name, {c.at, 0});
        monster->moveRate = 0;
        auto* attack = monster->enemyAIATK.Get();
        attack->delay = 100;  // one blow only
        attack->rate = 0;
        glm::vec2 hero = game.Where(), body = monster->GetObject().Position();
        game.Run(1.5s);
        EXPECT_LT(game.run.heath, 100) << "the blow lands";
        if (c.knockback) {
            // Both distances are measured from where the monster stood before the blow, so only
            // the hero's movement counts, even if the monster shifts as it strikes.
            EXPECT_GT(glm::distance(game.Where(), body) - glm::distance(hero, body), 0.05f)
                << "the hero is thrown back";
        } else {
            // The hero is at the origin and the monster on its positive x side, so a leap towards
            // the hero makes x smaller and this difference positive.
            EXPECT_GT(body.x - monster->GetObject().Position().x, 0.05f) << "it leapt at the hero";
        }
    }
}

}  // namespace md
