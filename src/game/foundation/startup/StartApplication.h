// The start-up components of the first scene and of the scenes that begin a visit: the device
// settings, the once-per-run start of the online services with the update check, and the
// per-scene start of a run's scene.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Type.h"

namespace md {

/// The device settings that the scene asks for.
class AplicationSetting : public Component {
public:
    static void Describe(Type<AplicationSetting>& type);
    /// Frames are fixed sixtieths of a second already, so this asks for nothing more.
    bool is60fps = false;
    /// The screen never dims or sleeps.
    bool NotSleep = false;
    void OnCreate() override;
};

/// The first scene's start of the online services: server time, user id, ads, backend and
/// remote configuration, each once per run of the game unless it must repeat on every visit.
class StartApplication : public Component {
public:
    static void Describe(Type<StartApplication>& type);

    /// The prompt that offers a newer version.
    Ref<Object> updatePanel;

    static inline AppLocal<bool> setActiveVibrate{false};
    static inline AppLocal<bool> adInit{false};
    static inline AppLocal<bool> initBackend{false};

    /// Remote configuration's "checkUpdate" and "verison", read anew at every use.
    static bool checkUpdate();
    static std::string curVer();
    /// The store pages opened by the update button (the settings `stores.android`, `stores.iphone`).
    static std::string androidStore();
    static std::string iosStore();

    void OnFirstFrame() override;
    /// Opens the game's store page for this device.
    void UpdateButton();
    void AppleInit() {}
    /// Shows or hides the update prompt by the remote version; run once remote configuration
    /// has arrived.
    void CheckVersion();
};

/// The start of a scene of the run: fills the enchantment pools once per run of the game,
/// tells the scene loader that the scene is there and restores the HUD layout.
class StartGame : public Component {
public:
    static void Describe(Type<StartGame>& type);
    bool initAsset = false;
    /// The enchantment pools are shared by the whole run of the game, so they are filled once
    /// whichever instance gets there first.
    static inline AppLocal<bool> enchantmentPoolsFilled{false};
    void OnFirstFrame() override;
};

/// Switches the listed objects on, then forgets them.
class ObjectSpawnMulOff : public Component {
public:
    static void Describe(Type<ObjectSpawnMulOff>& type);
    std::vector<Ref<Object>> gameObjects;
    bool clear = false;
    void OnFrame() override;
};

}  // namespace md
