// The enchantment table read from content, its saved state, and what the enchantments in the
// loadout do to the weapon in hand, its hits, the hits taken and the dash.
#include <gtest/gtest.h>

#include <functional>

#include "game/combat/areas/DamageArea.h"
#include "game/combat/attack/AttackFixture.h"
#include "game/combat/perks/SkillSystem.h"
#include "game/dungeon/monsters/MonsterSystem.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/enchant/DataList.h"

namespace md {
namespace {

TEST(Enchantments, TheTableHasEveryEffectWithThreeTiersAndAFreshSaveHasNoneInUse) {
    GameFixture game;
    DataList* table = DataList::singleton();
    ASSERT_NE(table, nullptr);
    // The id is also the index into the table. The four ids named below are gaps: their rows exist
    // but have no name, and the other checks do not apply to them.
    for (int id = 1; id <= 41; id++) {
        bool none = id == 29 || id == 35 || id == 38 || id == 39;
        const EnchantmentRecord& record = table->enchantments.at(static_cast<size_t>(id));
        EXPECT_EQ(record.Name.empty(), none) << id;
        if (none) continue;
        EXPECT_EQ(record.Value.size(), 3u) << id;
        EXPECT_EQ(record.Icon, "icon_ench_" + std::to_string(id));
        EXPECT_FALSE(record.isUnlock()) << id;
        EXPECT_FALSE(record.inUse()) << id;
        // A fresh save stands at tier 0, so the current value is the first of the three.
        EXPECT_FLOAT_EQ(record.getCurValue(), record.Value[0]) << id;
    }
    EXPECT_EQ(table->enchantments[1].TranslatedTitle(), "Dash Strike");
    EXPECT_FALSE(table->enchantments[41].TranslatedDetail().empty());
    // The record is const, and tier, unlocking and use can still be set through it: they are saved
    // state and not part of the row.
    const EnchantmentRecord& haste = table->enchantments[20];
    haste.lv(2);
    EXPECT_FLOAT_EQ(haste.getCurValue(), haste.Value[2]);
    // The list has the tiers 0 to 2, so a saved 5 is outside it and must fall back to the first
    // value instead of reading past the end.
    haste.lv(5);
    EXPECT_FLOAT_EQ(haste.getCurValue(), haste.Value[0]) << "a saved tier outside the list reads tier 0";
    haste.isUnlock(true);
    // One enchantment was unlocked just above. The available ones still include it, and the locked
    // ones are therefore one fewer.
    EXPECT_EQ(table->getAllLockEnchantments().size(), table->avaliblesEnchantments().size() - 1);
}

TEST(Enchantments, EachInTheLoadoutChangesTheWeaponAsItsRowSays) {
    // One enchantment at one tier, the hero's health, and the damage and shot interval the
    // flintlock must then show. The first row, with id 0, puts nothing into the loadout and gives
    // the plain numbers: 0.6 x 10 = 6, and 0.25 s.
    struct Case {
        int id, tier;
        float heathShare;  // the hero's health as a share of the maximum
        float dame, interval;
        const char* why;
    };
    // The flintlock: attack 0.6 of the hero's 10, one shot every 0.25 s.
    const Case cases[] = {
        {0, 0, 1, 6, 0.25f, "nothing in the loadout"},
        {7, 0, 1, 6.6f, 0.25f, "+ 0.1 of the weapon's damage"},
        {27, 2, 1, 7, 0.25f, "x 1.3 at full health, whole: 7.8 to 7"},
        {27, 2, 0.9f, 6, 0.25f, "not below full health"},
        {30, 1, 0.33f, 4.8f, 0.2f, "at a third of the health: damage and interval x 0.8"},
        {30, 1, 0.5f, 6, 0.25f, "not above a third"},
        {20, 2, 1, 6, 0.25f * 0.85f, "the interval x 0.85"},
        {1, 1, 1, 12, 0.25f, "the hit after a dash x 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new game for each row, so that no enchantment, tier or health from the row before is
        // left over.
        AttackGame game;
        WeaponPref& gun = game.Hold(50);
        App::Scope scope(game.GetApp());
        if (c.id != 0) {
            const EnchantmentRecord& record = DataList::singleton()->enchantments.at(static_cast<size_t>(c.id));
            record.inUse(true);
            record.lv(c.tier);
        }
        // The health is set as a share of the maximum, because two of the enchantments depend on
        // it: 27 asks for full health, and 30 for a third or less, which 0.33 meets and 0.5 does
        // not.
        PlayerInfo::s().Heath(PlayerInfo::MaxHeath() * c.heathShare);
        *ControllPlayer::Dashed = true;
        // The dash flag is set for all rows, yet only enchantment 1 makes 6 into 12. The rows
        // without it show that a dash alone adds nothing.
        EXPECT_NEAR(gun.getATK(), c.dame, 0.01f);
        float before = static_cast<float>(game.GetApp().Time().Time());
        game.Attack().Attack();
        // Timerate is a point in game time, the moment the next shot is allowed, so the time
        // before the attack is taken off to get the interval. For enchantment 20 at tier 2 that is
        // 0.25 x 0.85 = 0.2125 s.
        EXPECT_NEAR(game.Attack().Timerate() - before, c.interval, 0.001f);
    }
}

// Enchantment 20 shortens the charge as it shortens the interval of other weapons: at tier 0 the
// full charge comes at 0.6 x 0.95 = 0.57 s instead of 0.6 s.
TEST(Enchantments, AChargeShotGainsItsBonusAndAFullChargeCountsSooner) {
    AttackGame game;
    WeaponPref& cannon = game.Hold(221);
    App::Scope scope(game.GetApp());
    const std::vector<EnchantmentRecord>& table = DataList::singleton()->enchantments;
    table[19].inUse(true);  // + trunc(damage x 0.2)
    table[20].inUse(true);  // the charge is full at 0.6 x 0.95
    // The damage before any bonus, from which both expected values are built. If it were 12, the
    // bonus would be trunc(2.4) = 2: the shot does 14 below a full charge and 28 at a full one.
    float one = cannon.trueDame();
    *PlayerAttack::HodeTime = 0.6f * 0.95f - 0.02f;
    EXPECT_FLOAT_EQ(cannon.getATK(), one + std::trunc(one * 0.2f));
    *PlayerAttack::HodeTime = 0.6f * 0.95f;
    // At exactly the limit the charge already counts as full. The doubling comes after the bonus,
    // so the bonus is doubled too.
    EXPECT_FLOAT_EQ(cannon.getATK(), 2 * (one + std::trunc(one * 0.2f)));
}

}  // namespace
}  // namespace md
namespace md {
namespace {

// Calls the hit effect directly, without a swing, and reads from the monster and the scene what it
// did.
TEST(Enchantments, AWeaponHitOnAMonsterDoesWhatEachRowSays) {
    struct Case {
        int id, tier;
        float rateAtk;                         // the sword's attack interval, which enchantment 4's chance grows with
        bool stunned, slowed, burning, burst;  // the rows whose outcome is certain
        const char* why;
    };
    // The rows avoid chance. For enchantment 4 the interval 0.2 gives about -0.03, which no roll
    // can meet, and 0.51 gives a chance that no roll can miss.
    const Case cases[] = {
        {12, 0, 0.3f, false, true, false, false, "slowed by 15 % for 3 s"},
        {4, 0, 0.2f, false, false, false, false, "at 0.2 s the chance 0.2 / 0.3 - 0.7 is below zero"},
        {4, 0, 0.51f, false, false, false, true, "at 0.51 s it is above one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        AttackGame game;
        game.Hold(134);
        PhysicalBody* slime = game.Monster({1, 1}, 1000, 1e5f);
        App::Scope scope(game.GetApp());
        const EnchantmentRecord& record = DataList::singleton()->enchantments.at(static_cast<size_t>(c.id));
        record.inUse(true);
        record.lv(c.tier);
        *WeaponInteract::rateAtk = c.rateAtk;
        // Counted before the hit, as a burst shows itself only by a damage area that was not there
        // before.
        size_t areas = game.FindAll<DamageArea>().size();
        WeaponInteract::EnchantSetEff(slime->GetObject(), EnchantType::Sword, -1);
        EXPECT_EQ(game.FindAll<DamageArea>().size() > areas, c.burst);
        EXPECT_EQ(slime->isStun, c.stunned);
        EXPECT_EQ(slime->SpeedReduce > 0, c.slowed);
        EXPECT_EQ(slime->firing, c.burning);
    }
}

TEST(Enchantments, TheArmourAuraBurnsAndSlowsTheMonstersNearTheHero) {
    AttackGame game;
    // One monster stands 0.3 from the hero and the other 1.5. The second shows that the auras have
    // a reach and do not touch every monster in the list.
    PhysicalBody* near = game.Monster({0.3f, 0}, 1000, 1e5f);
    PhysicalBody* far = game.Monster({1.5f, 0}, 1000, 1e5f);
    App::Scope scope(game.GetApp());
    // The list of monsters is filled by hand here, with these two, for the auras to look through.
    MonsterSystem::monster->assign({Ref<Object>(&near->GetObject()), Ref<Object>(&far->GetObject())});
    for (int id : {ArmorEnchantment::FireAura, ArmorEnchantment::SlowAura})
        DataList::singleton()->enchantments.at(static_cast<size_t>(id)).inUse(true);
    // The auras work over time and not on a hit, so the game has to run for a while before
    // anything can be seen.
    game.Run(0.6s);
    EXPECT_TRUE(near->firing);
    EXPECT_GT(near->SpeedReduce, 0);
    EXPECT_FALSE(far->firing);
    EXPECT_EQ(far->SpeedReduce, 0);
    // The list is shared by the whole program and would otherwise carry this game's monsters into
    // the next test.
    MonsterSystem::monster->clear();
}

}  // namespace
}  // namespace md
namespace md {
namespace {

/// Puts enchantment `id` into the loadout at `tier`; a sure row makes every tier's chance 1.
void InLoadout(int id, int tier, bool sure) {
    // Not const, unlike elsewhere, because a sure row rewrites the values in the loaded table.
    EnchantmentRecord& record = DataList::singleton()->enchantments.at(static_cast<size_t>(id));
    record.inUse(true);
    record.lv(tier);
    // The number of tiers stays the same, so the tier set above still points at a value. Where the
    // value is used as a chance, 1 makes it certain.
    if (sure) record.Value.assign(record.Value.size(), 1.0f);
}

int Count(AttackGame& game, int unitId) {
    int count = 0;
    // A comparison adds 1 when it is true and 0 when it is false.
    for (UnitID* unit : game.FindAll<UnitID>()) count += unit->UnitId == unitId;
    return count;
}

TEST(Enchantments, EachRowOfTheGunTheHitsAndTheDashDoesWhatItSays) {
    // A row measures the same thing with and without its enchantment. With a ratio the two are
    // compared, as 5 for one line of bullets becoming five. With 0 the measure must be 0 without
    // and at least 1 with it, since nothing can be a multiple of 0.
    struct Case {
        int id, tier;
        bool sure;
        float ratio;  // the measure with the enchantment over the measure without; 0: 1 against 0
        const char* why;
        std::function<float(AttackGame&)> measure;
    };
    // Counts the bullets in flight shortly after one attack. The 0.05 s are enough for them to
    // appear and too short for a second shot, as the gun's interval is 0.25 s.
    auto bullets = [](AttackGame& game) {
        game.Hold(50);  // the flintlock: one shot
        game.Attack().GetObject().SetLocalRotation(0);
        game.Attack().Attack();
        game.Run(0.05s);
        return static_cast<float>(game.FindAll<Bullet>().size());
    };
    const Case cases[] = {
        {6, 0, true, 0, "a sword hit stuns",
         [](AttackGame& game) {
             game.Hold(134);
             PhysicalBody* slime = game.Monster({1, 1}, 1000, 1e5f);
             WeaponInteract::EnchantSetEff(slime->GetObject(), EnchantType::Sword, -1);
             return slime->isStun ? 1.0f : 0.0f;
         }},
        {14, 0, true, 0, "a hit is tripled and counts as critical",
         [](AttackGame&) {
             float dame = 10;
             // The damage is passed by reference and changed in place, 10 to 30, while the return
             // value says that the hit was critical. Both are needed for a 1.
             return PlayerAttack::CalulateCrit(dame) && dame == 30 ? 1.0f : 0.0f;
         }},
        {18, 0, true, 5, "the gun's shot gains four more lines", bullets},
        {18, 2, false, 0.8f, "a sword's swing is a fifth quicker",
         [](AttackGame& game) {
             WeaponPref& sword = game.Hold(134);
             game.Attack().Attack();
             // The sword keeps the length of its swing after the attack. At tier 2 it must be 0.8
             // of the length without the enchantment.
             return sword.sword()->timeATK;
         }},
        {21, 0, true, 0, "a shot costs no ammunition",
         [](AttackGame& game) {
             WeaponPref& gun = game.Hold(50);
             int before = gun.gun()->curBullet();
             game.Attack().Attack();
             return gun.gun()->curBullet() == before ? 1.0f : 0.0f;
         }},
        {34, 2, false, 0, "the third hit taken refills a tenth of the gun's reserve",
         [](AttackGame& game) {
             WeaponPref& gun = game.Hold(50);
             // The reserve is emptied first, so whatever is in it after the hits came from the
             // enchantment.
             gun.gun()->_bulletMax = 0;
             for (int hit = 0; hit < 3; hit++) {
                 game.hero->Damage(1, false, OwnerId::Environment);
                 // A second passes after each hit, so that the three are taken one by one.
                 game.Run(1s);
             }
             // A tenth of the reserve is 20 rounds, so a refill of 20 gives 1 and no refill gives
             // 0.
             return static_cast<float>(gun.gun()->bulletMax()) / 20;
         }},
        {28, 0, false, 0, "a dash sends lightning at a monster",
         [](AttackGame& game) {
             PhysicalBody* slime = game.Monster({0.5f, 0}, 1000, 1e5f);
             // The skill is the dash, started without a key. The second that follows gives the
             // lightning time to reach the monster, whose health must fall below its 1000.
             game.hero->SkillAction();
             game.Run(1s);
             return slime->heath < 1000 ? 1.0f : 0.0f;
         }},
        {36, 0, true, 0, "a dash calls an allied knight",
         [](AttackGame& game) {
             game.hero->SkillAction();
             game.Frame();
             // One frame after the dash is enough for the knight to stand in the scene, where it
             // is found by its unit id.
             return static_cast<float>(Count(game, ControllPlayer::AllyKnightEffect));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        float measured[2];
        // The flag also serves as the index: false is 0, the measure without the enchantment, and
        // true is 1, the measure with it. Both start from a new game, so the first cannot affect
        // the second.
        for (bool in : {false, true}) {
            AttackGame game;
            App::Scope scope(game.GetApp());
            if (in) InLoadout(c.id, c.tier, c.sure);
            measured[in] = c.measure(game);
        }
        if (c.ratio == 0) {
            EXPECT_EQ(measured[0], 0) << "out of the loadout";
            EXPECT_GE(measured[1], 1) << "in the loadout";
        } else {
            EXPECT_NEAR(measured[1], measured[0] * c.ratio, 1e-3f) << measured[0];
        }
    }
}

TEST(Enchantments, AWeaponHitSetsOnFireAndBlastsAtTheirFixedChances) {
    AttackGame game;
    game.Hold(134);
    App::Scope scope(game.GetApp());
    // These two keep the chances of the table, so the shares below are a matter of many hits and
    // not of one.
    InLoadout(5, 0, false);  // 30 %: on fire
    InLoadout(8, 0, false);  // 10 %: a damage area
    std::vector<PhysicalBody*> slimes;
    // All the monsters are placed before the first hit, in rows of 20 with 0.2 between them.
    // Number 45 stands in column 5 of row 2, at x = 4 and y = 3.4.
    for (int i = 0; i < 300; i++)
        slimes.push_back(
            game.Monster({3 + 0.2f * static_cast<float>(i % 20), 3 + 0.2f * static_cast<float>(i / 20)}, 1000, 1e5f));
    int burning = 0, areas = 0;
    for (PhysicalBody* slime : slimes) {
        // Fire and areas are read right after the monster's own hit, with no frame in between. The
        // areas of earlier hits are in the count before, so only a new one adds to the sum.
        size_t before = game.FindAll<DamageArea>().size();
        WeaponInteract::EnchantSetEff(slime->GetObject(), EnchantType::Sword, -1);
        burning += slime->firing;
        areas += game.FindAll<DamageArea>().size() > before;
    }
    // With 300 hits the share of a 30 % chance has a standard deviation of about 0.026, and that
    // of a 10 % chance about 0.017. The bounds of 0.08 and 0.06 are three deviations or more, wide
    // enough that a chance miss is rare.
    EXPECT_NEAR(burning / 300.0, 0.3, 0.08);
    EXPECT_NEAR(areas / 300.0, 0.1, 0.06);
}

}  // namespace
}  // namespace md
