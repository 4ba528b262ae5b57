/*
 * Moves values between the game and two key-value stores: the save store, which is given plain
 * keys, and the preference store, which Corvix::Internal::DataManager reaches with keys passed
 * through E. The currency setters of SaveData write first and then signal, and the resets are
 * built from the setters. Values of uncertain kind are checked before they are narrowed; some
 * failures are logged and give zero, others throw.
 */
#include "game/foundation/store/DataManager.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/platform/Platform.h"
#include "game/foundation/text/Encrypt.h"

namespace md {
namespace {

/// A number beyond what a float holds would become infinity.
bool FitsFloat(double value) { return std::isfinite(value) && std::abs(value) <= std::numeric_limits<float>::max(); }

}  // namespace

void DataManager::SaveForFS(std::string_view key, const nlohmann::json& ob) {
    const char* kind = ob.type_name();
    // A number too large for a float falls past the later tests to the final log: 1e39 logs the
    // range error, then "cant define" with the kind "double".
    if (ob.is_number_float()) {
        if (FitsFloat(ob.get<double>())) return Save(key, static_cast<float>(ob.get<double>()));
        Log::Error("Value was either too large or too small for a Single.");
        kind = "double";
    }
    if (ob.is_boolean()) return Save(key, ob.get<bool>());
    if (ob.is_string()) return Save(key, ob.get<std::string>());
    if (ob.is_number_integer()) {
        // get<int64_t> would wrap an unsigned value above the int64 range: 2^64 - 1 would become
        // -1, pass the int test and be stored. The clamp keeps it out of range.
        int64_t value = ob.is_number_unsigned() && ob.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())
                            ? std::numeric_limits<int64_t>::max()
                            : ob.get<int64_t>();
        if (std::in_range<int>(value)) return Save(key, static_cast<int>(value));
        Log::Error("Value was either too large or too small for an Int32.");
        kind = "int64";
    }
    Log::Error("{} cant define ob{}", key, kind);
}

std::string DataManager::RemoveLast(std::string_view key, int num) {
    // Removing the whole key is allowed and gives an empty text; "player.3.Heath" with 6 gives
    // "player.3".
    if (num < 0 || static_cast<size_t>(num) > key.size()) throw std::out_of_range("RemoveLast: more than the key");
    return std::string(key.substr(0, key.size() - static_cast<size_t>(num)));
}

void DataManager::DestroyPPKeyIfExit(std::string_view key) {
    auto& preferences = App::Current().Get<Preferences>();
    // Corvix::Internal::DataManager keeps its values under E(key), so their plain names do not
    // reach them here.
    if (preferences.Exists(key)) preferences.Delete(key);
}

void SaveData::gem(int value) {
    // Stored before the signal, so a listener that reads gem() gets the new value.
    DataManager::Save(KeyManager::gem, value);
    currencyChanged->Emit();
}

void SaveData::ethernal(int value) {
    DataManager::Save(KeyManager::ethernal, value);
    currencyChanged->Emit();
}

void SaveData::ResetData() {
    // Each currency setter signals, so a reset emits currencyChanged twice, the first time before
    // ethernal is zeroed.
    gem(0);
    ethernal(0);
    bossKillTotal(0);
    castSpell(0);
    potionUse(0);
    monsterKillTotal(0);
    gemCollectTotal(0);
}

void SaveData::ResetDataAll() {
    ResetData();
    resetAllBought->Emit();
}

int64_t DateTimeSave::DateTime() const {
    auto& store = DataManager::Store();
    try {
        return store.Read<int64_t>(key).value_or(Zero);
    } catch (const StoreKindError&) {
        // Reading a value of the wrong kind removes it, so IsExit no longer reports the key
        // afterwards.
        store.Delete(key);
        return Zero;
    }
}

DateTimeSave& DateTimeSave::StartNow() {
    DateTime(App::Current().GetPlatform().CalendarMillis());
    return *this;
}

int DataUltility::TryConvertToInt(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        auto whole = value.get<int64_t>();
        if (!std::in_range<int>(whole)) throw std::out_of_range("TryConvertToInt: outside the int range");
        return static_cast<int>(whole);
    }
    // The whole text must be one int. The number 3.5 is dumped as "3.5", parsing stops at the dot
    // and the result is 0; the text "3000000000" also gives 0 instead of throwing.
    std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    int parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error == std::errc() && end == text.data() + text.size()) return parsed;
    Log::Error("cant convert object to int");
    return 0;
}

float DataUltility::TryConvertToFloat(const nlohmann::json& value) {
    // Texts are not parsed here, unlike in TryConvertToInt: "1.5" gives 0, and so does the number
    // 1e39.
    if (value.is_number() && FitsFloat(value.get<double>())) return static_cast<float>(value.get<double>());
    Log::Error("cant convert to float");
    return 0;
}

namespace Corvix::Internal {

namespace {
Preferences& Prefs() { return App::Current().Get<Preferences>(); }
}  // namespace

// Saves and loads share this mapping, so changing it would leave values already stored out of
// reach.
std::string DataManager::E(std::string_view key) { return Encrypt::Enrypt(key); }

void DataManager::Save(std::string_view key, int value) { Prefs().Save(E(key), value); }
void DataManager::Save(std::string_view key, float value) { Prefs().Save(E(key), value); }
void DataManager::Save(std::string_view key, std::string_view value) { Prefs().Save(E(key), value); }
int DataManager::Load(std::string_view key, int defaultVal) { return Prefs().Load(E(key), defaultVal); }
float DataManager::Load(std::string_view key, float defaultVal) { return Prefs().Load(E(key), defaultVal); }
std::string DataManager::Load(std::string_view key, std::string defaultVal) {
    return Prefs().Load(E(key), std::move(defaultVal));
}

std::string DataManager::CovertToRomandNumber(int num) {
    static constexpr const char* Numerals[] = {"I", "II", "III", "IV", "V"};
    // The range test guards the index: 4 reads Numerals[3], "IV", while 0 and 6 give an empty
    // text.
    return num >= 1 && num <= 5 ? Numerals[num - 1] : "";
}

std::string UserData::keyAPI() { return App::Current().GetContent().Setting<std::string>("keys.localisation", ""); }
std::string UserData::address() {
    return App::Current().GetContent().Setting<std::string>("addresses.localisation", "");
}
bool UserData::showServerMess() {
    return App::Current().GetContent().Setting<bool>("localisation.showServerMess", false);
}

}  // namespace Corvix::Internal

}  // namespace md
