/*
 * Drives the level-up offer from opening to taking a perk, and the strip that shows the perks
 * owned. The panel reads the dungeon level and the character through PerkChoiceSeams, compares the
 * offers reached with the levels owned, and opens after a delay. IconChose selects a card and,
 * called again on the same card, hands the perk to SkillSystem, closes the panel and lets game
 * time run again. Perks taken before the panel opens count against the offer, so they must be
 * added before the wait.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/combat/perks/BuffUIPanel.h"
#include "game/combat/perks/LevelBuffPanel.h"
#include "game/combat/perks/PerkFixture.h"

namespace md {
namespace {

// Supplies the two answers the panel needs. The level is read when the panel asks for it, so a
// test may still change dungeonLevel after construction.
struct ChoiceFixture : PerkFixture {
    int dungeonLevel = 2;

    ChoiceFixture() {
        *PerkChoiceSeams::dungeonLevel = [this] { return dungeonLevel; };
        *PerkChoiceSeams::chosenCharacter = [] { return std::pair<std::string, int>{"Knight", 1}; };
    }
    // The panel exists on return but has not opened yet: it is still closed after 0.8 s and open
    // by 1.2 s, so callers must run the game before they use the cards.
    LevelBuffPanel& OpenPanel() {
        Spawn("level_buff_panel");
        return *Find<LevelBuffPanel>();
    }
    bool Open() { return Find<LevelBuffPanel>()->panel->IsActive(); }
    float CardScale(LevelBuffPanel& panel, size_t card) { return panel.enCard[card]->GetObject().Local().scale.x; }
};

TEST(PerkChoice, TheOfferOpensAtAPerkLevelThatTheOwnedLevelsHaveNotReached) {
    struct Case {
        int level, owned;
        bool opens;
    };
    // Level 3 opens with one level owned but not with two, as two offers are reached by then.
    // Levels 4 and 12 bring no offer of their own, so they stay closed although 11 opens with the
    // same five owned.
    const Case cases[] = {{2, 0, true}, {4, 0, false}, {3, 1, true}, {3, 2, false}, {11, 5, true}, {12, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.owned));
        ChoiceFixture game;
        game.dungeonLevel = c.level;
        // Different ids are taken once each, so the number of levels owned equals c.owned.
        for (int i = 0; i < c.owned; i++) SkillSystem::AddSkill(i);
        game.OpenPanel();
        game.Run(0.8s);
        EXPECT_FALSE(game.Open());
        game.Run(0.4s);
        EXPECT_EQ(game.Open(), c.opens);
        EXPECT_FLOAT_EQ(game.GetApp().Time().TimeScale(), c.opens ? 0.0f : 1.0f);
    }
}

TEST(PerkChoice, ATapSelectsAndGrowsACardAndASecondTapTakesItsPerk) {
    ChoiceFixture game;
    LevelBuffPanel& panel = game.OpenPanel();
    game.Run(1.2s);
    ASSERT_TRUE(game.Open());
    ASSERT_EQ(panel.buffs.size(), 3u);
    EXPECT_EQ(std::set<int>(panel.buffs.begin(), panel.buffs.end()).size(), 3u);

    panel.IconChose(0);
    // Game time stands still while the offer is open, yet the cards must grow and shrink, so their
    // animation cannot depend on the time scale.
    game.Run(0.6s);
    panel.IconChose(1);
    game.Run(0.6s);
    EXPECT_EQ(panel.chosenIcon, 1);
    // Selecting the second card has to bring the first back to its normal size.
    EXPECT_FLOAT_EQ(game.CardScale(panel, 0), 1);
    EXPECT_FLOAT_EQ(game.CardScale(panel, 1), panel.scaleTo);
    EXPECT_TRUE(SkillSystem::GetAllSkillMainPlayer().empty()) << "selecting takes nothing";

    int taken = panel.buffs[1];
    int dashCounterRefreshed = 0;
    Connection listening = PerkChoiceSeams::perkTaken->Connect([&] { dashCounterRefreshed++; });
    panel.IconChose(1);
    // No frame runs after the second tap: the take, the closing, the time scale and the signal
    // must all be done when IconChose returns.
    EXPECT_TRUE(SkillSystem::Contain(taken));
    EXPECT_EQ(SkillSystem::GetBuffTotalSkillMainPlayer(), 1);
    EXPECT_FALSE(game.Open());
    EXPECT_FLOAT_EQ(game.GetApp().Time().TimeScale(), 1);
    EXPECT_EQ(dashCounterRefreshed, 1);
    panel.Confirm();
    EXPECT_EQ(SkillSystem::GetBuffTotalSkillMainPlayer(), 1) << "nothing is selected any more";
}

TEST(PerkChoice, FewerThanThreeCandidatesOfferThoseThereAre) {
    ChoiceFixture game;
    game.UseSharedPerks({0, 1, 2}, {{10}, {20}});
    SkillSystem::AddSkill(0);
    SkillSystem::AddSkill(0);  // at its last level: never offered again
    SkillSystem::AddSkill(2);  // below it: offered, its card shows the level owned
    game.dungeonLevel = 7;     // four offers reached, three levels owned
    LevelBuffPanel& panel = game.OpenPanel();
    game.Run(1.2s);
    ASSERT_TRUE(game.Open());
    // Perk 0 has both its levels and drops out, which leaves 1 and 2 for three cards.
    EXPECT_EQ(std::set<int>(panel.buffs.begin(), panel.buffs.end()), (std::set<int>{1, 2}));
    EXPECT_FALSE(panel.enCard[2]->GetObject().IsActive());
    for (size_t i = 0; i < 2; i++) {
        std::string title = panel.enCard[i]->tit->text;
        // The plus sign marks a perk already owned, here only perk 2.
        EXPECT_EQ(title.ends_with("+"), panel.buffs[i] == 2) << title;
    }
    panel.IconChose(2);
    EXPECT_EQ(panel.chosenIcon, -1) << "the hidden card cannot be chosen";

    game.UseSharedPerks({0}, {{10}});
    // Perk 0 is still owned from above, so a catalogue with nothing else has no candidate and the
    // list is empty.
    EXPECT_TRUE(SkillSystem::GetAvalibleSkills("Knight", 1).empty());
}

TEST(PerkChoice, TheStripShowsEachOwnedPerkWithItsLevelAboveTheFirst) {
    ChoiceFixture game;
    game.Spawn("buff_ui_panel");
    game.Run(0.1s);
    SkillSystem::AddSkill(51);
    SkillSystem::AddSkill(2);
    SkillSystem::AddSkill(2);
    SkillSystem::AddSkill(2);
    BuffUIPanel* strip = game.Find<BuffUIPanel>();
    ASSERT_NE(strip, nullptr);
    game.Run(0.1s);
    std::vector<Object*> entries;
    for (Object* child : strip->childPoint->Children()) {
        if (child->IsActive()) entries.push_back(child);
    }
    ASSERT_EQ(entries.size(), 2u);
    // Perk 51 was taken first but perk 2 is expected in front, so the strip does not follow the
    // order of taking.
    EXPECT_EQ(entries[0]->Children().front()->Get<UiImage>()->image, "icon_perk_2");
    EXPECT_EQ(entries[0]->GetInChildren<UiText>(true)->text, "Lv:3");
    EXPECT_TRUE(entries[0]->GetInChildren<UiText>(true)->GetObject().IsActive());
    EXPECT_EQ(entries[1]->Children().front()->Get<UiImage>()->image, "icon_perk_51");
    // Passing true also finds inactive objects; without it the hidden level label could not be
    // fetched to check it.
    EXPECT_FALSE(entries[1]->GetInChildren<UiText>(true)->GetObject().IsActive());
}

}  // namespace
}  // namespace md
