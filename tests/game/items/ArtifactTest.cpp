// Artifacts: each kind's effect and its undo, the cooldown, any mix of overlapping effects with a
// death and a revive returning the player's numbers to their base, and a use as the other players
// see it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include <glm/geometric.hpp>

#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "game/combat/CombatFixture.h"
#include "game/combat/attack/AttackFixture.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/combat/projectiles/BulletKinds.h"
#include "game/combat/projectiles/BulletSystem.h"
#include "game/combat/shooters/Emitters.h"
#include "game/devtools/TestScene.h"
#include "game/dungeon/monsters/MonsterSystem.h"
#include "game/dungeon/objects/SkillObjects.h"
#include "game/foundation/effects/UnitID.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/artifacts/Artifacts.h"
#include "game/items/catalogue/ItemManager.h"
#include "support/CoopFixture.h"

namespace md {
namespace {

// One local player with the services artifacts need. Tests equip an artifact, use it, run the
// clock and compare the player's numbers with their base; calls to static accessors are made under
// an App::Scope of this game.
class ArtifactGame : public AttackGame {
public:
    explicit ArtifactGame(GameOptions options = {}) : AttackGame(std::move(options)) {
        App::Scope scope(GetApp());
        Spawn("object_manager");
        Spawn("potion_effects");
        // Read before any artifact is used, so that Speed() gives 1 for an unaffected hero.
        baseSpeed = hero->speed();
    }
    /// A live monster, known to both registries.
    PhysicalBody* Foe(glm::vec2 at, float heath = 40) {
        PhysicalBody* body = Monster(at, heath);
        App::Scope scope(GetApp());
        MonsterSystem::AddMonster(*body);
        return body;
    }
    /// The bag's copy of artifact id, in use.
    ArtifactItem& Equip(int id) {
        App::Scope scope(GetApp());
        ItemPref* item = MyBag::s()->AddItem(id);
        EXPECT_NE(item, nullptr) << id;
        // Set directly, without going through the steps a player would take to put the item in
        // use.
        item->useableItem()->inUse = true;
        return *item->artifactItem();
    }
    void Use(ArtifactItem& artifact) {
        App::Scope scope(GetApp());
        artifact.Use();
    }
    // Units are told apart by number alone. In these tests 2 is the shield's bubble, 61 the
    // summoned knight, 121 the turret's box, 123 the turret and 165 the fireman's bolt.
    int Count(int unitId) {
        int count = 0;
        for (UnitID* unit : FindAll<UnitID>())
            if (unit->UnitId == unitId) count++;
        return count;
    }
    // Invulnerability overrides the scale, so 0 is reported even while DamtakenScale itself is 1.
    float DamageTaken() {
        App::Scope scope(GetApp());
        return ControllPlayer::Invulnerable() ? 0 : *ControllPlayer::DamtakenScale;
    }
    float DamageDealt() { return *PlayerAttack::DameScaleOveral; }
    // Multiplies the scale by the speed relative to its base, so a change to either one shows: a
    // scale of 1.15 at base speed gives 1.15.
    float Speed() { return hero->SpeedScalee() * hero->speed() / baseSpeed; }

