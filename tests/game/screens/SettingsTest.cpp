// The settings window: every control shows or sounds its effect at once, is kept when the window
// closes and comes back after a restart; the window stops the game while open outside co-op; the
// code field reveals the developer console on the code word alone.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/render/Lights.h"
#include "engine/render/Renderer.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Choosers.h"
#include "engine/ui/Controls.h"
#include "game/combat/controls/ControllUiPanel.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/devtools/DevConsole.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/effects/CamShaker.h"
#include "game/foundation/light/LightCycle.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/Encrypt.h"
#include "game/foundation/util/ColorUtils.h"
#include "game/screens/ScreensFixture.h"
#include "game/screens/settings/SettingPanel.h"

namespace md {
namespace {

// Opens the settings window in a small dungeon scene and works its toggles, sliders, language list
// and code field. Each effect is read where it lands: the renderer's settings, the sound flags,
// the colour of a light or the game's clock. A setting is followed from the control to its effect,
// into the store, and back out of the store after a restart. Every test builds its own Settings,
// but flags such as isMultiplay are static and have to be set back by hand.
const std::string SettingsScene = DungeonScene(R"(
cycle:
  LightCycle:
    nightProperties: [{colourKeys: [{time: 0, colour: [0, 0, 0]}, {time: 1, colour: [0, 0, 0]}]}]
torch:
  Light: {radius: 0.5}
settings:
  template: settings
dev_console:
  template: dev_console
)");

// Lays the scene above over scenes/Dung1.yaml, so that loading Dung1 brings the window, a torch
// and a night colour whose starting values the tests know.
class SettingsContent : public ContentOverlay {
public:
    SettingsContent() : ContentOverlay({{"scenes/Dung1.yaml", SettingsScene}}) {}
};

// The order of the members matters. The content is built first because the game's options take its
// path, and it is destroyed last, so the overlaid files outlive the game that reads them.
struct Settings {
    SettingsContent content;
    GameFixture game{GameOptions().WithContent(content.Path()).WithScene("Dung1")};

