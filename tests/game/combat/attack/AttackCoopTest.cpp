// Three players in one room: the owner's weapon changes and attacks show on the other players'
// copies of its hero, and a copy's shots hurt nobody, so a hit is applied once, by the owner.
#include <gtest/gtest.h>

#include <memory>

#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/attack/PlayerAttack.h"
#include "game/combat/bodies/PhysicalBody.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/items/bag/MyBag.h"
#include "game/items/model/ItemSeams.h"
#include "support/CoopFixture.h"

namespace md {

namespace {

// The shared three-player set-up, with the services an attack needs in each game.
class CoopAttack : public CoopFixture {
public:
    CoopAttack() : CoopFixture(Options()) {
        Run(1.2);  // each attack takes its controls and its bag a second after it starts
    }
    App& GetApp(int index) { return Game(index).GetApp(); }

    /// Player `index`'s view of the hero owned by player `owner`.
    ControllPlayer* Hero(int index, int owner) {
        return In(index, [&](Realtime& r) -> ControllPlayer* {
            NetworkView* view = r.FindView(HeroView(owner));
            return view ? view->Get<ControllPlayer>() : nullptr;
        });
    }

private:
    static CoopOptions Options() {
        CoopOptions options;
        options.heroes = true;
        options.setUp = [](int) {
            App& app = App::Current();
            app.Get<UiSystem>();
            for (const char* service : {"effect_manager", "bullet_system", "item_manager", "bag", "hud_controls"})
                app.Instantiate(service, {0, 0});
        };
        return options;
    }
};

}  // namespace

TEST(AttackCoop, WeaponChangesAndAttacksAreMirroredAndOnlyTheOwnersHitsCount) {
    CoopAttack coop;
    // Player 0 takes a gun: the copies of its hero on the other clients hold the same one.
    coop.In(0, [](Realtime&) {
        MyBag::s()->ClearAllItem();
        MyBag::s()->AddItem(203);  // a fan of five
        ItemSeams::refeshWeapon->Emit();
    });
    coop.Run(0.5);
    for (int i = 0; i < 3; i++) {
        WeaponPref* held = coop.In(i, [&](Realtime&) { return coop.Hero(i, 0)->playerAttack()->weaponInUse(); });
        ASSERT_NE(held, nullptr) << "player " << i;
        EXPECT_EQ(held->id, 203) << "player " << i;
    }
    // A monster lies in front of hero 0 on every client, outside co-op's shared objects.
    std::vector<PhysicalBody*> slimes;
    for (int i = 0; i < 3; i++)
        slimes.push_back(coop.In(i, [&](Realtime&) {
            Object* object = coop.GetApp(i).CreateObject("slime");
            object->SetTag("enemy");
            object->SetPosition({0.5f, 0.01f});
            object->Add<Circle>()->radius = 0.06f;
            object->Add<Body>()->mass = 1e5f;
            auto* body = object->Add<PhysicalBody>();
            body->spawnType = PhysicalBody::Spawn::None;
            body->DeathEffect = -2;
            return body;
        }));
    coop.Run(0.1);
    for (int i = 0; i < 3; i++) coop.In(i, [&](Realtime&) { slimes[static_cast<size_t>(i)]->heath = 1000; });
    // Player 1 holds one-shot bonuses of its own, which a copy's attack must leave alone.
    coop.In(1, [](Realtime&) {
        PlayerAttack::MulBuffFirstDame(2);
        PlayerAttack::AddCritRateFirst(0.5f);
    });
    // One attack along the aim to the right.
    coop.In(0, [&](Realtime&) {
        PlayerAttack* attack = coop.Hero(0, 0)->playerAttack();
        attack->GetObject().SetLocalRotation(0);
        attack->Attack();
    });
    coop.Run(0.1);
    for (int i = 0; i < 3; i++) {
        int shots = coop.In(i, [&](Realtime&) {
            int count = 0;
            for (Bullet* bullet : coop.GetApp(i).FindAll<Bullet>())
                count += bullet->shootFromPlayer == coop.HeroView(0);
            return count;
        });
        EXPECT_EQ(shots, 5) << "player " << i << " sees the fan of hero 0";
    }
    coop.Run(0.6);
    float owners = coop.In(0, [&](Realtime&) { return slimes[0]->heath; });
    EXPECT_LT(owners, 1000) << "the owner's shots hurt its monster";
    for (int i = 1; i < 3; i++)
        EXPECT_FLOAT_EQ(coop.In(i, [&](Realtime&) { return slimes[static_cast<size_t>(i)]->heath; }), 1000)
            << "a copy's shots hurt nothing on player " << i;
    coop.In(1, [](Realtime&) {
        EXPECT_FLOAT_EQ(*PlayerAttack::BuffFirstDame, 2);
        EXPECT_FLOAT_EQ(*PlayerAttack::critRateFirst, 0.5f);
    });
    // Emptying the bag empties the owner's hand and sends nothing: the copies keep their gun.
    coop.In(0, [](Realtime&) {
        MyBag::s()->ClearAllItem();
        ItemSeams::refeshWeapon->Emit();
    });
    coop.Run(0.3);
    EXPECT_EQ(coop.In(0, [&](Realtime&) { return coop.Hero(0, 0)->playerAttack()->weaponInUse(); }), nullptr);
}

}  // namespace md
