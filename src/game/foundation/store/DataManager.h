// The two key-value stores as the game reaches them. `DataManager` is the main save store
// (typed loads that never fail, plain saves that land at once); `Corvix::Internal::DataManager`
// is the preference store of the settings, which keeps every key under the Base64 text of its
// name. `SaveData` holds the progress counters with fixed keys, `KeyManager` their names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/App.h"
#include "engine/scene/AppLocal.h"
#include "engine/scene/Signal.h"
#include "engine/store/SaveStore.h"

namespace md {

class DataManager {
public:
    template <class T>
    class Data;

    template <class T>
    static void Save(std::string_view key, const T& value) {
        Store().Save(key, value);
    }
    static bool Load(std::string_view key, bool defaultVal) { return Store().Load(key, defaultVal); }
    static int Load(std::string_view key, int defaultVal) { return Store().Load(key, defaultVal); }
    static float Load(std::string_view key, float defaultVal) { return Store().Load(key, defaultVal); }
    static std::string Load(std::string_view key, std::string defaultVal) {
        return Store().Load(key, std::move(defaultVal));
    }
    static std::string Load(std::string_view key, const char* defaultVal) { return Load(key, std::string(defaultVal)); }

    static void SetIsUse(std::string_view key, bool isUse) { Save(std::string(key) + ".isUse", isUse); }
    static bool GetIsUse(std::string_view key) { return Load(std::string(key) + ".isUse", false); }

    /// Stores a value whose kind is known only at run time (a cloud save's values): numbers
    /// with a fraction as float, whole numbers as int, bools and texts as they are; anything
    /// else, or a whole number outside the int range, is logged and stores nothing.
    static void SaveForFS(std::string_view key, const nlohmann::json& ob);
    /// The key without its last `num` characters; throws std::out_of_range when num exceeds it.
    static std::string RemoveLast(std::string_view key, int num);
    /// Deletes the plain (not encoded) key from the preference store.
    static void DestroyPPKeyIfExit(std::string_view key);

    static SaveStore& Store() { return App::Current().Get<SaveStore>(); }
};

/// Key names of the main store's counters.
struct KeyManager {
    static constexpr const char* gem = "playerdata.gem";
    static constexpr const char* ethernal = "playerdata.ethernal";
    static constexpr const char* gemCollectedTotal = "playerdata.gemcollectedtotal";
    static constexpr const char* monsterkilltotal = "playerdata.monsterkilledtotal";
    static constexpr const char* castSpell = "playerdata.castspell";
    static constexpr const char* potionUse = "playerdata.potionuse";
    static constexpr const char* bossKillTotal = "playerdata.bossKillTotal";
    static constexpr const char* itemCollector = "playerdata.itemCollector";
    static constexpr const char* itemDestroy = "playerdata.itemDestroy";
    static constexpr const char* itemSell = "playerdata.itemSell";
    static constexpr const char* legendItemCollector = "playerdata.legendItemCollector";
    static constexpr const char* epicItemCollector = "playerdata.epicItemCollector";
    static constexpr const char* finishGame = "playerdata.finishGame";
    static constexpr const char* clock = "playerdata.clock";
};

/// The progress counters. Reads go to the store each time; writes land at once.
class SaveData {
public:
    /// A write of gem or ethernal: the currency counters on screen refresh themselves.
    static inline AppLocal<Signal<>> currencyChanged{};
    /// A counter that feeds an achievement was written: (achievement index, value, smaller is
    /// better). The achievement list connects to it and unlocks the levels the value reaches.
    static inline AppLocal<Signal<int, int, bool>> achievementValue{};
    /// ResetDataAll: every character, pet and character effect marks itself not bought.
    static inline AppLocal<Signal<>> resetAllBought{};

    static int gem() { return Read(KeyManager::gem); }
    static void gem(int value);
    static int ethernal() { return Read(KeyManager::ethernal); }
    static void ethernal(int value);
    static int clock() { return Read(KeyManager::clock); }
    static void clock(int value) { DataManager::Save(KeyManager::clock, value); }
    static int bossKillTotal() { return Read(KeyManager::bossKillTotal); }
    static void bossKillTotal(int value) { DataManager::Save(KeyManager::bossKillTotal, value); }
    static int castSpell() { return Read(KeyManager::castSpell); }
    static void castSpell(int value) { DataManager::Save(KeyManager::castSpell, value); }
    static int potionUse() { return Read(KeyManager::potionUse); }
    static void potionUse(int value) { DataManager::Save(KeyManager::potionUse, value); }
    static int monsterKillTotal() { return Read(KeyManager::monsterkilltotal); }
    static void monsterKillTotal(int value) { DataManager::Save(KeyManager::monsterkilltotal, value); }
    static int gemCollectTotal() { return Read(KeyManager::gemCollectedTotal); }
    static void gemCollectTotal(int value) { DataManager::Save(KeyManager::gemCollectedTotal, value); }
    static int userID() { return Read("userID"); }
    static void userID(int value) { DataManager::Save("userID", value); }
    static bool userIDInited() { return DataManager::Store().Read<bool>("userIDInited").value_or(false); }
    static void userIDInited(bool value) { DataManager::Save("userIDInited", value); }

