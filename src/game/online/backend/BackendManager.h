// The game's one client of the backend, all static: the server time, this installation's
// numeric user id, remote configuration and the parsing of answers. Every operation returns at
// once and finishes in a continuation in the frame; failures are logged and the effect skipped.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/online/backend/BackendClient.h"
#include "engine/scene/AppLocal.h"

namespace md {

/// A date and time with no zone attached; the server's are UTC.
using DateTime = std::chrono::sys_seconds;

/// A remote-configuration value: its raw data and where it came from.
struct ConfigValue {
    enum class Source { Static, Default, Remote };
    Json data;
    Source source = Source::Static;

    bool AsBool() const;
    std::string AsString() const;
};

class BackendManager {
public:
    using Action = std::function<void()>;

    static constexpr const char* keyNotiSlide = "NotiSlide";
    static constexpr const char* keyModalWindow = "ModalWindow";
    static constexpr const char* keyEmail = "UserData.email";
    /// Where the numeric user id is saved, and whether it has been.
    static constexpr const char* keyUserId = "userID";
    static constexpr const char* keyUserIdInited = "userIDInited";
    static constexpr double TimeRequestInterval = 60;  // seconds between GetTimeServer1m requests

    /// The earliest date: what timeServer holds until the server first answers.
    static DateTime MinDate();
    /// The last server time received (UTC).
    static inline AppLocal<DateTime> timeServer{MinDate()};
    /// When GetTimeServer1m last let a request through, on the clock that never goes back.
    static inline AppLocal<std::optional<double>> lastReqestTime{};

    static BackendClient& Client();

    /// Makes sure the client is there; the backend here has no dependencies to check.
    static void Init();
    /// Asks "GetUserID" and saves the answer as this installation's id.
    static void InitUserID();
    /// Asks "GetTime", stores it in timeServer and runs action; on a failure or a malformed
    /// answer logs it and runs nothing.
    static void GetTimeServer(Action action = {});
    /// GetTimeServer at most once a minute; false (asking nothing) within the minute.
    static bool GetTimeServer1m(Action action = {});
    /// "day/month/year/hour/minute/second"; nothing for a malformed or impossible time.
    static std::optional<DateTime> ConvertToDateTime(const std::string& date);

    /// Sets the defaults, then fetches and activates the remote values; success runs after.
    static void InitRemoteConfig(Action success);
    static ConfigValue GetValueRemoteConfig(const std::string& key);
    /// The node of an answer, or null (logging "error parse is null") for a failed answer or a
    /// path that holds nothing.
    static Json ProcessOutput(const BackendResult& snapshot);

private:
    static inline AppLocal<Json> configDefaults{Json::object()};
    static inline AppLocal<Json> configRemote{Json::object()};
};

}  // namespace md
