/*
 * Runs the title screen and the steps from its buttons to the next scene. A new game passes from
 * StartNewGame through a warning, if a saved run exists, to AskDifficulty, ConfirmNewGame and
 * possibly the tutorial offer, and ends in ConfirmStep, which drops the saved run and loads the
 * scene. Continuing goes through the Continue routine instead, which marks the run as loaded from
 * a save before it opens the dungeon. The flags startButtonHit and continuing keep a second press
 * from starting either path twice. Two small components beside it roll the credits and open the
 * title scene after a delay.
 */
#include "game/screens/title/MenuStartScreen.h"

#include <exception>

#include "base/Log.h"
#include "engine/online/Realtime.h"
#include "engine/platform/Platform.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/combat/run/PlayerStatistics.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/startup/AssetLoader.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/store/PlayerData.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/screens/character/Win1.h"
#include "game/screens/loading/Loading.h"
#include "game/screens/panels/SetDifficultPanel.h"

namespace md {

namespace {

void LoadSceneNamed(sceneIndex scene) { App::Current().LoadScene(std::string(SceneName(scene))); }

/// Leaves the realtime service, so that a run started here is a single-player one.
void Disconnect() {
    if (Realtime* realtime = App::Current().Find<Realtime>()) realtime->Disconnect();
}

}  // namespace

void MenuStartScreen::Describe(Type<MenuStartScreen>& type) {
    type.Field("assetLoader", &MenuStartScreen::assetLoader)
        .Field("textVersionUi", &MenuStartScreen::textVersionUi)
        .Field("continuteButton", &MenuStartScreen::continuteButton)
        .Field("continuteText", &MenuStartScreen::continuteText)
        .Field("EulaPanel", &MenuStartScreen::EulaPanel)
        .Field("difficultPanel", &MenuStartScreen::difficultPanel)
        .Field("tutorialPanel", &MenuStartScreen::tutorialPanel)
        .Method("AcceptButton", &MenuStartScreen::AcceptButton)
        .Method("StartNewGame", &MenuStartScreen::StartNewGame)
        .Method("ConfirmNewGame", &MenuStartScreen::ConfirmNewGame)
        .Method("CancelNewGame", &MenuStartScreen::CancelNewGame)
        .Method("PlayTutorial", &MenuStartScreen::PlayTutorial)
        .Method("SkipTutorial", &MenuStartScreen::SkipTutorial)
        .Method("ContinuteGame", &MenuStartScreen::ContinuteGame)
        .Method("ExitGame", &MenuStartScreen::ExitGame);
}
MD_COMPONENT(MenuStartScreen);

void MenuStartScreen::OnCreate() {
    // The character in use reaches the avatar before any hub visit, for a continued run.
    Win1::InstallSeams();
    Loading::Install();
    *version = GetApp().GetPlatform().Version();
    if (UiText* text = textVersionUi.Get()) text->text = *version;
}

void MenuStartScreen::OnFirstFrame() { Start(StartScreen()); }

Routine MenuStartScreen::StartScreen() {
    // The modal window and the toasts live on the keep-alive root, which the game-over screen
    // destroyed when a run ended.
    if (AssetLoader* loader = assetLoader.Get()) loader->Init();
    // The flag reads as false until AcceptButton has stored it, so the terms show on each visit to
    // the title up to then.
    if (EulaPanel) EulaPanel->SetActive(!DataManager::Load(EulaKey, false));
    Init();
    co_await Seconds(1);
    // The sound manager is looked up after the wait, not before it, so the pointer is never held
    // across the pause.
    if (SoundManager* sound = SoundManager::s()) sound->PlayBackground(TitleMusic);
}

// Sets how the continue button looks for the present save state. Nothing here disables the button,
// so ContinuteGame asks for the save again when it is pressed.
void MenuStartScreen::Init() {
    continuteAllow = PlayerInfo::exitSave();
    float alpha = continuteAllow ? 1 : DimmedAlpha;
    // The button's own pressed look rewrites its image's colour, so the dimming is a group's
    // alpha over the button and its label.
    if (UiImage* image = continuteButton.Get()) {
        Object& button = image->GetObject();
        CanvasGroup* group = button.Get<CanvasGroup>();
        // The group is added once and found again by later calls, so Init can be repeated.
        if (!group) group = button.Add<CanvasGroup>();
        group->alpha = alpha;
        // A label inside the button already takes the group's alpha. Dimming it here as well would
        // multiply the two, 0.3 * 0.3 = 0.09, and leave it almost invisible, so only a label
        // placed elsewhere gets its own alpha.
        if (UiText* text = continuteText.Get(); text && !text->GetObject().IsDescendantOf(button))
            text->colour.a = alpha;
    }
}

// The acceptance is stored before the panel closes. If storing throws, the player sees the error
// and the panel stays open, so the button can be pressed again.
void MenuStartScreen::AcceptButton() {
    try {
        DataManager::Save(EulaKey, true);
    } catch (const std::exception& error) {
        if (AnnounceManager* announce = AnnounceManager::s()) announce->NotiSlide("Error at EULA", error.what());
        return;
    }
    if (EulaPanel) EulaPanel->SetActive(false);
}

void MenuStartScreen::StartNewGame() {
    // The flag stays set while the warning, the difficulty panel or the tutorial offer is up. Only
    // the warning's cancel and CancelNewGame clear it, so any new way of backing out has to clear
    // it too.
    if (startButtonHit) return;
    startButtonHit = true;
    if (!PlayerInfo::exitSave()) {
        AskDifficulty();
        return;
    }
    AnnounceManager* announce = AnnounceManager::s();
    if (!announce) {
        AskDifficulty();
        return;
    }
    // The window's answers come later, when this component may be gone. They hold a Ref and test
    // it instead of capturing this.
    Ref<MenuStartScreen> self(this);
    announce->ModalWindow(
        CorvixLocal::GetStringData("UI", "Warning"), CorvixLocal::GetStringData("UI", "filesavewarning"),
        [self] {
            if (MenuStartScreen* menu = self.Get()) menu->AskDifficulty();
        },
        // Cancelling leaves the title as it was, with new game ready again.
        [self] {
            if (MenuStartScreen* menu = self.Get()) menu->startButtonHit = false;
        },
        "Got it", "cancel");
}

void MenuStartScreen::AskDifficulty() {
    // Hard opens only once Normal has been completed; until then a new game goes straight to
    // the hub on Normal.
    if (!PlayerInfo::CompleteNormal()) {
        // The mode is written even though Normal is the only choice here, because the key may
        // still hold another mode from an earlier pick.
        DataManager::Save(SetDifficultPanel::ModeKey, static_cast<int>(PlatManager::HardMode::Normal));
        ConfirmNewGame();
        return;
    }
    if (SetDifficultPanel* panel = difficultPanel.Get())
        panel->SetPanel(true);
    else
        ConfirmNewGame();
}

// Reached from the difficulty panel or straight from AskDifficulty, so the panel may already be
// closed. When the tutorial is offered the new game pauses here, and PlayTutorial or SkipTutorial
// carries it on to ConfirmStep.
void MenuStartScreen::ConfirmNewGame() {
    if (SetDifficultPanel* panel = difficultPanel.Get()) panel->SetPanel(false);
    if (tutorialPanel && OfferTutorial()) {
        tutorialPanel->SetActive(true);
        return;
    }
    ConfirmStep();
}

bool MenuStartScreen::OfferTutorial() {
    // Either mark is enough to withhold the offer: with the stored key unset but passTutorial
    // true, the result is false.
    return !DataManager::Load(Tutorial::key, false) && !PlayerData::s().passTutorial;
}

void MenuStartScreen::PlayTutorial() {
    if (tutorialPanel) tutorialPanel->SetActive(false);
    ConfirmStep(sceneIndex::Tutorial);
}

void MenuStartScreen::SkipTutorial() {
    if (tutorialPanel) tutorialPanel->SetActive(false);
    ConfirmStep();
}

void MenuStartScreen::CancelNewGame() {
    if (SetDifficultPanel* panel = difficultPanel.Get()) panel->SetPanel(false);
    startButtonHit = false;
}

// Works on game-wide state alone, so it can be called without a title screen object.
void MenuStartScreen::ConfirmStep(sceneIndex scene) {
    try {
        PlayerData::Load();
    } catch (const std::exception& error) {
        // A failed load is only logged, and the new run still starts with the player data held in
        // memory.
        Log::Warn("Playder data load fail: {}", error.what());
    }
    *GamePlay::isMultiplay = false;
    PlayerInfo::DeleteKey();
    *GameManager::revive = false;
    LoadSceneNamed(scene);
    Disconnect();
}

void MenuStartScreen::ContinuteGame() {
    if (!PlayerInfo::exitSave()) {
        Log::Info("not exit save");
        return;
    }
    // The flag is never cleared in this class. Without it, a second press during the one-second
    // wait in Continue would start a second routine and load the dungeon twice.
    if (continuing) return;
    continuing = true;
    Start(Continue());
}

Routine MenuStartScreen::Continue() {
    // A saved run is a single-player run: a co-op flag left by the lobby must not make the
    // avatar a networked one.
    *GamePlay::isMultiplay = false;
    Disconnect();
    *PlatManager::loadFromSave = true;
    if (AssetLoader* loader = assetLoader.Get()) {
        loader->Init();
        loader->InitPlayer();
    }
    co_await Seconds(1);
    // The saved statistics are read before the dungeon scene is requested.
    PlayerStatistics::s().Load();
    LoadSceneNamed(sceneIndex::Dung1);
}

void MenuStartScreen::ExitGame() {
    AnnounceManager* announce = AnnounceManager::s();
    if (!announce) return;
    // Cancelling has nothing to undo, so no callback is given for it.
    announce->ModalWindow(
        "Exit", "Do you want to exit the game", [] { App::Current().Quit(); }, nullptr, "Yes", "cancel");
}

void Credit::Describe(Type<Credit>& type) { type.Field("speed", &Credit::speed); }
MD_COMPONENT(Credit);

void Credit::OnEnable() {
    // Each time the credits are shown they begin again from StartY, wherever the last roll
    // stopped.
    if (UiRect* rect = Get<UiRect>()) rect->position = {0, StartY};
}

void Credit::OnLateFrame() {
    // The speed is in units per frame, not per second: at the default 0.02, rising from -50 to 0
    // takes 2500 frames.
    if (UiRect* rect = Get<UiRect>()) rect->position.y += speed;
}

void OpenTitleScreen::Describe(Type<OpenTitleScreen>& type) {
    type.Field("waitWhileShown", &OpenTitleScreen::waitWhileShown).Field("delay", &OpenTitleScreen::delay);
}
MD_COMPONENT(OpenTitleScreen);

void OpenTitleScreen::OnFirstFrame() { openAt = GetApp().Time().Time() + delay; }

void OpenTitleScreen::OnFrame() {
    // Once the scene has been requested, opened keeps later frames from requesting it again.
    if (opened || GetApp().Time().Time() < openAt) return;
    // The delay and the objects are independent conditions. With a delay of 1 and a prompt closed
    // after 5 seconds, the title loads on the first frame after the closing. Empty references hold
    // nothing back.
    for (const Ref<Object>& waiting : waitWhileShown)
        if (waiting && waiting->IsActive()) return;
    opened = true;
    LoadSceneNamed(sceneIndex::StartScreen);
}

}  // namespace md
