// Pictures of every screen at three window sizes, checked for what a player would see as a
// fault: an element cut off by the window's edge, two texts or buttons that overlap, a text
// that does not fit its box, or a blank picture. With MORROWDEEP_TEST_SHOTS set to a folder the
// pictures are kept there to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/combat/run/PlayerStatistics.h"
#include "game/foundation/store/DataManager.h"
#include "game/screens/LookSupport.h"
#include "game/screens/ScreensFixture.h"
#include "game/screens/death/ContinutPanel.h"
#include "game/screens/hud/HubHud.h"
#include "game/screens/hud/HudBars.h"
#include "game/screens/loading/Loading.h"
#include "game/screens/panels/SetDifficultPanel.h"

namespace md {
namespace {

// Brings each screen to the state to be judged, in a window of each of the LookSizes, and hands it
// to Look, which checks the layout first and then the drawn picture. Every size gets a new
// fixture, so the steps within one pass build on each other and start again for the next size.
// Short runs between a press and its picture give moving panels time to settle.
struct Look_ : ScreensGame {
    // The size goes in as an option because the window is made with the game. No scene is named,
    // so each test loads its own.
    explicit Look_(glm::ivec2 size) : ScreensGame("", GameOptions().WithWindow(size)) { GetApp().Get<UiSystem>(); }
};

TEST(ScreensLook, TheTitleWithItsPanels) {
    for (glm::ivec2 size : LookSizes) {
        Look_ screens(size);
        screens.Load("StartScreen");
        screens.game.Frames(2);
        Look(screens.GetApp(), "title-terms", size);
        screens.Press("eula", "frame/accept");
        Look(screens.GetApp(), "title", size);
        PlayerInfo::CompleteNormal(true);  // the difficulty is asked only then
        screens.Press("title", "menu/newGame");
        screens.game.Run(0.3s);
        Look(screens.GetApp(), "title-difficulty", size);
        // Press fails on a hidden button, so each step has to leave the next button showing. Here
        // the difficulty is closed before the credits are opened.
        screens.Press("difficulty", "panel/frame/close");
        screens.Press("title", "menu/credits");
        screens.game.Run(1s);
        Look(screens.GetApp(), "title-credits", size);
        screens.Press("credits", "panel/close");
        screens.Press("title", "menu/newGame");
        // Unlike the Title fixture, this one does not store Tutorial::key, so the tutorial's offer
        // can still come up after the choice.
        screens.Press("difficulty", "panel/frame/normal");
        Look(screens.GetApp(), "title-tutorial", size);
    }
}

TEST(ScreensLook, TheLoadingOverlay) {
    for (glm::ivec2 size : LookSizes) {
        Look_ screens(size);
        screens.Load("Prison");
        Loading::LoadSceneLoading(sceneIndex::Prison);
        // Late enough for the mascot to have faded in, and early enough that the overlay has not
        // begun to slide away.
        screens.game.Run(1.6s);
        Look(screens.GetApp(), "loading", size);
    }
}

TEST(ScreensLook, TheHudAndTheDeathPanelInTheDungeon) {
    for (glm::ivec2 size : LookSizes) {
        Look_ screens(size);
        screens.Load("Dung1");
        screens.game.Frames(2);
        PlayerInfo::s().Money(137);
        PlayerInfo::s().Heath(45);
        AvatarHUB::s()->SetTextRoom(6);
        CombatSeams::scoreAdded->Emit(10, "Knockout");
        CombatSeams::scoreAdded->Emit(12, "Critical");
        Look(screens.GetApp(), "hud", size);
        PlayerSeams::continuePanelRequested->Emit();
        screens.game.Frame();
        Look(screens.GetApp(), "death", size);
        // The death panel is closed first, or it would still be in the picture of the revive note.
        ContinutPanel::s()->SetPanel(false);
        PlayerSeams::reviveTextShown->Emit(true);
        Look(screens.GetApp(), "hud-revive-note", size);
    }
}

TEST(ScreensLook, TheTutorialGuides) {
    for (glm::ivec2 size : LookSizes) {
        Look_ screens(size);
        screens.Load("Tutorial");
        screens.game.Run(2.5s);
        // The guides stand in the order they open. Pressing next on one must show the following
        // one, or the next Press fails on a hidden button.
        for (const char* guide : {"move", "dash", "attack", "door", "fight", "chest", "loot", "bag", "portal"}) {
            Look(screens.GetApp(), fmt::format("tutorial-{}", guide), size);
            screens.Press("guides", fmt::format("{}/next", guide));
        }
    }
}

TEST(ScreensLook, TheGameOverScreen) {
    for (glm::ivec2 size : LookSizes) {
        Look_ screens(size);
        screens.game.Frame();
        DataManager::Save("platmanager.level", 7);
        PlayerStatistics& stats = PlayerStatistics::s();
        stats.score = 1520;
        stats.cointTotal = 640;
        stats.dameInflicted = 48210;
        stats.dameTaken = 1380;
        // The start is set back by 34 * 60000 = 2040000 ms, so the run counts as 34 minutes long.
        // It is set before the load, so the scene finds the figures ready.
        stats.start = screens.GetApp().Time().CalendarMillis() - 34 * 60000;
        screens.Load("GameOver");
        screens.game.Run(5s);
        Look(screens.GetApp(), "game-over", size);
    }
}

}  // namespace
}  // namespace md
