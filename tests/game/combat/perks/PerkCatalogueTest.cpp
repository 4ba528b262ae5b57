/*
 * Checks the perk table that ships with the game rather than one written for the test: its ids,
 * levels, texts, and the offers that can be made from it. The catalogue holds the entries as they
 * are defined, while SkillSystem holds what the player has taken. A description for the next level
 * therefore reads differently from the catalogue's entry than from the owned perk. Exact numbers
 * and sentences are compared, so a change of content has to be matched here.
 */
#include <set>

#include <gtest/gtest.h>

#include "game/combat/perks/PerkFixture.h"
#include "game/combat/perks/SkillSystem.h"

namespace md {
namespace {

TEST(PerkCatalogue, TheContentHoldsEveryPerkOnceWithItsLevelsTextsAndIcon) {
    PerkFixture game;
    const SkillPlayerManager& catalogue = SkillPlayerManager::s();
    std::set<int> ids;
    for (const SkillPlayer* perk : catalogue.GetAllSkillPlayer()) {
        SCOPED_TRACE(perk->id);
        EXPECT_TRUE(ids.insert(perk->id).second) << "listed twice";
        ASSERT_GE(perk->maxLevel(), 1);
        EXPECT_EQ(perk->sprite, "icon_perk_" + std::to_string(perk->id));
        EXPECT_FALSE(perk->GetTranslatedName().empty());
        // A leftover "{val" would mean that a placeholder in the text found no number to replace
        // it.
        EXPECT_EQ(perk->GetTranlateDes(0).find("{val"), std::string::npos) << perk->GetTranlateDes(0);
    }
    // With 69 distinct ids, the lowest 0 and the highest 68, the ids run without a gap.
    EXPECT_EQ(ids.size(), 69u);
    EXPECT_EQ(*ids.begin(), 0);
    EXPECT_EQ(catalogue.getMaxID(), 68);
    EXPECT_EQ(catalogue.CheckTranslateSKill(), 0);

    // The reads that use more than the first number find them at every level.
    const std::pair<int, int> indexes[] = {{12, 1}, {13, 1}, {13, 2}, {14, 1}, {17, 1}, {55, 1}};
    for (auto [id, index] : indexes) {
        const SkillPlayer* perk = catalogue.GetSkillPlayer(id);
        ASSERT_NE(perk, nullptr);
        for (int level = 0; level < perk->maxLevel(); level++) {
            // Indexes count from zero, so the size must exceed them: perk 13 is read at index 2
            // and needs three numbers at each level.
            EXPECT_GT(perk->LevelValues(level)->values.size(), static_cast<size_t>(index)) << id << " " << level;
        }
    }
}

TEST(PerkCatalogue, EveryCharacterAndSlotIsOfferedThreeEvenWithTheSharedPerksMaxed) {
    PerkFixture game;
    const SkillPlayerManager& catalogue = SkillPlayerManager::s();
    const char* characters[] = {"Archer", "Knight", "Wizard", "Fireman", "Healman", "PlagueDoctor"};
    ASSERT_EQ(catalogue.skillPlayerAlls.size(), 6u);
    EXPECT_EQ(catalogue.CharacterIndex("Archer"), 0);
    EXPECT_EQ(catalogue.CharacterIndex("PlagueDoctor"), 5);
    for (const SkillPlayer& shared : catalogue.globalSkill) {
        // One take per level brings each shared perk to its last level, where it is no longer
        // offered. The three cards must then come from the character's own perks, for each of its
        // slots.
        for (int level = 0; level < shared.maxLevel(); level++) SkillSystem::AddSkill(shared.id);
    }
    for (const char* character : characters) {
        const auto& entry = catalogue.skillPlayerAlls[static_cast<size_t>(catalogue.CharacterIndex(character))];
        for (size_t slot = 0; slot < entry.skillPlayerArtifacts.size(); slot++) {
            SCOPED_TRACE(std::string(character) + " " + std::to_string(slot));
            std::vector<int> offer = SkillSystem::GetAvalibleSkills(character, static_cast<int>(slot));
            EXPECT_EQ(offer.size(), 3u);
            EXPECT_EQ(std::set<int>(offer.begin(), offer.end()).size(), 3u);
        }
    }
    // The keys of a character's perks name the character and the slot.
    EXPECT_EQ(catalogue.GetSkillPlayer(6)->translateKey, "Archer.0.ChainStrike");
    EXPECT_EQ(catalogue.GetSkillPlayer(21)->translateKey, "Knight.Brotherhood");
    EXPECT_EQ(catalogue.GetSkillPlayer(0)->translateKey, "Bruiser");
}

// Follows perk 14 through three forms of its text: the next level when not owned, the step from
// the owned level to the next, and all levels in a row.
TEST(PerkCatalogue, ADescriptionShowsTheNewNumberGreenAndAnOwnedOneItsStep) {
    PerkFixture game;
    const SkillPlayer* entry = SkillPlayerManager::s().GetSkillPlayer(14);
    ASSERT_NE(entry, nullptr);
    const std::string green = "<color=green>%</color>";
    EXPECT_EQ(entry->GetTranslatedDesNextLevel(), "When you are hit, <color=green>15</color>" + green +
                                                      " chance to load <color=green>1</color> bullets into your gun.");

    SkillSystem::AddSkill(14);
    // After one take the perk stands at its first level, so the text shows the step from 15 to 25
    // percent and from 1 to 2 bullets.
    const SkillPlayer* owned = SkillSystem::GetSkillPlayerForLevelBuffPanel(14);
    EXPECT_EQ(owned->GetTranslatedDesNextLevel(),
              "When you are hit, (<color=red>15</color>➔<color=green>25</color>)" + green +
                  " chance to load (<color=red>1</color>➔<color=green>2</color>) bullets into your gun.");
    // This is asked of the catalogue's entry, so it lists all three levels even though the first
    // is already owned.
    EXPECT_EQ(entry->GetTranslateDesForReview(),
              "When you are hit, <color=green>(15➔25➔35)</color>% chance to load <color=green>(1➔2➔3)</color> "
              "bullets into your gun.");
}

}  // namespace
}  // namespace md
