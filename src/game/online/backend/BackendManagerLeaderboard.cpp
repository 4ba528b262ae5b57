// The leaderboard: scores, the boards, the reset time and the reward of a top-list place.
#include "base/Log.h"
#include "game/combat/run/Characters.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/online/backend/BackendManager.h"
#include "game/online/backend/BackendUtility.h"

namespace md {

void BackendManager::WriteNewScore(const std::string& deviceID, const std::string& name, int score,
                                   const std::string& mode) {
    // With no saved character a fixed skin key stands in, so the record always has one.
    const InternalData::Player* character = Characters::SaveChar();
    std::string skinKey = character ? character->GetFullKeySkin() : "Archer;Archer";
    ScoreRecord record{name, score, skinKey};
    // The server keeps the higher of this and the stored score.
    BackendUtility::OnComplete(
        Client().Merge(BackendLayout::Scores(mode), {{deviceID, record.ToJson()}}),
        [] { Log::Info("<color=red>score updated</color>"); },
        [] { Log::Warn("<color=red>cant update score</color>"); });
}

// board runs only when the read succeeded and the processed result is an object; otherwise the
// caller hears nothing.
void BackendManager::RequestLeaderBoard(const std::string& mode, std::function<void(const Json&)> board) {
    Log::Info("requesting leaderboard: {}", mode);
    Client().Read(BackendLayout::Scores(mode)).Then([board = std::move(board)](const BackendResult& result) {
        // This does not return: a call without an answer shows the notice here and is then logged
        // by the next line.
        if (result.Unanswered()) Notice(CorvixLocal::GetStringData("UI", "Error"), Offline());
        if (!result.ok) return Log::Warn("the board was not read: {}", result.error);
        Json node = ProcessOutput(result);
        if (node.is_object() && board) board(node);
    });
}

// score is called only for a stored record that parses. A player without one gets no call at all,
// so a caller must not wait for it or expect a 0.
void BackendManager::GetMyBestScore(const std::string& id, const std::string& mode,
                                    std::function<void(int64_t)> score) {
    Client().Read(BackendLayout::Scores(mode).Child(id)).Then([score = std::move(score)](const BackendResult& r) {
        if (!r.ok || r.value.is_null()) return;
        if (auto record = ScoreRecord::FromJson(r.value); record && score) score(record->score);
    });
}

void BackendManager::GetLastTimeResetLB(std::function<void(DateTime)> done) {
    Client().Read(BackendLayout::LastUpdate()).Then([done = std::move(done)](const BackendResult& result) {
        if (!result.ok || !result.value.is_string()) return Log::Warn("error {}", result.error);
        Log::Info("done");
        // The time is stored as text. If it cannot be converted, done is not called.
        if (auto time = ConvertToDateTime(result.value.get<std::string>()); time && done) done(*time);
    });
}

// Two reads in a row: first the player's place in the top list, then the reward stored for that
// place. found gets both, and is not called if either is missing or malformed.
void BackendManager::RequestTopPlayer(const std::string& deviceID, const std::string& mode,
                                      const std::function<void(int, const Json&)>& found) {
    Log::Info("reques called");
    // mode and found are captured by copy, because the caller's references may be gone by the time
    // the answer arrives.
    Client().Read(BackendLayout::TopPlayers(mode).Child(deviceID)).Then([mode, found](const BackendResult& result) {
        if (!result.ok) return Log::Warn("error {}", result.error);
        Log::Info("done");
        const Json& entry = result.value;
        // Each test guards the next, so the rank is read only from an object that really holds an
        // integer.
        if (!entry.is_object() || !entry.contains("rank") || !entry["rank"].is_number_integer())
            return Log::Info("data is null");
        int rank = entry["rank"].get<int>();
        Client().Read(BackendLayout::Rewards(mode).Child(BackendLayout::RankKey(rank))).Then([rank, found](auto& r) {
            if (!r.ok) return Log::Warn("error {}", r.error);
            if (!r.value.is_object()) return;
            // A currency may be absent, but one that is present must be an integer: {"801": 5}
            // passes, {"800": "5"} does not.
            for (const char* currency : {"801", "800"})
                if (r.value.contains(currency) && !r.value[currency].is_number_integer())
                    return Log::Warn("get reward failed");
            if (found) found(rank, r.value);
        });
    });
}

// Only the mode is sent, so the amount is the server's decision. When the call ends, either paid
// or failed runs, not both, and crediting the answer is left to paid.
void BackendManager::ClaimReward(const std::string& mode, std::function<void(const Json&)> paid, Action failed) {
    Client().Call("ClaimTopReward", mode).Then([paid = std::move(paid), failed = std::move(failed)](auto& result) {
        if (!result.ok || !result.value.is_object()) {
            Log::Warn("the reward was not claimed: {}", result.error);
            if (failed) failed();
            return;
        }
        if (paid) paid(result.value);
    });
}

}  // namespace md
