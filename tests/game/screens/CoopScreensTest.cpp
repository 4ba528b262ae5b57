// The screens in a co-op game: the game-over screen of one player ends that player's co-op game
// and leaves the others playing; the way to the title screen ends the co-op hub; when no hero is
// left standing the run ends for everyone.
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

// Three games share one room, and each method takes the index, 0 to 2, of the game it looks into.
// content stands before coop on purpose: members are built in declaration order, and coop's
// options need content.Path(). In the reverse order the path would be read from an object not yet
// built.
struct CoopScreens {
    explicit CoopScreens(bool hub = false) : coop(Options(content.Path(), hub)) {}
    ScreensContent content;
    CoopFixture coop;

    // Static, because it runs in the initialiser list while coop itself does not exist yet.
    static CoopOptions Options(std::filesystem::path folder, bool hub) {
        CoopOptions options;
        options.content = std::move(folder);
        options.heroes = true;
        options.hub = hub;
        return options;
    }
    std::string Scene(int index) {
        return coop.In(index, [](Realtime&) { return App::Current().SceneName(); });
    }
    // The 0.3 seconds after the death let the other games hear of it before a test looks at them.
    void Fall(int index) {
        coop.In(index, [](Realtime&) { ControllPlayer::s()->Death(); });
        coop.Run(0.3);
    }
    // Counts the heroes that one game holds, its own and the avatars of the other players, so a
    // full room of three gives 3 in each game.
    int Heroes(int index) {
        return coop.In(index,
                       [](Realtime&) { return static_cast<int>(App::Current().FindAll<ControllPlayer>().size()); });
    }
};

TEST(CoopScreens, TheGameOverScreenEndsThatPlayersCoopGameOnly) {
    CoopScreens screens;
    // Guards the later count: "at most one hero" proves something only if all three were there to
    // begin with.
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

TEST(CoopScreens, TheRunEndsOnTheGameOverScreenWhenNoHeroIsLeftStanding) {
    // The last one standing falls, or leaves the room while the others are down.
    for (bool lastLeaves : {false, true}) {
        SCOPED_TRACE(lastLeaves ? "the last leaves" : "the last falls");
        CoopScreens screens(true);
        // Each game gets its own continue_panel before anyone falls, so that a death is met by a
        // panel there.
        for (int i = 0; i < 3; i++) screens.coop.Game(i).Spawn("continue_panel");
        screens.Fall(0);
        screens.Fall(1);
        for (int i = 0; i < 3; i++) EXPECT_NE(screens.Scene(i), "GameOver") << i << ": one hero still stands";
        if (lastLeaves)
            screens.coop.Cut(2);
        else
            screens.Fall(2);
        screens.coop.Run(1);
        // After a cut only games 0 and 1 remain to be judged; after a fall all three must have
        // reached the screen.
        for (int i = 0; i < (lastLeaves ? 2 : 3); i++) EXPECT_EQ(screens.Scene(i), "GameOver") << i;
    }
}

TEST(CoopScreens, TheWayToTheTitleEndsTheCoopHubAndNoOtherWayDoes) {
    CoopScreens screens;
    // The fixture runs without its hub option here, so the session is instantiated by hand and
    // given 0.1 seconds to come up.
    screens.coop.In(0, [](Realtime&) { App::Current().Instantiate("multiplay_session", {0, 0}); });
    screens.coop.Run(0.1);
    screens.coop.In(0, [](Realtime&) {
        // A failed ASSERT inside a lambda leaves only that lambda; the test body goes on with the
        // next step.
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
