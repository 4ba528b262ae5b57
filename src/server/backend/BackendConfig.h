// What the backend is given when the server starts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "net/Message.h"

namespace md {

struct BackendConfig {
    /// The SQLite file of the tree, the documents and the accounts; empty keeps them in memory.
    std::filesystem::path database;
    /// Remote configuration: key to value, as the clients fetch it.
    Json remoteConfig = Json::object();
    /// Calendar time in milliseconds since 1970 (UTC); empty reads the system clock.
    std::function<int64_t()> calendarMillis;
};

}  // namespace md
