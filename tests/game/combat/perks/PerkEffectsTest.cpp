// Perks whose level holds more than one number: the effect reads the second one too.
#include <gtest/gtest.h>

#include "game/combat/attack/AttackFixture.h"
#include "game/combat/perks/SkillSystem.h"

namespace md {

TEST(PerkEffects, TheDashAndAHitTakenReadTheSecondNumberOfTheirPerksLevel) {
    AttackGame game;
    WeaponPref& gun = game.Hold(50);
    App::Scope scope(game.GetApp());
    SkillSystem::AddSkill(17);  // Momentum's first level: 20 and 50
    game.hero->SkillAction();
    EXPECT_FLOAT_EQ(*PlayerAttack::critRateFirst, 0.2f) << "the next attack's critical chance";
    EXPECT_FLOAT_EQ(*PlayerAttack::scaleCritRateDameFirst, 0.5f) << "and its multiplier";

    // Scavenger's last level (35 and 3), its chance made sure by a perk book of the test's own.
    TestPerks sure;
    sure.percent[14] = 1;
    sure.second[14] = 3;
    IPerkBook* book = *CombatSeams::perks;
    *CombatSeams::perks = &sure;
    gun.gun()->_bulletMax = 10;
    game.hero->Damage(1, false, OwnerId::Environment);
    EXPECT_EQ(gun.gun()->bulletMax(), 13) << "three more bullets for the gun in hand";
    *CombatSeams::perks = book;
}

}  // namespace md
