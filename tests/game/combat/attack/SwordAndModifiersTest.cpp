// The sword's combo and blade, the attack's timed and one-shot modifiers and its critical roll.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/combat/areas/DamageArea.h"
#include "game/combat/attack/AttackFixture.h"
#include "game/items/enchant/DataList.h"

namespace md {
namespace {

// The sword tests call Use and Touch directly, so the combo step and the blade's hits can be
// checked without steering a swing onto a monster. Use picks the step and starts a new swing, and
// Touch then deals that swing's damage. The modifier tests change the attack's shared static
// values, let game time pass or make a roll, and check what is left. A timed change needs the
// clock to run before it is undone, while a one-shot bonus goes with the call that reads it.
TEST(Swords, APauseRestartsTheComboAndASpinAddsItsOwnTime) {
    AttackGame game;
    ItemSword& sword = *game.Hold(134).sword();
    App::Scope scope(game.GetApp());
    sword.IDCombo = {ItemSword::Combo{.ID = ItemSword::SwordATKType::RotataDown, .TimeScale = 0.75f},
                     ItemSword::Combo{.ID = ItemSword::SwordATKType::Stab, .TimeScale = 0.75f},
                     ItemSword::Combo{.ID = ItemSword::SwordATKType::Rotate360, .TimeScale = 1}};
    sword.rateATK = 0.4f;
    std::vector<int> steps;
    for (int i = 0; i < 4; i++) {
        sword.Use();
        steps.push_back(sword.nextCombo);
        game.Run(0.5s);
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 0}));
    sword.Use();
    EXPECT_EQ(sword.nextCombo, 1);
    // The combo survives for half a second after a swing ends, so 0.6 s beyond timeATK is just
    // enough to lose it.
    game.Run(std::chrono::duration<double>(sword.timeATK + 0.6));
    sword.Use();
    EXPECT_EQ(sword.nextCombo, 0) << "more than half a second after the swing's end";
    sword.nextCombo = 1;
    // Moving the combo's time a second ahead keeps it alive, so the next use goes from step 1 to
    // step 2, the full turn.
    sword.currentCombotime = static_cast<float>(game.GetApp().Time().Time()) + 1;
    sword.Use();
    EXPECT_FLOAT_EQ(sword.timeATK, 0.4f + 0.3f) << "a full turn takes 0.3 s more";
}

TEST(Swords, TheBladeHitsNoHeroAndEachMonsterOncePerSwing) {
    AttackGame game;
    ItemSword& sword = *game.Hold(134).sword();
    WeaponInteract& blade = *sword.weaponInteract;
    // Stands far out of the sword's reach, so only the direct Touch calls below can hurt it.
    PhysicalBody* slime = game.Monster({2, 2}, 1000, 1e5f);
    App::Scope scope(game.GetApp());
    sword.Use();
    float full = slime->heath;
    blade.Touch(slime->GetObject());
    blade.Touch(slime->GetObject());
    float once = full - slime->heath;
    EXPECT_GT(once, 0);
    float heroHeath = PlayerInfo::s().Heath();
    blade.Touch(game.hero->GetObject());
    EXPECT_FLOAT_EQ(PlayerInfo::s().Heath(), heroHeath);
    game.Run(0.5s);
    sword.Use();
    blade.Touch(slime->GetObject());
    EXPECT_LT(slime->heath, full - once) << "the next swing hits it again";
}

TEST(AttackModifiers, TimedChangesStackAndEachUndoesItsOwnPart) {
    AttackGame game;
    App::Scope scope(game.GetApp());
    PlayerAttack::ScaleCritRate(0.1f, 5);
    EXPECT_FLOAT_EQ(*PlayerAttack::critRate, 0.1f);
    game.Run(1s);
    PlayerAttack::ScaleCritRate(0.1f, 5);
    EXPECT_FLOAT_EQ(*PlayerAttack::critRate, 0.2f);
    // The clock is now at 5.05 s: the first change ended at 5 s, while the second, begun at 1 s,
    // lasts until 6 s. Each takes away only its own 0.1.
    game.Run(4.05s);
    EXPECT_NEAR(*PlayerAttack::critRate, 0.1f, 1e-6f);
    game.Run(1s);
    EXPECT_NEAR(*PlayerAttack::critRate, 0, 1e-6f);
    // A reset of the hero drops the pending undo of the overall damage factor.
    game.Attack().AddDameScaleOveral(0.25f, 5);
    EXPECT_FLOAT_EQ(*PlayerAttack::DameScaleOveral, 1.25f);
    PlayerAttack::ResetDameScaleOveral();
    game.Run(5.1s);
    // Had the undo still been pending, it would have taken 0.25 from the reset factor and left
    // 0.75.
    EXPECT_FLOAT_EQ(*PlayerAttack::DameScaleOveral, 1);
}

TEST(AttackModifiers, OneShotBonusesAreSpentByTheFirstHitOnly) {
    AttackGame game;
    WeaponPref& gun = game.Hold(50);
    App::Scope scope(game.GetApp());
    // Reading the attack value spends a waiting first-hit bonus, so the plain value is taken
    // before one is given.
    float plain = gun.getATK();
    PlayerAttack::MulBuffFirstDame(1.5f);
    EXPECT_FLOAT_EQ(gun.getATK(), plain * 1.5f);
    EXPECT_FLOAT_EQ(gun.getATK(), plain);
    // The dash's critical chance is spent by every roll; its multiplier only by a critical hit.
    int crits = 0;
    for (int i = 0; i < 400; i++) {
        // Given anew for each roll, since the roll before has used it up whether or not it was
        // critical.
        PlayerAttack::AddCritRateFirst(0.3f);
        float dame = 10;
        if (PlayerAttack::CalulateCrit(dame)) {
            crits++;
            EXPECT_FLOAT_EQ(dame, 20);
        }
        EXPECT_FLOAT_EQ(*PlayerAttack::critRateFirst, 0);
    }
    // Over 400 rolls at 0.3 the standard deviation is about 0.023, so the margin of 0.07 is
    // roughly three of them.
    EXPECT_NEAR(crits / 400.0f, 0.3f, 0.07f);
    float dame = 10;
    EXPECT_FALSE(PlayerAttack::CalulateCrit(dame)) << "with nothing raised, no critical hit";
    EXPECT_FLOAT_EQ(dame, 10);
}

}  // namespace
}  // namespace md
namespace md {
namespace {

TEST(Swords, TheLastStepOfTheComboBurstsWithTheComboEnchantments) {
    AttackGame game;
    ItemSword& sword = *game.Hold(134).sword();
    App::Scope scope(game.GetApp());
    for (int id : {ItemSword::ComboBurst, ItemSword::ComboBurst2})
        DataList::singleton()->enchantments.at(static_cast<size_t>(id)).inUse(true);
    // Collects the damage of the burst areas now in the game, sorted so that the order in which
    // they are found does not matter.
    auto bursts = [&] {
        std::vector<float> dames;
        for (DamageArea* area : game.FindAll<DamageArea>()) dames.push_back(area->Dame);
        std::sort(dames.begin(), dames.end());
        return dames;
    };
    // No time passes between the uses, so the combo cannot lapse and the third use is its last
    // step.
    sword.Use();
    sword.Use();
    EXPECT_TRUE(bursts().empty()) << "no burst before the last step";
    sword.Use();
    float d = sword.trueDame();
    // Each enchantment makes its own burst: a sword damage of 10 would give areas of 5 and 6.
    EXPECT_EQ(bursts(), (std::vector<float>{0.5f * d, 0.6f * d}));
}

}  // namespace
}  // namespace md
