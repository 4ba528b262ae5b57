// The small setting components beside the settings screen: the first-start language picker,
// switches that follow a stored setting, the in-game settings overlay with its master volume
// and frame-rate switch, the confirm-and-leave panel, the orientation lock, and the two
// setting holders that older scenes carry.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Signal.h"
#include "engine/scene/Type.h"
#include "game/foundation/core/SceneIndex.h"
#include "game/foundation/store/RecordData.h"
#include "game/foundation/text/Languages.h"

namespace md {

class Button;
class Slider;
class Toggle;

/// The picker of the first start: twelve flags, shown until a language was picked once.
class FlagsSetting : public Component {
public:
    static void Describe(Type<FlagsSetting>& type);

    static constexpr const char* FlagSettingKey = "LangSettingShowup";
    static constexpr Corvix::Languages FlagLanguages[] = {
        Corvix::Languages::enUS, Corvix::Languages::frFR, Corvix::Languages::deDE, Corvix::Languages::itIT,
        Corvix::Languages::ruRU, Corvix::Languages::viVN, Corvix::Languages::idID, Corvix::Languages::esMX,
        Corvix::Languages::koKR, Corvix::Languages::zhCN, Corvix::Languages::ukUA, Corvix::Languages::jaJP};

    /// The picker's "next": the global chat follows the chosen language (the online services
    /// connect to it).
    static inline AppLocal<Signal<std::string>> languageConfirmed{};

    std::vector<Ref<Button>> allFlag;  // in the order of FlagLanguages
    Ref<Object> panel;
    Corvix::Languages chosing = Corvix::Languages::enUS;

    void OnFirstFrame() override;
    void OnSelectLang(Corvix::Languages languages);
    void OnNextButton();

private:
    std::vector<Connection> connections;
};

/// Keeps its object active exactly while the bool setting under `key` (main store) is on.
class CheckKeySetting : public Component {
public:
    static void Describe(Type<CheckKeySetting>& type);
    std::string key;
    bool defaultValue = true;
    void OnEnable() override;
};

/// Switches the bloom by the setting "setting.bloomm" (default: its own defaultValue).
class CheckKeySettingBloom : public Component {
public:
    static void Describe(Type<CheckKeySettingBloom>& type);
    bool defaultValue = true;
    void OnEnable() override;
};

/// The in-game settings overlay: master volume and the frame-rate switch (plain preferences).
class Setting_UI : public Component {
public:
    static void Describe(Type<Setting_UI>& type);

    bool DontDestroyOnLoad_ = false;
    Ref<Toggle> HighFPS;
    Ref<Slider> soundMaster;
    /// The overlay's open and close animations ("Open", "Close") are the screens' to play.
    Signal<std::string> animate;

    void OnCreate() override;
    void ButtonSettingHit();
    void ExitButtonHit();
    void highFPS(bool on);
    void setSoundMaster(float i);
    static bool getIsOn();
};

/// Asks before leaving for a scene (or quitting, for Exit).
class Home : public Component {
public:
    static void Describe(Type<Home>& type);
    sceneIndex homeScence = sceneIndex::StartScreen;
    Ref<Object> panel;
    bool ShutDownServer = false;
    void ButtonHitYes();
    void ButtonHitNo() { setPanel(false); }
    void setPanel(bool isOn);
};

/// Locks the screen's orientation on creation.
class Rotate_Phone : public Component {
public:
    static void Describe(Type<Rotate_Phone>& type);
    enum class Rotate { R_Left = 0, R_Right = 1, LandScape = 2, Portrai = 3 };
    bool DontDestroy = false;
    Rotate rotate = Rotate::R_Left;
    void OnCreate() override;
};

/// Settings holder of older scenes; nothing calls it.
struct Setting {
    static inline AppLocal<float> volume{100.f};
    static inline AppLocal<bool> useBloom{false};
    static inline AppLocal<bool> useFOV{false};
    static inline AppLocal<bool> useEnhanceColor{false};
    static void Save();
    static void Load();
};

/// A record file of older settings; nothing calls it.
class SettingManager : public MyData<SettingManager> {
public:
    static constexpr const char* RecordName = "SettingManager";
    float MasterVol = 1;
    bool ShadowPlayer = false;
    bool FancyUi = false;
    bool ExperimentBloom = false;
    bool Vibrate = false;

    SettingManager getInstance() override;
    void setInstance(SettingManager NewData) override;
    /// Writes the record file.
    void Save();

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(SettingManager, MasterVol, ShadowPlayer, FancyUi, ExperimentBloom,
                                                Vibrate)

private:
    static inline AppLocal<std::shared_ptr<SettingManager>> shared{};
};

}  // namespace md
