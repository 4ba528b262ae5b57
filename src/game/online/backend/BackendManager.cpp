/*
 * Asks the backend for the user id, the server time and the remote configuration, and turns
 * loosely typed answers into checked values. Each request returns at once; its continuation later
 * stores the result in the save store or in shared static state, and a failed or malformed answer
 * leaves the earlier value in place. Init restores the kept sign-in, so it has to run before
 * requests that need an account. InitRemoteConfig has to run before GetValueRemoteConfig can find
 * even a default.
 */
#include "game/online/backend/BackendManager.h"

#include <charconv>
#include <cstdint>

#include "base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/store/SaveStore.h"
#include "game/foundation/settings/SettingComponents.h"
#include "game/online/backend/BackendUtility.h"

namespace md {

namespace {

/// A decimal integer, leading zeros allowed, nothing else.
std::optional<int64_t> ParseWhole(std::string_view text) {
    // Eighteen digits always fit in 64 bits, so the value cannot overflow; "007" gives 7.
    if (text.empty() || text.size() > 18) return std::nullopt;
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not a digit, so "12a" is caught by comparing
    // the end. It does accept a minus, which the last test turns away.
    if (error != std::errc() || end != text.data() + text.size() || text.front() == '-') return std::nullopt;
    return value;
}

}  // namespace

// Takes a real boolean or the exact text "true"; "True", the number 1 and null all read as false.
bool ConfigValue::AsBool() const {
    if (data.is_boolean()) return data.get<bool>();
    if (data.is_string()) return data.get<std::string>() == "true";
    return false;
}

std::string ConfigValue::AsString() const {
    if (data.is_string()) return data.get<std::string>();
    if (data.is_null()) return "";
    // Numbers and other kinds become their JSON text, so 3 gives "3"; strings are returned above
    // because dump would put quotes around them.
    return data.dump();
}

DateTime BackendManager::MinDate() {
    using namespace std::chrono;
    return sys_days(year(1) / January / 1);
}

BackendClient& BackendManager::Client() { return App::Current().Get<BackendClient>(); }

void BackendManager::Init() {
    Client();
    // The sign-in kept from the last run, restored before the first request that needs it.
    RestoreSignIn();
    // The chat follows the language chosen on the first start.
    *languageChosen = std::make_shared<Connection>(
        FlagsSetting::languageConfirmed->Connect([](const std::string& code) { ListenGlobalChat(code); }));
}

void BackendManager::InitUserID() {
    Client().Call("GetUserID").Then([](const BackendResult& result) {
        // The id may come as a JSON number or as text; both end up as text so that one parser
        // checks them.
        std::string text = result.value.is_string() ? result.value.get<std::string>() : result.value.dump();
        std::optional<int64_t> id = result.ok ? ParseWhole(text) : std::nullopt;
        // The id is saved as an int, so a larger one is refused instead of being cut down to a
        // wrong id.
        if (!id || *id > INT32_MAX) {
            Log::Warn("cant init userID {}", result.ok ? "answer \"" + text + "\"" : result.error);
            return;
        }
        auto& store = App::Current().Get<SaveStore>();
        store.Save(keyUserId, static_cast<int>(*id));
        Log::Info("userIDInited: {}", *id);
        Log::Info("inited user id: {}", *id);
        // Saved after the id, so whoever finds this flag set also finds the id.
        store.Save(keyUserIdInited, true);
    });
}

void BackendManager::GetTimeServer(Action action) {
    Client().Call("GetTime").Then([action = std::move(action)](const BackendResult& result) {
        if (!result.ok) {
            Log::Warn("error {}", result.error);
            return;
        }
        std::string text = result.value.is_string() ? result.value.get<std::string>() : result.value.dump();
        Log::Info("complete {}", text);
        std::optional<DateTime> time = ConvertToDateTime(text);
        if (!time) {
            Log::Warn("server time \"{}\" is malformed", text);
            return;
        }
        *timeServer = *time;
        if (action) action();
    });
}

bool BackendManager::GetTimeServer1m(Action action) {
    double now = App::Current().GetPlatform().RealSeconds();
    // After a request at second 100, a call at 159 returns false and drops its action, while one
    // at 160 goes through. The time is noted on asking, not on the answer, so a failed request
    // uses up the minute too.
    if (const std::optional<double>& last = *lastReqestTime; last && now - last.value() < TimeRequestInterval)
        return false;
    *lastReqestTime = now;
    GetTimeServer(std::move(action));
    return true;
}

std::optional<DateTime> BackendManager::ConvertToDateTime(const std::string& date) {
    int64_t fields[6];
    size_t start = 0;
    for (int i = 0; i < 6; i++) {
        // The sixth field takes all the remaining text, so a seventh part leaves a '/' in it and
        // ParseWhole refuses it.
        size_t end = i < 5 ? date.find('/', start) : date.size();
        if (end == std::string::npos) return std::nullopt;
        std::optional<int64_t> field = ParseWhole(std::string_view(date).substr(start, end - start));
        if (!field) return std::nullopt;
        fields[i] = *field;
        start = end + 1;
    }
    using namespace std::chrono;
    // The day comes first: "5/3/2024/14/07/09" is 5 March 2024, 14:07:09.
    auto [day, month, yearNumber, hour, minute, second] = fields;
    if (yearNumber < 1 || yearNumber > 9999 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    year_month_day ymd{year(static_cast<int>(yearNumber)), std::chrono::month(static_cast<unsigned>(month)),
                       std::chrono::day(static_cast<unsigned>(day))};
    // ok() refuses dates such as 30 February. The raw numbers are tested as well because chrono's
    // month and day reliably hold only small values, and 257 could otherwise pass as 1.
    if (!ymd.ok() || month > 12 || day > 31) return std::nullopt;
    return sys_days(ymd) + hours(hour) + minutes(minute) + seconds(second);
}

void BackendManager::InitRemoteConfig(Action success) {
    *configDefaults = {
        {"verison", App::Current().GetPlatform().Version()}, {"checkUpdate", true}, {"maxPlayerRoom", 3}};
    BackendTask fetch = Client().FetchConfig();
    // Activation comes first, so that success reads the remote values.
    fetch.Then([](const BackendResult& result) {
        if (result.ok && result.value.is_object()) *configRemote = result.value;
    });
    BackendUtility::OnComplete(fetch, std::move(success), {}, true);
}

ConfigValue BackendManager::GetValueRemoteConfig(const std::string& key) {
    // A remote value wins over the default of the same key. A key found in neither gives null,
    // which reads as false or as empty text.
    if (auto found = configRemote->find(key); found != configRemote->end())
        return {*found, ConfigValue::Source::Remote};
    if (auto found = configDefaults->find(key); found != configDefaults->end())
        return {*found, ConfigValue::Source::Default};
    return {nullptr, ConfigValue::Source::Static};
}

Json BackendManager::ProcessOutput(const BackendResult& snapshot) {
    if (!snapshot.ok || snapshot.value.is_null()) {
        Log::Warn("error parse is null");
        return nullptr;
    }
    return snapshot.value;
}

}  // namespace md
