/*
 * Registers the three functions that clients call by name, and resets the leaderboard by the
 * clock. The functions check their argument first and throw Refusal before anything is written.
 * Tick finds out whether a new period has begun and hands its start to Reset, which turns each
 * board's scores into ranks under "topPlayer48H" and copies the configured rewards beside them;
 * ClaimTopReward later reads both and removes the caller's rank. Subscribers and listeners are
 * told after the write, so that they read the new state.
 */
#include "server/backend/GameFunctions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "base/Log.h"

namespace md {

namespace {

// An accepted code becomes a segment of the chat's collection path, so this list also bounds which
// chat collections a post can create.
constexpr std::array<const char*, 12> Languages{"enUS", "deDE", "esMX", "frFR", "idID", "itIT",
                                                "jaJP", "koKR", "ruRU", "ukUA", "viVN", "zhCN"};
// These are keys of the tree, and Reset visits just these boards: a changed spelling would address
// a different node.
constexpr std::array<const char*, 5> Modes{"Easy", "Normal", "Hard", "Extream", "Master"};

/// The text member of an object, checked for its length in bytes.
std::string Text(const Json& object, const char* key, size_t maxBytes, bool required = true) {
    // A null member counts as missing. A member of another type is refused even when it is
    // optional.
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        if (required) throw Refusal(fmt::format("\"{}\" is missing", key));
        return {};
    }
    if (!found->is_string()) throw Refusal(fmt::format("\"{}\" is not a text", key));
    const std::string& text = found->get_ref<const std::string&>();
    if (text.size() > maxBytes) throw Refusal(fmt::format("\"{}\" is too long", key));
    return text;
}

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx: "é" is the
// bytes C3 A9 and counts as one.
size_t Characters(const std::string& text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::tm Utc(int64_t millis) {
    std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return utc;
}

}  // namespace

GameFunctions::GameFunctions(Backend& backend) : backend(backend) {
    backend.Database().Execute(
        fmt::format("CREATE TABLE IF NOT EXISTS gift_redemptions (code TEXT NOT NULL, player TEXT NOT NULL,"
                    " PRIMARY KEY (code, player)){0};"
                    "CREATE TABLE IF NOT EXISTS leaderboard_resets (period BIGINT PRIMARY KEY){0};"
                    // In the database, so that servers sharing it keep one gap per poster.
                    "CREATE TABLE IF NOT EXISTS chat_last_posts (poster TEXT PRIMARY KEY, posted BIGINT NOT NULL){0}",
                    backend.Database().Dialect().keyedTable));
    // The functions capture this object, so it must live for as long as the backend can call them.
    backend.Define("GetGiftCode", [this](const Backend::Caller& c, const Json& a) { return GiftCode(c, a); });
    backend.Define("SendMessageToGlobal", [this](const Backend::Caller& c, const Json& a) { return PostToChat(c, a); });
    backend.Define("ClaimTopReward", [this](const Backend::Caller& c, const Json& a) { return ClaimTopReward(c, a); });
}

Json GameFunctions::GiftCode(const Backend::Caller& caller, const Json& argument) {
    if (!argument.is_string() || argument.get_ref<const std::string&>().size() > 64)
        throw Refusal("a gift code is a text", "noSuchCode");
    const std::string& code = argument.get_ref<const std::string&>();
    const Json& codes = backend.Config().giftCodes;
    auto found = codes.find(code);
    if (found == codes.end()) throw Refusal("no such code", "noSuchCode");
    // One player is the account when signed in, else the installation.
    std::string player = caller.account.empty() ? "#" + caller.userId : caller.account;
    // One statement both checks and records, so that two servers on one database pay once.
    int64_t added = backend.Database()
                        .Prepare("INSERT INTO gift_redemptions (code, player) VALUES (?, ?) ON CONFLICT DO NOTHING")
                        .Bind(1, code)
                        .Bind(2, player)
                        .Run();
    // Run gives the number of rows inserted, which is 0 when this player already has a row for the
    // code.
    if (added == 0) throw Refusal("this code has been used", "codeUsed");
    // Members left out of the configuration become an empty text or 0. The int64_t defaults
    // matter: value() returns the type of its default, so a plain 0 would read the amounts as int.
    return {{"tit", found->value("tit", "")},
            {"des", found->value("des", "")},
            {"800", found->value("800", int64_t{0})},
            {"801", found->value("801", int64_t{0})}};
}

Json GameFunctions::PostToChat(const Backend::Caller& caller, const Json& argument) {
    if (!argument.is_object()) throw Refusal("a post is an object");
    std::string language = Text(argument, "langCode", 8);
    if (std::find(Languages.begin(), Languages.end(), language) == Languages.end())
        throw Refusal("no chat in that language");
    auto info = argument.find("userInfo");
    if (info == argument.end() || !info->is_object()) throw Refusal("\"userInfo\" is missing");
    // A UTF-8 character takes at most four bytes, so 800 bytes hold any post of 200 characters.
    // The exact count follows, since 800 bytes of plain ASCII would be 800 characters.
    std::string message = Text(*info, "message", ChatMessageCharacters * 4);
    if (Characters(message) > ChatMessageCharacters)
        throw Refusal(fmt::format("a post has at most {} characters", ChatMessageCharacters), "tooLong");
    Json fields = {{"name", Text(*info, "name", 64)}, {"skinPath", Text(*info, "skinPath", 128)}, {"message", message}};
    if (std::string room = Text(*info, "roomName", 64, false); !room.empty()) fields["roomName"] = room;

    int64_t now = backend.NowMillis();
    // The server's clock, not the poster's, dates a post.
    std::tm utc = Utc(now);
    // Month first, without padding, and tm_mon counts from 0: 5 March, 14:07 gives "3/5/14/7".
    // TimeText's format puts the day first, so ParseTime does not fit this text.
    fields["postTime"] = fmt::format("{}/{}/{}/{}", utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min);

    TreePath collection{"GlobalChat", language, "players"};
    std::string id;
    {
        // The poster's new time, the document and the trimming are committed together.
        Transaction transaction(backend.Database());
        // One statement both checks the gap and records the post's time, so that two servers
        // cannot both let a post through within it.
        int64_t allowed = backend.Database()
                              .Prepare(
                                  "INSERT INTO chat_last_posts (poster, posted) VALUES (?1, ?2)"
                                  " ON CONFLICT (poster) DO UPDATE SET posted = excluded.posted"
                                  " WHERE chat_last_posts.posted <= ?2 - ?3")
                              .Bind(1, caller.userId)
                              .Bind(2, now)
                              .Bind(3, ChatGapMillis)
                              .Run();
        // No row changes when the gap is too short. With a last post at 10000, a post at 12999
        // fails because 10000 <= 9999 is false, and one at 13000 passes. A refused post leaves the
        // stored time alone, so trying again does not lengthen the wait.
        if (allowed == 0) throw Refusal("wait a moment between two posts", "tooSoon");
        id = backend.Docs().Add(collection, fields);
        backend.Docs().KeepNewest(collection, ChatKept);
        transaction.Commit();
    }
    backend.DocumentsChanged(collection);
    return id;
}

Json GameFunctions::ClaimTopReward(const Backend::Caller& caller, const Json& argument) {
    if (!argument.is_string() || !AccessRules::IsMode(argument.get<std::string>())) throw Refusal("no such board");
    const std::string mode = argument.get<std::string>();
    JsonTree& tree = backend.Tree();
    // The entry is looked up under the caller's own user id, so a caller can claim only the place
    // of its own installation.
    TreePath entry{"leaderboard", mode, "topPlayer48H", caller.userId};
    Json placed = tree.Read(entry);
    auto rank = placed.is_object() ? placed.find("rank") : placed.end();
    if (rank == placed.end() || !rank->is_number_integer()) throw Refusal("nothing to claim", "nothingToClaim");
    // Reset writes the reward keys with the same trailing "_", so rank 3 reads "3_". The amounts
    // come from the table of the latest reset, also for a place won in an earlier period.
    Json reward = tree.Read({"leaderboard", mode, "reward", std::to_string(rank->get<int64_t>()) + "_"});
    Json paid = {{"rank", *rank}};
    for (const char* currency : {"800", "801"})
        if (reward.is_object() && reward.contains(currency) && reward[currency].is_number_integer())
            paid[currency] = reward[currency];
    // Removing the entry is the record that the reward was paid: a second claim finds nothing.
    tree.Remove(entry);
    backend.NodeChanged(entry);
    return paid;
}

// The fields are day, month, year, hour, minute, second in UTC: "2/1/1970/0/0/1" is 2 January and
// gives 86401000.
std::optional<int64_t> GameFunctions::ParseTime(const std::string& text) {
    int fields[6];
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 6; i++) {
        auto [next, error] = std::from_chars(at, end, fields[i]);
        // Each of the first five numbers must be followed by a slash, and the sixth must end the
        // text.
        if (error != std::errc() || (i < 5 && (next == end || *next != '/')) || (i == 5 && next != end))
            return std::nullopt;
        at = next + 1;
    }
    using namespace std::chrono;
    year_month_day date{year(fields[2]), month(static_cast<unsigned>(fields[1])),
                        day(static_cast<unsigned>(fields[0]))};
    // Refuses dates that the calendar lacks, such as 31/2/2024.
    if (!date.ok()) return std::nullopt;
    auto time = sys_days(date) + hours(fields[3]) + minutes(fields[4]) + seconds(fields[5]);
    return duration_cast<milliseconds>(time.time_since_epoch()).count();
}

