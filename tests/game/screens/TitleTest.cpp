// The title screen: the terms once, a new game through the difficulty to the hub, and the
// continue of a saved run straight into the dungeon.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/UiImage.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/settings/SettingComponents.h"
#include "game/foundation/startup/AssetLoader.h"
#include "game/foundation/store/DataManager.h"
#include "game/screens/ScreensFixture.h"
#include "game/screens/title/MenuStartScreen.h"
#include "support/LogCounter.h"

namespace md {
namespace {

struct Title : ScreensGame {
    Title() : ScreensGame("StartScreen") { game.Frames(3); }
    bool Shown(const std::string& root, const std::string& path = "") { return Path(root, path)->IsActive(); }
    ModalWindow* Modal() { return game.Find<ModalWindow>(true); }
    /// A run saved on level 6.
    void SaveRun() {
        PlayerInfo::s().curlevelDung = 6;
        PlayerInfo::s().Save(false);
    }
};

TEST(Title, TheTermsAreAcceptedOnce) {
    Title title;
    ASSERT_TRUE(title.Shown("eula"));
    title.Press("eula", "frame/accept");
    EXPECT_FALSE(title.Shown("eula"));
    title.game.Restart();
    title.Load("StartScreen");
    EXPECT_FALSE(title.Shown("eula"));
}

TEST(Title, WithoutASavedRunNewGameAsksOnlyTheDifficulty) {
    Title title;
    LogCounter log;
    EXPECT_FLOAT_EQ(title.Path("title", "menu/continue")->Get<CanvasGroup>()->alpha, 0.3f) << "dimmed";
    title.Press("title", "menu/continue");
    EXPECT_EQ(log.Count("not exit save"), 1);
    EXPECT_EQ(title.Scene(), "StartScreen");

    title.Press("title", "menu/newGame");
    EXPECT_FALSE(title.Modal()->IsOpen()) << "nothing to lose, no warning";
    ASSERT_TRUE(title.Shown("difficulty", "panel"));
    title.Press("difficulty", "panel/frame/hard");
    title.game.Frames(2);
    EXPECT_EQ(title.Scene(), "Prison");
    EXPECT_EQ(PlatManager::mode(), PlatManager::HardMode::Hard);
}

TEST(Title, ASavedRunIsDroppedOnlyOnceTheWarningIsConfirmed) {
    Title title;
    title.SaveRun();
    title.Load("StartScreen");
    EXPECT_FLOAT_EQ(title.Path("title", "menu/continue")->Get<CanvasGroup>()->alpha, 1);

    title.Press("title", "menu/newGame");
    ASSERT_TRUE(title.Modal()->IsOpen());
    title.Modal()->cancelButton->Click();
    title.game.Frame();
    EXPECT_TRUE(PlayerInfo::exitSave());
    title.Press("title", "menu/newGame");
    ASSERT_TRUE(title.Modal()->IsOpen()) << "cancelling made new game ready again";
    title.Modal()->confirmButton->Click();
    title.game.Frame();
    title.Press("difficulty", "panel/frame/close");
    EXPECT_TRUE(PlayerInfo::exitSave()) << "closing the difficulty keeps the run";
    title.Press("title", "menu/newGame");
    title.Modal()->confirmButton->Click();
    title.game.Frame();
    title.Press("difficulty", "panel/frame/normal");
    title.game.Frames(2);
    EXPECT_FALSE(PlayerInfo::exitSave());
    EXPECT_EQ(title.Scene(), "Prison");
    EXPECT_EQ(PlatManager::mode(), PlatManager::HardMode::Normal);
}

TEST(Title, ContinuePressedTwiceContinuesOnceAndAlone) {
    Title title;
    title.SaveRun();
    title.Load("StartScreen");
    *GamePlay::isMultiplay = true;  // left by a co-op room row
    title.Press("title", "menu/continue");
    title.Press("title", "menu/continue");
    EXPECT_FALSE(*GamePlay::isMultiplay);
    EXPECT_TRUE(*PlatManager::loadFromSave);
    title.game.Run(1.2s);
    EXPECT_EQ(title.Scene(), "Dung1");
    EXPECT_EQ(title.game.FindAll<ControllPlayer>().size(), 1u) << "one avatar, made by the title";
}

TEST(Title, TheFirstSceneLeadsToTheTitleOnceTheLanguageIsPicked) {
    ScreensGame start("Start");
    start.game.Run(1.5s);
    EXPECT_EQ(start.Scene(), "Start") << "the picker waits for an answer";
    start.game.Find<FlagsSetting>()->OnNextButton();
    start.game.Frames(2);
    EXPECT_EQ(start.Scene(), "StartScreen");
}

}  // namespace
}  // namespace md