    Settings() { game.Frames(3); }
    SettingPanel& Panel() { return *SettingPanel::s(); }
    // Finds the root named settings and looks up the path below it. The result is null when the
    // scene has no such root.
    Object* At(const std::string& path) {
        for (Object* root : game.GetApp().Roots())
            if (root->Name() == "settings") return root->Find(path);
        return nullptr;
    }
    // The row is the page and the name of the control: sound/music leads to
    // panel/box/pages/sound/music/toggle.
    Toggle& ToggleAt(const std::string& row) {
        Object* object = At("panel/box/pages/" + row + "/toggle");
        EXPECT_NE(object, nullptr) << row;
        return *object->Get<Toggle>();
    }
    /// A tap on a toggle, as the finger's click reaches it.
    void Tap(const std::string& row) {
        ToggleAt(row).OnPointerClick(PointerEvent{});
        game.Frame();
    }
    // The same signal opens and closes the window, so a second call while it is open closes it.
    void Open() {
        PlayerSeams::settingsRequested->Emit();
        game.Frame();
    }
    // Looked up anew at each call, since a reference kept over a restart would belong to the old
    // App.
    FrameSettings& Drawing() { return game.GetApp().Get<Renderer>().Settings(); }
    // The scene sets both night keys to black. The last one is read here to see what the
    // brightness slider made of it.
    glm::vec3 Night() {
        auto& keys = LightCycle::s()->nightProperties[0].colourKeys;
        return keys.back().colour;
    }
};

TEST(Settings, AFreshInstallReadsTheDefaults) {
    Settings settings;
    // These are read before the window is opened, so the defaults have to hold for a player who
    // never opens it.
    EXPECT_EQ(SettingPanel::selectLangCode(), "enUS");
    EXPECT_TRUE(SettingPanel::isVibrate());
    EXPECT_TRUE(SettingPanel::autoAim());
    EXPECT_TRUE(SettingPanel::light2d());
    EXPECT_FALSE(SettingPanel::bloom());
    EXPECT_FALSE(SettingPanel::floatingJoystick());
    EXPECT_FLOAT_EQ(SettingPanel::brightnessGame(), 0.58f);
    EXPECT_FLOAT_EQ(SettingPanel::brightnessTorch(), 0.55f);
    settings.Open();
    // The two lists together name the same eight toggles as the table in the next test, five on
    // and three off.
    for (const char* on : {"sound/music", "sound/sfx", "sound/vibrate", "sound/autoAim", "picture/light"})
        EXPECT_TRUE(settings.ToggleAt(on).isOn) << on;
    for (const char* off : {"sound/joystick", "picture/bloom", "picture/fov"})
        EXPECT_FALSE(settings.ToggleAt(off).isOn) << off;
    EXPECT_TRUE(*SoundManager::sfx);
    EXPECT_TRUE(settings.Drawing().lighting);
    EXPECT_FALSE(settings.Drawing().bloom);
}

TEST(Settings, EachToggleShowsOrSoundsItsEffectAndIsKeptAfterARestart) {
    Settings settings;
    settings.Open();
    // Each effect is read from the App running now (a restart makes a new one).
    auto attackButton = [&] {
        // With auto aim on, the normal attack button is active. Missing controls or a missing
        // button read as off, so the test fails on a comparison and does not crash.
        auto* controls = settings.game.GetApp().FindAny<ControllUiPanel>();
        return controls && controls->normalATK && controls->normalATK->IsActiveSelf();
    };
    // Ties a toggle to the key it is stored under and to its effect elsewhere in the game, so one
    // loop can check that all three agree.
    struct Case {
        const char* row;
        const char* key;
        std::function<bool()> effect;  // reads true while the setting is on
    };
    // The entries look their objects up when called and hold no pointers into the App, so the same
    // table can be used again after the restart.
    std::vector<Case> cases = {
        {"sound/music", SettingPanel::MusicKey, [&] { return settings.game.GetApp().Get<Audio>().MusicVolume() > 0; }},
        {"sound/sfx", SettingPanel::SFXKey, [] { return *SoundManager::sfx; }},
        {"sound/vibrate", SettingPanel::VibrateKey, [] { return (*AutoVibrate::isVibrate)(); }},
        {"sound/autoAim", SettingPanel::AutoAimKey, attackButton},
        {"picture/light", SettingPanel::light2DKey, [&] { return settings.Drawing().lighting; }},
        {"picture/bloom", SettingPanel::bloomKey, [&] { return settings.Drawing().bloom; }},
        {"picture/fov", SettingPanel::fovKey, [&] { return settings.Drawing().tiltShift; }},
        {"sound/joystick", SettingPanel::joystickTypeKey, [] { return SettingPanel::floatingJoystick(); }},
    };
    // Each toggle is flipped away from its default, whichever that is. Bloom starts off, so its
    // effect must read false, then true after the tap, and true must be in the store.
    for (const Case& c : cases) {
        bool before = settings.ToggleAt(c.row).isOn;
        EXPECT_EQ(c.effect(), before) << c.row;
        settings.Tap(c.row);
        EXPECT_EQ(c.effect(), !before) << c.row << " shows at once";
        // The old value is passed as the fallback, so a toggle that stored nothing gives back the
        // old value and fails the check.
        EXPECT_EQ(Corvix::Internal::DataManager::Load(c.key, before), !before) << c.row;
    }
    // Sound effects off and on again: back on, they are heard.
    settings.Tap("sound/sfx");
    EXPECT_TRUE(*SoundManager::sfx);
    // This returns the sound effects to off, where the loop left them, so the restart has to bring
    // back a value that differs from the default.
    settings.Tap("sound/sfx");
    EXPECT_FALSE(*SoundManager::sfx);

    settings.Panel().SetPanel(false);
    settings.game.Restart();
    settings.game.Frames(3);
    settings.Open();
    for (const Case& c : cases) {
        bool now = settings.ToggleAt(c.row).isOn;
        EXPECT_EQ(c.effect(), now) << c.row << " applied again after the restart";
    }
    // The loop above would also pass if toggles and effects had both fallen back to their
    // defaults. These two checks rule that out: music is on by default and bloom is off.
    EXPECT_FALSE(settings.ToggleAt("sound/music").isOn);
    EXPECT_TRUE(settings.ToggleAt("picture/bloom").isOn);
}

TEST(Settings, TheBrightnessSlidersSetTheNightColourAndTheTorches) {
    Settings settings;
    settings.Open();
    // Compared as hue, saturation and value, where y is the saturation and z the value. From the
    // default to the slider's top, saturation falls from 0.544 to 0.04 and value rises from 0.536
    // to 1.
    glm::vec3 night = ColorUtils::ToHsv(settings.Night());
    EXPECT_NEAR(night.y, 0.544f, 1e-3f) << "the default 0.58";
    EXPECT_NEAR(night.z, 0.536f, 1e-3f);

    auto* game = settings.At("panel/box/pages/picture/brightness/slider")->Get<Slider>();
    // No frame runs between setting the slider and reading the colour, so the change has to be
    // made by the slider's own callback.
    game->SetValue(0);
    EXPECT_EQ(settings.Night(), glm::vec3(0)) << "L = -60: a black night";
    game->SetValue(1);
    night = ColorUtils::ToHsv(settings.Night());
    EXPECT_NEAR(night.y, 0.04f, 1e-3f);
    EXPECT_NEAR(night.z, 1.f, 1e-3f);

    Light* torch = settings.game.GetApp().FindAny<Light>();
    // The torch brightness becomes the light's alpha as it is: 0.55 by default, and 0.2 once the
    // slider stands at 0.2.
    EXPECT_FLOAT_EQ(torch->colour.a, 0.55f);
    settings.At("panel/box/pages/picture/torch/slider")->Get<Slider>()->SetValue(0.2f);
    EXPECT_FLOAT_EQ(torch->colour.a, 0.2f);

    settings.Panel().SetPanel(false);
    // The fallback of 0 differs from both expected values, so passing means that the values were
    // really stored.
    EXPECT_FLOAT_EQ(Corvix::Internal::DataManager::Load(SettingPanel::brightnessKey, 0.f), 1.f);
    EXPECT_FLOAT_EQ(Corvix::Internal::DataManager::Load(SettingPanel::brightnessTorchKey, 0.f), 0.2f);
}

TEST(Settings, AWindowOpenWhenItsSceneGoesLeavesTheGameRunning) {
    Settings settings;
    settings.Open();
    // The check for a running clock at the end proves nothing unless the clock was stopped here,
    // so the test ends at once if it was not.
    ASSERT_FLOAT_EQ(settings.game.GetApp().Time().TimeScale(), 0.f);
    // The scene is replaced without closing the window, so the clock has to be released by the
    // window's going and not by SetPanel.
    settings.game.GetApp().LoadScene("Dung1");
    settings.game.Frames(3);
    EXPECT_FLOAT_EQ(settings.game.GetApp().Time().TimeScale(), 1.f) << "the next scene's clock runs";
    EXPECT_FALSE(settings.Panel().IsOpen());
}

TEST(Settings, TheLanguageListRetranslatesTheWindowAndIsStored) {
    Settings settings;
    settings.Open();
    auto* list = settings.At("panel/box/pages/sound/lang/dropdown")->Get<Dropdown>();
    ASSERT_EQ(list->options.size(), 12u);
    EXPECT_EQ(list->options[0], "English");
    list->SetValue(2);  // deDE
    settings.game.Frame();
    EXPECT_EQ(settings.At("panel/box/title")->Get<UiText>()->text, "Einstellungen");
    EXPECT_EQ(SettingPanel::selectLangCode(), "deDE");
    // Retranslating the window must leave the list on the chosen entry.
    EXPECT_EQ(list->value, 2);
}

TEST(Settings, OpeningStopsTheGameOutsideCoopAndClosingStoresEveryControl) {
    Settings settings;
    auto& time = settings.game.GetApp().Time();
    settings.Open();
    EXPECT_TRUE(settings.Panel().IsOpen());
    EXPECT_FLOAT_EQ(time.TimeScale(), 0.f);
    settings.Open();  // Escape again closes it
    EXPECT_FALSE(settings.Panel().IsOpen());
    EXPECT_FLOAT_EQ(time.TimeScale(), 1.f);
    // No control was touched, so the keys have to be written without any change by the player. The
    // store holds each key in its encrypted form, which is why it is asked for that way.
    for (const char* key :
         {SettingPanel::LangKey, SettingPanel::MusicKey, SettingPanel::SFXKey, SettingPanel::AutoAimKey,
          SettingPanel::fovKey, SettingPanel::bloomKey, SettingPanel::vibrateKey, SettingPanel::brightnessKey,
          SettingPanel::brightnessTorchKey, SettingPanel::joystickTypeKey})
        EXPECT_TRUE(settings.game.GetApp().Get<Preferences>().Exists(Encrypt::Enrypt(key))) << key;

    *GamePlay::isMultiplay = true;
    settings.Open();
    EXPECT_FLOAT_EQ(time.TimeScale(), 1.f) << "co-op goes on";
    // Closed while the flag still says co-op, so opening and closing see the same mode. The static
    // flag is put back afterwards for the tests that follow.
    settings.Panel().SetPanel(false);
    *GamePlay::isMultiplay = false;
}

TEST(Settings, OnlyTheWholeCodeWordRevealsTheConsole) {
    Settings settings;
    settings.Open();
    auto* field = settings.At("panel/box/code/field")->Get<TextField>();
    auto* console = DevConsoleControl::s();
    ASSERT_NE(console, nullptr);
    // The tries differ by a capital, a missing last letter, a trailing space and by being empty.
    // The match has to be exact, without trimming or ignoring case.
    for (const char* wrong : {"Quirkbadge", "quirkbadg", "quirkbadge ", ""}) {
        field->Focus();
        field->SetText(wrong);
        field->EndEdit();
        EXPECT_FALSE(console->IsShown()) << '"' << wrong << '"';
    }
    field->Focus();
    field->SetText(DevConsole::CodeWord());
    field->EndEdit();
    EXPECT_EQ(DevConsole::CodeWord(), "quirkbadge") << "the setting keeps its value";
    EXPECT_TRUE(console->IsShown());
}

TEST(Settings, BackToTheTitleFromTheDungeonSavesTheRun) {
    Settings settings;
    settings.Open();
    settings.Panel().ExitStep();
    settings.game.Frames(3);
    EXPECT_EQ(settings.game.GetApp().SceneName(), "StartScreen");
    EXPECT_TRUE(PlayerInfo::exitSave()) << "the run can be continued";
    // The open window had set the time scale to 0, and the title must not inherit that.
    EXPECT_FLOAT_EQ(settings.game.GetApp().Time().TimeScale(), 1.f);
}

}  // namespace
}  // namespace md
