/*
 * Checks how SkillSystem stores perk and enchantment levels, for the local player and for a peer,
 * and what it saves. Taking a perk moves it one level up, and the reads look up that level's
 * numbers in the installed catalogue. Perks live in memory by player id and end with the run,
 * while enchantment levels go through DataManager under one key. Most tests install a small
 * catalogue first, so that the expected numbers can be followed by hand.
 */
#include <gtest/gtest.h>

#include "game/combat/perks/PerkFixture.h"
#include "game/combat/perks/SkillSystem.h"
#include "game/foundation/store/DataManager.h"

namespace md {
namespace {

TEST(PerkLevels, EachTakeRaisesTheLevelUntilTheLastAndTheReadsFollow) {
    PerkFixture game;
    game.UseSharedPerks({0, 13}, {{10, 1.5, 2}, {20, 1.75, 1}, {30, 2, 0}});
    struct Case {
        int takes;
        float percent, value1, value2, beyond;
        int levels;
    };
    // After one take the level is {10, 1.5, 2}: the first number reads as a percentage, 10 / 100 =
    // 0.1, and the others as they stand. Index 3 lies past the end and gives 0. The fourth take
    // finds the perk at its last level, so the numbers and the total of 3 stay.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},    {1, 0.1f, 1.5f, 2, 0, 1}, {2, 0.2f, 1.75f, 1, 0, 2},
        {3, 0.3f, 2, 0, 0, 3}, {4, 0.3f, 2, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.takes);
        // The cases share one game, so the perks of the previous case have to go before the takes
        // are counted.
        SkillSystem::s().ClearAllSkill(false);
        for (int i = 0; i < c.takes; i++) SkillSystem::AddSkill(13);
        EXPECT_FLOAT_EQ(SkillSystem::GetPercentSkillFirst(PerkFixture::Local, 13), c.percent);
        EXPECT_FLOAT_EQ(SkillSystem::GetValueSkill(PerkFixture::Local, 13, 1), c.value1);
        EXPECT_FLOAT_EQ(SkillSystem::GetValueSkill(PerkFixture::Local, 13, 2), c.value2);
        EXPECT_FLOAT_EQ(SkillSystem::GetValueSkill(PerkFixture::Local, 13, 3), c.beyond);
        EXPECT_EQ(SkillSystem::GetBuffTotalSkillMainPlayer(), c.levels);
        // Combat reads the same numbers through its seam, and nobody else owns the perk.
        EXPECT_FLOAT_EQ(CombatSeams::PerkPercent(PerkFixture::Local, 13), c.percent);
        EXPECT_FLOAT_EQ(CombatSeams::PerkPercent(PerkFixture::Peer, 13), 0);
        EXPECT_FLOAT_EQ(CombatSeams::PerkPercent(PerkFixture::Local, 0), 0);
    }
}

// Levels come off one at a time: from the second (20) back to the first (10, read as 0.1), and
// only the next removal ends ownership, after which the value reads 0.
TEST(PerkLevels, RemovingTheFirstLevelEmptiesTheSlot) {
    PerkFixture game;
    game.UseSharedPerks({5}, {{10}, {20}});
    SkillSystem::AddSkill(5);
    SkillSystem::AddSkill(5);
    SkillSystem::RemoveSkill(5);
    EXPECT_FLOAT_EQ(SkillSystem::GetPercentSkillFirst(PerkFixture::Local, 5), 0.1f);
    SkillSystem::RemoveSkill(5);
    EXPECT_FALSE(SkillSystem::Contain(5));
    EXPECT_FLOAT_EQ(SkillSystem::GetValueSkillFirst(PerkFixture::Local, 5), 0);
}

TEST(PerkLevels, AnUnknownPerkIsLoggedAndChangesNothing) {
    PerkFixture game;
    game.UseSharedPerks({0, 1}, {{10}});
    SkillSystem::AddSkill(1);
    SkillSystem::AddSkill(7);
    // Perk 7 is not in the catalogue, so only perk 1 is held and counted.
    EXPECT_EQ(SkillSystem::GetAllSkillMainPlayer().size(), 1u);
    EXPECT_EQ(SkillSystem::GetBuffTotalSkillMainPlayer(), 1);
}

TEST(PerkLevels, APeersListReplacesEverythingHeldForThatPeer) {
    PerkFixture game;
    game.UseSharedPerks({1, 5, 9}, {{10}, {20}, {30}});
    SkillSystem::AddSkill(PerkFixture::Peer, 1, 1);
    SkillSystem::AddSkill(PerkFixture::Peer, 9, 2);
    // A null list means no change, unlike a list that is there, which replaces all that was held.
    SkillSystem::SetPlayerSkill(PerkFixture::Peer, nullptr);
    EXPECT_TRUE(SkillSystem::Contain(PerkFixture::Peer, 9));

    std::vector<std::pair<int, int>> list{{5, 2}};
    SkillSystem::SetPlayerSkill(PerkFixture::Peer, &list);
    // The level in the list is an index from zero, so {5, 2} is perk 5 at its third level: 30,
    // read as 0.3.
    EXPECT_FLOAT_EQ(SkillSystem::GetPercentSkillFirst(PerkFixture::Peer, 5), 0.3f);
    EXPECT_FALSE(SkillSystem::Contain(PerkFixture::Peer, 1));
    EXPECT_FALSE(SkillSystem::Contain(PerkFixture::Peer, 9));
    EXPECT_FALSE(SkillSystem::Contain(PerkFixture::Local, 5));
}

TEST(PerkLevels, PerksLastOneRunWhileTheEnchantmentLevelsAreSaved) {
    PerkFixture game;
    SkillSystem::AddSkill(51);
    SkillSystem::AddEnchantment(4);
    SkillSystem::AddEnchantment(4);
    SkillSystem::AddEnchantment(7);
    SkillSystem::s().Save();
    game.Run(0.1s);

    game.Restart();
    // The fixture's constructor set the table and the player id, and a restart does not run it
    // again, so both are set here before the reads.
    SkillSystem::UseEnchantmentTable(&game.enchantments);
    *SkillSystem::mainPlayerID = [] { return PerkFixture::Local; };
    EXPECT_FALSE(SkillSystem::Contain(51));
    // Nothing is held before Load, so the levels checked below can only come from the store.
    EXPECT_EQ(SkillSystem::GetBuffTotal(), 0);
    ASSERT_TRUE(SkillSystem::s().Load(true));
    // Stored levels count from zero and -1 means not taken: two takes of 4 give 1, one take of 7
    // gives 0. The total counts takes, 2 + 1 = 3.
    EXPECT_EQ(SkillSystem::s().enchantmentLites()[4], 1);
    EXPECT_EQ(SkillSystem::s().enchantmentLites()[7], 0);
    EXPECT_EQ(SkillSystem::s().enchantmentLites()[5], -1);
    EXPECT_EQ(SkillSystem::GetBuffTotal(), 3);
    // The argument true in the first Load deletes the stored key, so a second Load has nothing to
    // read and reports failure.
    EXPECT_FALSE(SkillSystem::s().Load(false)) << "the key was deleted";

    // Entering the hub forgets the perks of everyone.
    SkillSystem::AddSkill(51);
    SkillSystem::AddSkill(PerkFixture::Peer, 2, 1);
    SkillSystem::s().ClearAllSkill(true);
    EXPECT_FALSE(SkillSystem::Contain(51));
    EXPECT_FALSE(SkillSystem::Contain(PerkFixture::Peer, 2));
    SkillSystem::s().ClearAllEnchantment(false);
    EXPECT_EQ(SkillSystem::GetBuffTotal(), 0);
}

// The first text is valid JSON with an element that is no number, the second is no JSON at all.
// Load must answer false to both.
TEST(PerkLevels, AStoredLevelArrayThatIsNotNumbersIsRefused) {
    PerkFixture game;
    DataManager::Save(SkillSystem::key, std::string("[1, \"x\"]"));
    EXPECT_FALSE(SkillSystem::s().Load(false));
    DataManager::Save(SkillSystem::key, std::string("{not json"));
    EXPECT_FALSE(SkillSystem::s().Load(false));
}

}  // namespace
}  // namespace md
