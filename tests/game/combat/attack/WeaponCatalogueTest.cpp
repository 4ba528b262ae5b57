// Every weapon of the catalogue fires or swings through the attack, each plays in its own way,
// and every kind of player projectile is shot by some gun.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <typeinfo>

#include "game/combat/attack/AttackFixture.h"
#include "game/combat/projectiles/BulletKinds.h"
#include "game/items/catalogue/ItemManager.h"

namespace md {
namespace {

// One game serves the whole catalogue: the ids are gathered first, then each weapon is put in
// hand, used once and reduced to a signature string. A signature already in the set means that two
// weapons share all the numbers compared here.
TEST(WeaponCatalogue, EveryWeaponFiresOrSwingsAndNoTwoPlayAlike) {
    AttackGame game;
    std::vector<int> ids;
    {
        App::Scope scope(game.GetApp());
        for (const TemplateRef& entry : ItemManager::s()->itemPrefs)
            if (ItemPref* item = entry.target ? entry.target->Get<ItemPref>() : nullptr; item && item->weapon())
                ids.push_back(item->id);
    }
    std::map<Weapontype, int> kinds;
    int charge = 0;
    std::set<std::string> signatures, projectileKinds;
    for (int id : ids) {
        SCOPED_TRACE(id);
        WeaponPref& weapon = game.Hold(id);
        App::Scope scope(game.GetApp());
        EXPECT_GE(weapon.ATK, 0.3f);
        EXPECT_LE(weapon.ATK, 2.0f);
        kinds[weapon.weaponType()]++;
        std::string signature;
        if (ItemSword* sword = weapon.sword()) {
            // A blade's signature is the IDs of its combo steps in order, then its attack rate and
            // critical value, so a difference in one of them is enough to tell two swords apart.
            for (const ItemSword::Combo& step : sword->IDCombo) signature += std::to_string(static_cast<int>(step.ID));
            signature += "/" + std::to_string(sword->rateATK) + "/" + std::to_string(sword->Critical);
            ASSERT_TRUE(sword->weaponInteract) << "a blade to hit with";
            game.Attack().Attack();
            EXPECT_TRUE(*WeaponInteract::AtkMode) << "the swing opens its hit window";
        } else {
            ItemShootImediate& gun = *weapon.gun();
            // The comparison adds 0 or 1, so this counts the guns that charge; they are also among
            // the guns counted by weapon type.
            charge += gun.shootType() == ShootType::Charge;
            Shooter2D& shooter = *gun.shooter2D;
            signature = shooter.bullet.target->Name() + "/" + std::to_string(shooter.line) + "/" +
                        std::to_string(shooter.bulletPerTime) + "/" + std::to_string(shooter.angleStep) + "/" +
                        std::to_string(gun.rateATK) + "/" + std::to_string(shooter.randomShot);
            Bullet* kind = shooter.bullet.target->Get<Bullet>();
            // typeid on the dereferenced pointer gives the dynamic type, so a BounceBullet fetched
            // as a Bullet is still recorded as a BounceBullet.
            projectileKinds.insert(typeid(*kind).name());
            int before = gun.curBullet();
            // Cleared before the attack, so that a projectile found here afterwards can only come
            // from this shot and not from an earlier one.
            shooter.m_tempGamOb = {};
            game.Attack().Attack();
            // One attack must cost exactly one round, whatever the gun's bulletPerTime.
            EXPECT_EQ(gun.curBullet(), before - 1);
            EXPECT_TRUE(shooter.m_tempGamOb) << "a projectile flies";
        }
        EXPECT_TRUE(signatures.insert(signature).second) << "plays like another weapon: " << signature;
        game.Run(0.3s);
    }
    // The 24 guns and 16 swords below already make up these 40; the lower bound leaves room for
    // more ids.
    EXPECT_GE(ids.size(), 40u);
    EXPECT_EQ(kinds[Weapontype::Gun], 24);
    EXPECT_EQ(charge, 6);
    EXPECT_EQ(kinds[Weapontype::Sword], 16);
    for (const char* kind : {typeid(Bullet).name(), typeid(BounceBullet).name(), typeid(IceBullet).name(),
                             typeid(EffBullet).name(), typeid(Firebolt).name(), typeid(MagicBullet).name()})
        EXPECT_TRUE(projectileKinds.count(kind)) << kind;
}

}  // namespace
}  // namespace md
