/*
 * Keeps one shared player record in memory, read from its file on first use and written back by
 * Save.
 */
#include "game/foundation/store/PlayerData.h"

#include "base/Log.h"

namespace md {

PlayerData& PlayerData::s() {
    if (!*initDone) Load();
    // Still empty when the first read met a damaged file; callers then get a default record.
    if (!*shared) *shared = std::make_shared<PlayerData>();
    return **shared;
}

// A new object replaces the old one, so references taken from s() earlier must not be used
// afterwards.
void PlayerData::setInstance(PlayerData NewData) { *shared = std::make_shared<PlayerData>(NewData); }

void PlayerData::Load() {
    *initDone = true;
    try {
        DataManager::Data<PlayerData>::Load();
    } catch (const DamagedRecord& error) {
        Log::Error("{}", error.what());
    }
}

void PlayerData::Save() { DataManager::Data<PlayerData>::Save(RecordName, s()); }

std::filesystem::path PlayerData::DataPath() {
    return DataManager::Data<PlayerData>::dataPath() / "PlayerData.brelmoxtane";
}

bool PlayerData::Exit() { return DataManager::Data<PlayerData>::ExitSaveFile(); }

void PlayerData::Delete() { DataManager::Data<PlayerData>::DeleteFileSave(); }

}  // namespace md
