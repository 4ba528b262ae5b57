// The game's own server functions: gift codes, the global chat, the claim of a top-list reward,
// and the leaderboard's reset at the start of each period. Gift codes and the reward table come
// from the server's configuration. Everything that pays out is decided and recorded here, in
// one transaction with the record that stops it paying twice.
#pragma once

#include <string>

#include "server/backend/Backend.h"

namespace md {

class GameFunctions {
public:
    static constexpr size_t ChatKept = 100;               // newest posts kept per language
    static constexpr size_t ChatMessageCharacters = 200;  // longest post, in characters
    static constexpr int64_t ChatGapMillis = 3000;        // between two posts of one installation

    explicit GameFunctions(Backend& backend);

    /// Resets the boards once per period: at the first tick of a period, also when the server
    /// was down when it began. Cheap until the next period is due.
    void Tick();

    /// "day/month/year/hour/minute/second" as milliseconds since 1970; nothing when malformed.
    static std::optional<int64_t> ParseTime(const std::string& text);

private:
    Json GiftCode(const Backend::Caller& caller, const Json& argument);
    Json PostToChat(const Backend::Caller& caller, const Json& argument);
    Json ClaimTopReward(const Backend::Caller& caller, const Json& argument);
    void Reset(int64_t periodStart);

    Backend& backend;
    int64_t nextCheck = 0;
};

}  // namespace md
