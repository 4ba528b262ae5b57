// The loading scene between two scenes: the overlay holds while the target loads underneath,
// then slides away, and the work registered for that load runs once, in order.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/screens/ScreensFixture.h"
#include "game/screens/loading/Loading.h"

namespace md {
namespace {

// Drives the loading scene by frames and seconds, then reads the static Loaded flag, the name of
// the current scene and the overlay object. The waits follow the order of a load: the scene
// becomes Loading, then the target, and only later does the overlay slide away and the actions
// run. Loaded and the list of actions are static, so they outlive any one scene.
TEST(Loading, TheActionsOfALoadRunOnceInOrderAfterTheOverlayHeld) {
    ScreensGame screens("Dung1");
    screens.game.Frame();
    std::vector<char> ran;
    Loading::AddAction([&ran] { ran.push_back('a'); });
    Loading::AddAction([&ran] { ran.push_back('b'); });
    int gone = Loading::AddAction([&ran] { ran.push_back('c'); });
    // Removal goes by the number AddAction returned. The action that pushes c must be missing
    // later, while a and b keep their order.
    Loading::RemoveAction(gone);

    Loading::LoadSceneLoading(sceneIndex::Prison);
    EXPECT_FALSE(*Loading::Loaded);
    screens.game.Frames(2);
    EXPECT_EQ(screens.Scene(), "Loading");
    EXPECT_FALSE(*Loading::Loaded) << "until the hub has loaded";
    screens.game.Run(0.5s);
    EXPECT_EQ(screens.Scene(), "Prison");
    EXPECT_TRUE(*Loading::Loaded);
    Object* overlay = screens.game.FindByName("loading");
    ASSERT_NE(overlay, nullptr) << "the overlay stays over the loaded hub";
    EXPECT_TRUE(ran.empty()) << "the actions wait for the overlay to slide";

    screens.game.Run(2s);
    EXPECT_EQ(ran, (std::vector<char>{'a', 'b'}));
    EXPECT_FALSE(Loading::HasAction());
    screens.game.Run(1s);
    // The pointer found earlier is still valid here, about 3.5 s into the load. It must not be
    // used after the next run, by whose end the overlay has been destroyed.
    EXPECT_GT(overlay->Children().front()->Get<UiRect>()->position.y, 900) << "slid up out of view";
    screens.game.Run(0.6s);
    EXPECT_EQ(screens.game.FindByName("loading"), nullptr) << "gone 1.5 s after the slide began";

    Loading::LoadSceneLoading(sceneIndex::Dung1);
    screens.game.Run(4s);
    EXPECT_EQ(screens.Scene(), "Dung1");
    EXPECT_EQ(ran.size(), 2u) << "a later load runs none of them again";
}

TEST(Loading, TheOverlayLeavesAScenePausedUnderIt) {
    ScreensGame screens("Prison");
    Loading::LoadSceneLoading(sceneIndex::Prison);
    screens.game.Run(0.5s);
    ASSERT_TRUE(*Loading::Loaded);
    // The perk offer pauses the game as the level opens, and waits for a tap.
    screens.game.GetApp().Time().SetTimeScale(0);
    // Scaled time stands still now, so the overlay can only leave within these 3.6 s if its hold
    // and slide do not depend on the time scale.
    screens.game.Run(3.6s);
    EXPECT_EQ(screens.game.FindByName("loading"), nullptr) << "the overlay would take the offer's taps";
}

TEST(Loading, TheMascotFadesInAfterASecond) {
    ScreensGame screens("Prison");
    Loading::LoadSceneLoading(sceneIndex::Dung1);
    screens.game.Frames(2);
    Loading* loading = screens.game.Find<Loading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->Monster->colour.a, 0);
    screens.game.Run(1.6s);
    EXPECT_FLOAT_EQ(loading->Monster->colour.a, 1);
}

TEST(Loading, ADungeonLoadedDirectlyCountsAsLoaded) {
    ScreensGame screens;
    *Loading::Loaded = false;
    // The flag was cleared by hand just before, so a true afterwards can only come from loading
    // the dungeon itself.
    screens.Load("Dung1");
    EXPECT_TRUE(*Loading::Loaded) << "the continue from the title loads the dungeon without the loading scene";
    EXPECT_EQ(Loading::curScene(), "Dung1");
}

}  // namespace
}  // namespace md
