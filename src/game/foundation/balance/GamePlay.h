// The game-wide co-op switch, the balance constants and the formulas that turn a designer's
// base value into a monster's damage and health, or a summoned object's damage, for the
// current dungeon level, difficulty and room size. The level, the difficulty, the room size
// and the player's attack belong to later parts of the game, which install their readers here;
// until they do, the game reads level 1, Normal, one player and the standard attack.
#pragma once

#include <array>
#include <functional>

#include "engine/scene/AppLocal.h"

namespace md {

class GamePlay {
public:
    enum class Mode : int { Easy = 0, Normal = 1, Hard = 2, Extream = 3 };

    static inline AppLocal<bool> isMultiplay{false};
    static inline AppLocal<float> StandardDamege{10};
    static constexpr float Percent = 1.25f;
    static inline AppLocal<bool> Rampaging{false};
    static constexpr float HeathMonsterStandard = 70;
    static constexpr float DameMonsterStandard = 55;
    static constexpr float HardScale = 0.3f;
    static constexpr std::array<float, 13> p{1, 1, 1.25f, 1.5f, 1.8f, 2.25f, 2.5f, 2.75f, 3.0f, 3.2f, 3.4f, 3.6f, 3.8f};
    static constexpr int SeedCount = 200;
    static inline AppLocal<std::array<int, SeedCount>> seedItem{};

    // Readers installed by the dungeon run, the co-op hub and the run state.
    static inline AppLocal<std::function<int()>> dungeonLevel{};
    static inline AppLocal<std::function<Mode()>> dungeonMode{};
    static inline AppLocal<std::function<int()>> countPlayerRoom{};
    static inline AppLocal<std::function<float()>> playerAtk{};
    /// The level-up reward's effects on the run state and the avatar.
    static inline AppLocal<std::function<void()>> levelUpReward{};

    static float CountDame(float Dame, int Level);
    static float CountHeath(float Heath, int Lv);
    static float GetDameForMon(float Dame, int lv);
    static float GetHeathMonser(int Lv, float HeathScale);
    static float ScaleValue(float val);
    static void PlayerLvUp();
    static void InitSeedItem();
    static int GetSeed(int itemID);

private:
    static float Level(int lv);
    static int RoomPlayers();
};

}  // namespace md
