/*
 * Carries older saved values over to the current store when the component is created, and sets a
 * flag once both moves succeed so that later starts skip the work. The stat move copies key by
 * key; the record move reads the file, fills counters from it, commits, and only then deletes it.
 * A failed step returns false, which keeps the flag unset.
 */
#include "game/foundation/store/ObsoleteFix.h"

#include <fmt/format.h>

#include "base/Log.h"
#include "engine/platform/Platform.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/store/PlayerData.h"

namespace md {

void ObsoleteFix::Describe(Type<ObsoleteFix>& type) { type.Field("characters", &ObsoleteFix::characters); }
MD_COMPONENT(ObsoleteFix);
MD_COMPONENT(GeneralFileSave);
MD_COMPONENT(AutoSave);

bool ObsoleteFix::FixPlayerData() { return DataManager::Load(FixKey, false); }
void ObsoleteFix::FixPlayerData(bool done) { DataManager::Save(FixKey, done); }

void ObsoleteFix::OnCreate() {
    if (FixPlayerData()) return;
    bool keysMoved = ChangeKey(characters);
    // Runs even when ChangeKey failed, so a damaged stat does not hold back the player record.
    bool recordMoved = ConvertPlayerDataToSaveData();
    if (keysMoved && recordMoved) FixPlayerData(true);
}

std::string ObsoleteFix::OldToNewKey(int characterId, std::string_view stat) {
    return fmt::format("player.{}.{}", characterId, stat);
}

bool ObsoleteFix::ChangeKey(const std::vector<int>& characterIds) {
    SaveStore& store = DataManager::Store();
    bool sound = true;
    for (int id : characterIds) {
        for (const char* stat : Stats) {
            std::string oldKey = fmt::format("player.{}{}", id, stat);
            try {
                if (std::optional<float> value = store.Read<float>(oldKey)) store.Save(OldToNewKey(id, stat), *value);
            } catch (const StoreKindError& error) {
                Log::Error("{}", error.what());
                // The loops go on, so the remaining stats are still copied.
                sound = false;
            }
        }
    }
    return sound;
}

bool ObsoleteFix::ConvertPlayerDataToSaveData() {
    using Records = DataManager::Data<PlayerData>;
    // Without this test Read would return a fresh record, and its zeros would overwrite the
    // counters.
    if (!Records::ExitSaveFile()) return true;
    PlayerData record;
    try {
        record = Records::Read(PlayerData::RecordName);
    } catch (const DamagedRecord& error) {
        Log::Error("{}", error.what());
        return false;
    }
    // From here on s() counts the file as read and keeps returning these values after the file is
    // deleted.
    PlayerData::s() = record;
    SaveData::gem(record.gem);
    SaveData::ethernal(record.ethernal);
    SaveData::monsterKillTotal(record.monsterKilledTotal);
    SaveData::potionUse(record.potionUse);
    SaveData::castSpell(record.castSpell);
    SaveData::bossKillTotal(record.bossKillTotal);
    // The counters must be on disk before their only other copy goes.
    if (!DataManager::Store().Commit()) return false;
    Records::DeleteFileSave();
    return true;
}

void ObsoleteFix::CaptureTime() { capture = GetApp().GetPlatform().RealSeconds(); }

// capture starts at 0, so without an earlier CaptureTime this logs the whole clock reading.
void ObsoleteFix::PrintTimeGap() const { Log::Info("{}", GetApp().GetPlatform().RealSeconds() - capture); }

}  // namespace md