    float baseSpeed = 1;
    // Set by the test and read by the check functions in the tables. It is a plain pointer, so it
    // must not be followed once the monster may have been destroyed.
    PhysicalBody* foe = nullptr;
};

// Factors relative to an unaffected player, for whom all three are 1.
struct Numbers {
    float taken, dealt, speed;
};

void ExpectNumbers(ArtifactGame& game, Numbers want, const std::string& when) {
    EXPECT_NEAR(game.DamageTaken(), want.taken, 1e-5f) << when << ": damage taken";
    EXPECT_NEAR(game.DamageDealt(), want.dealt, 1e-5f) << when << ": damage dealt";
    EXPECT_NEAR(game.Speed(), want.speed, 1e-5f) << when << ": speed";
}

// Each case looks at its effect once while it runs and once after it should be over. Times count
// from the use: the shield is checked at 1 s, then the game runs the remaining 4.5 s up to 5.5 s.
TEST(Artifact, EachKindDoesItsEffectAndUndoesIt) {
    struct Case {
        int id;
        const char* what;
        double during;  // seconds after the use at which the effect is looked at
        std::function<void(ArtifactGame&)> check;
        double after;  // seconds after the use by which everything is undone
    };
    const Numbers base{1, 1, 1};
    const Case cases[] = {
        {178, "the shield halves the damage taken", 1,
         [](ArtifactGame& g) {
             ExpectNumbers(g, {0.5f, 1, 1}, "shield");
             EXPECT_EQ(g.Count(2), 1) << "its bubble";
         },
         5.5},
        {169, "the amulet adds half the damage and grows its user", 1,
         [](ArtifactGame& g) {
             ExpectNumbers(g, {1, 1.5f, 1}, "amulet");
             EXPECT_NEAR(g.hero->GetObject().Local().scale.x, 1.4f, 0.05f);
         },
         10.6},
        {159, "the knight's transformation", 2,
         [](ArtifactGame& g) {
             // The transformation moves all three numbers at once: less damage taken and more
             // dealt, at the price of speed.
             ExpectNumbers(g, {0.8f, 1.5f, 0.8f}, "transformed");
             EXPECT_TRUE(*KnightHatArtifactV2::isUsing);
         },
         12},
        {160, "the knight's shield takes no damage", 2,
         [](ArtifactGame& g) {
             ExpectNumbers(g, {0, 1, 1}, "shielded");
             EXPECT_TRUE(*KnightHatV3::isUsing);
         },
         4.5},
        {157, "the archer's rapid fire", 1,
         [](ArtifactGame& g) {
             ExpectNumbers(g, {0.8f, 1, 1.15f}, "rapid fire");
             EXPECT_TRUE(*ArcherHatV2::isUsingArcherHatV2);
             EXPECT_LT(*PlayerAttack::timeAtkScale, 1);
         },
         3.5},
        {162, "the wizard stops time", 1,
         [](ArtifactGame& g) {
             // Bullets and monsters are stopped by separate flags, so both are checked.
             EXPECT_TRUE(BulletSystem::freeze());
             EXPECT_TRUE(MonsterSystem::freezeAll());
         },
         4.5},
        {168, "the plague doctor poisons and strikes harder", 1,
         [](ArtifactGame& g) {
             ExpectNumbers(g, {1, 1.25f, 1}, "plague");
             EXPECT_TRUE(g.foe->isPoison);
         },
         6.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each case, so that an effect that was not undone cannot leak into the
        // next one.
        ArtifactGame game;
        game.foe = game.Foe({0.6f, 0});
        ArtifactItem& artifact = game.Equip(c.id);
        int casts = SaveData::castSpell();
        game.Use(artifact);
        EXPECT_EQ(SaveData::castSpell(), casts + 1);
        // Asked before any frame runs: the cooldown has to start inside the use itself.
        EXPECT_FALSE(artifact.CanUseArtifact()) << "cooling down";
        game.Run(std::chrono::duration<double>(c.during));
        c.check(game);
        game.Run(std::chrono::duration<double>(c.after - c.during));
        ExpectNumbers(game, base, "after");
        // Looks at the flags of every kind, not just the one used, so an artifact that sets
        // another's flag is caught as well.
        EXPECT_FALSE(*KnightHatArtifactV2::isUsing || *KnightHatV3::isUsing || *ArcherHatV2::isUsingArcherHatV2 ||
                     BulletSystem::freeze() || MonsterSystem::freezeAll());
        EXPECT_NEAR(game.hero->GetObject().Local().scale.x, 1, 0.01f);
    }
}

// These kinds are judged by what they do to the hero's health, position or surroundings. Each
// check runs once, after its own wait, and receives the hero's position from before the use.
TEST(Artifact, TheKindsThatActOnTheWorldDoSo) {
    struct Case {
        int id;
        const char* what;
        double wait;
        std::function<void(ArtifactGame&, glm::vec2 start)> check;
    };
    const Case cases[] = {
        {170, "the heal book heals 30% in whole points", 0.1,
         [](ArtifactGame& g, glm::vec2) {
             // The share is of the maximum health, not of the 10 points left, and its fraction is
             // dropped: a maximum of 45 would give 13.5, so 13 points and a health of 23.
             EXPECT_FLOAT_EQ(PlayerInfo::s().Heath(), 10 + std::trunc(0.3f * PlayerInfo::MaxHeath()));
         }},
        {171, "the magic book heals a quarter", 0.1,
         [](ArtifactGame& g, glm::vec2) {
             EXPECT_FLOAT_EQ(PlayerInfo::s().Heath(), 10 + std::trunc(0.25f * PlayerInfo::MaxHeath()));
         }},
        {164, "the healman heals a fifth and fills the shield", 0.1,
         [](ArtifactGame& g, glm::vec2) {
             EXPECT_GT(PlayerInfo::s().Heath(), 10);
             // The setup empties the energy, so a full value can only come from the artifact.
             EXPECT_FLOAT_EQ(PlayerInfo::s().Energy(), PlayerInfo::MaxEnergy());
         }},
        {174, "the teleport lands on the monster", 0.5,
         [](ArtifactGame& g, glm::vec2) {
             EXPECT_LT(glm::distance(g.hero->thisPos(), g.foe->GetObject().Position()), 1e-3f);
             // A scale back at 1 shows that the teleport leaves the hero at its normal size.
             EXPECT_NEAR(g.hero->GetObject().Local().scale.x, 1, 0.01f);
         }},
        {179, "the second teleport lands and charges the next shot", 0.5,
         [](ArtifactGame& g, glm::vec2) {
             EXPECT_LT(glm::distance(g.hero->thisPos(), g.foe->GetObject().Position()), 1e-3f);
             EXPECT_FLOAT_EQ(*PlayerAttack::BuffFirstDame, 1.5f);
         }},
        {156, "the archer dashes through the monster and comes back", 2.5,
         [](ArtifactGame& g, glm::vec2 start) {
             // 40 is the health Foe gives by default, so anything lower means a hit.
             EXPECT_LT(g.foe->heath, 40) << "the dash hit it";
             EXPECT_LT(glm::distance(g.hero->thisPos(), start), 1e-3f) << "and returned";
         }},
        {158, "the knight hat summons a knight", 0.2, [](ArtifactGame& g, glm::vec2) { EXPECT_EQ(g.Count(61), 1); }},
        {161, "the wizard hat fires three hopping bolts", 0.05,
         [](ArtifactGame& g, glm::vec2) { EXPECT_EQ(g.FindAll<MagicBullet>().size(), 3u); }},
        {163, "the fireman's bolt flies at the aimed monster", 0.05,
         [](ArtifactGame& g, glm::vec2) { EXPECT_EQ(g.Count(165), 1); }},
        {173, "the turret box lands a turret on the aimed monster", 1.5,
         [](ArtifactGame& g, glm::vec2) {
             // An assertion, because without a turret the position check in the loop below would
             // never run and would pass unnoticed.
             ASSERT_EQ(g.Count(123), 1);
             EXPECT_EQ(g.Count(121), 0) << "the box is gone";
             for (UnitID* unit : g.FindAll<UnitID>())
                 if (unit->UnitId == 123)
                     EXPECT_LT(glm::distance(unit->GetObject().Position(), glm::vec2(0.6f, 0.1f)), 1e-3f)
                         << "where the monster stood when it was aimed at (its shots push it back)";
         }},
        {180, "the turret kit is its units alone", 0.1, [](ArtifactGame& g, glm::vec2) { EXPECT_EQ(g.Count(123), 1); }},
        {167, "the plague doctor's gun fires from the user", 0.5,
         [](ArtifactGame& g, glm::vec2) { EXPECT_NE(g.hero->GetObject().GetInChildren<AutoShot2Side>(), nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArtifactGame game;
        game.foe = game.Foe({0.6f, 0.1f});
        {
            // Low health and no energy leave room for the healing kinds to show. The monster is
            // made the current target because the firebolt and the turret box do nothing without
            // one.
            App::Scope scope(game.GetApp());
            PlayerInfo::s().Heath(10);
            PlayerInfo::s().Energy(0);
            *PlayerAttack::enemy = Ref<Object>(&game.foe->GetObject());
        }
        // Taken before the use, since the teleports and the dash move the hero.
        glm::vec2 start = game.hero->thisPos();
        ArtifactItem& artifact = game.Equip(c.id);
        game.Use(artifact);
        EXPECT_FALSE(artifact.CanUseArtifact());
        game.Run(std::chrono::duration<double>(c.wait));
        c.check(game, start);
    }
}

TEST(Artifact, TheArchersDashThatKillsItsMonsterComesBackWithoutAFault) {
    ArtifactGame game;
    // The dead monster may be gone by the end: it is watched through a reference.
    Ref<PhysicalBody> foe(game.Foe({0.6f, 0.1f}, 1));
    // With a health of 1 the monster dies on the way out, so the return has to work without it.
    glm::vec2 start = game.hero->thisPos();
    game.Use(game.Equip(156));
    game.Run(2.5s);
    // Either outcome is fine: the object is already gone, or it is still there and marked dead.
    // The reference is tested first, so a destroyed monster is never read.
    EXPECT_TRUE(!foe || foe->isDead);
    EXPECT_LT(glm::distance(game.hero->thisPos(), start), 1e-3f) << "and returned";
}

// FindAll can also return bullets whose object is inactive; those add 0 and are left out of the
// count.
int LiveShots(ArtifactGame& game) {
    int count = 0;
    for (Bullet* shot : game.FindAll<Bullet>()) count += shot->GetObject().IsActive();
    return count;
}

TEST(Artifact, TheTurretShootsTheNearestMonsterAndRestsWhenNoneIsLeft) {
    ArtifactGame game;
    // 1000 health keeps the monster alive through the shooting, so the turret has a target until
    // the test removes it.
    game.foe = game.Foe({0.6f, 0.1f}, 1000);
    ArtifactItem& kit = game.Equip(180);
    game.Use(kit);
    game.Run(2s);
    ASSERT_EQ(game.Count(123), 1);
    // At least 15 points must be gone after 2 s, which takes three hits of 5.
    EXPECT_GE(1000 - game.foe->heath, 3 * 5) << "several shots of 5 hit it";
    auto* gun = game.Find<AutoShooter2D>();
    ASSERT_TRUE(gun);
    EXPECT_FALSE(gun->pauseRepeat);

    {
        App::Scope scope(game.GetApp());
        // From here on game.foe must not be used: its monster is destroyed with the others.
        MonsterSystem::DestroyAllMonster();
    }
    game.Run(0.1s);
    EXPECT_TRUE(gun->pauseRepeat) << "no monster: it rests";
    // Shots already in the air may still land or expire, so the later count may fall but must not
    // rise.
    int flying = LiveShots(game);
    game.Run(1.5s);
    EXPECT_LE(LiveShots(game), flying) << "and fires nothing more";
    EXPECT_EQ(game.Count(123), 1) << "it stays for its scene";
}

// No monster is spawned and no target is set. The use must then cost nothing: the artifact stays
// ready and the cast counter does not move.
TEST(Artifact, WithoutATargetTheFireboltAndTheTurretKeepTheirCooldown) {
    ArtifactGame game;
    for (int id : {163, 173}) {
        ArtifactItem& artifact = game.Equip(id);
        int casts = SaveData::castSpell();
        game.Use(artifact);
        EXPECT_TRUE(artifact.CanUseArtifact()) << id;
        EXPECT_EQ(SaveData::castSpell(), casts) << id;
    }
}

TEST(Artifact, TheCooldownRunsFromOneToZeroAndAFullScaleMakesItReady) {
    ArtifactGame game;
    ArtifactItem& shield = game.Equip(178);
    EXPECT_TRUE(shield.CanUseArtifact()) << "a new artifact is ready";
    game.Use(shield);
    // The value is the share of the cooldown still to run, 1 just after a use and 0 when ready.
    EXPECT_NEAR(shield.curCoolDownP(), 1, 0.01f);
    game.Run(std::chrono::duration<double>(shield.coolDownTime / 2));
    EXPECT_NEAR(shield.curCoolDownP(), 0.5f, 0.02f);
    // About half the cooldown is still left here. The share must read exactly 0 after the next
    // frame, not a negative number.
    shield.ScaleCooldown(1);
    game.Frame();
    EXPECT_FLOAT_EQ(shield.curCoolDownP(), 0);
    EXPECT_TRUE(shield.CanUseArtifact());
}

// Effects that change the same number overlap here, so each must take back just its own part,
// whatever else is still running. Restoring a value saved at the start would bring back another
// effect's change.
TEST(Artifact, AnyMixOfOverlappingEffectsADeathAndAReviveLeaveTheBaseNumbers) {
    const int kinds[] = {178, 169, 159, 160, 157, 168};
    for (bool dies : {false, true}) {
        SCOPED_TRACE(dies ? "with a death and a revive in the middle" : "running out");
        ArtifactGame game;
        game.Foe({0.6f, 0});
        // Staggered, so that the effects start and end in every order.
        for (int id : kinds) {
            game.Use(game.Equip(id));
            // Six uses 0.7 s apart put the last shield at 4.2 s, while the first one has until 5.5
            // s to be undone.
            game.Run(0.7s);
        }
        game.Use(game.Equip(178));  // a second shield over the first
        if (dies) {
            App::Scope scope(game.GetApp());
            game.hero->Death();
            game.Frame();
            game.hero->SetActive(true);
            game.Frame();
            // A death has to end the running effects at once; the revived hero may not wait for
            // their timers.
            ExpectNumbers(game, {1, 1, 1}, "just revived");
        }
        // Longer than any effect here: the transformation, the longest, is over 12 s after its
        // use. After a death this also gives leftover timers the chance to undo an effect a second
        // time, which would push the numbers off their base.
        game.Run(20s);
        ExpectNumbers(game, {1, 1, 1}, "all over");
        {
            App::Scope scope(game.GetApp());
            // The parts are read one by one because the combined values can hide an error:
            // DamageTaken() ignores the scale during invulnerability, and Speed() is a product in
            // which two wrong factors could cancel out.
            EXPECT_FLOAT_EQ(*ControllPlayer::DamtakenScale, 1);
            EXPECT_FALSE(ControllPlayer::Invulnerable());
            EXPECT_FLOAT_EQ(game.hero->SpeedScalee(), 1);
            EXPECT_FLOAT_EQ(game.hero->speed(), game.baseSpeed);
        }
    }
}

/// Two players in a room, each with a networked hero and the artifacts.
class CoopArtifacts : public CoopFixture {
public:
    CoopArtifacts() : CoopFixture(Options()) {
        for (int i = 0; i < 2; i++)
            In(i, [](Realtime&) {
                // Spawned on both clients, since each runs its own app and must be able to show
                // the other's artifacts.
                for (const char* service : {"effect_manager", "item_manager", "bag", "bullet_system", "object_manager"})
                    App::Current().Instantiate(service, {0, 0});
            });
        Run(1.2);
    }
    // Static because it is called to build the base class, before this object's own part exists.
    static CoopOptions Options() {
        CoopOptions options;
        options.players = 2;
        options.hub = true;
        options.heroes = true;
        return options;
    }
    /// Player index's copy of player owner's hero.
    ControllPlayer* Hero(int index, int owner) {
        // Looked up in that client's own list of views. Hero(1, 0) is what player 1 sees of player
        // 0; the result is null if the client does not know the view.
        return In(index, [&](Realtime& r) -> ControllPlayer* {
            NetworkView* view = r.FindView(HeroView(owner));
            return view ? view->Get<ControllPlayer>() : nullptr;
        });
    }
};

// Player 0 uses the artifact and player 1 watches. What can be seen must appear on player 1's copy
// of player 0, while player 1's own numbers stay at their base.
TEST(Artifact, AnotherPlayerSeesTheUseOnTheUserAndKeepsItsOwnNumbers) {
    struct Case {
        int id;
        const char* what;
        std::function<void(CoopArtifacts&)> check;
    };
    const Case cases[] = {
        {169, "the amulet grows the user everywhere and strengthens only the user",
         [](CoopArtifacts& coop) {
             EXPECT_NEAR(coop.Hero(1, 0)->GetObject().Local().scale.x, 1.4f, 0.05f) << "the user's copy grew";
             EXPECT_NEAR(coop.Hero(1, 1)->GetObject().Local().scale.x, 1, 0.01f) << "the watcher did not";
             coop.In(1, [](Realtime&) { EXPECT_FLOAT_EQ(*PlayerAttack::DameScaleOveral, 1); });
             coop.In(0, [](Realtime&) { EXPECT_FLOAT_EQ(*PlayerAttack::DameScaleOveral, 1.5f); });
         }},
        {178, "the shield's bubble shows on the user's copy, its guard only on the user",
         [](CoopArtifacts& coop) {
             ControllPlayer* copy = coop.Hero(1, 0);
             bool bubble = false;
             coop.In(1, [&](Realtime&) {
                 // The parent is compared too, so a bubble attached to the watcher's own hero
                 // would not count.
                 for (UnitID* unit : App::Current().FindAll<UnitID>())
                     if (unit->UnitId == 2 && unit->GetObject().Parent() == &copy->GetObject()) bubble = true;
                 EXPECT_FLOAT_EQ(*ControllPlayer::DamtakenScale, 1);
             });
             EXPECT_TRUE(bubble);
             coop.In(0, [](Realtime&) { EXPECT_FLOAT_EQ(*ControllPlayer::DamtakenScale, 0.5f); });
         }},
        {162, "time stops on every client",
         [](CoopArtifacts& coop) {
             for (int i = 0; i < 2; i++) coop.In(i, [](Realtime&) { EXPECT_TRUE(BulletSystem::freeze()); });
         }},
        {159, "the knight turns into the titan on the other client too",
         [](CoopArtifacts& coop) {
             EXPECT_EQ(coop.Hero(1, 0)->animator->controller, "titan");
             EXPECT_NE(coop.Hero(1, 1)->animator->controller, "titan");
         }},
        {161, "each client shows exactly the bolts fired, flying for the user",
         [](CoopArtifacts& coop) {
             for (int i = 0; i < 2; i++)
                 coop.In(i, [&](Realtime&) {
                     auto bolts = App::Current().FindAll<MagicBullet>();
                     // Exactly three on each client: a bolt fired once locally and again on
                     // receiving the call would give six.
                     EXPECT_EQ(bolts.size(), 3u) << "client " << i;
                     for (MagicBullet* bolt : bolts) EXPECT_EQ(bolt->shootFromPlayer, coop.HeroView(0));
                 });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoopArtifacts coop;
        coop.In(0, [&](Realtime&) {
            ItemPref* item = MyBag::s()->AddItem(c.id);
            item->artifactItem()->Use();
        });
        // Time for the use to reach the other client.
        coop.Run(1);
        c.check(coop);
    }
}

TEST(ArtifactPerks, CooldownPowerAndKillsFollowThePerks) {
    ArtifactGame game;
    // Declared after the game and so destroyed before it. CombatSeams::perks points at this local
    // object until the last line of the test clears it.
    TestPerks perks;
    {
        App::Scope scope(game.GetApp());
        *CombatSeams::perks = &perks;
    }
    perks.percent[46] = 1;
    ArtifactItem& shield = game.Equip(178);
    game.Use(shield);
    game.Frame();
    EXPECT_TRUE(shield.CanUseArtifact()) << "perk 46 at 100% leaves no cooldown";
    // Cleared so that the uses below get their normal cooldown again.
    perks.percent.clear();

    // Each kill of the local player during the time stop lengthens it by perk 44's value.
    perks.value[44] = 2;
    game.Use(game.Equip(162));
    // The kills must fall inside the stop, which lasts 4 s unaided. At 3 s two kills add 2 s each
    // and move its end to 8 s: still stopped at 7 s, over at 8.2 s.
    game.Run(3s);
    for (int kill = 0; kill < 2; kill++) {
        App::Scope scope(game.GetApp());
        ArtifactKills::MonsterKilled(game.hero->viewId());
    }
    game.Run(4s);
    EXPECT_TRUE(BulletSystem::freeze()) << "4 s and two kills of 2 s: still stopped at 7 s";
    game.Run(1.2s);
    EXPECT_FALSE(BulletSystem::freeze());

    // A summon's kill readies the knight hat sooner by perk 23.
    perks.percent[23] = 0.5f;
    ArtifactItem& knight = game.Equip(158);
    game.Use(knight);
    float before = knight.curCoolDown;
    {
        App::Scope scope(game.GetApp());
        // The killer is given as the summon's owner id, not the hero's view, and it is this kind
        // of kill that perk 23 rewards.
        ArtifactKills::MonsterKilled(OwnerId::Summon);
    }
    // The reduction is a share of the full cooldown, not of what remains: from a full cooldown T,
    // 0.5 leaves T / 2.
    EXPECT_FLOAT_EQ(knight.curCoolDown, before - 0.5f * knight.coolDownTime);
    App::Scope scope(game.GetApp());
    *CombatSeams::perks = nullptr;
}

TEST(ArtifactPerks, TheKnightsPowerFactorGrowsAsTheShieldEmpties) {
    struct Case {
        float perk25, shield, factor;
    };
    // The expected values follow 1 + (1 - shield) / perk25: 1 + 1 / 2 = 1.5 for an empty shield
    // and 1 + 0.5 / 4 = 1.125 for a half-full one. A perk of 0 is a case of its own and gives 1,
    // with no division.
    for (Case c : {Case{0, 0, 1}, Case{2, 1, 1}, Case{2, 0, 1.5f}, Case{4, 0.5f, 1.125f}})
        EXPECT_FLOAT_EQ(KnightHatArtifactV2::PowerFactor(c.perk25, c.shield), c.factor) << c.perk25 << " " << c.shield;
}

TEST(ArtifactLook, AShieldedGrownHeroBesideATurretJustDelivered) {
    ArtifactGame game(GameOptions().WithWindow());
    {
        App::Scope scope(game.GetApp());
        BuildTestScene(game.GetApp());
        // The scene's own figures are removed, so that the monster spawned below is the one the
        // turret is aimed at.
        for (const char* standIn : {"knight", "archer", "slime", "skeleton", "goblin"})
            if (Object* object = game.FindByName(standIn)) game.GetApp().Destroy(object);
        game.Spawn("paper_clear");
    }
    game.foe = game.Foe({0.5f, 0.1f});
    {
        App::Scope scope(game.GetApp());
        *PlayerAttack::enemy = Ref<Object>(&game.foe->GetObject());
    }
    game.Use(game.Equip(178));
    game.Use(game.Equip(169));
    game.Use(game.Equip(173));
    // Long enough for the turret to land, yet short of the end of both the shield and the amulet,
    // so that all three are in the picture.
    game.Run(1.2s);
    {
        App::Scope scope(game.GetApp());
        PaperClear::s->Get()->Show();
    }
    game.Run(0.3s);
    App::Scope scope(game.GetApp());
    game.GetApp().Draw();
    Renderer& renderer = game.GetApp().Get<Renderer>();
    // Only checks that a frame with some width was drawn; how it looks is left to a person with
    // the screenshot, which is written only when the environment variable names a folder.
    EXPECT_GT(renderer.CaptureFrame().size.x, 0);
    if (const char* shots = std::getenv("MORROWDEEP_TEST_SHOTS"))
        EXPECT_TRUE(renderer.Screenshot(std::filesystem::path(shots) / "artifacts-in-use.png"));
}

TEST(ArtifactPerks, TheBagShortensTheCooldownOfAnArtifactItHolds) {
    ArtifactGame game;
    ArtifactItem& firebolt = game.Equip(163);
    // Set by hand because the firebolt has no target here, and a use without one starts no
    // cooldown.
    firebolt.curCoolDown = 100;
    App::Scope scope(game.GetApp());
    EXPECT_TRUE((*CombatSeams::bag)->ScaleArtifactCooldown(163, 0.5f));
    // The bag takes off a share of the artifact's full cooldown time, not half of the 100 that
    // remain.
    EXPECT_FLOAT_EQ(firebolt.curCoolDown, 100 - 0.5f * firebolt.coolDownTime);
    EXPECT_FALSE((*CombatSeams::bag)->ScaleArtifactCooldown(178, 1)) << "none in the bag";
}

// Alone, the shared part runs at once. In a room even the user waits for its own call to return,
// so the bubble is absent right after the press and there exactly once a little later.
TEST(Artifact, TheUsersOwnSharedPartRunsAtThePressAloneAndWhenTheCallComesBackInARoom) {
    // The shield's shared part is its bubble.
    {
        ArtifactGame game;
        game.Use(game.Equip(178));
        // Counted with no frame in between, so the bubble has to be made during Use().
        EXPECT_EQ(game.Count(2), 1) << "alone: inside the press";
    }
    CoopArtifacts coop;
    auto bubbles = [&] {
        return coop.In(0, [](Realtime&) {
            int count = 0;
            for (UnitID* unit : App::Current().FindAll<UnitID>()) count += unit->UnitId == 2;
            return count;
        });
    };
    coop.In(0, [](Realtime&) { MyBag::s()->AddItem(178)->artifactItem()->Use(); });
    EXPECT_EQ(bubbles(), 0) << "in a room: not yet";
    // Lets the call travel out and back before the second count.
    coop.Run(0.3);
    EXPECT_EQ(bubbles(), 1) << "once the call has come back";
}

}  // namespace
}  // namespace md
