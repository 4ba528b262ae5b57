/*
 * Plays a co-op level on two or three simulated clients and checks that they agree on what
 * happened. CoopLevel prepares the room and loads the level on each client; a test then acts as
 * one client inside coop.In, lets messages travel with coop.Run, and reads the result on the
 * clients through In again. The singletons and static calls are used inside an In block because
 * each client has its own state. Scene changes that go through the dungeon seams are recorded
 * instead of carried out. The later tests delay messages or cut the master off to check who
 * carries a fight on.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/coop/MultiplayerSession.h"
#include "game/dungeon/bosses/BossAI.h"
#include "game/dungeon/monsters/MonsterSystem.h"
#include "game/dungeon/rooms/MapBuilder.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/DungeonSeams.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/dungeon/run/Portal.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/chests/Chest.h"
#include "support/CoopFixture.h"

namespace md {
namespace {

/// Two players (or three) in a room whose difficulty is Hard, each with Normal saved as its own
/// choice, at a level of a run (the first unless told), given `settle` seconds to load it.
struct CoopLevel {
    // The order matters: client 0 sets the room's difficulty and 0.2 s pass before a client loads
    // the level, so the property can arrive before the level reads it. A `settle` of 0 returns
    // with the level loaded but no further time run, which leaves the test in control of the first
    // messages.
    explicit CoopLevel(int level = 1, int players = 2, double settle = 4) : coop(Options(players)) {
        coop.In(0, [](Realtime& r) { r.SetRoomProperties({{"hardMode", "Hard"}}); });
        coop.Run(0.2);
        for (int i = 0; i < coop.Players(); i++)
            coop.In(i, [this, i, level](Realtime&) {
                // A distinct name per client lets the wait panel's lists tell the players apart.
                PlayerInfo::PlayerName("player" + std::to_string(i));
                waits[static_cast<size_t>(i)] =
                    CoopSeams::waitForOtherPlayer->Connect([this, i](bool shown, std::vector<std::string> names) {
                        panels[static_cast<size_t>(i)].push_back({shown, std::move(names)});
                    });
                PlatManager::SetLevel(level);
                // Saved after the room was set to Hard, so a client that later reports Hard took
                // it from the room and not from its own choice.
                PlatManager::SetMode(PlatManager::HardMode::Normal);
                *DungeonSeams::loadThroughLoading = [this, i](const std::string& name) {
                    // Only the name is kept and nothing is loaded, so the client stays in its
                    // level and a test can count how often it was sent on.
                    scenes[static_cast<size_t>(i)].push_back(name);
                };
                *DungeonSeams::loadScene = *DungeonSeams::loadThroughLoading;
                // Goes straight to the App and not through the seams, so this first load does not
                // appear in `scenes`.
                App::Current().LoadScene("Dung1");
            });
        coop.Run(settle);
    }

    // Each room becomes one string of tag, template name and id, for example "Fight:name@3". The
    // list keeps the order of allPlats, so comparing two clients' lists also compares the order of
    // their rooms.
    std::vector<std::string> Rooms(int player) {
        return coop.In(player, [](Realtime&) {
            std::vector<std::string> rooms;
            for (const auto& room : MapBuilder::s()->allPlats)
                rooms.push_back(room->tagNode + ":" + room->templ->name + "@" + std::to_string(room->platID));
            return rooms;
        });
    }

    // Static because it is called in the initializer list, to build `coop`, before the other
    // members exist.
    static CoopOptions Options(int players) {
        CoopOptions options;
        options.players = players;
        options.hub = true;
        return options;
    }
    CoopFixture coop;
    // This array and the two below are indexed by player and hold three entries, so a level can
    // have at most three players.
    std::vector<std::string> scenes[3];
    std::vector<std::pair<bool, std::vector<std::string>>> panels[3];
    Connection waits[3];
};

TEST(CoopRun, EveryPlayerFightsTheRoomsDifficultyInTheSameRooms) {
    CoopLevel level;
    for (int i = 0; i < 2; i++)
        level.coop.In(i, [](Realtime&) {
            EXPECT_EQ(PlatManager::mode(), PlatManager::HardMode::Hard);
            EXPECT_EQ(MapBuilder::s()->theme, "forest");
        });
    // Checked first because two empty lists would pass the comparison below without proving
    // anything.
    EXPECT_FALSE(level.Rooms(0).empty());
    EXPECT_EQ(level.Rooms(0), level.Rooms(1));
}

TEST(CoopRun, TheWaitPanelListsThePlayersNotReadyUntilAllAre) {
    CoopLevel level;
    using Panel = std::pair<bool, std::vector<std::string>>;
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        const auto& shown = level.panels[i];
        // An assertion and not an expectation, because front() and back() below need at least one
        // entry.
        ASSERT_FALSE(shown.empty());
        // Each client lists, from the start of the level, the players it has not heard from.
        EXPECT_TRUE(shown.front().first);
        EXPECT_FALSE(shown.front().second.empty());
        // The last call must both hide the panel and carry no names; a hidden panel with a name
        // left over would fail here.
        EXPECT_EQ(shown.back(), (Panel{false, {}}));
        level.coop.In(i, [](Realtime&) { EXPECT_TRUE(PlatManager::listPlayerNMotReady().empty()); });
    }
}

TEST(CoopRun, APortalTakenByAnyPlayerMovesEveryoneOnOnce) {
    CoopLevel level;
    // The second player clicks the portals whose InPortal is set, and after half a second calls
    // Portal::Enter outright. However many of these requests get through, the group may move on
    // only once.
    level.coop.In(1, [](Realtime&) {
        for (Portal* portal : App::Current().FindAll<Portal>(true))
            if (portal->InPortal) portal->Click();
    });
    level.coop.Run(0.5);
    level.coop.In(1, [](Realtime&) { Portal::Enter(); });
    level.coop.Run(0.5);
    for (int i = 0; i < 2; i++) {
        // The level started at 1, so a move that was counted twice would show here as 3.
        level.coop.In(i, [](Realtime&) { EXPECT_EQ(PlatManager::Level(), 2); });
        // Comparing the whole vector checks the number of loads as well as the name: a second load
        // would make it {"Dung1", "Dung1"}.
        EXPECT_EQ(level.scenes[i], std::vector<std::string>{"Dung1"}) << i;
    }
}

TEST(CoopRun, EveryPlayerGetsTheLastLevelsCreditWhoeverTakesTheLastPortal) {
    CoopLevel level(12);
    // The portal is made on the second client alone, and InPortal is set by hand in place of
    // walking in. The first client has no such object, so its credit can only come from what the
    // second one sends.
    level.coop.In(1, [](Realtime&) {
        Object* way = App::Current().CreateObject("boss_portal");
        auto* portal = way->Add<Portal>();
        portal->InPortal = true;
        portal->Click();
    });
    level.coop.Run(0.5);
    for (int i = 0; i < 2; i++) {
        level.coop.In(i, [](Realtime&) {
            // Leaving level 12 still counts up to 13, but the scene asked for is "GameOver" and
            // not another "Dung1".
            EXPECT_EQ(PlatManager::Level(), 13);
            EXPECT_EQ(SaveData::finishGame(), 1);
            EXPECT_TRUE(PlayerInfo::CompleteNormal());
        });
        EXPECT_EQ(level.scenes[i], std::vector<std::string>{"GameOver"}) << i;
    }
}

}  // namespace
}  // namespace md

namespace md {
namespace {

TEST(CoopRun, ARoomTheMasterEntersPullsInTheOthersAndIsClearedForAllWithOneChestEach) {
    CoopLevel level;
    level.coop.Run(2);
    // The block returns the room's id because a Dung pointer belongs to one client's world; the id
    // is what the clients can be compared by.
    int fight = level.coop.In(0, [](Realtime&) {
        Dung* room = nullptr;
        for (const auto& plat : MapBuilder::s()->allPlats)
            if (!room && plat->tagNode == "Fight") room = plat->GetObject().Get<Dung>();
        // Its waves are left out: the story is the entry and the end of the fight.
        room->StartSpawn = true;
        // The shown room is switched off and the fight room on before the hero is moved, so the
        // hero arrives in an active room and the old one is no longer shown.
        MapBuilder::s()->curPlatActive()->GetObject().SetActive(false);
        room->GetObject().SetActive(true);
        ControllPlayer::s()->GetObject().SetPosition(room->platfomBlueprint->entry->Position());
        return room->platfomBlueprint->platID;
    });
    // Time for the master's entry to be noticed and for the other client to be brought in.
    level.coop.Run(1.5);
    for (int i = 0; i < 2; i++)
        level.coop.In(i, [fight, i](Realtime&) {
            Dung* current = PlatManager::currentDung();
            ASSERT_TRUE(current) << i;
            EXPECT_EQ(current->platfomBlueprint->platID, fight) << i << ": everyone stands in the room";
        });
    // The master's room has no wave left and no monster.
    level.coop.In(0, [](Realtime&) {
        Dung* room = PlatManager::currentDung();
        // Wave and CheckWave are touched on the master only. The other client's lvFinish and
        // chest, checked after the two seconds below, must therefore come from the master's
        // messages.
        room->Wave = 0;
        room->CheckWave();
    });
    level.coop.Run(2);
    for (int i = 0; i < 2; i++)
        level.coop.In(i, [i](Realtime&) {
            EXPECT_TRUE(PlatManager::currentDung()->lvFinish) << i;
            EXPECT_EQ(App::Current().FindAll<Chest>().size(), 1u) << i << ": one chest, dropped by the master";
        });
}

/// Player `player` walks into the first fight room of the level through a door: it stands just
/// inside the edge of the room's entry trigger. The room's id.
int WalkIntoFirstFight(CoopLevel& level, int player) {
    return level.coop.In(player, [](Realtime&) {
        Dung* room = nullptr;
        for (const auto& plat : MapBuilder::s()->allPlats)
            if (!room && plat->tagNode == "Fight") room = plat->GetObject().Get<Dung>();
        MapBuilder::s()->curPlatActive()->GetObject().SetActive(false);
        room->GetObject().SetActive(true);
        Object& entry = *room->platfomBlueprint->entry;
        // Half the trigger's height less a hair. A trigger 2 units high gives 1 - 0.01 = 0.99, so
        // the hero stands 0.99 below its centre and 0.01 inside its lower edge.
        float below = entry.Get<Box>()->size.y / 2 - 0.01f;
        ControllPlayer::s()->GetObject().SetPosition(entry.Position() - glm::vec2(0, below));
        return room->platfomBlueprint->platID;
    });
}

TEST(CoopRun, AGuestWhoEntersAFightRoomFirstBringsInTheMasterWhoseWavesReachEveryone) {
    // The third player makes it possible for both guests to be in the room before the master is.
    CoopLevel level(1, 3);
    level.coop.Run(2);
    // Every message takes 0.6 s each way: the master is pulled in 1.2 s after the guests stand
    // in the room with its doors shut.
    level.coop.SetDelay(0.6);
    // The delay is set after the level has settled, so only the entry and the fight run on slow
    // messages. The second guest follows 0.3 s later, which is less than one message takes, so it
    // walks in by itself and is not pulled in.
    int fight = WalkIntoFirstFight(level, 1);
    level.coop.Run(0.3);
    WalkIntoFirstFight(level, 2);
    // Longer than the 1.2 s of a message there and back, so the master has arrived before the
    // checks.
    level.coop.Run(3);
    for (int i = 0; i < 3; i++)
        level.coop.In(i, [fight, i](Realtime&) {
            Dung* current = PlatManager::currentDung();
            ASSERT_TRUE(current) << i;
            EXPECT_EQ(current->platfomBlueprint->platID, fight) << i << ": everyone stands in the room";
            EXPECT_TRUE(current->GetObject().IsActive()) << i;
        });
    level.coop.In(
        0, [](Realtime&) { EXPECT_TRUE(PlatManager::currentDung()->StartSpawn) << "the master runs the fight"; });
    // The first wave arrives, the same networked monsters on every client.
    std::vector<int> seen(3);
    // Waits up to 30 steps of 0.5 s, 15 s in all, and stops as soon as the master counts a
    // monster. Everyone is healed at each step so that no hero falls while the test waits.
    for (int step = 0; step < 30 && seen[0] == 0; step++) {
        level.coop.Run(0.5);
        for (int i = 0; i < 3; i++) level.coop.In(i, [](Realtime&) { PlayerInfo::s().HealFull(); });
        seen[0] = level.coop.In(0, [](Realtime&) { return MonsterSystem::MonCount(); });
    }
    // A spawn message needs 0.6 s to arrive, so the guests get time to catch up before the counts
    // are compared.
    level.coop.Run(2);
    for (int i = 0; i < 3; i++)
        seen[static_cast<size_t>(i)] = level.coop.In(i, [](Realtime&) {
            int networked = 0;
            for (const Ref<Object>& entry : *MonsterSystem::monster)
                if (Object* monster = entry.Get(); monster && monster->IsActive())
                    if (auto* view = monster->Get<NetworkView>(); view && view->ViewId() != 0) networked++;
            return networked;
        });
    // Needed beside the two equalities below, which three zeros would satisfy.
    EXPECT_GT(seen[0], 0) << "the waves started";
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], seen[0]);
}

TEST(CoopRun, ADoorTakenBeforeTheLevelHasGatheredItsPlayersLeavesThemInTheStartRoom) {
    // Only 0.5 s to settle in place of the usual 4, so that the door is taken while `loaded` is
    // still false.
    CoopLevel level(1, 2, 0.5);
    level.coop.In(0, [](Realtime&) {
        // The precondition of the whole test: had the level finished gathering already, taking the
        // door would prove nothing.
        ASSERT_FALSE(PlatManager::s()->loaded);
        PlatfomBlueprint* start = MapBuilder::s()->curPlatActive();
        ASSERT_TRUE(start);
        for (int door = 0; door < DoorCount; door++)
            if (start->IsLinked(door) && start->ExitDoor(door)) {
                Dung* room = start->GetObject().Get<Dung>();
                ASSERT_TRUE(room);
                // The gate is entered by a direct call for the first door that is both linked to a
                // neighbour and present in the room. The loop stops there, so only one door is
                // taken.
                room->PlayerEnterGate(ControllPlayer::s()->GetObject(), door);
                break;
            }
    });
    level.coop.Run(4);
    for (int i = 0; i < 2; i++)
        level.coop.In(i, [i](Realtime&) {
            PlatfomBlueprint* shown = MapBuilder::s()->curPlatActive();
            ASSERT_TRUE(shown) << i;
            EXPECT_EQ(shown->tagNode, "Start") << i;
            // Measured from the room's own position, because the hero's world position alone would
            // not show whether it stands inside the room on screen.
            glm::vec2 at = ControllPlayer::s()->GetObject().Position() - shown->GetObject().Position();
            EXPECT_LT(glm::length(at), 0.5f) << i << ": gathered inside the room that is shown";
        });
}

TEST(CoopRun, WhenTheMasterLeavesDuringAFightTheNewMasterCarriesOnItsWaves) {
    CoopLevel level;
    level.coop.Run(2);
    level.coop.In(0, [](Realtime&) {
        Dung* room = nullptr;
        for (const auto& plat : MapBuilder::s()->allPlats)
            if (!room && plat->tagNode == "Fight") room = plat->GetObject().Get<Dung>();
        MapBuilder::s()->curPlatActive()->GetObject().SetActive(false);
        room->GetObject().SetActive(true);
        ControllPlayer::s()->GetObject().SetPosition(room->platfomBlueprint->entry->Position());
    });
    level.coop.Run(3);
    // Checked while the master is still there: StartSpawn is false on the guest, so finding it
    // true after the cut shows that the guest took the fight over.
    level.coop.In(1, [](Realtime&) {
        Dung* room = PlatManager::currentDung();
        ASSERT_TRUE(room);
        EXPECT_FALSE(room->StartSpawn) << "the master runs the fight";
    });
    level.coop.Cut(0);
    // One second in four steps. The hero is healed before each, as the monsters already in the
    // room go on attacking while mastership passes over.
    for (int step = 0; step < 4; step++) {
        level.coop.In(1, [](Realtime&) { PlayerInfo::s().HealFull(); });
        level.coop.Run(0.25);
    }
    level.coop.In(1, [](Realtime& r) {
        // The rest makes sense only once this client is the master, so the block ends here if it
        // is not.
        ASSERT_TRUE(r.IsMasterClient());
        Dung* room = PlatManager::currentDung();
        ASSERT_TRUE(room) << App::Current().SceneName();
        EXPECT_TRUE(room->StartSpawn) << "the new master carries the fight on";
    });
    // Its waves cut short: each one dies as it comes, and this is the last.
    for (int step = 0; step < 40; step++) {
        level.coop.In(1, [](Realtime&) {
            PlayerInfo::s().HealFull();
            MonsterSystem::DestroyAllMonster();
            // Lowers the count but never raises it: 4 becomes 1, while 0 stays 0, so a fight that
            // has run out of waves is not started again. With forty steps of 0.5 s the fight has
            // 20 s to end.
            if (Dung* room = PlatManager::currentDung()) room->Wave = std::min(room->Wave, 1);
        });
        level.coop.Run(0.5);
    }
    level.coop.In(1, [](Realtime&) {
        Dung* room = PlatManager::currentDung();
        ASSERT_TRUE(room) << App::Current().SceneName();
        EXPECT_TRUE(room->lvFinish) << "the doors are open";
    });
}

}  // namespace
}  // namespace md

namespace md {
namespace {

/// The living bosses a player sees.
int Bosses(CoopLevel& level, int player) {
    // Counts the bosses in this client's own scene, so the result can differ between players while
    // a spawn message is under way.
    return level.coop.In(player, [](Realtime&) {
        int alive = 0;
        for (BossAI* boss : App::Current().FindAll<BossAI>()) alive += boss->isDead ? 0 : 1;
        return alive;
    });
}

TEST(CoopRun, WhenTheMasterLeavesBeforeItsBossReachedTheOthersTheNewMasterBringsItForAll) {
    // Every message takes half a second each way, so the master is gone before the boss it
    // spawned for everyone has reached anyone.
    CoopLevel level(4, 3, 0);
    // Set after the constructor, whose 0.2 s run passes on the room's difficulty without this
    // delay.
    level.coop.SetDelay(0.5);
    // 0.4 s is less than the 0.5 s a message takes, so the others cannot have received the boss
    // yet.
    level.coop.Run(0.4);
    // The master holds its own copy at once; the others' are still on their way.
    for (int i : {1, 2}) ASSERT_EQ(Bosses(level, i), 0) << i << ": the boss is still on its way";
    level.coop.Cut(0);
    // Twelve steps of 0.5 s give the remaining clients 6 s to choose a new master and spawn the
    // boss, with both heroes kept alive meanwhile.
    for (int step = 0; step < 12; step++) {
        for (int i : {1, 2}) level.coop.In(i, [](Realtime&) { PlayerInfo::s().HealFull(); });
        level.coop.Run(0.5);
    }
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        level.coop.In(i, [](Realtime&) {
            // Being sent out of the level would also leave a player without the old boss, so the
            // scene is checked first.
            ASSERT_EQ(App::Current().SceneName(), "Dung1");
            Dung* room = PlatManager::s()->bossDung();
            ASSERT_TRUE(room);
            EXPECT_FALSE(room->lvFinish);
        });
        // Exactly one: 0 would mean the boss was lost with its master, 2 that a late copy and a
        // new one stand side by side.
        EXPECT_EQ(Bosses(level, i), 1) << "the room has its boss again, once";
    }
    // And it fights: released where the new master stands, and by its own wait elsewhere.
    for (int i : {1, 2})
        level.coop.In(i, [i](Realtime&) { EXPECT_TRUE(App::Current().FindAll<BossAI>().front()->PlayerEnter) << i; });
}

}  // namespace
}  // namespace md
