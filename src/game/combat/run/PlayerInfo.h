// The run state of the local player: health, the energy shield, the run's coins and element
// stones, the dungeon level and bag ids at the last save, attack and move speed, and the kill
// weight. It is also the one entry to every currency by id (run currencies in the record, the
// persistent ones in the save store), derives the maximum health and shield, applies damage
// shield-first, and saves and restores the run ("continue").
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Signal.h"

namespace md {

/// What the run state asks of the avatar, the perks and the dungeon, and what it tells the HUD.
struct RunSeams {
    /// The local avatar's view id; empty or failing: -1.
    static inline AppLocal<std::function<int()>> localViewId{};
    /// A player owns a perk (at any level).
    static inline AppLocal<std::function<bool(int, int)>> ownsPerk{};
    /// Sets the live dungeon level after a continue.
    static inline AppLocal<std::function<void(int)>> setDungeonLevel{};

    /// The health bar, the shield bar and the currency counters are to refresh.
    static inline AppLocal<Signal<>> heathChanged{};
    static inline AppLocal<Signal<>> energyChanged{};
    static inline AppLocal<Signal<>> currencyChanged{};
    /// The low-health warning (ratio at most 0.25) and the red overlay's alpha.
    static inline AppLocal<Signal<bool>> lowHeathWarning{};
    static inline AppLocal<Signal<float>> redScreen{};
    /// Co-op: the local avatar's bars and attack are to be sent to the others.
    static inline AppLocal<Signal<float>> remoteHeath{};
    static inline AppLocal<Signal<float>> remoteEnergy{};
    static inline AppLocal<Signal<float>> remoteAtk{};
};

class PlayerInfo {
public:
    enum class MoneyType : int { gem = 800, ehternal = 801 };

    static constexpr const char* key = "DataSavePlayerInfo";
    /// The run-save file of the save store.
    static constexpr const char* filePath = "DSPI";
    static constexpr const char* avatarKey = "avatarKey";
    static constexpr const char* playerNameKey = "PlayerName";
    static constexpr const char* completeNormalKey = "CompleteNormal";
    static constexpr const char* skinKey = "skinKey";
    static constexpr size_t MaxNameLength = 100;

    float _Heath = 0;
    float _Energy = 0;
    int _Money = 0;
    int _UpdateRock = 0;
    int curlevelDung = 0;
    std::vector<int> items;
    float atk = 10;
    float speed = 70;
    float killMontotal = 0;

    static PlayerInfo& s();
    static void s(const PlayerInfo& record);
    static void SetNewInstance(const PlayerInfo& record);
    static void NewPlayerInFo();
    static inline AppLocal<std::vector<std::string>> allMyFriendList{};

    float Heath() const { return _Heath; }
    void Heath(float value);
    float Energy() const { return _Energy; }
    void Energy(float value);
    int Money() const { return _Money; }
    void Money(int value);
    int UpdateRock() const { return _UpdateRock; }
    void UpdateRock(int value);
    static int Gem();
    static void Gem(int value);
    static int Ethernal();
    static void Ethernal(int value);
    float heathPercent() const;
    float energyPercent() const;

    static float MaxHeath();
    static float GetMaxHeath() { return MaxHeath(); }
    static float MaxEnergy();
    static float GetMaxShield(bool countArmor);
    static int mainPlayerId();
    static std::string skinPath();

    void UpdateSpeed();
    void UpdateATK();
    void UpdateAllStat() {
        UpdateSpeed();
        UpdateATK();
    }
    static void RefeshUi();

    /// Damage positive, healing negative; the shield takes it first.
    void TakeDame(float dame);
    void HealFull() { Heath(MaxHeath()); }
    void HealShield() { Energy(MaxEnergy()); }
    void HealPercent(float p) { Heath(Heath() + p * MaxHeath()); }
    void RestoreShieldPercent(float p) { Energy(Energy() + p * MaxEnergy()); }
    void HealOnHeath(float amount) { Heath(Heath() + amount); }

    /// Adds to currency id (negative spends) and returns the new amount; other ids: 0.
    int Add(int id, int val);
    int Get(int id) const;
    static std::string GetName(int id);
    void BuyProcess(int idMoney, int AmountMoney, const std::function<void()>& BuyFail,
                    const std::function<void()>& BuySuccess);
    void BuyProcess(MoneyType type, int AmountMoney, const std::function<void()>& BuyFail,
                    const std::function<void()>& BuySuccess) {
        BuyProcess(static_cast<int>(type), AmountMoney, BuyFail, BuySuccess);
    }

    static bool exitSave();
    void Save(bool destroyItemInBag);
    bool LoadFromSave(bool deleteKey);
    static void DeleteKey();

    static std::string PlayerName();
    static void PlayerName(const std::string& value);
    static std::string avatarPath();
    static void avatarPath(const std::string& value);
    static bool CompleteNormal();
    static void CompleteNormal(bool value);

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(PlayerInfo, _Heath, _Energy, _Money, _UpdateRock, curlevelDung, items,
                                                atk, speed, killMontotal)

private:
    static inline AppLocal<std::shared_ptr<PlayerInfo>> current{};
};

/// The first `count` characters of a UTF-8 text, never cutting one in two.
std::string CutCharacters(const std::string& text, size_t count);

}  // namespace md
