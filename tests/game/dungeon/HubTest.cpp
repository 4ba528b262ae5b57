/*
 * Checks what entering the hub does to the run and to the saved visit count, and what leaving it
 * through the gate asks for. Hub makes the first visit in its constructor, so each Enter in a test
 * is a further one. Scene names sent through the loading seam are recorded and not loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/UiText.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/dungeon/hub/PlayerEnterPrison.h"
#include "game/dungeon/run/DungeonSeams.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/foundation/startup/AssetLoader.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/items/bag/MyBag.h"
#include "support/GameFixture.h"

namespace md {
namespace {

struct Hub {
    Hub() : errorsAtStart(Log::ErrorCount()) {
        *DungeonSeams::loadThroughLoading = [this](const std::string& name) { scenes.push_back(name); };
        Enter();
    }
    void Enter() {
        game.GetApp().LoadScene("Prison");
        game.Run(2s);
    }
    // False when there is no announcer or no window, so it can be asked in any scene. The title
    // tells the review prompt from other uses of the same window.
    bool ReviewAsked() {
        AnnounceManager* announce = AnnounceManager::s();
        ModalWindow* window = announce ? announce->modalWindow.Get() : nullptr;
        return window && window->IsOpen() && window->title->text == "Thank For Playing";
    }
    ~Hub() { EXPECT_EQ(Log::ErrorCount(), errorsAtStart) << "errors were logged"; }
    GameFixture game;
    std::vector<std::string> scenes;
    int errorsAtStart;
};

TEST(HubEntry, EveryVisitReadiesAFreshRunAtTheFirstLevel) {
    Hub hub;
    // The level and the revive flag are spoiled first, so the second visit has to put both back.
    PlatManager::SetLevel(7);
    *GameManager::revive = true;
    hub.Enter();
    EXPECT_EQ(PlatManager::Level(), 1);
    EXPECT_FALSE(*GameManager::revive) << "every run has its revive";
    EXPECT_EQ(*GameManager::curScence, sceneIndex::Prison);
    ASSERT_TRUE(ControllPlayer::s());
    ASSERT_TRUE(MyBag::s());
    EXPECT_TRUE(DataManager::Load(PlayerEnterPrison::firstTimePlay, false));
}

TEST(HubEntry, TheSecondVisitEverAsksForAReviewAndNoOtherDoes) {
    Hub hub;
    EXPECT_EQ(DataManager::Load(PlayerEnterPrison::enterCountKey, 0), 1);
    EXPECT_FALSE(hub.ReviewAsked());
    hub.Enter();
    EXPECT_EQ(DataManager::Load(PlayerEnterPrison::enterCountKey, 0), 2);
    EXPECT_TRUE(hub.ReviewAsked());
    // The prompt is closed before the third visit; left open, it would look as if that visit had
    // asked again.
    AnnounceManager::s()->modalWindow->cancelButton->Click();
    hub.Enter();
    EXPECT_FALSE(hub.ReviewAsked());
}

TEST(HubEntry, AReviewPromptLeftOpenStaysInTheHub) {
    Hub hub;
    hub.Enter();
    ASSERT_TRUE(hub.ReviewAsked());
    hub.game.GetApp().LoadScene("Dung1");
    hub.game.Run(1s);
    EXPECT_FALSE(hub.ReviewAsked()) << "the prompt must not stand over the first room";
    // Leaving the prompt behind must not count as agreeing to it, so no request may have reached
    // the platform.
    EXPECT_EQ(std::ranges::count(hub.game.Platform().Recorded().Calls(), std::string("RequestReview")), 0);
}

TEST(HubEntry, WalkingIntoTheGateGoesDownIntoTheDungeon) {
    Hub hub;
    Object* threshold = hub.game.FindByName("threshold");
    ASSERT_TRUE(threshold);
    // Standing on the threshold is enough: no button is pressed before the scene is asked for.
    ControllPlayer::s()->GetObject().SetPosition(threshold->Position());
    hub.game.Run(0.2s);
    EXPECT_EQ(hub.scenes, std::vector<std::string>{"Dung1"});
    EXPECT_EQ(PlatManager::Level(), 1);
}

}  // namespace
}  // namespace md
