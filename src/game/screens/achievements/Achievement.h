// A multi-level goal over one of the player's lifetime counters. Each level has a threshold and
// a reward; a counter that reaches a threshold unlocks the level (with a toast, once), and the
// player claims the rewards in order. The flags live in the main store under the tile's keys,
// which the cloud save copies.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace md {

class Achievement {
public:
    struct AchievementLevel {
        std::string icon;
        int idReward = 0;
        int numberReward = 0;
        int valueCompare = 0;
    };

    int id = 0;
    std::string tile;
    std::vector<AchievementLevel> achievementLevels;

    static Achievement FromJson(const nlohmann::json& json);

    std::string nameTile() const;
    int maxLv() const { return static_cast<int>(achievementLevels.size()); }
    /// The next level whose reward will be claimed. Levels already claimed below the stored
    /// value's reach (a cloud restore brings the flags without it) move it on past them.
    int lv() const;
    void lv(int value) const;
    /// The threshold of level lv.
    int valueCompare() const;
    /// The counter push: unlocks the levels in order while the value reaches their threshold.
    void valueCompare(int value) const;
    /// The same where smaller is better (a best time): while the threshold is at least the value.
    void valueCompareSmaller(int value) const;
    void Unlock(int level) const;
    /// The lowest level up to lv that is unlocked and not claimed; lv when there is none.
    int getAvalibleLv() const;

    const AchievementLevel& Level(int level) const;
    std::string getCurIcon() const { return Level(getAvalibleLv()).icon; }
    int getCurIdReward() const { return Level(getAvalibleLv()).idReward; }
    int getCurNumberReward() const { return Level(getAvalibleLv()).numberReward; }
    const std::string& getCurDes() const { return tile; }
    bool CurUnlocked() const { return Unlocked(getAvalibleLv()); }
    void CurUnlocked(bool value) const;
    bool CurClammed() const { return Claimed(getAvalibleLv()); }
    void CurClammed(bool value) const;

    bool Unlocked(int level) const;
    bool Claimed(int level) const;
    std::string Key() const { return "achivement." + tile; }
    std::string UnlockKey(int level) const { return Key() + std::to_string(level) + ".Unlock"; }
    std::string ClaimKey(int level) const { return Key() + std::to_string(level) + ".Clamed"; }

    std::vector<std::pair<std::string, bool>> GetKeyAndValueUnlocked() const;
    std::vector<std::pair<std::string, bool>> GetKeyAndValueClammed() const;
};

}  // namespace md
