// Perks read from the content's own catalogue: those whose level holds more than one number,
// and the weapon's growth with the allied knights in the room.
#include <gtest/gtest.h>

#include <cmath>

#include "game/combat/attack/AttackFixture.h"
#include "game/combat/perks/SkillSystem.h"
#include "game/combat/player/PlayerSystem.h"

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

TEST(PerkEffects, BrotherhoodGrowsTheWeaponOnceForEachAlliedKnight) {
    AttackGame game;
    WeaponPref& gun = game.Hold(50);  // the flintlock: 6
    PhysicalBody* knights[] = {game.Monster({1, 0}), game.Monster({2, 0})};
    App::Scope scope(game.GetApp());
    struct Case {
        bool owned;
        int knights;
        float dame;
    };
    // Brotherhood's first level: 5.
    for (Case c : {Case{false, 2, 6}, Case{true, 0, 6}, Case{true, 1, 6 * 1.05f}, Case{true, 2, 6 * 1.05f * 1.05f}}) {
        SCOPED_TRACE(c.knights);
        if (c.owned && !SkillSystem::Contain(WeaponPref::KnightsPerk)) SkillSystem::AddSkill(WeaponPref::KnightsPerk);
        PlayerSystem::knightBodys->assign(knights, knights + c.knights);
        EXPECT_NEAR(gun.getATK(), c.dame, 1e-3f);
    }
    PlayerSystem::knightBodys->clear();
}

}  // namespace md
