// The tally of one run: when it started and ended, damage dealt and taken, coins and element
// stones picked up, kills, score and the game-over reward. One record, kept as a record file
// so that a continued run keeps its tally.
#pragma once

#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/scene/AppLocal.h"
#include "game/foundation/store/RecordData.h"

namespace md {

class PlayerStatistics : public MyData<PlayerStatistics> {
public:
    static constexpr const char* RecordName = "PlayerStatistics";

    /// Calendar milliseconds; DateTimeSave::Zero until stamped.
    int64_t start = DateTimeSave::Zero;
    int64_t end = DateTimeSave::Zero;
    bool timed = false;
    int dameInflicted = 0;
    int dameTaken = 0;
    int elementStoneTotal = 0;
    int cointTotal = 0;
    int monsterKillTotal = 0;
    int reward = 0;
    int score = 0;

    /// The current record, made on first use.
    static PlayerStatistics& s();
    static void s(const PlayerStatistics& record);

    /// Zeroes the counters and `timed`; the dates stay.
    void ResetStatistics();
    void Save();
    /// Reads the record file; without one, a fresh record ("cant find player data").
    void Load();
    /// (end - start) in minutes, with fractions.
    double MinTotal() const { return static_cast<double>(end - start) / 60000.0; }

    PlayerStatistics getInstance() override { return s(); }
    void setInstance(PlayerStatistics NewData) override { s(NewData); }

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(PlayerStatistics, start, end, timed, dameInflicted, dameTaken,
                                                elementStoneTotal, cointTotal, monsterKillTotal, reward, score)

private:
    static inline AppLocal<std::shared_ptr<PlayerStatistics>> current{};
};

}  // namespace md
