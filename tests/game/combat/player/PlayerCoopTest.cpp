// Three players in one room, each steering its own hero: the copies on the other clients follow
// its facing, its dashes and its fall, and a hit on a copy is left to the hero's owner.
#include <gtest/gtest.h>

#include <memory>

#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "engine/render/SpriteAnimator.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/Characters.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/balance/GamePlay.h"
#include "support/CoopFixture.h"

namespace md {

namespace {

/// Three players in a room, a hero each.
class CoopHeroes : public CoopFixture {
public:
    CoopHeroes() : CoopFixture(Options()) {}

    /// Player `index`'s view of the hero owned by player `owner`.
    ControllPlayer* Hero(int index, int owner) {
        NetworkView* view = View(index, HeroView(owner));
        return view ? view->Get<ControllPlayer>() : nullptr;
    }
    static CoopOptions Options() {
        CoopOptions options;
        options.heroes = true;
        return options;
    }
    int32_t views(int owner) const { return HeroView(owner); }
};

}  // namespace

TEST(PlayerCoop, EachClientSteersItsOwnHeroAndSeesTheOthersAsCopies) {
    CoopHeroes coop;
    for (int i = 0; i < 3; i++)
        for (int owner = 0; owner < 3; owner++) {
            ControllPlayer* hero = coop.Hero(i, owner);
            ASSERT_NE(hero, nullptr) << "player " << i << " sees hero " << owner;
            EXPECT_EQ(hero->hasAuthority(), i == owner);
            EXPECT_EQ(coop.In(i, [](Realtime&) { return ControllPlayer::s(); }) == hero, i == owner);
            EXPECT_EQ(hero->viewId(), coop.views(owner));
            EXPECT_EQ(hero->selectSkinName, "Archer") << "the owner's skin reaches every copy";
        }
}

TEST(PlayerCoop, FacingDashesAndAFallAreMirroredEverywhere) {
    CoopHeroes coop;
    coop.In(1, [&](Realtime&) { coop.Hero(1, 1)->FlipPlayer(false); });
    coop.Run(0.3);
    for (int i = 0; i < 3; i++) EXPECT_FALSE(coop.Hero(i, 1)->isFacingRight) << "player " << i;

    // Every dash shows on the copies, also once a copy's own count of charges would be spent.
    for (int dash = 0; dash < 3; dash++) {
        coop.In(1, [&](Realtime&) {
            ControllPlayer* hero = coop.Hero(1, 1);
            hero->curDashCount = 1;
            hero->SkillAction();
        });
        coop.Run(0.1);
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(coop.Hero(i, 1)->GetObject().Layer(), ControllPlayer::DodgeLayer)
                << "player " << i << ", dash " << dash;
        coop.Run(0.5);
    }

    // A hit on a copy does nothing there; the owner's client applies it, and its bar follows.
    float full = coop.In(2, [](Realtime&) {
        PlayerInfo::s().Energy(0);
        return PlayerInfo::s().Heath();
    });
    ASSERT_GT(full, 10);
    coop.In(0, [&](Realtime&) { coop.Hero(0, 2)->Damage(10, false, OwnerId::Environment); });
    coop.In(2, [&](Realtime&) { coop.Hero(2, 2)->Damage(10, false, OwnerId::Environment); });
    coop.Run(0.3);
    EXPECT_FLOAT_EQ(coop.In(2, [](Realtime&) { return PlayerInfo::s().Heath(); }), full - 10);
    for (int i = 0; i < 2; i++) EXPECT_FLOAT_EQ(coop.Hero(i, 2)->heathBarFill, (full - 10) / full) << "player " << i;

    coop.In(0, [&](Realtime&) { coop.Hero(0, 2)->Damage(500, false, OwnerId::Environment); });
    coop.Run(0.3);
    for (int i = 0; i < 3; i++) EXPECT_TRUE(coop.Hero(i, 2)->GetObject().IsActive()) << "player " << i;

    coop.In(2, [&](Realtime&) { coop.Hero(2, 2)->Damage(500, false, OwnerId::Environment); });
    coop.Run(0.3);
    for (int i = 0; i < 3; i++) EXPECT_FALSE(coop.Hero(i, 2)->GetObject().IsActive()) << "player " << i;

    coop.In(2, [&](Realtime&) { coop.Hero(2, 2)->SetActive(true); });
    coop.Run(0.3);
    for (int i = 0; i < 3; i++) EXPECT_TRUE(coop.Hero(i, 2)->GetObject().IsActive()) << "revived for player " << i;
}

TEST(PlayerCoop, ASkinAndItsSecondFormAreWornOnEveryCopy) {
    CoopHeroes coop;
    auto controller = [&](int i, int owner) {
        return coop.In(i, [&](Realtime&) { return coop.Hero(i, owner)->animator->controller; });
    };
    coop.In(1, [&](Realtime&) {
        Characters::SaveChar()->SelectSkinIndex(3);
        ControllPlayer::RefeshPlayerSkin();
    });
    coop.Run(0.3);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(coop.Hero(i, 1)->selectSkinName, "Shadow Archer") << "player " << i;
        EXPECT_EQ(controller(i, 1), "archer_shadow") << "player " << i;
        EXPECT_EQ(controller(i, 0), "archer") << "player " << i << " keeps hero 0's skin";
    }
    coop.In(1, [&](Realtime&) { coop.Hero(1, 1)->SpecialSkin(); });
    coop.Run(0.6);
    for (int i = 0; i < 3; i++) EXPECT_EQ(controller(i, 1), "archer_fullshadow") << "player " << i;
}

}  // namespace md
