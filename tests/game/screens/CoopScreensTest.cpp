// The screens in a co-op game: the game-over screen of one player ends that player's co-op game
// and leaves the others playing; the way to the title screen ends the co-op hub.
#include <gtest/gtest.h>

#include "engine/online/Realtime.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/coop/MultiplayerSession.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/screens/ScreensFixture.h"
#include "game/screens/loading/Loading.h"
#include "support/CoopFixture.h"

namespace md {
namespace {

struct CoopScreens {
    ScreensContent content;
    CoopFixture coop{Options(content.Path())};

    static CoopOptions Options(std::filesystem::path folder) {
        CoopOptions options;
        options.content = std::move(folder);
        options.heroes = true;
        return options;
    }
    int Heroes(int index) {
        return coop.In(index,
                       [](Realtime&) { return static_cast<int>(App::Current().FindAll<ControllPlayer>().size()); });
    }
};

TEST(CoopScreens, TheGameOverScreenEndsThatPlayersCoopGameOnly) {
    CoopScreens screens;
    ASSERT_EQ(screens.Heroes(1), 3);
    screens.coop.In(1, [](Realtime&) { App::Current().LoadScene("GameOver"); });
    screens.coop.Run(0.5);
    screens.coop.In(1, [](Realtime& realtime) {
        EXPECT_FALSE(*GamePlay::isMultiplay);
        EXPECT_FALSE(realtime.InRoom()) << "this player has left the room";
    });
    EXPECT_LE(screens.Heroes(1), 1) << "the other players' heroes are gone here";
    screens.coop.In(0, [](Realtime& realtime) {
        EXPECT_TRUE(*GamePlay::isMultiplay);
        EXPECT_EQ(realtime.CurrentRoom()->players.size(), 2u) << "the others play on";
    });
}

TEST(CoopScreens, TheWayToTheTitleEndsTheCoopHubAndNoOtherWayDoes) {
    CoopScreens screens;
    screens.coop.In(0, [](Realtime&) { App::Current().Instantiate("multiplay_session", {0, 0}); });
    screens.coop.Run(0.1);
    screens.coop.In(0, [](Realtime&) {
        ASSERT_NE(MultiplayerSession::Hub(), nullptr);
        Loading::LoadScence(sceneIndex::Prison);
    });
    screens.coop.Run(0.2);
    screens.coop.In(0, [](Realtime&) {
        EXPECT_NE(MultiplayerSession::Hub(), nullptr);
        Loading::LoadScence(sceneIndex::StartScreen);
    });
    screens.coop.Run(0.2);
    screens.coop.In(0, [](Realtime&) {
        EXPECT_EQ(MultiplayerSession::Hub(), nullptr);
        EXPECT_EQ(App::Current().SceneName(), "StartScreen");
    });
}

}  // namespace
}  // namespace md
