// The title scene: the terms of use accepted once, a new game (through the difficulty panel to
// the hub), continuing a saved run straight into the dungeon, the credits and quitting. It also
// shows the game's version. The co-op screens and the settings return here.
#pragma once

#include <string>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Type.h"
#include "engine/time/Routine.h"
#include "game/foundation/core/SceneIndex.h"

namespace md {

class AssetLoader;
class SetDifficultPanel;
class UiImage;
class UiText;

class MenuStartScreen : public Component {
public:
    static void Describe(Type<MenuStartScreen>& type);

    static constexpr const char* EulaKey = "eulaaccept";
    static constexpr int TitleMusic = 41;
    static constexpr float DimmedAlpha = 0.3f;

    Ref<AssetLoader> assetLoader;
    Ref<UiText> textVersionUi;
    Ref<UiImage> continuteButton;
    Ref<UiText> continuteText;
    Ref<Object> EulaPanel;
    /// The difficulty of the new run is chosen before the hub opens.
    Ref<SetDifficultPanel> difficultPanel;
    /// Offers the tutorial to a player who has never started it, before the first new game.
    Ref<Object> tutorialPanel;
    bool continuteAllow = false;
    bool startButtonHit = false;
    bool continuing = false;

    /// The game's version text, read when the screen is made.
    static inline AppLocal<std::string> version{};

    void OnCreate() override;
    void OnFirstFrame() override;
    void Init();
    void AcceptButton();
    void StartNewGame();
    /// The difficulty was picked: the new game starts.
    void ConfirmNewGame();
    /// The difficulty panel was closed without a choice: new game can be pressed again.
    void CancelNewGame();
    /// The tutorial offer's two answers: the tutorial first (it ends in the hub), or the hub.
    void PlayTutorial();
    void SkipTutorial();
    /// Whether the tutorial was never started nor passed on this installation.
    static bool OfferTutorial();
    void ContinuteGame();
    void ExitGame();

    /// Drops the saved run and opens the hub (or first the tutorial) for a new single-player run.
    static void ConfirmStep(sceneIndex scene = sceneIndex::Prison);

private:
    Routine StartScreen();
    Routine Continue();
    void AskDifficulty();
};

/// The credits text: from its start below, it rises a little every frame while shown.
class Credit : public Component {
public:
    static void Describe(Type<Credit>& type);
    static constexpr float StartY = -50;
    float speed = 0.02f;
    void OnEnable() override;
    void OnLateFrame() override;
};

/// Opens the title screen from the first scene once the language is picked and no update
/// prompt waits for an answer.
class OpenTitleScreen : public Component {
public:
    static void Describe(Type<OpenTitleScreen>& type);
    /// Objects that hold the title back while they are shown.
    std::vector<Ref<Object>> waitWhileShown;
    float delay = 1;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bool opened = false;
    double openAt = 0;
};

}  // namespace md
