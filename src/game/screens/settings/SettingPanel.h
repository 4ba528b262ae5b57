// The settings window, reachable in the hub and during a run: it keeps the player's preferences,
// applies the visual ones (bloom, night colour, 2D lights, camera effects), switches sound,
// vibration, auto-aim and the joystick, changes the language, opens the HUD layout editor, holds
// the code field that reveals the developer console, and returns to the title screen, saving a
// running dungeon first. Its static getters are the game-wide accessors of these settings.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Signal.h"
#include "engine/scene/Type.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class Dropdown;
class Slider;
class TextField;
class Toggle;

class SettingPanel : public Singleton<SettingPanel> {
public:
    static void Describe(Type<SettingPanel>& type);

    static constexpr const char* LangKey = "setting.lang";
    static constexpr const char* MusicKey = "setting.music";
    static constexpr const char* SFXKey = "setting.SFX";
    static constexpr const char* vibrateKey = "setting.vibrate";
    static constexpr const char* VibrateKey = "setting.isVibrate";
    static constexpr const char* AutoAimKey = "setting.autoAim";
    static constexpr const char* fovKey = "setting.fov";
    static constexpr const char* bloomKey = "setting.bloomm";
    static constexpr const char* joystickTypeKey = "set.jsType";
    static constexpr const char* light2DKey = "set.light2d";
    static constexpr const char* brightnessKey = "setting.brightness";
    static constexpr const char* brightnessTorchKey = "setting.brightness.torch2";
    static constexpr const char* DungeonScene = "Dung1";
    static constexpr const char* TitleScene = "StartScreen";

    Ref<Object> panel;
    Ref<TextField> InputField;
    Ref<Dropdown> customDropdown;
    Ref<Toggle> vol;
    Ref<Toggle> SFX;
    Ref<Toggle> FOV;
    Ref<Toggle> Bloom;
    Ref<Toggle> vibrate;
    Ref<Toggle> autoAimButton;
    Ref<Toggle> floatingJoytickToggle;
    Ref<Toggle> lightToggle;
    Ref<Slider> sliderBrightnessGame;
    Ref<Slider> sliderBrightnessTorch;
    std::vector<Ref<Object>> allPanel;
    Ref<Object> codeSection;
    bool onLoad = false;

    // The game-wide accessors, each reading its key with its default.
    static std::string selectLangCode();
    static bool isVibrate();
    static bool autoAim();
    static bool bloom();
    static bool light2d();
    static bool floatingJoystick();
    static float brightnessGame();
    static float brightnessTorch();

    /// The night colour for a game brightness in [0, 1].
    static glm::vec3 NightColor(float brightness);

    void OnCreate() override;
    void OnDestroy() override;

    void LoadSetting();
    void SaveSetting();
    void UpdateSetting();
    void SetPanel(bool isOn);
    void SetPage(int index);
    bool IsOpen() const;

    void SetMusic(bool on);
    void SetSFX(bool on);
    void SetVibrate(bool on);
    void SetAutoAim(bool on);
    void SetMinimap(bool on);
    void SetFOV(bool on);
    void SetColorEn(bool on);
    void SetBloom(bool on);
    void SetLight(bool on);
    void SetJoystick(bool floating);
    void SetBrightnessGame(float value);
    void SetBrightnessTorch(float value);
    void SetLang(const std::string& code);
    void SetLangIndex(int index);
    void OpenEditUI();
    /// Reveals the developer console when the text is the code word, exactly.
    void Code(const std::string& text);
    void ExitApp();
    /// The yes of ExitApp: saves a running dungeon, closes the panel, returns to the title.
    void ExitStep();

    /// Back to the title screen: monsters, avatars and the kept objects go, then the title loads.
    static void ReturnToStartScreen();
    /// Saves the run state, the perk and enchantment levels and the run statistics.
    static void SaveData(bool exitToMainMenu);
    /// Installs ReturnToStartScreen where the co-op hub calls it.
    static void Install();

private:
    void UpdateNightColor();
    void UpdateTorchLight();
    void PrintWarning();
    std::vector<Connection> connections;
    /// The open window stopped the game's clock, which its end must start again.
    bool stoppedTime = false;
};

}  // namespace md
