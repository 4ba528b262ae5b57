// What every boss shares: the wait for the player and the intro, and the death that counts the
// kill, drops its clocks, clears the room and leaves one exit portal and one chest.
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/dungeon/bosses/BossFixture.h"
#include "game/dungeon/run/Portal.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/model/ItemPref.h"
#include "game/items/world/ItemMono.h"

namespace md {

namespace {

// Unit ids, as BossRoom and its Spawn take them to choose the boss; the catalogue test below walks
// the same range.
constexpr int IronBrute = 285;
constexpr int SwordWarden = 280;

// Counts dropped clocks by item id and skips world items that hold no item. It counts the whole
// level, so a caller takes the difference between two calls to learn what one death dropped.
int Clocks(GameFixture& game) {
    int count = 0;
    for (ItemMono* item : game.FindAll<ItemMono>())
        if (item->item && item->item->id == BossAI::ClockItem) count++;
    return count;
}

/// The portals left after the arrival portal has gone.
std::vector<Portal*> ExitPortals(GameFixture& game) {
    std::vector<Portal*> exits;
    // The arrival portal is recognised by object identity, not by type or place, so any other
    // portal counts as an exit. The pointers returned are plain ones, good while those portals
    // live.
    for (Portal* portal : game.FindAll<Portal>())
        if (&portal->GetObject() != PlatManager::MyPortal->Get()) exits.push_back(portal);
    return exits;
}

}  // namespace

TEST(BossBase, ABossStandsUntilReleasedAndPlaysItsIntroOnceHoweverOftenItIsReleased) {
    BossRoom fight(IronBrute);
    App::Scope scope(fight.GetApp());
    BossAI& boss = *fight.boss;
    // Two clocks matter here: the boss's 3 s timer counts from about start, the freeze and intro
    // from released, some 0.5 s later. So start + 3.2 falls near released + 2.7, and the PlayUntil
    // targets below keep rising.
    double start = fight.Now();
    fight.Play(0.5s);
    EXPECT_TRUE(boss.BlockWalkIdle) << "it waits for the player";
    EXPECT_FALSE(boss.PlayerEnter);
    boss.PlayerEnterDungeon();  // the room, when the player walks in
    EXPECT_TRUE(boss.PlayerEnter);
    double released = fight.Now();
    // 1.9 s is just inside the freeze and 2.5 s is past it but within the intro, so the two checks
    // bracket the change.
    fight.PlayUntil(released, 1.9);
    EXPECT_TRUE(boss.BlockWalkIdle) << "frozen for 2 s";
    fight.PlayUntil(released, 2.5);
    EXPECT_EQ(boss.animatorID, "Spawn");
    // The 3 s timer releases it a second time meanwhile; that release is ignored, so the intro
    // ends on time and the boss is free.
    fight.PlayUntil(start, 3.2);
    fight.PlayUntil(released, 3.2);
    EXPECT_FALSE(boss.BlockWalkIdle);
    // Another second gives a wrongly restarted intro time to freeze the boss again.
    fight.Play(1s);
    EXPECT_FALSE(boss.BlockWalkIdle);
}

TEST(BossBase, ABossWithoutIntroFightsAtOnceWhenReleased) {
    BossRoom fight(IronBrute);
    App::Scope scope(fight.GetApp());
    // Must be set before the release. The 0.5 s played afterwards is far shorter than the 2 s
    // freeze, so a boss that still went through its intro would fail the check.
    fight.boss->spawnAnimation = false;
    fight.boss->PlayerEnterDungeon();
    fight.Play(0.5s);
    EXPECT_FALSE(fight.boss->BlockWalkIdle);
}

TEST(BossBase, TheRoomReleasesItsBossWhenThePlayerIsIn) {
    RunLevel level(RunLevel::Options{
        .level = 4, .mode = PlatManager::HardMode::Normal, .seed = 1, .window = false, .standIns = false});
    App::Scope scope(level.game.GetApp());
    auto* boss = level.game.Find<BossAI>();
    ASSERT_NE(boss, nullptr) << "the boss level spawns its boss";
    // The hero starts in the boss room: the fight begins once the level has loaded, well
    // before the boss's own 3 s.
    level.game.Run(1.5s);
    EXPECT_TRUE(boss->PlayerEnter);
}

TEST(BossBase, ADeadBossCountsOnceDropsClocksClearsTheRoomAndLeavesThePortalAndAChest) {
    BossRoom fight(SwordWarden);
    App::Scope scope(fight.GetApp());
    BossAI& boss = *fight.boss;
    // The boss is destroyed during this test, so its end is observed through a Ref that then reads
    // null; the plain reference above must not be used after that.
    Ref<Object> body(&boss.GetObject());
    // Six seconds take the boss past its own 3 s release and its intro, so the death meets a
    // fighting boss.
    fight.Play(6s);
    fight.Room().SpawnMonster(BossRoom::SkeletonMinion);
    fight.Play(1s);
    ASSERT_EQ(fight.Minions(), 1);
    ASSERT_TRUE(ExitPortals(fight.level.game).empty());
    int kills = SaveData::bossKillTotal();
    // Taken before the blow, because the clocks are checked right after the death with no time
    // played between.
    int clocksBefore = Clocks(fight.level.game);
    // Ten times the maximum health makes the blow deadly whatever the boss has left.
    boss.Damage(boss.MaxHeath * 10, false, ControllPlayer::getMainPlayerViewId());
    boss.Death();  // a second death is nothing
    EXPECT_EQ(SaveData::bossKillTotal(), kills + 1);
    int clocks = Clocks(fight.level.game) - clocksBefore;
    EXPECT_GE(clocks, 2);
    EXPECT_LE(clocks, 4);
    // The times add up from the death: at 3.7 s the room is clear but the boss is still there, and
    // at 4.2 s it is gone and the portal and chest stand.
    fight.Play(3.7s);
    EXPECT_EQ(fight.Minions(), 0) << "the room is cleared 3 s after the death";
    EXPECT_TRUE(body.Get()) << "then the boss shrinks";
    fight.Play(0.5s);
    EXPECT_FALSE(body.Get());
    std::vector<Portal*> exits = ExitPortals(fight.level.game);
    // An assert rather than an expect, since exits[0] is read next; the same pointer is used again
    // after the portal has had time to open.
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_FALSE(exits[0]->InPortal) << "it opens 2 s later";
    glm::vec2 portalAt = exits[0]->GetObject().Position() - fight.Centre();
    EXPECT_NEAR(portalAt.x, 0, 1e-4f);
    EXPECT_NEAR(portalAt.y, 0.75f, 1e-4f);
    ASSERT_EQ(fight.level.chests.size(), 1u);
    EXPECT_EQ(fight.level.chests[0].quality, 3);
    glm::vec2 chestAt = fight.level.chests[0].at - fight.Centre();
    EXPECT_NEAR(chestAt.y, -0.4f, 1e-4f);
    fight.Play(2.1s);
    ASSERT_EQ(ExitPortals(fight.level.game).size(), 1u);
    EXPECT_TRUE(exits[0]->InPortal);
    // Five more seconds would bring out a late second portal or chest.
    fight.Play(5s);
    EXPECT_EQ(ExitPortals(fight.level.game).size(), 1u);
    EXPECT_EQ(fight.level.chests.size(), 1u);
}

// Both bosses die with no time played between the blows, so their endings run side by side and
// each could take itself for the last one. Ten seconds cover the ending of about 4.2 s and the
// portal's 2 s opening.
TEST(BossBase, TwoBossesThatEndTogetherLeaveOnePortalAndOneChest) {
    BossRoom fight(SwordWarden);
    App::Scope scope(fight.GetApp());
    BossAI* second = fight.Spawn(IronBrute, fight.Centre() + glm::vec2(-0.6f, 0.2f));
    ASSERT_NE(second, nullptr);
    fight.Play(6s);
    fight.boss->Damage(fight.boss->MaxHeath * 10, false, ControllPlayer::getMainPlayerViewId());
    second->Damage(second->MaxHeath * 10, false, ControllPlayer::getMainPlayerViewId());
    fight.Play(10s);
    EXPECT_TRUE(fight.level.game.FindAll<BossAI>().empty());
    EXPECT_EQ(ExitPortals(fight.level.game).size(), 1u);
    EXPECT_EQ(fight.level.chests.size(), 1u);
}

TEST(BossBase, OfTwoBossesOnlyTheOneThatFinishesLastLeavesThePortal) {
    BossRoom fight(SwordWarden);
    App::Scope scope(fight.GetApp());
    BossAI* second = fight.Spawn(IronBrute, fight.Centre() + glm::vec2(-0.6f, 0.2f));
    fight.Play(6s);
    fight.boss->Damage(fight.boss->MaxHeath * 10, false, ControllPlayer::getMainPlayerViewId());
    // Longer than the 4.2 s a single boss needs to leave its portal, so finding none here is due
    // to the living second boss and not to checking too early.
    fight.Play(5s);
    EXPECT_TRUE(ExitPortals(fight.level.game).empty()) << "another boss still fights";
    EXPECT_TRUE(fight.level.chests.empty());
    second->Damage(second->MaxHeath * 10, false, ControllPlayer::getMainPlayerViewId());
    fight.Play(5s);
    EXPECT_EQ(ExitPortals(fight.level.game).size(), 1u);
    EXPECT_EQ(fight.level.chests.size(), 1u);
}

// Builds its own small boss from a template, with a child object as the shield, and then toggles
// that shield. Whether it is active is the one thing changed between a refused call and an
// accepted one.
TEST(BossBase, AShieldedBossTakesNeitherHitsNorHealsWhileItsShieldShows) {
    BossRoom fight(-1);
    App::Scope scope(fight.GetApp());
    Object* made = fight.GetApp().CreateTemplate("shielded_boss");
    made->SetTag("enemy");
    made->Add<Circle>();
    made->Add<Body>();
    made->Add<VegefulBossAI>();
    Object* guard = fight.GetApp().CreateObject("guard", made);
    made->Get<VegefulBossAI>()->shield = Ref<Object>(guard);
    Object* boss = fight.GetApp().Instantiate(*made, fight.Centre());
    fight.Play(0.2s);
    auto* body = boss->Get<VegefulBossAI>();
    // The checks go through the spawned boss's own shield reference, not through guard, which is
    // the template's child.
    ASSERT_TRUE(body->shield);
    float full = body->GetHeath();
    body->Damage(10, false, ControllPlayer::getMainPlayerViewId());
    EXPECT_EQ(body->GetHeath(), full);
    body->shield->SetActive(false);
    body->Damage(10, false, ControllPlayer::getMainPlayerViewId());
    EXPECT_LT(body->GetHeath(), full);
    // The heal is tried from below full health, so there is room for it to show. Negative damage
    // is the heal: -5 leaves the health as it was under the shield and raises it once the shield
    // is down.
    float hurt = body->GetHeath();
    body->shield->SetActive(true);
    body->Damage(-5, false, ControllPlayer::getMainPlayerViewId());
    EXPECT_EQ(body->GetHeath(), hurt) << "no heal either";
    body->shield->SetActive(false);
    body->Damage(-5, false, ControllPlayer::getMainPlayerViewId());
    EXPECT_GT(body->GetHeath(), hurt);
}

}  // namespace md

