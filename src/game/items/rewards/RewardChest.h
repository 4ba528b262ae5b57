// The hub's three timed reward chests and the pieces that earn them. A chest granted into a
// free slot counts down its unlock time from the moment it was granted; at zero the server's
// clock must confirm that the time has really passed before it shines and can be opened, so a
// device clock set forward opens nothing early. Touching it before that offers to skip the
// wait for gems or an ad. Everything about a slot lives in the main save store.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/foundation/core/Singleton.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/chests/Chest.h"

namespace md {

class WorldText;
class UiText;

class RewardChest : public Chest {
public:
    static void Describe(Type<RewardChest>& type);

    static constexpr int Slots = 3;
    static constexpr int frameLimit = 8;
    static constexpr const char* UnlockTimeKeyHour = "UnlockTimeRewardChest.hour.";
    static constexpr const char* UnlockTimeKeyMin = "UnlockTimeRewardChest.min.";
    static constexpr const char* UnlockTimeKeySec = "UnlockTimeRewardChest.sec.";
    static constexpr const char* UnlockTimeKeyNotification = "UnlockTimeRewardChest.NotificationID";
    static constexpr const char* ReadyNotice = "Your Chest Is Ready To Open";
    static constexpr int OpenSound = 65, OpenSound2 = 66;

    /// The open picture per level.
    std::vector<std::string> openChest;
    /// The shine per level.
    std::vector<Ref<Object>> shineEff;
    int index = 0;
    Ref<WorldText> richLabel;
    bool chestReady = false;
    bool initReady = false;
    int curFrame = frameLimit;
    bool breaked = false;

    std::string key() const { return AddIndex("RewardChest.", index); }
    DateTimeSave startTime() const { return DateTimeSave(key()); }
    bool exit() const { return startTime().IsExit(); }
    std::string getNotificationID() const;

    static bool HaveAvalibleSlot();
    /// Puts a chest of that level into the first free slot and starts its clock.
    static void AddNewRewardChest(int chestLevel);
    static void SetUnlockTime(int index, int hour, int min, int sec);
    void SetUnlockTime(int hour, int min, int sec) { SetUnlockTime(index, hour, min, sec); }
    /// Schedules the ready notice; returns its id.
    static std::string ShowNotification(int64_t calendarMillis);
    static std::string AddIndex(const std::string& input, int index) { return input + std::to_string(index); }
    std::string AddIndex(const std::string& input) const { return AddIndex(input, index); }
    /// The countdown as the label shows it: hours, minutes and seconds left by this clock.
    static std::array<int, 3> Remaining(int index, int64_t nowMillis);

    int chestLevel() const override;
    void chestLevel(int value) override;

    void ChestReady();
    void OnFirstFrame() override;
    void LateStart() override;
    void OnPhysicsStep() override;
    void Damage(float dame, bool isCritical, int fromPlayer) override;
    void Click() override { Damage(1, false, -10); }
    /// The open chest stays where it stood.
    void DestroyObject() override {}
    /// The server's answer: ready when it confirms the unlock time has passed.
    void ConfirmWithServer();

private:
    Routine Opening();
};

/// The pieces that earn a timed reward chest: three for a level-1 set, five for level 2.
class RewardChestPiece {
public:
    struct ChestType {
        int chestLevel;
        int pieceNeed;
    };
    static constexpr const char* keyCurChestID = "CurChestID";
    static constexpr const char* keyChestCollect = "CurChestPieceCollect";

    static inline AppLocal<std::vector<ChestType>> chestTypes{};
    static inline AppLocal<bool> inited{false};

    static void Init();
    static int CurChestID();
    static void CurChestID(int value) { DataManager::Save(keyCurChestID, value); }
    static int ChestCollect() { return DataManager::Load(keyChestCollect, 0); }
    static void ChestCollect(int value) { DataManager::Save(keyChestCollect, value); }
    static ChestType curChestType();
    /// Adds pieces; true when a set is complete and a chest was granted (the surplus is lost).
    static bool AddPiece(int amount);
    static void UnlockChest();
};

/// The panel that skips a reward chest's wait for gems or a rewarded ad.
class UnlockChestPanel : public Singleton<UnlockChestPanel> {
public:
    static void Describe(Type<UnlockChestPanel>& type);

    static constexpr int PriceLevel1 = 100, PriceOther = 200;

    Ref<Object> panel;
    Ref<RewardChest> temp;
    Ref<UiText> text;
    int price = 0;

    void SetPanel(RewardChest& chest);
    void Close();
    void MoneyButton();
    void WathAd();

private:
    bool Offline();
    void Unlock();
};

}  // namespace md