    static int itemCollector() { return Read(KeyManager::itemCollector); }
    static void itemCollector(int value) { SaveAchievement(KeyManager::itemCollector, 5, value); }
    static int objectDestroy() { return Read(KeyManager::itemDestroy); }
    static void objectDestroy(int value) { SaveAchievement(KeyManager::itemDestroy, 6, value); }
    static int itemSell() { return Read(KeyManager::itemSell); }
    static void itemSell(int value) { SaveAchievement(KeyManager::itemSell, 7, value); }
    static int legendItemCollector() { return Read(KeyManager::legendItemCollector); }
    static void legendItemCollector(int value) { SaveAchievement(KeyManager::legendItemCollector, 8, value); }
    static int epicItemCollector() { return Read(KeyManager::epicItemCollector); }
    static void epicItemCollector(int value) { SaveAchievement(KeyManager::epicItemCollector, 9, value); }
    static int finishGame() { return Read(KeyManager::finishGame); }
    static void finishGame(int value) { SaveAchievement(KeyManager::finishGame, 10, value); }

    /// Run times: store nothing, feed the fastest-run achievements (14 normal, 15 hard).
    static void minTimeNormal(int seconds) { achievementValue->Emit(14, seconds, true); }
    static void minTimeHard(int seconds) { achievementValue->Emit(15, seconds, true); }

    /// Zeroes the currencies and the counters that do not feed achievements (the clock, the
    /// user id and the achievement counters stay).
    static void ResetData();
    /// ResetData, then every character, pet and effect is marked not bought (on logging out).
    static void ResetDataAll();

private:
    /// A value of another kind under a counter's key is a fault of the caller's data: it throws.
    static int Read(std::string_view key) { return DataManager::Store().Read<int>(key).value_or(0); }
    static void SaveAchievement(std::string_view key, int achievement, int value) {
        DataManager::Save(key, value);
        achievementValue->Emit(achievement, value, false);
    }
};

/// One date and time under one key of the main store, as calendar milliseconds since 1970.
class DateTimeSave {
public:
    /// Year 1, January 1, 00:00: what an absent or damaged value reads as.
    static constexpr int64_t Zero = -62'135'596'800'000;

    explicit DateTimeSave(std::string key) : key(std::move(key)) {}

    int64_t DateTime() const;
    void DateTime(int64_t millis) const { DataManager::Save(key, millis); }
    /// Stores the platform's calendar time now.
    DateTimeSave& StartNow();
    void DeleteTime() const { DataManager::Store().Delete(key); }
    bool IsExit() const { return DataManager::Store().Exists(key); }
    const std::string& Key() const { return key; }

private:
    std::string key;
};

/// Forwards to the main store.
struct DataManagerStore {
    template <class T>
    static void Save(std::string_view key, const T& value) {
        DataManager::Save(key, value);
    }
    template <class T>
    static T Load(std::string_view key, T defaultValue) {
        return DataManager::Store().Load(key, std::move(defaultValue));
    }
};

/// Conversions of values that arrive untyped (JSON from the cloud or a table).
struct DataUltility {
    /// Whole numbers as they are, texts parsed; anything else logs "cant convert object to int"
    /// and gives 0. A whole number outside the int range throws std::out_of_range.
    static int TryConvertToInt(const nlohmann::json& value);
    /// Numbers narrowed to float; anything else logs "cant convert to float" and gives 0.
    static float TryConvertToFloat(const nlohmann::json& value);
};

namespace Corvix::Internal {

/// The preference store with every key under the Base64 text of its name; bools as 1 or 0.
class DataManager {
public:
    static std::string E(std::string_view key);

    static void Save(std::string_view key, int value);
    static void Save(std::string_view key, float value);
    static void Save(std::string_view key, std::string_view value);
    static void Save(std::string_view key, const char* value) { Save(key, std::string_view(value)); }
    static void Save(std::string_view key, bool value) { Save(key, value ? 1 : 0); }
    static bool Load(std::string_view key) { return Load(key, 0) == 1; }
    static bool Load(std::string_view key, bool defaulVal) { return Load(key, defaulVal ? 1 : 0) == 1; }
    static int Load(std::string_view key, int defaultVal);
    static float Load(std::string_view key, float defaultVal);
    static std::string Load(std::string_view key, std::string defaultVal);
    static std::string Load(std::string_view key, const char* defaultVal) { return Load(key, std::string(defaultVal)); }
    static void SetIsUse(std::string_view key, bool isUse) { Save(std::string(key) + ".isUse", isUse); }
    static bool GetIsUse(std::string_view key) { return Load(std::string(key) + ".isUse", false); }
    static std::string RemoveLast(std::string_view key, int num) { return md::DataManager::RemoveLast(key, num); }
    /// "I" to "V" for 1 to 5; empty otherwise.
    static std::string CovertToRomandNumber(int num);
};

/// The localisation service's settings: the key comes from the settings ("keys.localisation"),
/// never from a file in the repository, and is never logged.
class UserData {
public:
    /// The service's access key; empty: the download is off.
    static std::string keyAPI();
    /// The service's address ("addresses.localisation"); empty: the download is off.
    static std::string address();
    /// Log each raw reply ("localisation.showServerMess").
    static bool showServerMess();
};

}  // namespace Corvix::Internal

}  // namespace md
