/*
 * Keeps the current run's statistics in one record, created on first use and replaced by copy, and
 * saves and loads it through DataManager under RecordName.
 */
#include "game/combat/run/PlayerStatistics.h"

#include "base/Log.h"

namespace md {

PlayerStatistics& PlayerStatistics::s() {
    if (!*current) *current = std::make_shared<PlayerStatistics>();
    return **current;
}

void PlayerStatistics::s(const PlayerStatistics& record) { *current = std::make_shared<PlayerStatistics>(record); }

void PlayerStatistics::ResetStatistics() {
    timed = false;
    dameInflicted = dameTaken = elementStoneTotal = cointTotal = monsterKillTotal = reward = score = 0;
}

void PlayerStatistics::Save() { DataManager::Data<PlayerStatistics>::Save(RecordName, s()); }

// A damaged record is logged and replaced by a fresh one, so the caller goes on with default
// counters.
void PlayerStatistics::Load() {
    try {
        DataManager::Data<PlayerStatistics>::Load(RecordName);
    } catch (const DamagedRecord& error) {
        Log::Error("{}", std::string("the run statistics cannot be read: ") + error.what());
        s(PlayerStatistics());
    }
}

}  // namespace md
