/*
 * Plays the dungeon run from outside and checks what a player would meet: theme choice, room
 * fights, doors, portals, boss levels, locks, saves, pits, perks, camera and dropped items. Most
 * tests build a RunLevel, advance simulated time with game.Run, move the avatar or enter a room,
 * then read public state. The waits are part of each check, because loading, waves, chests and
 * effects need game time to pass. Level, current room, portal and view area are reached through
 * static members, so a test reads them for the run it has just built. Room maps use coordinates
 * relative to the room, so world positions have the room's position subtracted before a floor
 * check.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/combat/controls/CameraFollowPlayer.h"
#include "game/combat/perks/SkillSystem.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/dungeon/RunSupport.h"
#include "game/dungeon/objects/SkillObjects.h"
#include "game/dungeon/rooms/RoomAssembly.h"
#include "game/dungeon/run/LevelRooms.h"
#include "game/dungeon/run/Portal.h"
#include "game/dungeon/run/RoomFloor.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/bag/MyBag.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/items/world/ItemMono.h"

namespace md {

MD_COMPONENT(WaveDummy);

namespace {

// Looks only at exits that are linked to another room, and a door object that is active counts as
// shut. A room with no linked exit gives false here and true from DoorsOpen, and a room with one
// door shut and one open gives false from both, so neither helper can stand in for the negation of
// the other.
bool DoorsShut(Dung& room) {
    PlatfomBlueprint& plat = *room.platfomBlueprint;
    bool any = false;
    for (int door = 0; door < DoorCount; door++)
        if (plat.ExitDoor(door) && plat.IsLinked(door)) {
            any = true;
            if (!plat.doors[static_cast<size_t>(door)]->IsActiveSelf()) return false;
        }
    return any;
}

// One active door on a linked exit is enough to fail. With no linked exits the loop finds nothing
// and the room counts as open, which suits rooms that have nothing to shut.
bool DoorsOpen(Dung& room) {
    PlatfomBlueprint& plat = *room.platfomBlueprint;
    for (int door = 0; door < DoorCount; door++)
        if (plat.ExitDoor(door) && plat.IsLinked(door) && plat.doors[static_cast<size_t>(door)]->IsActiveSelf())
            return false;
    return true;
}

TEST(RunController, ThemeFollowsTheLevelAndTheDifficulty) {
    using M = PlatManager::HardMode;
    struct Case {
        int level;
        M mode;
        int theme;
    };
    // The difficulty can change the theme at the same level: level 4 gives theme 3 on Hard but 0
    // on Easy, Extream and Master. Level 13 lies past the last portal and still has to give a
    // valid theme, here 0.
    const Case cases[] = {{1, M::Normal, 0}, {4, M::Hard, 3},    {4, M::Easy, 0},   {4, M::Extream, 0},
                          {4, M::Master, 0}, {5, M::Hard, 4},    {8, M::Normal, 1}, {9, M::Hard, 2},
                          {12, M::Easy, 2},  {13, M::Normal, 0}, {13, M::Hard, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PlatManager::GenerateMapId(c.level, c.mode), c.theme) << c.level << " " << static_cast<int>(c.mode);
}

TEST(RunController, EveryThemeHasWavesForEveryDifficultyAndBossesForItsBossLevels) {
    GameFixture game;
    game.Spawn("keep_alive_root");
    game.Frame();
    // A set, so a boss listed by several themes counts once in the final total.
    std::set<int> bosses;
    for (const std::string& name : MapGenerate::Platform::Themes) {
        SCOPED_TRACE(name);
        MapGenerate::Platform* theme = PlatManager::Theme(name);
        ASSERT_TRUE(theme);
        for (int mode = 0; mode <= 4; mode++)
            for (const char* room : {"_0", "_1"}) {
                // The recipe key is the difficulty's name followed by the suffix, so five
                // difficulties and two suffixes make ten recipes that each theme must hold.
                std::string tag = std::string(PlatManager::ModeName(static_cast<PlatManager::HardMode>(mode))) + room;
                WaveMonsterDesign* recipe = theme->Recipe(tag);
                ASSERT_TRUE(recipe) << tag;
                // Check answers with text, and an empty string means it had nothing to report.
                // Comparing the text instead of a flag puts the complaint into the test output.
                EXPECT_EQ(recipe->Check(), "");
                for (const auto& entry : recipe->monster.ObjectList)
                    EXPECT_TRUE(EffManager::s()->GetUnitID(entry.Object)) << tag << ": no monster " << entry.Object;
            }
        for (const auto& entry : theme->Boss) bosses.insert(entry.unit);
    }
    // Every difficulty meets a boss on each boss level, and the seven bosses are all met.
    for (int level : {4, 8, 12})
        for (int mode = 0; mode <= 4; mode++) {
            auto difficulty = static_cast<PlatManager::HardMode>(mode);
            // The number from GenerateMapId is an index into Themes, so the order of that list
            // decides which theme a level gets.
            const std::string& name =
                MapGenerate::Platform::Themes[static_cast<size_t>(PlatManager::GenerateMapId(level, difficulty))];
            EXPECT_FALSE(PlatManager::Theme(name)->BossesOf(PlatManager::ModeName(difficulty)).empty())
                << level << " " << mode;
        }
    EXPECT_EQ(bosses.size(), 7u);
}

TEST(RunController, TheLevelIsSavedAndAReadErrorGivesLevelZero) {
    GameFixture game;
    EXPECT_EQ(PlatManager::Level(), 0);
    EXPECT_EQ(PlatManager::mode(), PlatManager::HardMode::Normal);
    PlatManager::SetLevel(6);
    game.Restart();
    EXPECT_EQ(PlatManager::Level(), 6);
    // Text is written under the key that holds the level. Getting 0 instead of the 6 set earlier
    // shows that Level goes back to the store and does not answer from a remembered value.
    DataManager::Save("platmanager.level", std::string("six"));
    EXPECT_EQ(PlatManager::Level(), 0);
}

TEST(Rooms, AFightRoomShutsItsDoorsFightsItsWavesAndOpensWithAChest) {
    RunLevel run;
    // Loading takes game time, and 2.5 s is enough for it to finish. The assertion on loaded stops
    // the test early if that ceases to hold, since waves wait for loading.
    run.game.Run(2.5s);
    ASSERT_TRUE(run.Run().loaded);
    std::vector<Dung*> fights = run.Rooms("Fight");
    ASSERT_FALSE(fights.empty());
    Dung& room = *fights.front();
    run.Enter(room);
    run.game.Run(0.2s);
    EXPECT_EQ(PlatManager::currentDung(), &room);
    EXPECT_TRUE(DoorsShut(room));
    EXPECT_TRUE(room.StartSpawn);

    int kills = run.FightUntilCleared(room);
    ASSERT_TRUE(room.lvFinish);
    // The least possible fight is the minimum number of waves times the minimum number of monsters
    // per wave: with 2 waves of at least 3 monsters, fewer than 6 kills would mean that part of
    // the fight was skipped.
    EXPECT_GE(kills, run.Run().CurrPlat().minWave * run.Run().CurrPlat().monsterNumMin);
    EXPECT_TRUE(DoorsOpen(room));
    EXPECT_EQ(run.clearedCount, 1);
    ASSERT_TRUE(PaperClear::s->Get());
    EXPECT_TRUE(PaperClear::s->Get()->panel->IsActive()) << "the cleared banner shows";
    // The chest arrives some time after the room is cleared, so it is counted only after this
    // wait.
    run.game.Run(1.5s);
    ASSERT_EQ(run.chests.size(), 1u);
    EXPECT_EQ(run.chests[0].quality, room.hardRoom() ? 1 : 0);
    // The chest stands on the floor, never in a wall or over a pit.
    EXPECT_TRUE(RoomFloor::IsPlace(room.platfomBlueprint->templ->map, run.chests[0].at - room.GetObject().Position()));
    // A monster whose warning was showing when the last one died still came, and was fought:
    // nothing turns up after the room is cleared.
    run.game.Run(3s);
    EXPECT_TRUE(run.LiveMonsters().empty());

    // Coming back to a cleared room starts nothing.
    room.TryColiderTrue();
    run.Enter(room);
    run.game.Run(2s);
    EXPECT_TRUE(run.LiveMonsters().empty());
    EXPECT_TRUE(DoorsOpen(room));
}

TEST(Rooms, ARoomEnteredWhileTheLevelLoadsStartsItsWavesOnceLoaded) {
    RunLevel run;
    // The hero enters before any game time has run, so the room is entered while loading is still
    // under way.
    Dung& room = run.EnterFirstFight();
    run.game.Run(0.3s);
    ASSERT_FALSE(run.Run().loaded);
    EXPECT_TRUE(room.entered);
    EXPECT_TRUE(DoorsShut(room));
    // Entering shuts the doors at once, but spawning is held back until the level has loaded. The
    // room must remember that it was entered, because no second entry happens before StartSpawn is
    // expected below.
    EXPECT_FALSE(room.StartSpawn);
    run.game.Run(4s);
    EXPECT_TRUE(room.StartSpawn);
    run.FightUntilCleared(room);
    EXPECT_TRUE(room.lvFinish);
    EXPECT_TRUE(DoorsOpen(room));
}

TEST(Rooms, RoomsWithoutAFightNeverShutAndAtMostOneRoomALevelIsHard) {
    // Layouts depend on the seed, so six of them are tried to make a rule about hard rooms more
    // than a matter of one lucky level.
    for (uint64_t seed = 1; seed <= 6; seed++) {
        RunLevel run(1, PlatManager::HardMode::Normal, seed);
        run.game.Run(2.5s);
        int hard = 0;
        for (const auto& plat : run.Builder().allPlats) {
            Dung& room = *plat->GetObject().Get<Dung>();
            run.Enter(room);
            run.game.Run(0.5s);
            if (room.disableDung) {
                EXPECT_TRUE(DoorsOpen(room)) << plat->tagNode;
                EXPECT_FALSE(room.StartSpawn);
            }
            // Adds 1 for a hard room and 0 otherwise. It is read after the room has been entered
            // and given time to run.
            hard += room.hardRoom();
            // The room is fought out before the loop enters the next one, so no two fights run at
            // the same time.
            run.FightUntilCleared(room);
        }
        EXPECT_LE(hard, 1);
    }
}

TEST(Rooms, AMonsterThatLeavesTheRoomIsPutBackInside) {
    RunLevel run;
    run.game.Run(2.5s);
    Dung& room = run.EnterFirstFight();
    run.game.Run(3s);
    std::vector<Object*> live = run.LiveMonsters();
    ASSERT_FALSE(live.empty());
    // An offset of 50 on both axes puts the monster far outside the room, with no walking back in
    // the time allowed.
    live[0]->SetPosition(room.GetObject().Position() + glm::vec2(50, 50));
    // This comes to 1.24 s plus 0.1 s of slack, so the monster has to be back within 1.34 s.
    run.game.Run(62 * 0.02s + 0.1s);
    EXPECT_TRUE(room.CheckInside(live[0]->Position()));
}

TEST(Doors, PassingAnOpenDoorLandsInsideTheNeighbourPastItsOppositeDoor) {
    RunLevel run;
    run.game.Run(2.5s);
    PlatfomBlueprint* start = run.Builder().allPlats.front().Get();
    int passed = 0;
    for (int door = 0; door < DoorCount; door++) {
        PlatfomBlueprint* next = start->GetNeibour(door);
        // Doors without a linked neighbour are skipped. The count in passed guards against a start
        // room where the loop would skip every door and prove nothing.
        if (!next || !start->IsLinked(door)) continue;
        SCOPED_TRACE(door);
        run.Enter(*start->GetObject().Get<Dung>());
        run.game.Run(0.1s);
        run.Avatar().GetObject().SetPosition(start->doorways[static_cast<size_t>(door)]->Position());
        run.game.Run(0.1s);
        // Passing a door swaps which room is active: the neighbour is switched on and the room
        // left behind is switched off.
        ASSERT_TRUE(next->GetObject().IsActive());
        EXPECT_FALSE(start->GetObject().IsActive());
        glm::vec2 at = run.Avatar().GetObject().Position();
        // The arrival point is the neighbour's door on the opposite side, because the two doors
        // face each other. The distance walked in is measured from there.
        glm::vec2 arrival = next->GetDoorPos(PlatNode::GetTheOpGate(door));
        glm::vec2 step = at - arrival;
        // At least one door's width further into the neighbour, on clear floor.
        glm::vec2 inward = glm::vec2(door == 2 ? -1 : door == 3 ? 1 : 0, door == 0 ? 1 : door == 1 ? -1 : 0);
        // The dot product keeps only the movement along the door's axis, so a sideways shift does
        // not count. For door 0 inward is (0, 1) and the result is step.y; for door 2 it is (-1,
        // 0) and the result is -step.x.
        EXPECT_GE(glm::dot(step, inward), -start->jumpSpace - 1e-4f);
        EXPECT_TRUE(next->templ->map.ClearToStand(at - next->GetObject().Position()));
        EXPECT_TRUE(next->GetObject().Get<Dung>()->CheckInside(at));
        // The camera pans after the hero into the neighbour and has it well inside the view.
        run.game.Run(1s);
        Camera* camera = run.game.Find<Camera>();
        ASSERT_NE(camera, nullptr);
        EXPECT_TRUE(next->GetObject().Get<Dung>()->CheckInside(camera->GetObject().Position()));
        glm::vec2 off = glm::abs(camera->GetObject().Position() - run.Avatar().GetObject().Position());
        EXPECT_LT(off.x, 1.2f);
        EXPECT_LT(off.y, 0.65f);
        // Back again to the start for the next door.
        next->GetObject().SetActive(false);
        start->GetObject().SetActive(true);
        passed++;
    }
    EXPECT_GT(passed, 0);
}

TEST(Portal, TheExitPortalLeadsToTheNextLevelOnceHoweverOftenItIsUsed) {
    RunLevel run(3);
    run.game.Run(2.5s);
    Dung& exit = *run.Rooms("End").front();
    Portal* portal = exit.GetObject().GetInChildren<Portal>(true);
    ASSERT_TRUE(portal);
    EXPECT_TRUE(portal->InPortal);
    // Two clicks, a direct Enter and a late click after 2.5 s all try to leave level 3. Only one
    // may count: the level must end at 4, not 7, with a single scene request.
    portal->Click();
    portal->Click();
    Portal::Enter();
    run.game.Run(2.5s);
    portal->Click();
    EXPECT_EQ(PlatManager::Level(), 4);
    EXPECT_EQ(run.scenes, std::vector<std::string>{"Dung1"});
}

TEST(Portal, TheLastPortalCountsOneFinishedRunAndEndsAtTheGameOverScreen) {
    RunLevel run(12);
    run.game.Run(2.5s);
    // Read before leaving, so the check is on the increase and does not depend on how many runs
    // are already stored.
    int finished = SaveData::finishGame();
    Portal::Enter();
    Portal::Enter();
    // The level still moves on to 13 although no dungeon level follows; the scene requested is
    // GameOver where earlier levels ask for Dung1.
    EXPECT_EQ(PlatManager::Level(), 13);
    EXPECT_EQ(SaveData::finishGame(), finished + 1);
    EXPECT_TRUE(PlayerInfo::CompleteNormal());
    EXPECT_EQ(run.scenes, std::vector<std::string>{"GameOver"});
}

TEST(Portal, TheNextLevelOpensWithTheArrivalPortalThatNoOneCanUse) {
    RunLevel run(1);
    run.game.Run(2.5s);
    Portal::Enter();
    // Done before Load, because an open perk offer sets the time scale to 0, and the portal's
    // disappearance below needs game time to pass.
    SkillSystem::AddSkill(1);  // the player takes the second level's perk at once
    run.Load();
    EXPECT_EQ(PlatManager::Level(), 2);
    Object* arrival = PlatManager::MyPortal->Get();
    ASSERT_TRUE(arrival);
    EXPECT_FALSE(arrival->Get<Portal>()->InPortal);
    run.game.Run(2.5s);
    // The reference turns empty once the portal is gone, so code that uses MyPortal later in a
    // level has to expect null.
    EXPECT_FALSE(PlatManager::MyPortal->Get());
}

TEST(BossLevel, AThirdLevelOfAThemeIsItsBossRoomWithTheBossAtTheCentre) {
    for (int level : {4, 8, 12}) {
        SCOPED_TRACE(level);
        RunLevel run(level);
        std::vector<Dung*> started;
        // Connected before the level runs, so a fight that starts during loading is recorded as
        // well. The connection is kept in a local for the length of the pass, and the vector it
        // captures is declared before it and so outlives it.
        Connection fights = Dung::fightStarted->Connect([&started](Dung* room) { started.push_back(room); });
        run.game.Run(2.5s);
        Dung* room = run.Run().bossDung();
        ASSERT_TRUE(room);
        EXPECT_TRUE(room->_bossRoom);
        EXPECT_FALSE(room->hardRoom());
        EXPECT_EQ(PlatManager::currentDung(), room);
        EXPECT_TRUE(run.Builder().allPlats.empty()) << "no ordinary rooms on a boss level";
        // The boss is present as soon as loading is done, before the hero is placed in the room,
        // and nothing else may be alive beside it.
        std::vector<Object*> live = run.LiveMonsters();
        ASSERT_EQ(live.size(), 1u);
        EXPECT_LT(glm::length(live[0]->Position() - room->GetObject().Position()), 1e-4f);
        // Its doors lead nowhere: they stay shut and look like wall.
        for (int door = 0; door < DoorCount; door++)
            if (room->platfomBlueprint->ExitDoor(door))
                EXPECT_TRUE(room->platfomBlueprint->doors[static_cast<size_t>(door)]->IsActiveSelf());
        run.Enter(*room);
        run.game.Run(5s);
        // Entering the room and waiting 5 s must not announce the fight a second time, so the list
        // holds this room exactly once.
        EXPECT_EQ(started, std::vector<Dung*>{room});
        EXPECT_EQ(run.LiveMonsters().size(), 1u) << "a boss room spawns no waves";
    }
}

TEST(Locks, ATreasureGateOpensOnlyForAKeyAndTheLockGlowsWhileAPlayerStandsAtIt) {
    RunLevel run;
    run.game.Run(2.5s);
    if (!MyBag::s()) run.game.Spawn("bag");
    if (!ItemManager::s()) run.game.Spawn("item_manager");
    MapGenerate::Platform* theme = PlatManager::Theme("prison");
    RoomTemplateRef treasure;
    // Later matches overwrite earlier ones, so the last Treasure entry of the theme supplies the
    // room.
    for (const auto& other : theme->otherRooms)
        if (other.tag == "Treasure") treasure = other.plats.ObjectList.front().Object;
    ASSERT_TRUE(treasure);
    PlatfomBlueprint* room = BuildRoom(treasure, "prison", 1, nullptr);
    // The room is built on its own and moved to (20, 20) before it is armed, and the lock and
    // avatar positions below are read after that move.
    room->GetObject().SetPosition({20, 20});
    LevelRooms::Arm(*room);
    Locker* lock = room->GetObject().GetInChildren<Locker>();
    ASSERT_TRUE(lock);
    // A Ref tests false once its object has been destroyed, while a raw pointer would keep its old
    // value. That is how the gate's disappearance is noticed at the end.
    Ref<Object> gate(room->gates.Get());
    Object& avatar = run.Avatar().GetObject();
    glm::vec2 at = lock->GetObject().Position(), away = room->GetObject().Position() + glm::vec2(-2, 2);

    // The second visit shows that the glow can start again after fading out, and that coming back
    // without a key still leaves the gate in place.
    for (int visit = 0; visit < 2; visit++) {
        avatar.SetPosition(at);
        run.game.Run(1.2s);
        EXPECT_TRUE(lock->isTurnOn);
        EXPECT_NEAR(lock->sprite->colour.a, 1, 1e-3);
        EXPECT_TRUE(gate) << "no key, no way in";
        avatar.SetPosition(away);
        run.game.Run(1.2s);
        EXPECT_FALSE(lock->isTurnOn);
        EXPECT_NEAR(lock->sprite->colour.a, 0, 1e-3);
    }
    ASSERT_TRUE(MyBag::s()->AddItem(Locker::KeyItem));
    avatar.SetPosition(at);
    run.game.Run(0.5s);
    EXPECT_FALSE(gate) << "the key opened the gate";
    EXPECT_FALSE(MyBag::s()->GetItem(Locker::KeyItem)) << "and was spent";
}

TEST(Continue, ARunLeftInTheMiddleOfALevelContinuesThereWithItsBagAndCoins) {
    {
        RunLevel run(5);
        run.game.Run(2.5s);
        PlayerInfo::s().Money(37);
        ASSERT_TRUE(MyBag::s()->AddItem(Locker::KeyItem));
        // Leaving level 5 takes the 37 coins and the key along into level 6, which is the state
        // expected back after the restart.
        Portal::Enter();
        run.Load();
        run.game.Run(1s);
        ASSERT_EQ(PlatManager::Level(), 6);
        // Killed in the middle of the level: the run stops without another save.
        PlayerInfo::s().Money(0);
        MyBag::s()->ClearAllItem();
        run.game.Restart();
        ASSERT_TRUE(PlayerInfo::exitSave());
        *PlatManager::loadFromSave = true;
        *DungeonSeams::loadScene = {};
        *DungeonSeams::loadThroughLoading = {};
        run.game.Spawn("keep_alive_root");
        run.game.Frame();
        run.game.GetApp().LoadScene("Dung1");
        run.game.Run(3s);
        EXPECT_EQ(PlatManager::Level(), 6);
        EXPECT_EQ(PlayerInfo::s().Money(), 37);
        EXPECT_TRUE(MyBag::s()->GetItem(Locker::KeyItem));
        // The flag is cleared by the load itself; if it stayed set, a later level load would be
        // treated as a continued run too.
        EXPECT_FALSE(*PlatManager::loadFromSave) << "a save continues once";
    }
}

TEST(Holes, ABodyThatFallsIntoAPitIsPutBackOnTheFloorBesideIt) {
    RunLevel run;
    run.game.Run(2.5s);
    RoomTemplateRef templ;
    // Takes the first room of the theme that has at least one pit, so front() on the pit cells
    // below has something to return.
    for (const auto& entry : PlatManager::Theme("desert")->platfomBlueprints.ObjectList)
        if (!templ && !entry.Object->map.CellsOf(RoomChar::Pit).empty()) templ = entry.Object;
    ASSERT_TRUE(templ);
    PlatfomBlueprint* plat = BuildRoom(templ, "desert", 1, nullptr);
    plat->GetObject().SetPosition({20, 20});
    Dung* pitted = LevelRooms::Arm(*plat);
    const RoomMap& map = templ->map;
    RoomCell pit = map.CellsOf(RoomChar::Pit).front();
    // CellCentre is relative to the room, so the room's position is added to get the world point
    // above the pit.
    glm::vec2 over = pitted->GetObject().Position() + map.CellCentre(pit);
    Object& avatar = run.Avatar().GetObject();
    avatar.SetPosition(over);
    run.game.Run(2s);
    glm::vec2 back = avatar.Position() - pitted->GetObject().Position();
    EXPECT_TRUE(RoomFloor::IsPlace(map, back)) << back.x << " " << back.y;
    // Being on the floor is not enough: a return to some fixed spot, such as the room's centre,
    // could satisfy the check above and still be far from the pit.
    EXPECT_LT(glm::distance(avatar.Position(), over), 1.0f) << "put back near where it fell";
}

TEST(PerkOffer, ALonePlayerIsOfferedAPerkOnTheSecondLevelAndTheGameWaitsForTheChoice) {
    RunLevel run(RunLevel::Options{.level = 2, .perksTaken = false});
    run.game.Run(2.5s);
    Object* offer = run.game.FindByName("perks");
    ASSERT_TRUE(offer) << "the level holds the perk panel";
    EXPECT_TRUE(offer->Find("overlay")->IsActive());
    // A time scale of 0 is what makes the game wait. It has to return to 1 when the panel closes,
    // or the level would stay frozen.
    EXPECT_EQ(run.game.GetApp().Time().TimeScale(), 0);
    // The same card is tapped twice before anything is checked, and the perk count must still end
    // at 1, so the pair of taps gives one perk and not two.
    run.game.Tap(*offer->Find("overlay/card1"));
    run.game.Tap(*offer->Find("overlay/card1"));
    EXPECT_FALSE(offer->Find("overlay")->IsActive());
    EXPECT_EQ(run.game.GetApp().Time().TimeScale(), 1);
    EXPECT_EQ(SkillSystem::GetBuffTotalSkillMainPlayer(), 1);
}

TEST(RoomView, TheCameraShowsTheRoomAndNotTheDarkBeyondIt) {
    RunLevel run;
    run.game.Run(2.5s);
    Dung& room = run.EnterFirstFight();
    run.game.Run(1s);
    // The area is supplied by a function that may return nothing, and value() throws in that case,
    // so an absent area fails the test here. The pair holds the lower left and the upper right
    // corner.
    auto [low, high] = (*CameraFollowPlayer::viewArea)().value();
    EXPECT_LT(low.x, room.TopLeft().x) << "the walls are in the area";
    EXPECT_GT(high.y, room.TopLeft().y);
    // In a corner of the room, the view stops at the walls.
    run.Avatar().GetObject().SetPosition(room.TopLeft() + glm::vec2(0.1f, -0.1f));
    run.game.Run(3s);
    Camera* camera = CameraFollowPlayer::s()->camera.Get();
    ASSERT_TRUE(camera);
    glm::vec2 window = run.game.GetApp().Get<Input>().WindowSize();
    // The view's half height is the camera size divided by its zoom, and the window's aspect ratio
    // gives the half width. With a half height of 1 in a 1600 by 900 window, the half width is
    // about 1.78.
    float halfHeight = camera->size / camera->zoom;
    glm::vec2 half{halfHeight * window.x / window.y, halfHeight};
    glm::vec2 at = camera->GetObject().Position();
    // The hero stands in the top left corner, so only the left and top edges of the view can
    // overrun the area, and only those are compared, with 0.01 of tolerance.
    EXPECT_GE(at.x - half.x, low.x - 0.01f);
    EXPECT_LE(at.y + half.y, high.y + 0.01f);
    EXPECT_GT(glm::distance(at, run.Avatar().GetObject().Position()), 0.2f) << "the hero is off the view's centre";
}

TEST(LyingItems, AnItemBesideTheHeroIsTakenWithThePickUpButton) {
    RunLevel run;
    run.game.Run(2.5s);
    glm::vec2 at = run.Avatar().GetObject().Position();
    Object* holder = [&] {
        // The item is spawned inside a scope for this app, which ends with the lambda, before the
        // game runs on.
        App::Scope scope(run.game.GetApp());
        return ItemManager::SpawnNewItem(at + glm::vec2(0.04f, 0), 155);
    }();
    ASSERT_TRUE(holder);
    run.game.Run(1s);
    size_t before = MyBag::Items().size();
    run.game.Platform().PressKey(Key::E);
    // One frame passes between press and release, so that the key is seen as down during an
    // update.
    run.game.Frame();
    run.game.Platform().ReleaseKey(Key::E);
    run.game.Run(0.5s);
    EXPECT_EQ(MyBag::Items().size(), before + 1);
    EXPECT_TRUE(MyBag::s()->GetItem(155));
}

TEST(LyingItems, AnItemThrownIntoAWallOrAPitComesToRestOnTheFloor) {
    RunLevel run;
    run.game.Run(2.5s);
    // The cells inside a room's ring of walls where nothing may lie: pillars and pits.
    auto inner = [](const RoomMap& map) {
        std::vector<RoomCell> cells;
        // Starts at 1 and stops one short of the last row and column, which leaves out the outer
        // ring. In a map 10 cells wide, columns 1 to 8 are looked at.
        for (int row = 1; row < map.height - 1; row++)
            for (int column = 1; column < map.width - 1; column++)
                if (map.Solid(column, row) || map.IsPit(column, row)) cells.push_back({column, row});
        return cells;
    };
    Dung* found = nullptr;
    for (Dung* fight : run.Rooms("Fight"))
        if (!found && !inner(fight->platfomBlueprint->templ->map).empty()) found = fight;
    ASSERT_TRUE(found) << "a room with pillars or pits";
    Dung& room = *found;
    run.Enter(room);
    run.game.Run(0.5s);
    const RoomMap& map = room.platfomBlueprint->templ->map;
    glm::vec2 origin = room.GetObject().Position();
    std::vector<RoomCell> targets = inner(map);
    // Samples the cells evenly. With 20 targets the step is 3 and seven are tried, 0 to 18; with 4
    // targets the division gives 0, and without the minimum of 1 the loop would not advance.
    for (size_t i = 0; i < targets.size(); i += std::max<size_t>(1, targets.size() / 6)) {
        RoomCell cell = targets[i];
        SCOPED_TRACE(std::to_string(cell.column) + "," + std::to_string(cell.row));
        App::Scope scope(run.game.GetApp());
        ItemMono& lying = *ItemManager::SpawnNewItem(origin, 155)->Get<ItemMono>();
        // The throw is aimed at the middle of a blocked cell, so the item has to be turned aside
        // or moved on to end up on a free place.
        lying.MoveAnimation(origin + map.CellCentre(cell), 0.3f);
        run.game.Run(1.2s);
        EXPECT_TRUE(RoomFloor::IsPlace(map, lying.GetObject().Position() - origin));
    }
}

TEST(Rooms, TheClearedRoomsChestNeverStandsOnTheHero) {
    RunLevel run;
    run.game.Run(2.5s);
    Dung& room = run.EnterFirstFight();
    run.game.Run(0.2s);
    run.FightUntilCleared(room);
    // The room is finished at this point but its chest has yet to be placed, which is why changing
    // the last monster's point afterwards can still influence where it goes.
    ASSERT_TRUE(room.lvFinish);
    // The last monster fell at the hero's feet.
    glm::vec2 hero = run.Avatar().GetObject().Position();
    *MonsterSystem::lastPointMonDie = hero;
    run.game.Run(1.5s);
    ASSERT_EQ(run.chests.size(), 1u);
    // The chest must keep its clearance from the hero even when the point of the last kill is the
    // hero's own position.
    EXPECT_GE(glm::distance(run.chests[0].at, hero), Dung::ChestClearance);
    EXPECT_TRUE(RoomFloor::IsPlace(room.platfomBlueprint->templ->map, run.chests[0].at - room.GetObject().Position()));
}

}  // namespace
}  // namespace md
