/*
 * Checks how enchantments are read by combat and how new ones are offered, against a table that
 * the fixture lets each test fill. A read goes from SkillSystem or CombatSeams to that table,
 * which answers for the entry, its kind and whether it is in use. The offer instead depends on the
 * table's count and tier limits, set against the levels taken through AddEnchantment. Changes to
 * the table show in the next read, so the tests switch entries, weapon and count in the middle of
 * a run.
 */
#include <set>

#include <gtest/gtest.h>

#include "game/combat/perks/PerkFixture.h"
#include "game/combat/perks/SkillSystem.h"

namespace md {
namespace {

TEST(EnchantmentReads, AnEnchantmentCountsOnlyInTheLoadoutAndForItsKind) {
    PerkFixture game;
    game.enchantments.entries[3] = {3, EnchantType::GunAndSword, true, 0.25f};
    game.enchantments.entries[8] = {8, EnchantType::Armor, true, 0.5f};
    struct Case {
        int id;
        EnchantType kind;
        float percent, amount;
    };
    // Id 3 gives 0.25 × the weapon's true damage of 10 = 2.5, for a gun and for a sword, as its
    // kind covers both. A kind that does not match, or an unknown id, reads as 0 percent but as an
    // amount of -1, so a caller can tell "no amount" from an amount of zero.
    const Case inUse[] = {
        {3, EnchantType::Gun, 0.25f, 2.5f}, {3, EnchantType::Sword, 0.25f, 2.5f},
        {3, EnchantType::Armor, 0, -1},     {8, EnchantType::Armor, 0.5f, 3},  // 0.5 × armour 7, whole
        {8, EnchantType::Gun, 0, -1},       {9, EnchantType::Gun, 0, -1},      // not in the table
    };
    for (const Case& c : inUse) {
        SCOPED_TRACE(c.id);
        EXPECT_FLOAT_EQ(SkillSystem::GetPercentEnchant(c.id, c.kind), c.percent);
        EXPECT_FLOAT_EQ(SkillSystem::CaculatedEnchantmentVal(c.id, c.kind), c.amount);
    }
    EXPECT_FLOAT_EQ(CombatSeams::Enchantment(3), 0.25f);
    EXPECT_TRUE(CombatSeams::EnchantmentInUse(8));

    game.enchantments.entries[3].inUse = false;
    for (EnchantType kind : {EnchantType::Gun, EnchantType::Sword, EnchantType::GunAndSword, EnchantType::Armor}) {
        EXPECT_FLOAT_EQ(SkillSystem::GetPercentEnchant(3, kind), 0);
        EXPECT_FLOAT_EQ(SkillSystem::CaculatedEnchantmentVal(3, kind), -1);
    }
    EXPECT_FALSE(CombatSeams::EnchantmentInUse(3));
    // Without a kind the amount is refused as well once the entry is out of use.
    EXPECT_FLOAT_EQ(SkillSystem::CaculatedEnchantmentVal(3), -1);

    // Without a weapon in hand the amount cannot be told.
    game.enchantments.entries[3].inUse = true;
    game.enchantments.weapon = false;
    EXPECT_FLOAT_EQ(SkillSystem::CaculatedEnchantmentVal(3, EnchantType::Gun), -1);
}

TEST(EnchantmentReads, AnOfferDrawsDistinctIdsThatStillHaveATier) {
    PerkFixture game;
    // The draw is repeated because one offer could miss a duplicate or an excluded id by chance.
    for (int seed = 0; seed < 30; seed++) {
        std::vector<int> offer = SkillSystem::GetAvalibleIdEnchant();
        ASSERT_EQ(offer.size(), 3u);
        EXPECT_EQ(std::set<int>(offer.begin(), offer.end()).size(), 3u);
        for (int id : offer) {
            // Id 0 is not offered, and the count is an exclusive bound: with 40 the ids run from 1
            // to 39.
            EXPECT_GE(id, 1);
            EXPECT_LT(id, game.enchantments.count);
            EXPECT_NE(id, 29);
            EXPECT_NE(id, 35);
        }
    }

    // Ids 1 to 4 only; 2 has no tier left once taken twice, and a short list offers what it has.
    game.enchantments.count = 5;
    game.enchantments.tiers[2] = 2;
    SkillSystem::AddEnchantment(2);
    SkillSystem::AddEnchantment(2);
    // A single tier is used up by one take, so 4 drops out like 2, and 1 and 3 are left.
    game.enchantments.tiers[4] = 1;
    SkillSystem::AddEnchantment(4);
    std::vector<int> offer = SkillSystem::GetAvalibleIdEnchant();
    EXPECT_EQ(std::set<int>(offer.begin(), offer.end()), (std::set<int>{1, 3}));
    EXPECT_EQ(SkillSystem::GetEmptyEnchentment(), (std::vector<int>{0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace md
