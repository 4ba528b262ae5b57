// What every scene with the start-up loader has for a fight: the catalogue, the bag, the
// projectile updater and the enchantment loadout, and a hero whose attack answers combat.
#include <gtest/gtest.h>

#include "game/combat/attack/AttackFixture.h"
#include "game/combat/perks/SkillSystem.h"
#include "game/combat/projectiles/BulletSystem.h"
#include "game/items/catalogue/ItemManager.h"

namespace md {
namespace {

TEST(Wiring, TheFirstSceneKeepsTheCatalogueTheBagAndTheProjectilesAndReadsTheLoadout) {
    GameFixture game(GameOptions().WithScene("Start"));
    game.Run(0.2s);
    App::Scope scope(game.GetApp());
    EXPECT_NE(ItemManager::s(), nullptr);
    EXPECT_NE(MyBag::s(), nullptr);
    EXPECT_NE(game.Find<BulletSystem>(), nullptr);
    EXPECT_NE(*IEnchantmentTable::installed, nullptr);
    EXPECT_EQ(*CombatSeams::bag, MyBag::s());
}

TEST(Wiring, TheHerosAttackAnswersCombatsQuestions) {
    AttackGame game;
    game.Hold(50);
    App::Scope scope(game.GetApp());
    ASSERT_NE(*CombatSeams::attack, nullptr);
    ASSERT_NE(*PlayerSeams::attack, nullptr);
    EXPECT_EQ((*ItemSeams::weaponInUse)(), game.Attack().weaponInUse());
    EXPECT_EQ(SkillSystem::getMainPlayerID(), game.hero->viewId());
    PlayerAttack::AddCritRateFirst(1);
    float dame = 10;
    EXPECT_TRUE(CombatSeams::CalulateCrit(dame)) << "the dash's bonus reaches the critical roll";
    EXPECT_FLOAT_EQ(dame, 20);
    (*PlayerSeams::attack)->AddBullet(-5);
    EXPECT_EQ(game.Gun().bulletMax(), 195);
}

}  // namespace
}  // namespace md
