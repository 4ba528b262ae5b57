// The older player record, kept as a file: counters that now live in the main store, and
// whether the tutorial was passed. The cloud save copies it whole.
#pragma once

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/scene/AppLocal.h"
#include "game/foundation/store/RecordData.h"

namespace md {

class PlayerData : public MyData<PlayerData> {
public:
    static constexpr const char* RecordName = "PlayerData";

    int gem = 0;
    int ethernal = 0;
    int monsterKilledTotal = 0;
    int gemCollectedTotal = 0;
    int bossKillTotal = 0;
    int castSpell = 0;
    int potionUse = 0;
    bool passTutorial = false;

    /// The shared record. The file is read on first use, so a change made through s() always
    /// lands on the stored record and a later Save keeps it.
    static PlayerData& s();
    /// Whether the file has been read in this run.
    static bool init() { return *initDone; }

    /// Reads the file into the shared record; a damaged file is logged and the record stays.
    static void Load();
    /// Writes the shared record (reading the file first if it has not been read).
    static void Save();
    static std::filesystem::path DataPath();
    static bool Exit();
    static void Delete();

    PlayerData getInstance() override { return s(); }
    void setInstance(PlayerData NewData) override;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(PlayerData, gem, ethernal, monsterKilledTotal, gemCollectedTotal,
                                                bossKillTotal, castSpell, potionUse, passTutorial)

private:
    static inline AppLocal<std::shared_ptr<PlayerData>> shared{};  // made on first use
    static inline AppLocal<bool> initDone{false};
};

}  // namespace md
