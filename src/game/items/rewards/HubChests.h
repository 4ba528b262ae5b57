// Two reward objects of the hub. The daily chest gives gems once a day by the server's clock:
// it stores the server's time of each opening, so a device clock set back pays nothing more.
// The lobby weapon chest pops out one random item, rarer once Normal mode has been completed;
// after the first opening each refill costs gems.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Type.h"
#include "engine/time/Routine.h"
#include "game/combat/damage/Damage.h"

namespace md {

class WorldText;

class DailyChest : public Component, public IEventPlayerClick {
public:
    static void Describe(Type<DailyChest>& type);

    static constexpr const char* OpenTimeKey = "time.openchest";
    static constexpr int GemSound = 47;
    static constexpr int64_t DayMillis = 24LL * 3600 * 1000;

    std::string chestOpen, chestClose;
    Ref<WorldText> text;
    TemplateRef gem;

    /// A whole day lies between the stored opening and the last server time fetched.
    static bool canGetReward();
    /// The gems of one opening: 70..100, and 50..100 more four times in ten.
    static int RollGems();

    void OnFirstFrame() override;
    void Init();
    void Click() override;
    void GetReward();
    void Visual(int num);

private:
    void Open();
    void Show(bool closed);
};

class RandomWeaponChest : public Component, public IEventPlayerClick {
public:
    static void Describe(Type<RandomWeaponChest>& type);

    static constexpr int RefillSound = 43, OpenSound = 76;

    struct ChestLevel {
        std::string chestOpen, chestClose;
        /// Weights of Common, Rare, Epic, Legendary.
        std::vector<float> rareType;
    };

    int priceToOpen = 0;
    Ref<Object> priceTag;
    bool isOpen = false;
    std::vector<ChestLevel> chestLevel;
    Ref<Object> fromPos, toPos;

    int curChestlevel() const;
    const ChestLevel& curLevel() const { return chestLevel.at(static_cast<size_t>(curChestlevel())); }
    const std::string& curChestOpen() const { return curLevel().chestOpen; }
    const std::string& curChestClose() const { return curLevel().chestClose; }
    const std::vector<float>& curRare() const { return curLevel().rareType; }

    void OnFirstFrame() override;
    void Click() override { Open(); }
    void Open();
    void PlayOpenAnimation();
    void MoveItemAnimation(Object& item);

private:
    Routine Opening();
    void ShowSprite(const std::string& image);
};

}  // namespace md
