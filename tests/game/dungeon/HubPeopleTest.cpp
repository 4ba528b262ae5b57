/*
 * Visits the hub scene and deals with its people as a player does: stand next to one, press the
 * pick-up button, then look at the bubble, panel or animation that follows. Yard loads the scene
 * and offers these steps to the tests. It also fails a test during which errors were logged.
 * Talking takes game time, since bubbles type their text and animations change state over frames,
 * so the tests run the game between an action and its check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/WorldText.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/dungeon/hub/HubPeople.h"
#include "game/dungeon/hub/PlayerEnterPrison.h"
#include "game/dungeon/run/DungeonSeams.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/recipes/Recipes.h"
#include "game/items/ui/BagScreen.h"
#include "game/items/ui/EnchantPanel.h"
#include "game/items/ui/UnlockShop.h"
#include "game/items/world/ItemMono.h"
#include "game/online/mail/EmailPanel.h"
#include "game/screens/achievements/AchievementPanel.h"
#include "game/screens/character/Win1.h"
#include "support/GameFixture.h"

namespace md {
namespace {

struct Yard {
    Yard() : errorsAtStart(Log::ErrorCount()) {
        *DungeonSeams::loadThroughLoading = [](const std::string&) {};
        // With 5 visits already counted, this is not the second one, on which the hub opens its
        // review prompt. That window would otherwise stand over the yard.
        DataManager::Save(PlayerEnterPrison::enterCountKey, 5);
        Enter();
    }
    // The body runs before `game` is destroyed, and `game` is built before errorsAtStart is read,
    // so the check covers the test itself and not the fixture's own start and end.
    ~Yard() { EXPECT_EQ(Log::ErrorCount(), errorsAtStart) << "errors were logged"; }
    void Enter() {
        game.GetApp().LoadScene("Prison");
        game.Run(2s);
        // Closes the character window if there is one, so that a test which finds it open knows
        // its own talk opened it.
        if (UpdatePlayerPanel* window = UpdatePlayerPanel::s()) window->SetPanel(false);
    }
    /// Walks up to a person of the yard and presses the pick-up button.
    void TalkTo(const std::string& name) {
        Object* person = game.FindByName(name);
        ASSERT_TRUE(person) << name;
        ControllPlayer::s()->GetObject().SetPosition(person->Position());
        game.Run(0.2s);
        ControllPlayer::s()->PickupClick();
        game.Frame();
    }
    // A missing person, or one without a bubble, gives an empty string, so the caller's comparison
    // fails with a readable message instead of a null access.
    std::string Said(const std::string& name) {
        Object* person = game.FindByName(name);
        auto* talk = person ? person->Get<TalkNPCAnimation>() : nullptr;
        return talk ? talk->Shown() : "";
    }
    /// A root of the scene, shown or not.
    Object* Root(const std::string& name) {
        for (Object* root : game.GetApp().Roots())
            if (root->Name() == name) return root;
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
    GameFixture game;
    int errorsAtStart;
};

TEST(HubPeople, TheTrainerOpensTheCharacterWindow) {
    Yard yard;
    yard.TalkTo("trainer");
    ASSERT_TRUE(UpdatePlayerPanel::s());
    EXPECT_TRUE(UpdatePlayerPanel::s()->IsOpen());
}

TEST(HubPeople, TheTotemStandsOnlyOnceTheNormalModeIsCompleted) {
    Yard yard;
    ASSERT_TRUE(yard.Root("totem"));
    EXPECT_FALSE(yard.Root("totem")->IsActiveSelf());
    PlayerInfo::CompleteNormal(true);
    // The scene is loaded again so that it is set up with the mode completed, and the totem is
    // then looked up anew because the first one belonged to the earlier load.
    yard.Enter();
    ASSERT_TRUE(yard.Root("totem"));
    EXPECT_TRUE(yard.Root("totem")->IsActiveSelf());
}

TEST(HubPeople, ABubbleTypesItsLineStaysAndFadesOut) {
    Yard yard;
    auto* talk = yard.game.FindByName("smith")->Get<TalkNPCAnimation>();
    talk->GenerateText("0123456789");
    // After 0.3 s at least 3 of the 10 characters must show but not all, and by 0.7 s the whole
    // line. A steady typing speed of about 15 to 33 characters a second fits both checks.
    yard.game.Run(0.3s);
    std::string early = talk->Shown();
    EXPECT_GT(early.size(), 2u);
    EXPECT_LT(early.size(), 10u);
    yard.game.Run(0.4s);
    EXPECT_EQ(talk->Shown(), "0123456789");
    auto* bubble = talk->textMess.Get();
    // Still fully opaque just after the line is complete; the fade must come within the 5 s that
    // follow.
    EXPECT_FLOAT_EQ(bubble->colour.a, 1);
    yard.game.Run(5s);
    EXPECT_FLOAT_EQ(bubble->colour.a, 0) << "faded out";
}

// The chicken's prices: the first re-roll costs 10 coins and each next one 10 more plus up to
// a fifth of the coins left.
TEST(HubPeople, TheChickenAsksThenSellsARerollForItsRisingPrice) {
    Yard yard;
    Object* chicken = yard.game.Spawn("hub_chicken", {0.3f, -0.2f});
    chicken->SetName("chicken");
    yard.game.Frames(2);
    auto* shop = chicken->Get<NpcInteractive_chicken>();
    // Allows exactly three paid re-rolls, which the steps below use up one by one.
    shop->RefeshTimeMax = 3;
    EXPECT_EQ(chicken->Find("podium/slot0")->Children().size(), 1u) << "each slot holds an offer";
    // Looks the child up at every call, because a re-roll replaces the object in the slot and a
    // stored pointer would be left behind.
    auto offer = [chicken] { return chicken->Find("podium/slot0")->Children().front(); };
    ASSERT_TRUE(offer()->Get<ItemMonoSell>()) << "an offer is a shop pedestal";
    yard.game.Frames(2);
    EXPECT_TRUE(offer()->Get<ItemMonoSell>()->item) << "with an item for sale";
    // A Ref can be asked later whether its object still exists, which a plain pointer could not
    // tell.
    Ref<Object> firstOffer(offer());

    // 5 coins against a price of 10: the first talk asks, the second tries to buy and is refused.
    // Money and price stay as they were, and no re-roll is used up.
    PlayerInfo::s().Money(5);
    yard.TalkTo("chicken");
    EXPECT_TRUE(shop->showedText);
    yard.game.Run(2s);
    EXPECT_EQ(yard.Said("chicken"), "Refesh for 10 coints ?");
    yard.TalkTo("chicken");
    yard.game.Run(3s);
    EXPECT_EQ(yard.Said("chicken"), "Sorry hooman! There's nothing i can do...");
    EXPECT_EQ(PlayerInfo::s().Money(), 5);
    EXPECT_EQ(shop->cost, 10);

    // Paying 10 of 10 coins leaves 0, so the next price is 10 + 10 + a fifth of 0 = 20.
    PlayerInfo::s().Money(10);
    yard.TalkTo("chicken");
    yard.TalkTo("chicken");
    EXPECT_EQ(PlayerInfo::s().Money(), 0);
    EXPECT_EQ(shop->cost, 20) << "nothing left: exactly 10 more";
    yard.game.Frames(2);
    EXPECT_FALSE(firstOffer) << "the re-roll takes the old offer away";
    EXPECT_TRUE(offer()->Get<ItemMonoSell>()) << "and stocks the podium anew";
    EXPECT_EQ(shop->RefeshTimeMax, 2);

    // Paying 20 of 1000 leaves 980. The next price is at least 20 + 10 = 30, and at most a fifth
    // of 980, which is 196, above that.
    PlayerInfo::s().Money(1000);
    yard.TalkTo("chicken");
    yard.TalkTo("chicken");
    EXPECT_EQ(PlayerInfo::s().Money(), 980);
    EXPECT_GE(shop->cost, 30);
    EXPECT_LE(shop->cost, 30 + 196);

    // More than enough for any price up to 226, so the third re-roll goes through and brings
    // RefeshTimeMax from 1 to 0.
    PlayerInfo::s().Money(100000);
    yard.TalkTo("chicken");
    yard.TalkTo("chicken");
    EXPECT_EQ(shop->RefeshTimeMax, 0);
    yard.TalkTo("chicken");
    yard.game.Run(0.5s);
    EXPECT_EQ(yard.Said("chicken"), "...");
    EXPECT_FALSE(shop->showedText) << "no re-rolls left: only \"...\"";
}

TEST(HubPeople, TheCultistBowsOnlyAfterAPurchaseInTheUnlockShop) {
    Yard yard;
    CultistNPC* cultist = CultistNPC::s();
    ASSERT_TRUE(cultist);
    // The same call is made with the flag down and then up, so the bow seen after the second one
    // comes from the flag and not from Refesh alone.
    cultist->Refesh();
    EXPECT_FALSE(*CultistNPC::thanks);
    *CultistNPC::thanks = true;
    cultist->Refesh();
    yard.game.Frame();
    EXPECT_EQ(cultist->animator->State(), "thanks");
    yard.game.Run(1s);
    EXPECT_EQ(cultist->animator->State(), "idle");
}

/// Whether a panel object is on screen.
bool Shown(const Ref<Object>& panel) { return panel && panel->IsActive(); }

// Each person, walked up to and spoken to with the pick-up key, opens their panel.
TEST(HubPeople, EachPersonOpensTheirPanelWhenTheyAreSpokenTo) {
    // `open` and `close` are functions because the panels have to be looked up at the moment of
    // the check; `open` tests s() first, so a panel that does not exist counts as closed.
    struct Case {
        const char* person;
        std::function<bool()> open;
        std::function<void()> close;
    };
    std::vector<Case> cases = {
        {"trainer", [] { return UpdatePlayerPanel::s() && UpdatePlayerPanel::s()->IsOpen(); },
         [] { UpdatePlayerPanel::s()->SetPanel(false); }},
        {"smith",
         [] {
             return BagScreen::s() && BagScreen::s()->isOn && UpdatePanel::s->Get() &&
                    Shown(UpdatePanel::s->Get()->panel);
         },
         [] { BagScreen::s()->ExitButtonClick(); }},
        {"archivist", [] { return AchievementPanel::s() && AchievementPanel::s()->IsOpen(); },
         [] { AchievementPanel::s()->SetPanel(false); }},
        {"postman", [] { return EmailSys::EmailPanel::s() && Shown(EmailSys::EmailPanel::s()->panel); },
         [] { EmailSys::EmailPanel::s()->SetPanel(false); }},
        {"enchanter", [] { return EnchantPanel::s() && Shown(EnchantPanel::s()->panel); },
         [] { EnchantPanel::s()->SetPanel(false); }},
        {"cultist", [] { return UnlockItemPanel::s() && Shown(UnlockItemPanel::s()->mainPanel); },
         [] { UnlockItemPanel::s()->SetPanel(false); }},
    };
    // One yard serves every person, so each panel has to be closed again before the next person is
    // approached.
    Yard yard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.person);
        EXPECT_FALSE(c.open()) << "closed before";
        Object* person = yard.game.FindByName(c.person);
        ASSERT_TRUE(person);
        ControllPlayer::s()->GetObject().SetPosition(person->Position() + glm::vec2(0, -0.1f));
        yard.game.Run(0.2s);
        // Sends a real key press through the platform, where TalkTo calls PickupClick directly, so
        // the key binding is covered too. The key is released and a frame run so that the next
        // person gets a fresh press.
        yard.game.Platform().PressKey(Key::E);
        yard.game.Frame();
        yard.game.Platform().ReleaseKey(Key::E);
        yard.game.Frame();
        EXPECT_TRUE(c.open());
        c.close();
        yard.game.Frame();
        EXPECT_FALSE(c.open()) << "closed after";
    }
}

TEST(HubPeople, TheCultistBowsWhenTheShopClosesAfterAnUnlock) {
    Yard yard;
    yard.TalkTo("cultist");
    ASSERT_TRUE(UnlockItemPanel::s());
    // The balance is set to a known amount, so any price paid shows as less than 50.
    SaveData::clock(50);
    ItemUnlockUI* card = UnlockItemPanel::s()->itemUnlockUIs[0].Get();
    ASSERT_TRUE(card && card->GetObject().IsActive());
    yard.game.Tap(*card->GetObject().Find("buy"));
    EXPECT_LT(SaveData::clock(), 50) << "paid";
    // Closing the shop is what brings on the bow: unlike the earlier cultist test, this one
    // neither sets the flag nor calls Refesh itself.
    UnlockItemPanel::s()->SetPanel(false);
    yard.game.Frame();
    EXPECT_EQ(CultistNPC::s()->animator->State(), "thanks");
}

TEST(HubPeople, TheTrainingDummyTakesAHitAndShowsIt) {
    Yard yard;
    auto* dummy = yard.game.FindByName("dummy")->Get<TrainingDummy>();
    // 12.4 reads as "12" whether it is rounded or cut, so the test asks only for a whole number in
    // the bubble.
    dummy->Damage(12.4f, false, -1);
    yard.game.Run(0.2s);
    EXPECT_EQ(yard.Said("dummy"), "12");
    EXPECT_EQ(dummy->animator->State(), "hit");
}

}  // namespace
}  // namespace md
