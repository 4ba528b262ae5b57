/*
 * Keeps the player's options in step between the saved store, the window's controls and the
 * systems they affect. Opening the window reads the store into the controls, closing it writes the
 * controls back, and both end in UpdateSetting, which applies the stored graphics values. Between
 * the two, each control's signal calls a handler that applies its change at once and saves it. The
 * window also stops game time outside co-op, and it holds the way back to the title screen,
 * including the run's save.
 */
#include "game/screens/settings/SettingPanel.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/audio/Audio.h"
#include "engine/content/Content.h"
#include "engine/online/Realtime.h"
#include "engine/render/Lights.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/ui/Choosers.h"
#include "engine/ui/Controls.h"
#include "game/combat/controls/ControllUiPanel.h"
#include "game/combat/controls/JoyStickManager.h"
#include "game/combat/perks/SkillSystem.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/combat/run/PlayerStatistics.h"
#include "game/coop/MultiplayerSession.h"
#include "game/coop/hub/MultiplayerHUB.h"
#include "game/devtools/DevConsole.h"
#include "game/dungeon/minimap/MiniMap.h"
#include "game/dungeon/monsters/MonsterSystem.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/effects/CamShaker.h"
#include "game/foundation/light/LightCycle.h"
#include "game/foundation/settings/GuiEdit.h"
#include "game/foundation/startup/AssetLoader.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/foundation/util/ColorUtils.h"

