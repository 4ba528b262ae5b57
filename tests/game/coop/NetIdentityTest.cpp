// The switches that show a scene's parts only in co-op, or only alone.
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "game/coop/NetID.h"
#include "game/foundation/balance/GamePlay.h"
#include "support/GameFixture.h"

namespace md {

TEST(NetIdentity, AnObjectIsShownAloneOrInCoopAsItsSwitchSays) {
    struct Case {
        bool coop, reverse, shown;
    };
    // An object is shown exactly when coop and reverse are equal: without reverse it is a part for
    // playing alone, with reverse a part for co-op.
    for (const Case& c :
         std::vector<Case>{{false, false, true}, {true, false, false}, {false, true, false}, {true, true, true}}) {
        GameFixture game;
        *GamePlay::isMultiplay = c.coop;
        Object* object = game.GetApp().CreateObject("only");
        object->Add<DisableObjectMultiplay>()->reverse = c.reverse;
        // The switch acts during the frame, so the flag and reverse must both be set before it.
        game.Frame();
        EXPECT_EQ(object->IsActiveSelf(), c.shown) << "co-op " << c.coop << ", reverse " << c.reverse;
    }
}

TEST(NetIdentity, ComponentsAreSwitchedOnEachEnableAndAnEmptyEntryIsSkipped) {
    GameFixture game;
    App& app = game.GetApp();
    Object* target = app.CreateObject("target");
    NetID* tag = target->Add<NetID>();
    Object* gone = app.CreateObject("gone");
    Object* holder = app.CreateObject("holder");
    // Inactive from the start, so that each SetActive(true) below is a fresh enable that runs the
    // switcher.
    holder->SetActive(false);
    auto* switcher = holder->Add<AutoInitCompomentMultiplay>();
    switcher->componentType = "NetID";
    switcher->components = {Ref<Object>(gone), Ref<Object>(target)};
    // The emptied entry stands before target, so a loop that stopped there would leave tag
    // unswitched.
    app.Destroy(gone);
    game.Frame();

    for (bool coop : {true, false, true}) {
        *GamePlay::isMultiplay = coop;
        holder->SetActive(false);
        holder->SetActive(true);
        EXPECT_EQ(tag->IsEnabled(), coop);
    }
    // The loop ended with co-op on, so reversing must now turn the component off.
    switcher->isRevese = true;
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_FALSE(tag->IsEnabled()) << "reversed: on only alone";
}

}  // namespace md
