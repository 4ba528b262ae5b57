#include <gtest/gtest.h>

#include "game/coop/MultiplayerSession.h"
#include "game/dungeon/rooms/MapBuilder.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/DungeonSeams.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/dungeon/run/Portal.h"
#include "support/CoopFixture.h"

namespace md {
namespace {

/// Two players in a room whose difficulty is Hard, each with Normal saved as its own choice,
/// at the first level of a run.
struct CoopLevel {
    CoopLevel() {
        coop.In(0, [](Realtime& r) { r.SetRoomProperties({{"hardMode", "Hard"}}); });
        coop.Run(0.2);
        for (int i = 0; i < coop.Players(); i++)
            coop.In(i, [this, i](Realtime&) {
                PlayerInfo::PlayerName("player" + std::to_string(i));
                waits[static_cast<size_t>(i)] =
                    CoopSeams::waitForOtherPlayer->Connect([this, i](bool shown, std::vector<std::string> names) {
                        panels[static_cast<size_t>(i)].push_back({shown, std::move(names)});
                    });
                PlatManager::SetLevel(1);
                PlatManager::SetMode(PlatManager::HardMode::Normal);
                *DungeonSeams::loadThroughLoading = [this, i](const std::string& name) {
                    scenes[static_cast<size_t>(i)].push_back(name);
                };
                App::Current().LoadScene("Dung1");
            });
        coop.Run(4);
    }

    std::vector<std::string> Rooms(int player) {
        return coop.In(player, [](Realtime&) {
            std::vector<std::string> rooms;
            for (const auto& room : MapBuilder::s()->allPlats)
                rooms.push_back(room->tagNode + ":" + room->templ->name + "@" + std::to_string(room->platID));
            return rooms;
        });
    }

    static CoopOptions Options() {
        CoopOptions options;
        options.players = 2;
        options.hub = true;
        return options;
    }
    CoopFixture coop{Options()};
    std::vector<std::string> scenes[2];
    std::vector<std::pair<bool, std::vector<std::string>>> panels[2];
    Connection waits[2];
};

TEST(CoopRun, EveryPlayerFightsTheRoomsDifficultyInTheSameRooms) {
    CoopLevel level;
    for (int i = 0; i < 2; i++)
        level.coop.In(i, [](Realtime&) {
            EXPECT_EQ(PlatManager::mode(), PlatManager::HardMode::Hard);
            EXPECT_EQ(MapBuilder::s()->theme, "forest");
        });
    EXPECT_FALSE(level.Rooms(0).empty());
    EXPECT_EQ(level.Rooms(0), level.Rooms(1));
}

TEST(CoopRun, TheWaitPanelListsThePlayersNotReadyUntilAllAre) {
    CoopLevel level;
    using Panel = std::pair<bool, std::vector<std::string>>;
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        const auto& shown = level.panels[i];
        ASSERT_FALSE(shown.empty());
        // Each client lists, from the start of the level, the players it has not heard from.
        EXPECT_TRUE(shown.front().first);
        EXPECT_FALSE(shown.front().second.empty());
        EXPECT_EQ(shown.back(), (Panel{false, {}}));
        level.coop.In(i, [](Realtime&) { EXPECT_TRUE(PlatManager::listPlayerNMotReady().empty()); });
    }
}

TEST(CoopRun, APortalTakenByAnyPlayerMovesEveryoneOnOnce) {
    CoopLevel level;
    level.coop.In(1, [](Realtime&) {
        for (Portal* portal : App::Current().FindAll<Portal>(true))
            if (portal->InPortal) portal->Click();
    });
    level.coop.Run(0.5);
    level.coop.In(1, [](Realtime&) { Portal::Enter(); });
    level.coop.Run(0.5);
    for (int i = 0; i < 2; i++) {
        level.coop.In(i, [](Realtime&) { EXPECT_EQ(PlatManager::Level(), 2); });
        EXPECT_EQ(level.scenes[i], std::vector<std::string>{"Dung1"}) << i;
    }
}

}  // namespace
}  // namespace md
