// Components that developers try things out with, bound to buttons of the test area: a call of a
// backend function on a local emulator and a few item-catalogue tools, a balance calculator, a
// betting calculator and a language switcher. Their output goes to the log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Type.h"

namespace md {

class BackendClient;
class SocketContext;
class UiText;

class Testscript : public Component {
public:
    static void Describe(Type<Testscript>& type);
    Testscript();
    ~Testscript() override;

    // Set in the scene; nothing reads them.
    Ref<Object> armor, artifact, material, money, potion, sword, shootImediate, shootCharge;
    /// The argument of the function test.
    std::string code;
    Ref<Object> itemsPoint;

    /// Calls the backend function "TestCode" with `code` on the emulator at the address the
    /// setting `devtools.emulatorAddress` names: "done" and the reply's data (or "cant get server
    /// respone"), or "error". The game's own backend is left as it is.
    void StartLink();
    /// "i:<rarity> typeRare: <count>" for the spawnable items of each rarity, then "total: ".
    void CheckItemDataBase();
    /// Empties the enchantments of every weapon template.
    void RemoveLevelBuff();
    /// Gathers the items under itemsPoint.
    void AutoGenerateSlotCappacity();
    /// Nudges this object 0.5 along x and back, with "hello 1" and "hello2" between.
    void test2();
    /// The same with three seconds between the two moves.
    void test();
    /// Each child of the first child: its item is named after the object, the object then
    /// "<id>_<name>".
    void Rename();
    /// Empties the item catalogue and this object's children, then leaves one empty "items".
    void GenerateItem();

    void OnFrame() override;

private:
    Routine Nudge(float wait);
    Routine ReplaceChildren();
    std::unique_ptr<SocketContext> sockets;
    std::unique_ptr<BackendClient> emulator;
};

/// A balance calculator: what damage, rooms, monsters and time mean for a monster's health.
class GamePlayTest : public Component {
public:
    static void Describe(Type<GamePlayTest>& type);
    /// The last one made.
    static inline AppLocal<Ref<GamePlayTest>> s{};

    int RoomTotal = 10;
    int MonsterPerRoom = 10;
    int TimeTakenTotal = 100;
    float StoneDropRate = 0;
    float Dame = 0;
    float AtkRate = 0;
    int Lv = 0;
    int MaxLv = 10;
    std::vector<float> p = std::vector<float>(10);
    float Truedame = 0, dps = 0, EstimateMinPerRoom = 0, EstimateMonTakenTime = 0, HeathMonEstimate = 0;
    int Montotal = 0, KillMonNumToUpdate = 0;

    void OnCreate() override;
    void UpdateValue();
};

/// A betting calculator: the stakes that win back every earlier loss plus a profit.
class AutoBet : public Component {
public:
    static void Describe(Type<AutoBet>& type);

    float takenRate = 0;  // nothing reads it
    float revernueRatePerSection = 0.01f;
    float lostRateMax = 0.02f;
    float bet = 0;
    int curLost = 0;
    std::vector<float> lostHistory, betHistory, lostTotalHistory;
    float lostTotal = 0;
    std::string nextBet;

    /// "tai" or "xiu", as likely as each other.
    void CreateNextBet();
    void StartCalculate();
};

/// Steps the game's texts through the supported languages.
class CorvixPluginExample : public Component {
public:
    static void Describe(Type<CorvixPluginExample>& type);

    /// Shows the target language's code.
    Ref<UiText> codeText;
    int index = 0;

    void OnEnable() override;
    /// The code shown again and every text of the scene re-translated.
    void Refesh();
    void NextLanguage();
    void PreviousLanguage();

private:
    void Select();
    bool refreshed = false;
};

/// Logs "enable" whenever it is enabled.
class TestScript123 : public Component {
public:
    static void Describe(Type<TestScript123>& type);
    void OnEnable() override;
    void OnPointerDown() {}
};

/// Two texts set in the scene; its check does nothing.
class AdsAppTxtMergeCheck : public Component {
public:
    static void Describe(Type<AdsAppTxtMergeCheck>& type);
    std::string cur;
    std::string newText;
    void StartCheck() {}
};

}  // namespace md