namespace md {

namespace Pref = Corvix::Internal;
using Corvix::LangSupport;
using Corvix::Project;

namespace {
constexpr const char* DefaultLang = "enUS";
constexpr float DefaultBrightness = 0.58f;
constexpr float DefaultTorch = 0.55f;

// Sets the toggle without raising its signal, so filling the window from the store does not run
// the handlers.
void Check(Toggle* toggle, bool on) {
    if (toggle) toggle->SetWithoutNotify(on);
}
// A control that the layout lacks counts as its fallback. SaveSetting passes the same defaults
// that the loads use, so such a setting is stored at its default.
bool IsOn(const Ref<Toggle>& toggle, bool fallback) { return toggle ? toggle->isOn : fallback; }
}  // namespace

void SettingPanel::Describe(Type<SettingPanel>& type) {
    type.Field("panel", &SettingPanel::panel)
        .Field("InputField", &SettingPanel::InputField)
        .Field("customDropdown", &SettingPanel::customDropdown)
        .Field("vol", &SettingPanel::vol)
        .Field("SFX", &SettingPanel::SFX)
        .Field("FOV", &SettingPanel::FOV)
        .Field("Bloom", &SettingPanel::Bloom)
        .Field("vibrate", &SettingPanel::vibrate)
        .Field("autoAimButton", &SettingPanel::autoAimButton)
        .Field("floatingJoytickToggle", &SettingPanel::floatingJoytickToggle)
        .Field("lightToggle", &SettingPanel::lightToggle)
        .Field("sliderBrightnessGame", &SettingPanel::sliderBrightnessGame)
        .Field("sliderBrightnessTorch", &SettingPanel::sliderBrightnessTorch)
        .Field("allPanel", &SettingPanel::allPanel)
        .Field("codeSection", &SettingPanel::codeSection)
        .Method("SetPanel", &SettingPanel::SetPanel)
        .Method("SetPage", &SettingPanel::SetPage)
        .Method("SetMusic", &SettingPanel::SetMusic)
        .Method("SetSFX", &SettingPanel::SetSFX)
        .Method("SetVibrate", &SettingPanel::SetVibrate)
        .Method("SetAutoAim", &SettingPanel::SetAutoAim)
        .Method("SetMinimap", &SettingPanel::SetMinimap)
        .Method("SetFOV", &SettingPanel::SetFOV)
        .Method("SetColorEn", &SettingPanel::SetColorEn)
        .Method("SetBloom", &SettingPanel::SetBloom)
        .Method("SetLight", &SettingPanel::SetLight)
        .Method("SetJoystick", &SettingPanel::SetJoystick)
        .Method("SetBrightnessGame", &SettingPanel::SetBrightnessGame)
        .Method("SetBrightnessTorch", &SettingPanel::SetBrightnessTorch)
        .Method("SetLangIndex", &SettingPanel::SetLangIndex)
        .Method("OpenEditUI", &SettingPanel::OpenEditUI)
        .Method("ExitApp", &SettingPanel::ExitApp);
}
MD_COMPONENT(SettingPanel);

// These readers keep no copy: each call goes to the store, with the default for a player who has
// saved nothing. A handler that saves first can therefore call code that uses them and get the new
// value.
std::string SettingPanel::selectLangCode() { return Pref::DataManager::Load(LangKey, DefaultLang); }
bool SettingPanel::isVibrate() { return Pref::DataManager::Load(VibrateKey, true); }
bool SettingPanel::autoAim() { return Pref::DataManager::Load(AutoAimKey, true); }
bool SettingPanel::bloom() { return Pref::DataManager::Load(bloomKey, false); }
bool SettingPanel::light2d() { return Pref::DataManager::Load(light2DKey, true); }
bool SettingPanel::floatingJoystick() { return Pref::DataManager::Load(joystickTypeKey, false); }
float SettingPanel::brightnessGame() { return Pref::DataManager::Load(brightnessKey, DefaultBrightness); }
float SettingPanel::brightnessTorch() { return Pref::DataManager::Load(brightnessTorchKey, DefaultTorch); }

// Maps a brightness of 0 to 1 onto a fixed blue-violet hue of 247 degrees; more brightness means
// less saturation and more value. At 0.58, l is 9.6, which gives a saturation of 0.544 and a value
// of 0.536. The clamps matter at the ends: at 0 the saturation would be 1.24 and the value -0.16,
// and at 1 the value would be 1.04.
glm::vec3 SettingPanel::NightColor(float brightness) {
    float l = -60.f + 120.f * brightness;
    float saturation = std::clamp((64.f - l) / 100.f, 0.f, 1.f);
    float value = std::clamp((l + 44.f) / 100.f, 0.f, 1.f);
    return ColorUtils::FromHsv({247.f / 360.f, saturation, value});
}

// The hooks call static functions and capture nothing, so they go on working after the window is
// destroyed, and installing them again only replaces them with the same.
void SettingPanel::Install() {
    *CoopSeams::returnToStartScreen = [] { ReturnToStartScreen(); };
    *AutoVibrate::isVibrate = [] { return isVibrate(); };
    *Light2DControl::light2d = [] { return light2d(); };
}

void SettingPanel::OnCreate() {
    SetS(this);
    Install();
    // Phones of one maker keep no developer tools.
    if (codeSection)
        codeSection->SetActive(GetApp().GetContent().Setting<std::string>("platform", "desktop") != "iphone");
    if (customDropdown) {
        std::vector<std::string> names;
        // The options follow the order of langSupports, because SetLangIndex uses the chosen
        // position as an index into it.
        for (const LangSupport& language : Project::singleton().langSupports)
            names.push_back(CorvixLocal::GetStringData("Settings", "Lang_" + language.name));
        customDropdown->SetOptions(names);
    }
    Ref<SettingPanel> self(this);
    // One request signal both opens and closes the window, depending on its present state.
    connections.push_back(PlayerSeams::settingsRequested->Connect([self] {
        if (SettingPanel* settings = self.Get()) settings->SetPanel(!settings->IsOpen());
    }));
    // Controls missing from the layout are skipped. The signal holds the window by Ref, so a
    // change that arrives after the window is gone does nothing, and the connection is kept for
    // OnDestroy to drop.
    auto bind = [&](const Ref<Toggle>& toggle, void (SettingPanel::*handler)(bool)) {
        if (!toggle) return;
        connections.push_back(toggle->changed.Connect([self, handler](bool on) {
            if (SettingPanel* settings = self.Get()) (settings->*handler)(on);
        }));
    };
    bind(vol, &SettingPanel::SetMusic);
    bind(SFX, &SettingPanel::SetSFX);
    bind(vibrate, &SettingPanel::SetVibrate);
    bind(autoAimButton, &SettingPanel::SetAutoAim);
    bind(FOV, &SettingPanel::SetFOV);
    bind(Bloom, &SettingPanel::SetBloom);
    bind(floatingJoytickToggle, &SettingPanel::SetJoystick);
    bind(lightToggle, &SettingPanel::SetLight);
    auto bindSlider = [&](const Ref<Slider>& slider, void (SettingPanel::*handler)(float)) {
        if (!slider) return;
        connections.push_back(slider->changed.Connect([self, handler](float value) {
            if (SettingPanel* settings = self.Get()) (settings->*handler)(value);
        }));
    };
    bindSlider(sliderBrightnessGame, &SettingPanel::SetBrightnessGame);
    bindSlider(sliderBrightnessTorch, &SettingPanel::SetBrightnessTorch);
    if (customDropdown)
        connections.push_back(customDropdown->changed.Connect([self](int index) {
            if (SettingPanel* settings = self.Get()) settings->SetLangIndex(index);
        }));
    if (InputField)
        connections.push_back(InputField->submitted.Connect([self](const std::string& text) {
            if (SettingPanel* settings = self.Get()) settings->Code(text);
        }));
    // Comes last because it selects an entry in the language list, which needs its options filled
    // in. The handlers are connected by now, but the toggles and sliders are set silently.
    LoadSetting();
}

void SettingPanel::OnDestroy() {
    connections.clear();
    // A scene load (the console's level jumps, the co-op hub's calls) can take the window while
    // it is open; the clock it stopped would hold the loading screen for ever.
    if (stoppedTime) GetApp().Time().SetTimeScale(1.f);
}

// A window without a panel object counts as closed.
bool SettingPanel::IsOpen() const { return panel && panel->IsActiveSelf(); }

// Brings the language, the controls, the sound and the sticks in line with the store. Unsaved
// control states are overwritten, so SetLang saves before calling this.
void SettingPanel::LoadSetting() {
    onLoad = true;
    Project& project = Project::singleton();
    project.SetChosenLanguageCode(selectLangCode());
    // Shown without telling the list's listener, which would set the language again.
    if (Dropdown* list = customDropdown.Get()) {
        // A negative index falls back to the first language.
        list->value = std::max(0, project.getIndexChosenLang());
        list->SetOptions(list->options);
    }
    Check(vol.Get(), Pref::DataManager::Load(MusicKey, true));
    Check(SFX.Get(), Pref::DataManager::Load(SFXKey, true));
    Check(vibrate.Get(), Pref::DataManager::Load(vibrateKey, true));
    Check(autoAimButton.Get(), autoAim());
    Check(FOV.Get(), Pref::DataManager::Load(fovKey, false));
    Check(Bloom.Get(), bloom());
    Check(floatingJoytickToggle.Get(), floatingJoystick());
    Check(lightToggle.Get(), light2d());
    if (sliderBrightnessGame) sliderBrightnessGame->SetWithoutNotify(brightnessGame());
    if (sliderBrightnessTorch) sliderBrightnessTorch->SetWithoutNotify(brightnessTorch());
    *SoundManager::sfx = Pref::DataManager::Load(SFXKey, true);
    if (SoundManager* sound = SoundManager::s()) sound->SetVol(Pref::DataManager::Load(MusicKey, true));
    if (JoyStickManager* sticks = JoyStickManager::s()) sticks->RefeshJoyStickUI();
    UpdateSetting();
}

// Writes the controls' states in one go. The light switch is not among them, since SetLight stores
// it at the moment it changes. With no target language, the language code stored earlier stays.
void SettingPanel::SaveSetting() {
    if (const LangSupport* language = Project::singleton().targetLanguage())
        Pref::DataManager::Save(LangKey, std::string(NameOf(language->languagesSuport)));
    Pref::DataManager::Save(MusicKey, IsOn(vol, true));
    Pref::DataManager::Save(SFXKey, IsOn(SFX, true));
    Pref::DataManager::Save(AutoAimKey, IsOn(autoAimButton, true));
    Pref::DataManager::Save(fovKey, IsOn(FOV, false));
    Pref::DataManager::Save(bloomKey, IsOn(Bloom, false));
    Pref::DataManager::Save(vibrateKey, IsOn(vibrate, true));
    Pref::DataManager::Save(brightnessKey, sliderBrightnessGame ? sliderBrightnessGame->value : DefaultBrightness);
    Pref::DataManager::Save(brightnessTorchKey, sliderBrightnessTorch ? sliderBrightnessTorch->value : DefaultTorch);
    Pref::DataManager::Save(joystickTypeKey, IsOn(floatingJoytickToggle, false));
    // The refreshes follow the writes, so whatever they read from the store is already new.
    if (ControllUiPanel* controls = ControllUiPanel::s()) controls->RefeshATKButton();
    if (JoyStickManager* sticks = JoyStickManager::s()) sticks->RefeshJoyStickUI();
    UpdateSetting();
}

// Works from the store and not from the controls, so values must be saved before this is called.
// SetBloom and SetLight save again the value just read, which changes nothing.
void SettingPanel::UpdateSetting() {
    SetBloom(bloom());
    // Goes straight to the renderer, because SetFOV would also save the value and ask for the
    // warning window.
    GetApp().Get<Renderer>().SetTiltShift(Pref::DataManager::Load(fovKey, false));
    UpdateNightColor();
    UpdateTorchLight();
    SetLight(light2d());
}

void SettingPanel::SetPanel(bool isOn) {
    // A repeated request does nothing. A close while already closed therefore neither saves the
    // controls nor touches the time scale, which lets ExitStep and OpenEditUI call it freely.
    if (IsOpen() == isOn) return;
    onLoad = false;
    // The controls are filled before the panel is shown, and read before it is hidden.
    if (isOn)
        LoadSetting();
    else
        SaveSetting();
    // In co-op the clock keeps running while the window is open. Otherwise stoppedTime records
    // that this window holds the clock, so that OnDestroy knows to release it.
    if (!*GamePlay::isMultiplay) {
        GetApp().Time().SetTimeScale(isOn ? 0.f : 1.f);
        stoppedTime = isOn;
    }
    if (panel) panel->SetActive(isOn);
    if (isOn) SoundManager::s() ? SoundManager::s()->Play(SoundManager::SoundType::SoftClick) : void();
}

// Shows the page at the index and hides the others; an index outside the list hides them all.
void SettingPanel::SetPage(int index) {
    for (size_t i = 0; i < allPanel.size(); i++)
        if (Object* page = allPanel[i].Get()) page->SetActive(static_cast<int>(i) == index);
}

void SettingPanel::SetMusic(bool on) {
    if (SoundManager* sound = SoundManager::s()) sound->SetVol(on);
    Pref::DataManager::Save(MusicKey, on);
}

void SettingPanel::SetSFX(bool on) {
    *SoundManager::sfx = on;
    // The sound flag is set before the click below, so the click is played under the new setting.
    Pref::DataManager::Save(SFXKey, on);
    // The switch is heard: a click when it comes on.
    if (on && SoundManager::s()) SoundManager::s()->Play(SoundManager::SoundType::SoftClick);
}

// Two keys are written because they have different readers: isVibrate uses the first, and the
// toggle is filled from the second. Writing both keeps the switch and the behaviour in agreement.
// The pulse comes after the saves, when the isVibrate hook already gives the new answer.
void SettingPanel::SetVibrate(bool on) {
    Check(vibrate.Get(), on);
    Pref::DataManager::Save(VibrateKey, on);
    Pref::DataManager::Save(vibrateKey, on);
    if (on) AutoVibrate::Haptic(AutoVibrate::HapticTypes::Selection);
}

void SettingPanel::SetAutoAim(bool on) {
    Pref::DataManager::Save(AutoAimKey, on);
    // Follows the save, so a refresh that asks autoAim gets the new choice.
    if (ControllUiPanel* controls = ControllUiPanel::s()) controls->RefeshATKButton();
}

void SettingPanel::SetMinimap(bool on) {
    if (MiniMap* map = MiniMap::s()) map->SetPanel(on);
}

void SettingPanel::SetFOV(bool on) {
    GetApp().Get<Renderer>().SetTiltShift(on);
    Pref::DataManager::Save(fovKey, on);
    if (on) PrintWarning();
}

// Reaches the renderer only; nothing is stored, so LoadSetting has no value to bring back.
void SettingPanel::SetColorEn(bool on) {
    GetApp().Get<Renderer>().SetColourCorrection(on);
    if (on) PrintWarning();
}

void SettingPanel::SetBloom(bool on) {
    Pref::DataManager::Save(bloomKey, on);
    GetApp().Get<Renderer>().SetBloom(on);
}

void SettingPanel::SetLight(bool on) {
    GetApp().Get<Renderer>().SetLighting(on);
    Pref::DataManager::Save(light2DKey, on);
}

void SettingPanel::SetJoystick(bool floating) {
    Pref::DataManager::Save(joystickTypeKey, floating);
    if (JoyStickManager* sticks = JoyStickManager::s()) sticks->RefeshJoyStickUI();
}

// The save must come first, since UpdateNightColor takes its brightness from the store and not
// from the argument.
void SettingPanel::SetBrightnessGame(float value) {
    Pref::DataManager::Save(brightnessKey, value);
    UpdateNightColor();
}

void SettingPanel::SetBrightnessTorch(float value) {
    Pref::DataManager::Save(brightnessTorchKey, value);
    UpdateTorchLight();
}

void SettingPanel::UpdateNightColor() {
    LightCycle* cycle = LightCycle::s();
    // Without a light cycle or a night entry there is nothing to colour. The brightness stays in
    // the store, and the next UpdateSetting applies it if a cycle exists by then.
    if (!cycle || cycle->nightProperties.empty()) return;
    // A cycle whose night has no colour yet gets one to replace.
    if (cycle->nightProperties[0].colourKeys.empty()) cycle->nightProperties[0].colourKeys.push_back({});
    cycle->SetNightColor(NightColor(brightnessGame()));
}

// Torch brightness is the alpha of the lights found at this moment, one value for them all. A
// light created later gets it from here only at the next call.
void SettingPanel::UpdateTorchLight() {
    float alpha = brightnessTorch();
    for (Light* light : GetApp().FindAll<Light>(true)) light->colour.a = alpha;
}

// The order matters: SaveSetting stores the code of the language just chosen, and LoadSetting then
// reads it back. Loading first would bring the old language back.
void SettingPanel::SetLang(const std::string& code) {
    Project::singleton().SetChosenLanguageCode(code);
    SaveSetting();
    LoadSetting();
}

void SettingPanel::SetLangIndex(int index) {
    const auto& languages = Project::singleton().langSupports;
    // A position outside the language list is ignored, and the present language stays.
    if (index < 0 || index >= static_cast<int>(languages.size())) return;
    SetLang(std::string(NameOf(languages[static_cast<size_t>(index)].languagesSuport)));
}

void SettingPanel::OpenEditUI() {
    // Closing first saves the settings and, outside co-op, lets time run again before the editor
    // opens.
    SetPanel(false);
    if (GuiEdit* editor = GuiEdit::s()) editor->SetPanel(true);
}

void SettingPanel::Code(const std::string& text) {
    // The whole text has to equal the code word; anything else is dropped without a message.
    if (text != DevConsole::CodeWord()) return;
    DevConsoleControl::SetEnable(true);
}

void SettingPanel::PrintWarning() {
    if (onLoad) return;
    if (AnnounceManager* announce = AnnounceManager::s())
        announce->ModalWindow(CorvixLocal::GetStringData("noti", "warning"),
                              CorvixLocal::GetStringData("noti", "exfet"), nullptr, nullptr, "Got it", "cancel");
}

// Asks before leaving if there is an announcer to ask with, and leaves at once if there is none.
// The answer may come after this window is gone, so the callback checks its Ref first.
void SettingPanel::ExitApp() {
    AnnounceManager* announce = AnnounceManager::s();
    if (!announce) {
        ExitStep();
        return;
    }
    Ref<SettingPanel> self(this);
    announce->ModalWindow(
        CorvixLocal::GetStringData("Settings", "Exit"), "Do you want to exit ?",
        [self] {
            if (SettingPanel* settings = self.Get()) settings->ExitStep();
        },
        nullptr, CorvixLocal::GetStringData("Settings", "YesButton"),
        CorvixLocal::GetStringData("Settings", "NoButton"));
}

void SettingPanel::ExitStep() {
    // The run is saved before the teardown destroys the player, and only from the dungeon scene.
    if (GetApp().SceneName() == DungeonScene) SaveData(true);
    // Releases the clock if this window stopped it, before the scene changes.
    SetPanel(false);
    // Read before the teardown, so nothing done there can change the answer. The lobby is left
    // only after the session objects have been told to go.
    bool coop = *GamePlay::isMultiplay;
    ReturnToStartScreen();
    if (coop) App::Current().Get<Realtime>().LeaveLobby();
}

// Static, because the co-op hook calls it without a window. It destroys the monsters, the players
// and the objects kept across loads itself, since changing the scene would not remove the kept
// ones. It saves nothing: a caller that wants the run kept calls SaveData first, as ExitStep does.
void SettingPanel::ReturnToStartScreen() {
    MonsterSystem::DestroyAllMonster();
    ControllPlayer::DestroyInstance();
    ControllPlayer::DestroyAllMulplayer();
    DontDestroyOnLoadThis::DestroyAll();
    if (MultiplayerSession* hub = MultiplayerSession::Hub()) {
        Log::Info("destroy gameob");
        App::Current().Destroy(&hub->GetObject());
    }
    App::Current().LoadScene(TitleScene);
    if (MultiplayerHUB* coopHud = MultiplayerHUB::s()) coopHud->SetPanel(false);
}

// The flag concerns the player's record only; perks and statistics are saved the same way in
// either case.
void SettingPanel::SaveData(bool exitToMainMenu) {
    PlayerInfo::s().Save(exitToMainMenu);
    SkillSystem::s().Save();
    PlayerStatistics::s().Save();
}

}  // namespace md