void GameFunctions::Tick() {
    int64_t now = backend.NowMillis();
    if (now < nextCheck) return;
    // The lower bound keeps the division below from meeting zero, and matches the whole seconds in
    // which "lastUpdate" is written.
    int64_t period = std::max<int64_t>(backend.Config().leaderboardPeriodMillis, 1000);
    // Rounds down to a multiple of the period: with 172800000 (two days) and now at 400000000, the
    // start is 345600000 and the next check 518400000. After several missed periods there is thus
    // one reset, for the current period.
    int64_t start = now / period * period;
    nextCheck = start + period;
    Json last = backend.Tree().Read({"leaderboard", "lastUpdate"});
    std::optional<int64_t> lastStart = last.is_string() ? ParseTime(last.get<std::string>()) : std::nullopt;
    // A missing or malformed "lastUpdate" leads to a reset attempt. This test only spares work;
    // the row that Reset inserts decides.
    if (lastStart && *lastStart >= start) return;
    Reset(start);
}

void GameFunctions::Reset(int64_t periodStart) {
    const Json& table = backend.Config().leaderboardRewards;
    Json rewards = Json::object();
    int64_t places = 0;
    for (auto& [rank, reward] : table.items()) {
        int64_t number = 0;
        auto [end, error] = std::from_chars(rank.data(), rank.data() + rank.size(), number);
        // Skips keys that are not wholly a number, are below 1 or overflow. The highest rank left
        // sets the number of places even if the table has gaps: with ranks 1 and 3, second place
        // is listed but has no reward.
        if (error != std::errc() || end != rank.data() + rank.size() || number < 1) continue;
        rewards[std::to_string(number) + "_"] = reward;
        places = std::max(places, number);
    }
    JsonTree& tree = backend.Tree();
    // Merge, Remove and Set below open transactions of their own, so Transaction must allow
    // nesting. The claim of the period is committed with the boards it stands for.
    Transaction transaction(backend.Database());
    // Servers that share a database reset a period once: the one that records it first.
    int64_t claimed = backend.Database()
                          .Prepare("INSERT INTO leaderboard_resets (period) VALUES (?) ON CONFLICT DO NOTHING")
                          .Bind(1, periodStart)
                          .Run();
    if (claimed == 0) return;
    for (const char* mode : Modes) {
        Json players = tree.Read({"leaderboard", mode, "players"});
        std::vector<std::pair<int64_t, std::string>> ranked;
        if (players.is_object())
            for (auto& [device, record] : players.items())
                if (record.is_object() && record.value("score", Json()).is_number_integer())
                    ranked.emplace_back(record["score"].get<int64_t>(), device);
        // Highest score first, equal scores by device id, so that the order is definite. With two
        // places, a: 90, b: 90 and c: 70 give a rank 1, b rank 2 and c none.
        std::sort(ranked.begin(), ranked.end(),
                  [](auto& a, auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
        // Entries not yet claimed from an earlier period stay; a new place replaces its device's.
        Json placed = Json::object();
        for (size_t i = 0; i < ranked.size() && static_cast<int64_t>(i) < places; i++)
            placed[ranked[i].second] = {{"rank", i + 1}};
        if (!placed.empty()) tree.Merge({"leaderboard", mode, "topPlayer48H"}, placed);
        // Clears the scores so that the new period starts from an empty board; this must come
        // after they were ranked.
        tree.Remove({"leaderboard", mode, "players"});
        tree.Set({"leaderboard", mode, "reward"}, rewards);
    }
    // Stores the period's start rather than the current time, because Tick compares it with the
    // start it computes.
    tree.Set({"leaderboard", "lastUpdate"}, Backend::TimeText(periodStart));
    transaction.Commit();
    Log::Info("leaderboard: reset for the period from {}", Backend::TimeText(periodStart));
    // One notice at the common parent covers the boards, the rewards and "lastUpdate".
    backend.NodeChanged({"leaderboard"});
}

}  // namespace md
