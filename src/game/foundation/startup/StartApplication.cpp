#include "game/foundation/startup/StartApplication.h"

#include <exception>

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/platform/Platform.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "game/foundation/settings/GuiEdit.h"
#include "game/foundation/startup/VersionCheck.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/util/ColorUtils.h"
#include "game/items/rewards/RewardChest.h"
#include "game/online/ads/AdsLoader.h"
#include "game/online/backend/BackendManager.h"
#include "game/screens/achievements/AchievementPanel.h"
#include "game/screens/loading/Loading.h"

namespace md {

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The reward-chest pieces take their saved state on every visit of the first scene, and the
// achievements start hearing the counters that push their values.
void InitRewardChestPieces() {
    RewardChestPiece::Init();
    AchievementPanel::Install();
}

// The item catalogue sorts the enchantment catalogue into its pools; the catalogue fills this
// in.
void FillEnchantmentPools() { Log::Info("enchantment pools filled"); }

// The scene loader learns that the scene is there (the camera follow and the ammunition
// counter wait for it).
void MarkSceneLoaded() { *Loading::Loaded = true; }

}  // namespace

void AplicationSetting::Describe(Type<AplicationSetting>& type) {
    type.Field("is60fps", &AplicationSetting::is60fps).Field("NotSleep", &AplicationSetting::NotSleep);
}
MD_COMPONENT(AplicationSetting);

void AplicationSetting::OnCreate() {
    if (NotSleep) GetApp().GetPlatform().Device().KeepScreenOn(true);
}

void StartApplication::Describe(Type<StartApplication>& type) {
    type.Field("updatePanel", &StartApplication::updatePanel)
        .Method("UpdateButton", &StartApplication::UpdateButton)
        .Method("AppleInit", &StartApplication::AppleInit);
}
MD_COMPONENT(StartApplication);

bool StartApplication::checkUpdate() { return BackendManager::GetValueRemoteConfig("checkUpdate").AsBool(); }

std::string StartApplication::curVer() { return BackendManager::GetValueRemoteConfig("verison").AsString(); }

std::string StartApplication::androidStore() {
    return App::Current().GetContent().Setting<std::string>("stores.android", "");
}

std::string StartApplication::iosStore() {
    return App::Current().GetContent().Setting<std::string>("stores.iphone", "");
}

void StartApplication::OnFirstFrame() {
    // Vibration follows the player's setting from here on; the device needs no switching.
    *setActiveVibrate = true;
    try {
        BackendManager::GetTimeServer();
    } catch (const std::exception& error) {
        Log::Warn("cant get backend time: {}", error.what());
    }
    Log::Info("useridInit:{}", TrueFalse(SaveData::userIDInited()));
    if (SaveData::userIDInited())
        Log::Info("your user ID: {}", ColorUtils::SetColor(std::to_string(SaveData::userID()), "red"));
    else
        BackendManager::InitUserID();
    if (!*adInit) {
        Log::Info("ad inited");
        *adInit = true;
        // Both are preloaded; only the rewarded ad is ever shown.
        AdsLoader::LoadVideoAd();
        AdsLoader::LoadInterstitialAd();
    }
    InitRewardChestPieces();
    if (!*initBackend) {
        *initBackend = true;
        try {
            BackendManager::Init();
            // The prompt belongs to this scene: an answer after it is gone changes nothing.
            BackendManager::InitRemoteConfig([self = Ref<StartApplication>(this)] {
                if (StartApplication* start = self.Get()) start->CheckVersion();
            });
        } catch (const std::exception& error) {
            // Not retried in this run of the game.
            Log::Warn("cant init backend: {}", error.what());
        }
    }
}

void StartApplication::CheckVersion() {
    bool check = checkUpdate();
    std::string remote = curVer();
    Log::Info("checkUpdate {}", TrueFalse(check));
    Log::Info("avibleVer {}", remote);
    UpdatePrompt prompt = CheckUpdate(check, remote, GetApp().GetPlatform().Version());
    if (prompt != UpdatePrompt::Keep && updatePanel) updatePanel->SetActive(prompt == UpdatePrompt::Show);
}

void StartApplication::UpdateButton() {
    bool android = GetApp().GetContent().Setting<std::string>("platform", "desktop") == "android";
    std::string page = android ? androidStore() : iosStore();
    if (!page.empty()) GetApp().GetPlatform().Device().OpenUrl(page);
}

void StartGame::Describe(Type<StartGame>& type) { type.Field("initAsset", &StartGame::initAsset); }
MD_COMPONENT(StartGame);

void StartGame::OnFirstFrame() {
    if (!initAsset) {
        if (!*enchantmentPoolsFilled) FillEnchantmentPools();
        *enchantmentPoolsFilled = true;
        initAsset = true;
    }
    MarkSceneLoaded();
    if (GuiEdit* editor = GuiEdit::s()) editor->LoadAll();
}

void ObjectSpawnMulOff::Describe(Type<ObjectSpawnMulOff>& type) {
    type.Field("gameObjects", &ObjectSpawnMulOff::gameObjects).Field("clear", &ObjectSpawnMulOff::clear);
}
MD_COMPONENT(ObjectSpawnMulOff);

void ObjectSpawnMulOff::OnFrame() {
    if (clear) return;
    for (const Ref<Object>& entry : gameObjects) {
        Object* object = entry.Get();
        if (!object) continue;
        if (object->IsActiveSelf())
            clear = true;
        else
            object->SetActive(true);
    }
    if (clear) gameObjects.clear();
}

}  // namespace md
