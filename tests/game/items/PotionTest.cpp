// Potions and energy: a drink heals, starts the cooldown of its id and leaves the bag; energy
// refills at a steady rate that pauses after a hit.
#include <gtest/gtest.h>

#include "game/combat/attack/AttackFixture.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/foundation/effects/UnitID.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/potions/Potions.h"

namespace md {
namespace {

// Tests what drinking does to health, bag and cooldowns, and how energy refills over time. Each
// game starts with the potion effects spawned and health at 1, so that a heal has room to show.
// Potions are put in the bag and drunk through helpers that enter the app's scope, and the refill
// is read after letting game time run.
class PotionGame : public AttackGame {
public:
    PotionGame() {
        App::Scope scope(GetApp());
        Spawn("potion_effects");
        PlayerInfo::s().Heath(1);
    }
    PotionItem& Carry(int id) {
        App::Scope scope(GetApp());
        return *MyBag::s()->AddItem(id)->potionItem();
    }
    void Drink(PotionItem& potion) {
        App::Scope scope(GetApp());
        potion.Use();
    }
    float Heath() { return PlayerInfo::s().Heath(); }
};

TEST(Potion, ADrinkHealsLeavesTheBagAndStartsItsIdsCooldown) {
    PotionGame game;
    float max = PlayerInfo::MaxHeath();
    PotionItem& first = game.Carry(651);
    PotionItem& second = game.Carry(651);
    PotionItem& other = game.Carry(652);
    game.Drink(first);
    // One drink restores 0.3 of the maximum: from 1 to 1 + 0.3 * max. The expected values below
    // add up from there.
    EXPECT_FLOAT_EQ(game.Heath(), 1 + 0.3f * max);
    EXPECT_EQ(SaveData::potionUse(), 1);
    EXPECT_EQ(MyBag::Items().size(), 2u) << "one potion of that id left the bag";
    int heals = 0;
    for (UnitID* unit : game.FindAll<UnitID>()) heals += unit->UnitId == 189;
    EXPECT_EQ(heals, 1) << "the heal shows";

    // The first drink put the whole id on cooldown, so this second potion neither heals nor leaves
    // the bag.
    game.Drink(second);
    EXPECT_FLOAT_EQ(game.Heath(), 1 + 0.3f * max) << "the same id is still cooling down";
    EXPECT_EQ(MyBag::Items().size(), 2u);
    game.Drink(other);
    EXPECT_FLOAT_EQ(game.Heath(), 1 + 0.6f * max) << "another id has a cooldown of its own";
    game.Run(std::chrono::duration<double>(second.timeCooldown + 0.1));
    game.Drink(second);
    // The cap matters for a maximum below 10, where 1 + 0.9 * max would go past it.
    EXPECT_FLOAT_EQ(game.Heath(), std::min(1 + 0.9f * max, max));
    EXPECT_TRUE(MyBag::Items().empty());
}

TEST(Potion, TheMedicPouchHealsHalfAndTheHealStopsAtTheMaximum) {
    PotionGame game;
    game.Carry(ItemIds::MedicPouch);
    game.Drink(game.Carry(1));
    EXPECT_FLOAT_EQ(game.Heath(), 1 + 0.5f * PlayerInfo::MaxHeath());
    {
        App::Scope scope(game.GetApp());
        PlayerInfo::s().Heath(PlayerInfo::MaxHeath() - 1);
    }
    // A different id is drunk here because the first one is still cooling down. From one point
    // below the maximum, the heal must stop exactly at it.
    game.Drink(game.Carry(652));
    EXPECT_FLOAT_EQ(game.Heath(), PlayerInfo::MaxHeath());
}

TEST(Potion, EnergyRefillsFourASecondPausesAfterAHitAndStopsWhenFull) {
    PotionGame game;
    auto energy = [&] { return PlayerInfo::s().Energy(); };
    {
        App::Scope scope(game.GetApp());
        PlayerInfo::s().Energy(0);
        *PotionEffAction::timeCount = 0;
    }
    game.Run(2s);
    // Four a second for two seconds gives 8, with a margin for where the refill's steps fall.
    EXPECT_NEAR(energy(), 8, 2.01);
    float before = energy();
    {
        App::Scope scope(game.GetApp());
        // Emitting this signal stands in for the hit. At 6 s the pause of 6.5 s still holds; at
        // 7.5 s energy has grown again.
        PlayerSeams::shieldRegenerationReset->Emit();
    }
    game.Run(6s);
    EXPECT_FLOAT_EQ(energy(), before) << "a hit pauses it for 6.5 s";
    game.Run(1.5s);
    EXPECT_GT(energy(), before);
    {
        App::Scope scope(game.GetApp());
        game.Carry(177);
        PlayerInfo::s().Energy(PlayerInfo::MaxEnergy());
    }
    // While the bar is full the clock must not advance, so its value is kept and compared after
    // two seconds.
    float pausedUntil = *PotionEffAction::timeCount;
    game.Run(2s);
    EXPECT_FLOAT_EQ(*PotionEffAction::timeCount, pausedUntil) << "a full bar leaves the clock alone";
    {
        App::Scope scope(game.GetApp());
        PlayerInfo::s().Energy(0);
    }
    game.Run(2s);
    EXPECT_NEAR(energy(), 4, 1.01) << "the energy crystal halves the rate";
}

}  // namespace
}  // namespace md