namespace md {

TEST(BossCatalogue, EveryBossHasTheArtOfEveryStateItsScheduleNames) {
    // The states a boss needs beyond the shared list; an empty list, as for 286, means the shared
    // ones are enough.
    struct Entry {
        int unit;
        std::vector<std::string> states;
    };
    const std::vector<std::string> shared = {"idle", "walk", "spawn", "attack", "death"};
    const Entry bosses[] = {
        {280, {"shield"}},
        {281, {"atk", "tp", "show", "skill1"}},
        {282, {"attack2", "split"}},
        {283, {"soul", "jump"}},
        {284, {"attack2"}},
        {285, {"attack2"}},
        {286, {}},
    };
    BossRoom fight(-1);
    App::Scope scope(fight.GetApp());
    const Atlas& atlas = fight.GetApp().Get<Renderer>().GetAtlas();
    for (const Entry& entry : bosses) {
        BossAI* boss = fight.Spawn(entry.unit, fight.Centre());
        ASSERT_NE(boss, nullptr) << entry.unit;
        EXPECT_NE(boss->Attack(), nullptr) << entry.unit << " carries a boss attack part";
        // Animations are looked up as controller, underscore, state: a controller "x" needs
        // "x_idle", "x_walk" and so on. This is a reference into the boss, so it must not be read
        // after the Destroy below.
        const std::string& controller = boss->animator->controller;
        std::vector<std::string> states = shared;
        states.insert(states.end(), entry.states.begin(), entry.states.end());
        for (const std::string& state : states)
            EXPECT_NE(atlas.Animation(controller + "_" + state), nullptr) << controller << "_" << state;
        // Each boss is removed and the removal given 0.1 s before the next one spawns on the same
        // spot.
        fight.GetApp().Destroy(&boss->GetObject());
        fight.Play(0.1s);
    }
}

}  // namespace md
