// The leaderboard screen: the Normal and Hard boards as rows, the player's own rank and best
// score, the countdown to the next reset, and the reward panel for a place on the last period's
// top list. The reward stays on the server until it is collected, and the server pays it once,
// so leaving the screen loses nothing and a second press pays nothing. The template
// "leaderboard_screen" holds it; the hub opens it with SetPanel(true).
#pragma once

#include <map>
#include <vector>

#include "engine/scene/Type.h"
#include "game/foundation/core/Singleton.h"
#include "game/online/backend/BackendManager.h"

namespace md {

class UiImage;
class UiText;

struct LeaderboardEntry {
    std::string deviceID, name, skinKey;
    int64_t score = 0;
};

/// One row of a board.
class LeaderboardPlayerBar : public Component {
public:
    static void Describe(Type<LeaderboardPlayerBar>& type);

    Ref<UiImage> image;
    Ref<UiText> namePlayer, score;
    Ref<Object> highLight;

    void Setup(const std::string& avatar, int rank, const std::string& name, int64_t score, const std::string& mode,
               bool me);
    void OnFrame() override;

private:
    bool cycling = false;
    double hue = 0;
};

class LeaderboardManager : public Singleton<LeaderboardManager> {
public:
    static void Describe(Type<LeaderboardManager>& type);

    static constexpr int LIMIT_SHOW = 50;
    static constexpr int RewardSound = 67;
    static constexpr const char* Modes[] = {"Normal", "Hard"};

    struct Reward {
        int idReward = 0, num = 0;
        std::string mode;
    };

    Ref<Object> panel, prefBar;
    Ref<UiImage> avatar;
    Ref<UiText> nameText, rankText, bestScoreText, modeUI, timeRemainText;
    Ref<Object> scrollRect, scrollRect_hard;  // the row containers of the two boards
    std::vector<Ref<Object>> scrollViews;     // the scrolling views that hold them, normal then hard
    Ref<Object> panelReward, rewardPref, rewardItemPoint;
    Ref<UiText> rank;

    std::map<std::string, std::vector<LeaderboardEntry>> playerLeaderboards;
    int myRank = -1;
    int curmode = 0;
    std::vector<Reward> rewards;
    bool nexted = false;
    bool playSound = false;

    /// This player's best score of the board last read; 0 until read.
    static inline AppLocal<int64_t> myScore{0};
    /// When the boards were last reset (UTC); the earliest date until read.
    static inline AppLocal<DateTime> lastTimeReset{BackendManager::MinDate()};
    /// Starts a dungeon run; the run side installs it.
    static inline AppLocal<std::function<void()>> startRun{};

    /// This player's key on the boards: the numeric user id once known, else the device's id.
    static std::string DeviceID();
    /// The hub's entry: looks for this player's places on the top lists and offers their rewards.
    static void RequestTopPlayer();

    void OnFirstFrame() override;
    void OnFrame() override;

    void SetPanel(bool isOn);
    void ChangeMode(int mode);
    void ShowInfo();
    void ChangeName(const std::string& newName);
    void NextButton();
    void ReciveCoin();
    void InitLeaderboard(const Json& board, const std::string& mode);
    void RefeshRank(const std::string& mode, bool updateUI);
    void SetMyScore(int64_t value);
    void GetReward(int rewardID, int amount, int place, const std::string& mode);
    /// "Reset In: 1days 3h 4m 5s" for a span in seconds; a span already passed reads as zero.
    static std::string CountdownText(int64_t seconds);
    /// The countdown while the time of the last reset is not known.
    static constexpr const char* UnknownCountdown = "Reset In: -";

private:
    Routine Init();
    void RebuildRewards();
    Object* ListOf(const std::string& mode) const;
    std::vector<std::string> claiming;
};

}  // namespace md
