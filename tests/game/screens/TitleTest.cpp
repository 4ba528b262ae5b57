// The title screen: the terms once, a new game to the hub (through the difficulty once Normal
// has been completed), and the
// continue of a saved run straight into the dungeon.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/settings/SettingComponents.h"
#include "game/foundation/startup/AssetLoader.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/items/bag/MyBag.h"
#include "game/screens/ScreensFixture.h"
#include "game/screens/panels/SetDifficultPanel.h"
#include "game/screens/title/MenuStartScreen.h"
#include "support/LogCounter.h"

namespace md {
namespace {

// Presses the title's buttons with and without a saved run and checks where each path leads: the
// hub, the dungeon or no further than the title. The fixture stores the tutorial's key, so a new
// game goes on without that offer. A test that needs a saved run calls SaveRun and then loads the
// title again, so that the buttons see it. The outcome is read from shared state: the saved run,
// the stored difficulty and the flags the dungeon starts from.
struct Title : ScreensGame {
    Title() : ScreensGame("StartScreen") {
        DataManager::Save(Tutorial::key, true);  // a player who has seen the tutorial's offer through
        game.Frames(3);
    }
    // Path finds hidden objects too, so this can tell a hidden panel from a shown one.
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
    // Stored data survives the restart, so the terms staying away means that the acceptance was
    // written to the store and not just kept in memory.
    title.game.Restart();
    title.Load("StartScreen");
    EXPECT_FALSE(title.Shown("eula"));
}

// The terms may be longer than their box: in every language a finger drags them up until the
// last line shows, and the first line starts at the top.
TEST(Title, EveryLineOfTheTermsCanBeBroughtIntoView) {
    for (const char* language :
         {"enUS", "frFR", "deDE", "itIT", "ruRU", "viVN", "idID", "esMX", "koKR", "zhCN", "ukUA", "jaJP"}) {
        // Lines wrap by the real font, which needs a window.
        ScreensGame title("StartScreen", GameOptions().WithWindow({1280, 720}));
        {
            App::Scope scope(title.GetApp());
            title.GetApp().Get<UiSystem>();
            Corvix::Project::singleton().SetChosenLanguageCode(language);
        }
        // The text and its layout need frames to follow the new language before their bounds are
        // read.
        title.game.Frames(3);
        UiRect& view = *title.Path("eula", "frame/view")->Get<UiRect>();
        UiRect& text = *title.Path("eula", "frame/view/text")->Get<UiRect>();
        // Canvas y runs upward, so max.y is the upper edge of both the text and its view.
        EXPECT_NEAR(text.CanvasBounds().max.y, view.CanvasBounds().max.y, 1) << language << ": it opens at the top";

        glm::vec2 at = title.game.WindowPointOf(view.GetObject());
        title.game.Platform().Touch(1, TouchPhase::Began, at);
        // Forty steps of 25 move the finger by 1000, more than the window's height of 720, with a
        // frame after each so the text can follow. Window y runs downward, so subtracting moves
        // the finger up.
        for (int step = 1; step <= 40; step++) {
            title.game.Platform().Touch(1, TouchPhase::Moved, at - glm::vec2{0, 25.0f * static_cast<float>(step)});
            title.game.Frame();
        }
        title.game.Platform().Touch(1, TouchPhase::Ended, at - glm::vec2{0, 1000});
        title.game.Frames(60);
        // The text's lower edge must have reached the view's lower edge or risen above it, with
        // one unit of tolerance.
        EXPECT_GE(text.CanvasBounds().min.y, view.CanvasBounds().min.y - 1) << language << ": the last line shows";
        // A missing or cut translation would pass the scrolling checks, since a short text fits
        // its view anyway. The least height catches that.
        EXPECT_GE(text.CanvasBounds().Size().y, 150) << language << ": the terms in full";
        title.Press("eula", "frame/accept");
        EXPECT_FALSE(title.Path("eula")->IsActive());
    }
}

TEST(Title, WithoutASavedRunANewPlayerGoesStraightToTheHubOnNormal) {
    Title title;
    LogCounter log;
    EXPECT_FLOAT_EQ(title.Path("title", "menu/continue")->Get<CanvasGroup>()->alpha, 0.3f) << "dimmed";
    // The dimmed button can still be clicked, so its handler has to refuse: one line in the log,
    // and the scene stays.
    title.Press("title", "menu/continue");
    EXPECT_EQ(log.Count("not exit save"), 1);
    EXPECT_EQ(title.Scene(), "StartScreen");

    DataManager::Save(SetDifficultPanel::ModeKey, 2);  // left by an older build
    title.Press("title", "menu/newGame");
    EXPECT_FALSE(title.Modal()->IsOpen()) << "nothing to lose, no warning";
    title.game.Frames(2);
    EXPECT_EQ(title.Scene(), "Prison") << "no difficulty asked: Hard is locked until Normal is completed";
    // The mode 2 stored above must not reach the new game while Normal has not been completed.
    EXPECT_EQ(PlatManager::mode(), PlatManager::HardMode::Normal);
}

TEST(Title, OnceNormalIsCompletedNewGameAsksTheDifficulty) {
    Title title;
    PlayerInfo::CompleteNormal(true);
    title.Press("title", "menu/newGame");
    ASSERT_TRUE(title.Shown("difficulty", "panel"));
    // Gives the highlight time to reach its place, which is x = 0 for Normal and x = 200 for Hard.
    title.game.Run(0.3s);
    EXPECT_FLOAT_EQ(title.Path("difficulty", "panel/frame/highlight")->Get<UiRect>()->position.x, 0)
        << "a fresh game stands on Normal";
    title.Press("difficulty", "panel/frame/hard");
    title.game.Frames(2);
    EXPECT_EQ(title.Scene(), "Prison");
    EXPECT_EQ(PlatManager::mode(), PlatManager::HardMode::Hard);

    title.Load("StartScreen");
    title.Press("title", "menu/newGame");
    title.game.Run(0.3s);
    EXPECT_FLOAT_EQ(title.Path("difficulty", "panel/frame/highlight")->Get<UiRect>()->position.x, 200)
        << "the next new game shows the stored Hard";
}

TEST(Title, ASavedRunIsDroppedOnlyOnceTheWarningIsConfirmed) {
    Title title;
    // With Normal completed, a new game asks twice, first the warning and then the difficulty, so
    // the player can turn back at either step.
    PlayerInfo::CompleteNormal(true);
    title.SaveRun();
    // The title was already showing when the run was saved. It is loaded again so that continue is
    // no longer dimmed.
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
    // The run is gone only now, after both the warning and a difficulty were answered.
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
    // Comes one frame after the first press, while the continue is still under way. If it were
    // carried out too, a second avatar could be made, which the count at the end would show.
    title.Press("title", "menu/continue");
    EXPECT_FALSE(*GamePlay::isMultiplay);
    EXPECT_TRUE(*PlatManager::loadFromSave);
    title.game.Run(1.2s);
    EXPECT_EQ(title.Scene(), "Dung1");
    EXPECT_EQ(title.game.FindAll<ControllPlayer>().size(), 1u) << "one avatar, made by the title";
}

TEST(Title, ARunKilledOnLevelSixContinuesThereWithItsBagAndCoins) {
    // A plain fixture without the two test scenes, so the run is saved and restored through the
    // repository's own dungeon and title.
    GameFixture game;
    game.GetApp().LoadScene("Dung1");
    game.Frames(3);
    DataManager::Save("platmanager.level", 6);
    MyBag* bag = game.Find<MyBag>();
    ASSERT_NE(bag, nullptr);
    bag->AddItem(156);
    PlayerInfo::s().Money(37);
    // The item and the coins are changed before this call, because the save holds the state of
    // this moment.
    PlayerInfo::s().Save(false);
    game.Frame();

    // The bag pointer from above belongs to the old App and must not be used after this. Later
    // checks go through the static readers.
    game.Restart();  // the game was killed and is started again
    game.GetApp().LoadScene("StartScreen");
    game.Frames(3);
    game.FindByName("title")->Find("menu/continue")->Get<Button>()->Click();
    game.Run(3s);
    EXPECT_EQ(game.GetApp().SceneName(), "Dung1");
    EXPECT_EQ(PlatManager::Level(), 6);
    EXPECT_EQ(PlayerInfo::s().Money(), 37);
    EXPECT_NE(MyBag::GetItem(156), nullptr) << "the bag is restored";
}

TEST(Title, TheFirstSceneLeadsToTheTitleOnceTheLanguageIsPicked) {
    ScreensGame start("Start");
    start.game.Run(1.5s);
    EXPECT_EQ(start.Scene(), "Start") << "the picker waits for an answer";
    // The picker is confirmed without choosing another flag, so accepting the language already set
    // has to be enough to move on.
    start.game.Find<FlagsSetting>()->OnNextButton();
    start.game.Frames(2);
    EXPECT_EQ(start.Scene(), "StartScreen");
}

}  // namespace
}  // namespace md
