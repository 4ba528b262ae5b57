/*
 * Computes damage and health by multiplying a base value by a level factor, fixed constants and,
 * for monsters, the state of the run. That state comes through installable readers, each with a
 * fallback while it is empty. The item seeds are separate: they have to be drawn by InitSeedItem
 * before GetSeed has anything of the run to return.
 */
#include "game/foundation/balance/GamePlay.h"

#include <algorithm>

#include "engine/scene/App.h"
#include "engine/time/Random.h"

namespace md {

// Clamped to the table's ends: level 20 reads index 12, which is 3.8, and level -3 reads index 0.
float GamePlay::Level(int lv) { return p[static_cast<size_t>(std::clamp(lv, 0, static_cast<int>(p.size()) - 1))]; }

int GamePlay::RoomPlayers() { return *countPlayerRoom ? (*countPlayerRoom)() : 1; }

// The parameter Level hides the function of that name, hence the qualified call. With an attack of
// 10, level 3 and Dame 2 the result is 10 * 1.5 * 2 = 30.
float GamePlay::CountDame(float Dame, int Level) {
    float atk = *playerAtk ? (*playerAtk)() : *StandardDamege;
    return atk * GamePlay::Level(Level) * Dame;
}

float GamePlay::CountHeath(float Heath, int Lv) { return Level(Lv) * 100 * Heath; }

// Uses the dungeon's level, not the monster's. The steps multiply: Hard at level 8 gives 1.5 *
// 1.25 * 1.25, about 2.34 times the value.
float GamePlay::ScaleValue(float val) {
    Mode mode = *dungeonMode ? (*dungeonMode)() : Mode::Normal;
    int level = *dungeonLevel ? (*dungeonLevel)() : 1;
    if (mode == Mode::Hard) val *= 1.5f;
    if (level >= 4) val *= 1.25f;
    if (level >= 8) val *= 1.25f;
    return val;
}

float GamePlay::GetDameForMon(float Dame, int lv) {
    float value = Level(lv) * DameMonsterStandard;
    value = value * Dame;
    value = value * HardScale;
    value = value * 1.07f;
    value = ScaleValue(value);
    // Counts all players, the first included: two add 50 %. At level 1, Normal, Dame 1 gives
    // 17.655 alone and about 26.48 for two in co-op.
    if (*isMultiplay) value = value + value * (static_cast<float>(RoomPlayers()) * 0.25f);
    return value;
}

float GamePlay::GetHeathMonser(int Lv, float HeathScale) {
    float value = ScaleValue(Level(Lv) * HeathMonsterStandard * HeathScale * HardScale);
    // Counts only the players beyond the first, so one player in co-op meets unchanged health; two
    // turn 21 into 28.35.
    if (*isMultiplay) value = value + value * (static_cast<float>(RoomPlayers() - 1) * 0.35f);
    return value;
}

void GamePlay::PlayerLvUp() {
    if (*levelUpReward) (*levelUpReward)();
}

void GamePlay::InitSeedItem() {
    // The run's item seeds differ from run to run: a generator seeded from the platform's
    // calendar clock draws the new seed of the App's generator.
    App& app = App::Current();
    Random clockSeeded(static_cast<uint64_t>(app.Time().CalendarMillis()));
    app.Rand().Seed(static_cast<uint64_t>(clockSeeded.Range(0, 9999)));
    // Must follow the reseeding, as these draws come from the generator just seeded.
    for (int& seed : *seedItem) seed = app.Rand().Range(0, 99999);
}

// An id outside 0 to 199 gets 0 instead of reading past the array.
int GamePlay::GetSeed(int itemID) {
    if (itemID < 0 || itemID >= SeedCount) return 0;
    return (*seedItem)[static_cast<size_t>(itemID)];
}

}  // namespace md
