/*
 * Turns a counter value into stored unlock flags and works out which level the player is on. The
 * valueCompare overloads that take a value push a counter and call Unlock, while lv() and
 * getAvalibleLv() read the stored progress back to choose the level to show and pay. Apart from
 * the table read by FromJson, state lives in DataManager, which is why the setters are const.
 */
#include "game/screens/achievements/Achievement.h"

#include <algorithm>

#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/ui/AnnounceManager.h"

namespace md {

Achievement Achievement::FromJson(const nlohmann::json& json) {
    Achievement achievement;
    achievement.id = json.value("id", 0);
    achievement.tile = json.value("tile", std::string());
    for (const nlohmann::json& level : json.value("achievementLevels", nlohmann::json::array()))
        achievement.achievementLevels.push_back({level.value("icon", std::string()), level.value("idReward", 0),
                                                 level.value("numberReward", 0), level.value("valueCompare", 0)});
    return achievement;
}

std::string Achievement::nameTile() const { return CorvixLocal::GetStringData("Achivements", "tit." + tile); }

int Achievement::lv() const {
    // With three levels, a stored 0 and levels 0 and 1 claimed, the count reaches 2 and wins over
    // the stored value. The count stops at the last level, so the result stays a valid index, or 0
    // when there are no levels.
    int stored = DataManager::Load(Key(), 0);
    int claimedBelow = 0;
    while (claimedBelow < maxLv() - 1 && Claimed(claimedBelow)) claimedBelow++;
    return std::clamp(std::max(stored, claimedBelow), 0, std::max(0, maxLv() - 1));
}

void Achievement::lv(int value) const {
    // Moving past the last level is ignored, so lv() stays on it after its reward is claimed.
    if (value >= maxLv() || value < 0) return;
    DataManager::Save(Key(), value);
}

const Achievement::AchievementLevel& Achievement::Level(int level) const {
    static const AchievementLevel none;
    if (level < 0 || level >= maxLv()) return none;
    return achievementLevels[static_cast<size_t>(level)];
}

int Achievement::valueCompare() const { return Level(lv()).valueCompare; }

void Achievement::valueCompare(int value) const {
    for (int i = 0; i < maxLv(); i++) {
        // Thresholds must rise with the level, because the first one not reached ends the walk.
        // With 10, 50 and 100, a value of 60 unlocks levels 0 and 1.
        if (value < achievementLevels[static_cast<size_t>(i)].valueCompare) return;
        Unlock(i);
    }
}

void Achievement::valueCompareSmaller(int value) const {
    for (int i = 0; i < maxLv(); i++) {
        // Here thresholds must fall: with 300, 200 and 100, a value of 180 unlocks the first two.
        if (achievementLevels[static_cast<size_t>(i)].valueCompare < value) return;
        Unlock(i);
    }
}

void Achievement::Unlock(int level) const {
    // The flag is tested before it is saved, otherwise the toast would not show.
    if (!Unlocked(level))
        if (AnnounceManager* announce = AnnounceManager::s())
            announce->NotiSlide(CorvixLocal::GetStringData("Rewards", "AchievementUnlocked"), nameTile());
    DataManager::Save(UnlockKey(level), true);
}

bool Achievement::Unlocked(int level) const { return DataManager::Load(UnlockKey(level), false); }
bool Achievement::Claimed(int level) const { return DataManager::Load(ClaimKey(level), false); }

int Achievement::getAvalibleLv() const {
    int last = lv();
    for (int a = 0; a <= last; a++)
        if (Unlocked(a) && !Claimed(a)) return a;
    return last;
}

// Both setters find their level afresh, so a write can change which level the next call concerns.
void Achievement::CurUnlocked(bool value) const { DataManager::Save(UnlockKey(getAvalibleLv()), value); }
void Achievement::CurClammed(bool value) const { DataManager::Save(ClaimKey(getAvalibleLv()), value); }

std::vector<std::pair<std::string, bool>> Achievement::GetKeyAndValueUnlocked() const {
    std::vector<std::pair<std::string, bool>> pairs;
    for (int i = 0; i < maxLv(); i++) pairs.emplace_back(UnlockKey(i), Unlocked(i));
    return pairs;
}

std::vector<std::pair<std::string, bool>> Achievement::GetKeyAndValueClammed() const {
    std::vector<std::pair<std::string, bool>> pairs;
    for (int i = 0; i < maxLv(); i++) pairs.emplace_back(ClaimKey(i), Claimed(i));
    return pairs;
}

}  // namespace md
