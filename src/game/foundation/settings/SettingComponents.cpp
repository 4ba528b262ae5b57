/*
 * Implements small settings components that read and write stored values and pass them to the
 * engine. Two kinds of store are used: DataManager and its namesake in Corvix::Internal for the
 * language, flag and bloom settings, and the plain Preferences for the overlay's volume and
 * frame-rate switch. The overlay reads its preferences when opened and hands the volume to the
 * audio manager when closed. The other components act on creation, on enabling or from a button.
 */
#include "game/foundation/settings/SettingComponents.h"

#include "base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Controls.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"

namespace md {

namespace Settings = Corvix::Internal;

void FlagsSetting::Describe(Type<FlagsSetting>& type) {
    type.Field("allFlag", &FlagsSetting::allFlag)
        .Field("panel", &FlagsSetting::panel)
        .Method("OnSelectLang", &FlagsSetting::OnSelectLang)
        .Method("OnNextButton", &FlagsSetting::OnNextButton);
}
MD_COMPONENT(FlagsSetting);

// The panel shows only while no choice has been stored. Old connections are dropped before new
// ones are made, so a flag does not answer twice to one tap. The loop stops at the shorter of the
// two lists, and an empty slot is skipped without shifting the languages after it.
void FlagsSetting::OnFirstFrame() {
    if (panel) panel->SetActive(!DataManager::Load(FlagSettingKey, false));
    connections.clear();
    for (size_t i = 0; i < allFlag.size() && i < std::size(FlagLanguages); i++) {
        if (!allFlag[i]) continue;
        Corvix::Languages language = FlagLanguages[i];
        connections.push_back(allFlag[i]->clicked.Connect([this, language] { OnSelectLang(language); }));
    }
}

// Applies the choice at once and stores it in two places: the flag that keeps the picker hidden
// goes to this namespace's DataManager, the language code to the one in Corvix::Internal. Picking
// alone leaves the panel open; OnNextButton closes it.
void FlagsSetting::OnSelectLang(Corvix::Languages languages) {
    std::string code(Corvix::NameOf(languages));
    Log::Info("select: {}", code);
    Corvix::Project::singleton().SetChosenLanguageCode(languages);
    chosing = languages;
    DataManager::Save(FlagSettingKey, true);
    // What the settings screen's chosen code stores: the language of every later start.
    Settings::DataManager::Save("setting.lang", code);
}

// With no flag tapped, `chosing` is still enUS and that is what goes out. FlagSettingKey is not
// written here, so in that case the picker shows again next time.
void FlagsSetting::OnNextButton() {
    languageConfirmed->Emit(std::string(Corvix::NameOf(chosing)));
    if (panel) panel->SetActive(false);
}

void CheckKeySetting::Describe(Type<CheckKeySetting>& type) {
    type.Field("key", &CheckKeySetting::key).Field("defaultValue", &CheckKeySetting::defaultValue);
}
MD_COMPONENT(CheckKeySetting);

// The setting is read when the object is enabled, not watched; a later change does not reach an
// object that is already active.
void CheckKeySetting::OnEnable() { GetObject().SetActive(DataManager::Load(key, defaultValue)); }

void CheckKeySettingBloom::Describe(Type<CheckKeySettingBloom>& type) {
    type.Field("defaultValue", &CheckKeySettingBloom::defaultValue);
}
MD_COMPONENT(CheckKeySettingBloom);

void CheckKeySettingBloom::OnEnable() {
    GetApp().Get<Renderer>().SetBloom(Settings::DataManager::Load("setting.bloomm", defaultValue));
}

void Setting_UI::Describe(Type<Setting_UI>& type) {
    type.Field("DontDestroyOnLoad_", &Setting_UI::DontDestroyOnLoad_)
        .Field("HighFPS", &Setting_UI::HighFPS)
        .Field("soundMaster", &Setting_UI::soundMaster)
        .Method("ButtonSettingHit", &Setting_UI::ButtonSettingHit)
        .Method("ExitButtonHit", &Setting_UI::ExitButtonHit)
        .Method("highFPS", &Setting_UI::highFPS)
        .Method("setSoundMaster", &Setting_UI::setSoundMaster);
}
MD_COMPONENT(Setting_UI);

namespace {
Preferences& Plain() { return App::Current().Get<Preferences>(); }
void PlayOverlaySound(int id) {
    if (AudioManager* audio = AudioManager::s()) audio->PlayID(id);
}
}  // namespace

// Only an object without a parent is kept across scene loads; under a parent the flag has no
// effect.
void Setting_UI::OnCreate() {
    if (DontDestroyOnLoad_ && !GetObject().Parent()) GetApp().KeepAcrossLoads(&GetObject());
}

// Both controls are set without notifying, so opening the overlay does not run their handlers,
// which would play a sound or save a value nobody changed.
void Setting_UI::ButtonSettingHit() {
    PlayOverlaySound(4);
    animate.Emit("Open");
    if (HighFPS) HighFPS->SetWithoutNotify(getIsOn());
    if (soundMaster) soundMaster->SetWithoutNotify(Plain().Load("MasterVol", 1.f));
}

// The slider is saved before the volume is read back, so the audio manager gets the value just
// chosen. Without a slider the stored volume is applied, or 1 if there is none.
void Setting_UI::ExitButtonHit() {
    if (soundMaster) Plain().Save("MasterVol", soundMaster->value);
    PlayOverlaySound(6);
    animate.Emit("Close");
    if (AudioManager* audio = AudioManager::s()) audio->MasterVol(Plain().Load("MasterVol", 1.f));
}

void Setting_UI::highFPS(bool on) {
    PlayOverlaySound(6);
    Plain().Save("highFPS", on ? 1 : 0);
}

// Only stores the value; within this component the audio manager receives it when ExitButtonHit
// runs.
void Setting_UI::setSoundMaster(float i) { Plain().Save("MasterVol", i); }

// The switch is kept as a number, as highFPS writes it: 1 is on, while 0, a missing entry or any
// other number is off.
bool Setting_UI::getIsOn() { return Plain().Load("highFPS", 0) == 1; }

void Home::Describe(Type<Home>& type) {
    type.Field("homeScence", &Home::homeScence)
        .Field("panel", &Home::panel)
        .Method("ButtonHitYes", &Home::ButtonHitYes)
        .Method("ButtonHitNo", &Home::ButtonHitNo)
        .Method("setPanel", &Home::setPanel);
}
MD_COMPONENT(Home);

// Exit is handled first, since it means quitting and not a scene to load.
void Home::ButtonHitYes() {
    if (homeScence == sceneIndex::Exit) return GetApp().Quit();
    GetApp().LoadScene(std::string(SceneName(homeScence)));
}

void Home::setPanel(bool isOn) {
    if (panel) panel->SetActive(isOn);
}

void Rotate_Phone::Describe(Type<Rotate_Phone>& type) {
    type.Field("DontDestroy", &Rotate_Phone::DontDestroy).Field("rotate", &Rotate_Phone::rotate);
}
MD_COMPONENT(Rotate_Phone);

// R_Left and R_Right make the same request, so the two do not differ here; Portrai makes the
// opposite one.
void Rotate_Phone::OnCreate() {
    if (DontDestroy && !GetObject().Parent()) GetApp().KeepAcrossLoads(&GetObject());
    DeviceServices& device = GetApp().GetPlatform().Device();
    switch (rotate) {
    case Rotate::R_Left:
    case Rotate::R_Right: device.SetOrientation(true); break;
    case Rotate::Portrai: device.SetOrientation(false); break;
    case Rotate::LandScape: break;  // left as the device has it
    }
}

void Setting::Save() {
    DataManager::Save("volume", *volume);
    DataManager::Save("useBloom", *useBloom);
    DataManager::Save("useFOV", *useFOV);
    DataManager::Save("useEnhanceColor", *useEnhanceColor);
}

void Setting::Load() {
    *volume = DataManager::Load("volume", 100.f);
    *useBloom = DataManager::Load("useBloom", false);
    *useFOV = DataManager::Load("useFOV", false);
    *useEnhanceColor = DataManager::Load("useEnhanceColor", false);
}

// The first call makes the shared record from a copy of this object. Callers get a copy as well,
// so a changed value has to go back through setInstance before Save will write it.
SettingManager SettingManager::getInstance() {
    if (!*shared) *shared = std::make_shared<SettingManager>(*this);
    return **shared;
}

void SettingManager::setInstance(SettingManager NewData) { *shared = std::make_shared<SettingManager>(NewData); }

void SettingManager::Save() { DataManager::Data<SettingManager>::Save(RecordName, getInstance()); }

}  // namespace md
