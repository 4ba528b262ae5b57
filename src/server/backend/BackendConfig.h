// What the backend is given when the server starts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "net/Message.h"
#include "server/accounts/Secrets.h"

namespace md {

/// Where the mails of accounts (verification, password reset) go. With an SMTP address they
/// are sent there; otherwise each is a file in the folder; with neither they are dropped.
struct MailSettings {
    std::filesystem::path folder;
    std::string smtpUrl;  // smtp://host:587 or smtps://host:465
    std::string smtpUser, smtpPassword;
    /// The certificates that the SMTP server's may chain to, in place of the system's (PEM).
    std::filesystem::path authority;
    std::string from = "noreply@localhost";
};

struct BackendConfig {
    /// The SQLite file of the tree, the documents and the accounts; empty keeps them in memory.
    std::filesystem::path database;
    /// A PostgreSQL connection address, in place of the SQLite file: servers given the same one
    /// share their players and hear of each other's writes. A secret: never logged.
    std::string postgres;
    /// Remote configuration: key to value, as the clients fetch it.
    Json remoteConfig = Json::object();
    /// Gift codes: code to {"tit", "des", "800", "801"}, the toast and the gems and ethernal paid.
    Json giftCodes = Json::object();
    /// The leaderboard's reward table: rank ("1", "2"...) to {"800", "801"}. Its highest rank is
    /// how many players of each board enter the top list at a reset.
    Json leaderboardRewards = Json::object();
    /// How long a leaderboard period lasts; periods start at multiples of it since 1970 (UTC).
    int64_t leaderboardPeriodMillis = 2 * 86'400'000;
    MailSettings mail;
    PasswordCost passwordCost = PasswordCost::Interactive;
    /// Calendar time in milliseconds since 1970 (UTC); empty reads the system clock.
    std::function<int64_t()> calendarMillis;
};

}  // namespace md
