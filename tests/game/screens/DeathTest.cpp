// The death panel: one revive per run; a second death, or giving up, ends the run on the
// game-over screen.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/startup/AssetLoader.h"
#include "game/screens/ScreensFixture.h"
#include "game/screens/death/ContinutPanel.h"
#include "game/screens/loading/Loading.h"

namespace md {
namespace {

struct Dungeon : ScreensGame {
    Dungeon() : ScreensGame("Dung1") { game.Frames(3); }
    ControllPlayer* Hero() { return ControllPlayer::s(); }
    void Kill() {
        Hero()->Damage(100000, false, -10);
        game.Run(0.6s);
    }
    bool PanelOpen() { return Path("continue_panel", "panel")->IsActive(); }
};

TEST(Death, TheRunsOneReviveBringsTheHeroBackAndASecondDeathEndsTheRun) {
    Dungeon run;
    ASSERT_NE(run.Hero(), nullptr);
    run.Kill();
    EXPECT_FALSE(run.Hero()->isStillAlive());
    ASSERT_TRUE(run.PanelOpen());
    EXPECT_TRUE(run.Path("continue_panel", "panel/frame/revive")->IsActive());

    run.Press("continue_panel", "panel/frame/revive");
    run.game.Frames(2);
    EXPECT_FALSE(run.PanelOpen());
    EXPECT_TRUE(run.Hero()->isStillAlive());
    EXPECT_FLOAT_EQ(PlayerInfo::s().Heath(), PlayerInfo::MaxHeath());
    EXPECT_FLOAT_EQ(PlayerInfo::s().Energy(), PlayerInfo::MaxEnergy());
    EXPECT_TRUE(*GameManager::revive);
    EXPECT_EQ(run.Hero()->GetObject().Layer(), ControllPlayer::DodgeLayer) << "shots pass through for a while";
    run.game.Run(3.6s);
    EXPECT_EQ(run.Hero()->GetObject().Layer(), ControllPlayer::NormalLayer);

    run.Kill();
    run.game.Frames(2);
    EXPECT_EQ(run.Scene(), "GameOver") << "no second revive";
    EXPECT_FALSE(*GameManager::revive);
    EXPECT_EQ(ControllPlayer::s(), nullptr);
    EXPECT_EQ(DontDestroyOnLoadThis::s(), nullptr);
}

TEST(Death, GivingUpEndsTheRunAndANewRunHasItsRevive) {
    Dungeon run;
    *GameManager::revive = true;  // left by a finished run
    PlayerInfo::NewPlayerInFo();
    EXPECT_FALSE(*GameManager::revive);
    run.Kill();
    ASSERT_TRUE(run.PanelOpen()) << "the new run's first death offers the revive";
    run.Press("continue_panel", "panel/frame/giveUp");
    run.game.Frames(2);
    EXPECT_EQ(run.Scene(), "GameOver");
}

TEST(Death, GivingUpWithTheSettingsOpenLeavesTheGameRunningOnTheWayToTheHub) {
    Dungeon run;
    run.game.Spawn("settings");  // as the game's own dungeon holds them
    run.Kill();
    ASSERT_TRUE(run.PanelOpen());
    // Escape is the key of both the HUD's settings button and the give-up button: in one frame,
    // as one press can, the settings open (and stop the game) and the run is given up.
    PlayerSeams::settingsRequested->Emit();  // what the HUD's settings button does
    ASSERT_FLOAT_EQ(run.game.GetApp().Time().TimeScale(), 0.f);
    run.Path("continue_panel", "panel/frame/giveUp")->Get<Button>()->Click();
    run.game.Frames(2);
    ASSERT_EQ(run.Scene(), "GameOver");
    EXPECT_FLOAT_EQ(run.game.GetApp().Time().TimeScale(), 1.f);
    Loading::LoadSceneLoading(sceneIndex::Prison);
    run.game.Run(5s);
    EXPECT_EQ(run.Scene(), "Prison") << "the loading screen waits on game time";
}

TEST(Death, ACoopReviveGivesBackItsShareOfHealth) {
    // The hub, where no avatar would send its revival to a room that is not there.
    ScreensGame run("Prison");
    run.game.Spawn("continue_panel");
    run.game.Frame();
    *GamePlay::isMultiplay = true;
    float max = PlayerInfo::MaxHeath();
    PlayerInfo::s().Heath(10);
    ContinutPanel::s()->Revive(0.2f);
    EXPECT_FLOAT_EQ(PlayerInfo::s().Heath(), 10 + 0.2f * max);
    *GamePlay::isMultiplay = false;
    PlayerInfo::s().Heath(10);
    ContinutPanel::s()->Revive(0.2f);
    EXPECT_FLOAT_EQ(PlayerInfo::s().Heath(), max) << "alone, a revive heals fully";
}

TEST(Death, AFallenCoopPlayerSeesTheNoteUntilRevived) {
    Dungeon run;
    PlayerSeams::reviveTextShown->Emit(true);
    EXPECT_TRUE(run.Path("continue_panel", "reviveNote")->IsActive());
    ContinutPanel::s()->Revive(0.2f);
    EXPECT_FALSE(run.Path("continue_panel", "reviveNote")->IsActive());
}

TEST(Death, ThePanelStaysShutOnTheGameOverScreen) {
    Dungeon run;
    run.Load("GameOver");
    Object* panel = run.game.Spawn("continue_panel");
    run.game.Frame();
    panel->Get<ContinutPanel>()->SetPanel(true);
    EXPECT_FALSE(panel->Find("panel")->IsActive());
}

}  // namespace
}  // namespace md
