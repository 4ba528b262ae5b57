/*
 * Handles a hero's death and the two ways on from it. OnCreate ties three signals to the panel:
 * one opens it, one ends the run when every hero has fallen, and one toggles the revive note. The
 * shared flag GameManager::revive links the steps: Revive sets it, Return clears it, and SetPanel
 * reads it, so that a second death in the same run goes straight to Return.
 */
#include "game/screens/death/ContinutPanel.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/combat/projectiles/BulletSystem.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/coop/MultiplayerSession.h"
#include "game/dungeon/monsters/MonsterSystem.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/startup/AssetLoader.h"
#include "game/screens/loading/Loading.h"

namespace md {

void ClearRunMonsters() {
    MonsterSystem::DestroyAllMonster();
    BulletSystem::DestroyAllBullet();
}

void ContinutPanel::Describe(Type<ContinutPanel>& type) {
    type.Field("panel", &ContinutPanel::panel)
        .Field("buttons", &ContinutPanel::buttons)
        .Field("reviveNote", &ContinutPanel::reviveNote)
        .Method("Revive", &ContinutPanel::Revive)
        .Method("Return", &ContinutPanel::Return)
        .Method("SetPanel", &ContinutPanel::SetPanel);
}
MD_COMPONENT(ContinutPanel);

void ContinutPanel::OnCreate() {
    Loading::Install();
    // Each callback holds a Ref and tests it, so a signal that fires after the panel is gone does
    // nothing.
    panelRequested = PlayerSeams::continuePanelRequested->Connect([self = Ref<ContinutPanel>(this)] {
        if (ContinutPanel* panel = self.Get()) panel->SetPanel(true);
    });
    // In co-op a fallen hero waits for the others to finish the level; when none is left the
    // run is over for everyone.
    everyoneFell = PlayerSeams::everyoneFell->Connect([self = Ref<ContinutPanel>(this)] {
        ContinutPanel* panel = self.Get();
        // Once the game-over scene is up the run has already ended, and Return must not tear it
        // down again.
        if (!panel || panel->GetApp().SceneName() == SceneName(sceneIndex::GameOver)) return;
        Log::Info("every hero fell: the run is over");
        panel->Return();
    });
    reviveText = PlayerSeams::reviveTextShown->Connect([self = Ref<ContinutPanel>(this)](bool isOn) {
        if (ContinutPanel* panel = self.Get()) panel->SetReviveText(isOn);
    });
}

void ContinutPanel::SetPanel(bool isOn) {
    if (!isOn) {
        if (panel) panel->SetActive(false);
        return;
    }
    if (GetApp().SceneName() == SceneName(sceneIndex::GameOver)) return;
    if (panel) panel->SetActive(true);
    ButtonInitialize();
    // With the revive already spent the panel closes again at once. Return calls SetPanel(false),
    // which leaves at the top, so the two do not call each other endlessly.
    if (*GameManager::revive) Return();
}

void ContinutPanel::ButtonInitialize() {
    for (const Ref<Object>& button : buttons)
        if (button) button->SetActive(false);
    if (buttons.empty()) return;
    // Two buttons give min(2, 1) = 1, the last one. The empty check has to come first, because
    // size() - 1 would wrap round to a huge index.
    size_t shown = std::min<size_t>(ReviveButtonIndex, buttons.size() - 1);
    if (Object* button = buttons[shown].Get()) button->SetActive(true);
}

void ContinutPanel::Revive(float p) {
    SetPanel(false);
    PlayerInfo& run = PlayerInfo::s();
    // Only co-op uses p; a lone player gets full health whatever p is.
    if (*GamePlay::isMultiplay)
        run.HealPercent(p);
    else
        run.HealFull();
    run.HealShield();
    ControllPlayer* avatar = ControllPlayer::s();
    glm::vec2 at = avatar ? avatar->thisPos() : glm::vec2(0, 0);
    if (*GamePlay::isMultiplay)
        MultiplayerSession::CmdSpawnUnitID(at, ReviveEffect, "", Json::array());
    else if (EffManager* effects = EffManager::s())
        effects->Spawn(at, ReviveEffect);
    if (avatar) avatar->SetActive(true);
    *GameManager::revive = true;
    SetReviveText(false);
    if (avatar) avatar->StartDogeBullet(DodgeSeconds);
}

void ContinutPanel::Return() {
    SetPanel(false);
    ClearRunMonsters();
    GetApp().LoadScene(std::string(SceneName(sceneIndex::GameOver)));
    *GameManager::revive = false;
    if (ControllPlayer* avatar = ControllPlayer::s()) avatar->SetActive(true);
    PlayerInfo::s().HealFull();
    DontDestroyOnLoadThis::DestroyAll();
    // The avatar is looked up afresh, so that no pointer from before DestroyAll is used.
    if (ControllPlayer* avatar = ControllPlayer::s()) avatar->DestroyObject();
}

void ContinutPanel::SetReviveText(bool isOn) {
    if (reviveNote) reviveNote->SetActive(isOn);
}

}  // namespace md
