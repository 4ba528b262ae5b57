/*
 * Exercises the settings screens and the components that obey stored switches, from the user's
 * action to the stored value and back. Picker and HudLayout build small object trees by hand, and
 * several tests restart the game and build the tree again to show that a choice was kept. Object
 * pointers from before a restart belong to the old run, so they are always replaced, never reused.
 * The last test creates the same kinds of component from YAML instead.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Controls.h"
#include "engine/ui/UiRect.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/settings/GuiEdit.h"
#include "game/foundation/settings/SettingComponents.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "support/GameFixture.h"

namespace md {
namespace {

namespace Settings = Corvix::Internal;

/// The picker: a panel and twelve flag buttons, as a first start shows it.
struct Picker {
    // The building scope stays open until the constructor ends, so the panel and all flags are
    // linked before it closes.
    explicit Picker(GameFixture& game) {
        App& app = game.GetApp();
        App::Building building(app);
        Object* root = app.CreateObject("picker");
        panel = app.CreateObject("panel", root);
        picker = root->Add<FlagsSetting>();
        picker->panel = Ref<Object>(panel);
        for (int i = 0; i < 12; i++) {
            buttons.push_back(app.CreateObject("flag", panel)->Add<Button>());
            // The position in this list selects the language, so the order matters: index 1 stands
            // for frFR.
            picker->allFlag.emplace_back(buttons.back());
        }
    }
    Object* panel;
    FlagsSetting* picker;
    std::vector<Button*> buttons;
};

// The first picker lives in its own block because the restart makes its pointers stale. The second
// one must hide its panel without any click, led by the stored LangSettingShowup flag.
TEST(LanguagePicker, AsksOnceAndTheChoiceHoldsAfterARestart) {
    GameFixture game;
    std::vector<std::string> confirmed;
    {
        Picker first(game);
        game.Frame();
        EXPECT_TRUE(first.panel->IsActive());
        first.buttons[1]->clicked.Emit();  // the French flag
        EXPECT_EQ(Corvix::Project::singleton().chosenLangCodeName, "frFR");
        // The handler is connected after the flag was clicked, so the one code it records comes
        // from OnNextButton. The click itself has already changed the chosen language.
        Connection connection =
            FlagsSetting::languageConfirmed->Connect([&](std::string code) { confirmed.push_back(code); });
        first.picker->OnNextButton();
        EXPECT_FALSE(first.panel->IsActive());
        EXPECT_EQ(confirmed, std::vector<std::string>{"frFR"});
    }
    game.Frame();
    game.Restart();
    Picker again(game);
    game.Frame();
    EXPECT_FALSE(again.panel->IsActive());
    EXPECT_EQ(Corvix::Project::singleton().chosenLangCodeName, "frFR");
    EXPECT_TRUE(DataManager::Load("LangSettingShowup", false));
}

TEST(StoredSwitches, FollowTheirSetting) {
    GameFixture game;
    DataManager::Save("setting.shadows", false);
    Object* shadows = game.GetApp().CreateObject("shadows");
    // The object stays inactive until the key is set, because the check runs on enabling. Enabling
    // it then makes the component switch its own object off again.
    shadows->SetActive(false);
    shadows->Add<CheckKeySetting>()->key = "setting.shadows";
    shadows->SetActive(true);
    EXPECT_FALSE(shadows->IsActive());

    Renderer& renderer = game.GetApp().Get<Renderer>();
    // Bloom starts off so that the later true can only come from the component applying its
    // default.
    renderer.SetBloom(false);
    Object* bloom = game.GetApp().CreateObject("bloom");
    bloom->Add<CheckKeySettingBloom>();
    EXPECT_TRUE(renderer.Settings().bloom) << "with nothing stored the switch's own default holds";
    Settings::DataManager::Save("setting.bloomm", false);
    // The setting is read on enabling, so the object is turned off and on to apply the new value.
    // Unlike CheckKeySetting, this component changes the renderer and leaves its object active.
    bloom->SetActive(false);
    bloom->SetActive(true);
    EXPECT_FALSE(renderer.Settings().bloom);
    EXPECT_TRUE(bloom->IsActive());
}

// Opening the overlay fills the slider, here with 1 because nothing is stored, and leaving it
// stores the slider's value and applies it to the sources. A source of volume 1 therefore ends at
// 0.25.
TEST(SettingsOverlay, StoresTheMasterVolumeAndTheFrameRateSwitch) {
    GameFixture game;
    App& app = game.GetApp();
    auto* audio = app.CreateObject("audio")->Add<AudioManager>();
    audio->sounds = {{4, 14, 1, 1}, {6, 91, 1, 1}};
    Object* root = app.CreateObject("overlay");
    auto* overlay = root->Add<Setting_UI>();
    overlay->soundMaster = Ref<Slider>(app.CreateObject("volume", root)->Add<Slider>());
    overlay->HighFPS = Ref<Toggle>(app.CreateObject("fps", root)->Add<Toggle>());
    overlay->ButtonSettingHit();
    EXPECT_FLOAT_EQ(overlay->soundMaster->value, 1);
    // No change event is sent, so ExitButtonHit has to read the slider itself.
    overlay->soundMaster->SetWithoutNotify(0.25f);
    overlay->ExitButtonHit();
    overlay->highFPS(true);
    EXPECT_FLOAT_EQ(audio->GetSource(4).volume, 0.25f);
    auto& plain = app.Get<Preferences>();
    EXPECT_FLOAT_EQ(plain.Load("MasterVol", 1.f), 0.25f);
    // The switch is stored as the integer 1, not as a boolean, so it has to be loaded with an
    // integer default.
    EXPECT_EQ(plain.Load("highFPS", 0), 1);
    EXPECT_TRUE(Setting_UI::getIsOn());
}

// One movable control under an editor. Build runs again after a restart and points every member at
// the new objects, with the control back at its default place.
class HudLayout : public ::testing::Test {
protected:
    HudLayout() { Build(); }
    void Build() {
        App& app = game.GetApp();
        App::Building building(app);
        Object* hud = app.CreateObject("hud");
        editor = hud->Add<GuiEdit>();
        editor->slider = Ref<Slider>(app.CreateObject("slider", hud)->Add<Slider>());
        editor->slider->maxValue = 2;
        Object* control = app.CreateObject("attack", hud);
        rect = control->Add<UiRect>();
        rect->position = {300, -150};
        button = control->Add<Button>();
        element = control->Add<UiEditElement>();
        element->name = "attack";
        element->defaultPos = {300, -150, 0};
        // The control lists its own object, so opening the editor disables its Button and closing
        // enables it again.
        element->disableTouch.emplace_back(control);
        editor->tochArea.emplace_back(element);
    }
    // Asks WantsDrag first, so a drag that the element refuses never reaches OnDrag.
    void Drag(glm::vec2 delta) {
        PointerEvent event;
        event.delta = delta;
        if (element->WantsDrag()) element->OnDrag(event);
    }
    GameFixture game;
    GuiEdit* editor = nullptr;
    UiRect* rect = nullptr;
    Button* button = nullptr;
    UiEditElement* element = nullptr;
};

// Dragging by (-40, 25) takes the control from (300, -150) to (260, -125). Closing the panel
// stores that place, and LoadAll brings it back after the rebuild has put the control at its
// default.
TEST_F(HudLayout, ControlsMoveOnlyInEditModeAndTheirPlaceIsStoredOnClose) {
    Drag({10, 10});
    EXPECT_EQ(rect->position, glm::vec2(300, -150)) << "moved outside edit mode";

    editor->SetPanel(true);
    EXPECT_FALSE(button->IsEnabled()) << "the control acts on touches while it is edited";
    Drag({-40, 25});
    EXPECT_EQ(editor->currentEdit.Get(), element);
    // The slider is set when an element is taken, not when its scale changes, so it still shows 1
    // while the element is at 1.5.
    editor->SetScale(1.5f);
    EXPECT_FLOAT_EQ(editor->slider->value, 1.f) << "the slider shows the scale when the element is taken";
    editor->SetPanel(false);
    EXPECT_TRUE(button->IsEnabled());
    game.Frame();

    game.Restart();
    Build();
    editor->LoadAll();
    EXPECT_EQ(rect->position, glm::vec2(260, -125));
    EXPECT_FLOAT_EQ(rect->GetObject().Local().scale.x, 1.5f);
    // The place is kept as three numbers with z = 0. JSON numbers compare by value, so stored
    // floats still match these integers.
    EXPECT_EQ(DataManager::Store().Read<nlohmann::json>("setting.UICustom.attack.pos"), nlohmann::json({260, -125, 0}));
}

// The drag leaves the control at (200, -70). It must still be on its way 0.1 s after the reset and
// exactly at the default after 0.3 s, so the return is gradual but ends on the precise values.
TEST_F(HudLayout, AResetReturnsToTheDefaultsWithinAQuarterSecond) {
    editor->SetPanel(true);
    Drag({-100, 80});
    editor->SetScale(0.6f);
    editor->ResetToDefault();
    game.Run(0.1s);
    EXPECT_NE(rect->position, glm::vec2(300, -150));
    game.Run(0.2s);
    EXPECT_EQ(rect->position, glm::vec2(300, -150));
    EXPECT_FLOAT_EQ(rect->GetObject().Local().scale.x, 1);
    editor->SetPanel(false);
    // The fallback is 0, so a result of 1 proves that closing the panel really stored the scale.
    EXPECT_FLOAT_EQ(DataManager::Load("setting.UICustom.attack.scale", 0.f), 1);
}

TEST(SettingContent, EveryComponentLoadsFromContent) {
    // References are paths within the tree: "./attack" names a child and "." the object itself. A
    // renamed child must be renamed in every path that points to it.
    ContentFolder content{{"templates/settings.yaml", R"(
settings_bits:
  UiRect: {}
  SoundManager: {maxVolBack: 0.3}
  AudioManager: {sounds: [{id: 4, clip: 14}, {id: 6, clip: 91, pitch: 1.1, volume: 0.8}]}
  ObsoleteFix: {characters: [0, 1, 2]}
  SyncDataCorvix: {syncOnAwake: false}
  Rotate_Phone: {rotate: 3}
  children:
    picker:
      FlagsSetting: {panel: ./panel, allFlag: [./panel/enUS, ./panel/frFR]}
      children:
        panel:
          children:
            enUS: {UiRect: {}, Button: {}}
            frFR: {UiRect: {}, Button: {}}
    hud:
      UiRect: {}
      GuiEdit: {panel: ./overlay, tochArea: [./attack], slider: ./overlay/scale}
      children:
        overlay:
          children:
            scale: {UiRect: {}, Slider: {}}
        attack:
          UiRect: {position: [300, -150]}
          Button: {}
          UiEditElement: {name: attack, defaultPos: [300, -150, 0], disableTouch: [.]}
    home: {Home: {homeScence: 1}}
    shadows: {CheckKeySetting: {key: setting.shadows, defaultValue: false}}
)"}};
    // The folder is declared before the game, so it is destroyed after it and the files exist for
    // the game's whole life.
    GameFixture game(GameOptions().WithContent(content.Path()));
    EXPECT_EQ(game.GetContent().CheckAll(), std::vector<std::string>{});
    Object* bits = game.Spawn("settings_bits");
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits->Get<AudioManager>()->GetSource(6).clip, 91);
    EXPECT_EQ(bits->GetInChildren<FlagsSetting>()->allFlag.size(), 2u);
    EXPECT_EQ(bits->GetInChildren<GuiEdit>()->tochArea[0]->name, "attack");
    ASSERT_NE(bits->Find("shadows"), nullptr);
    // Nothing is stored under this key, so the default of false applies. Find still returns the
    // object although it has switched itself off.
    EXPECT_FALSE(bits->Find("shadows")->IsActive());
    // Only the last recorded call is compared, so a component that calls the platform after the
    // orientation is set would break this.
    EXPECT_EQ(game.Platform().Recorded().Calls().back(), "SetOrientation portrait");
}

}  // namespace
}  // namespace md
