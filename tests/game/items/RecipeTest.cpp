// Upgrade recipes over the bag: one row per distinct recipe of the bag's items, paid by holding
// the row, and checked again when paid so that a missing material takes nothing.
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/items/ItemWorld.h"
#include "game/items/recipes/Recipes.h"
#include "game/items/ui/BagScreen.h"

namespace md {
namespace {

// Drives the recipe panel as a player would, with touches on the bag screen, and reads the outcome
// from the bag's ids and the purse. Items go into the bag first, then the panel is opened, which
// builds its rows from what the bag holds. Paying is tried by holding a row as well as by direct
// calls, the latter to reach the moment when the bag has changed since the row was checked.
class RecipeGame : public ItemWorld {
public:
    RecipeGame() {
        App::Scope scope(game.GetApp());
        game.GetApp().Get<UiSystem>();
        game.Spawn("bag_screen");
        game.Frame();
    }
    UpdatePanel& Panel() { return *UpdatePanel::s->Get(); }
    std::vector<BluePrintPanel*> Rows() { return game.FindAll<BluePrintPanel>(); }
    std::vector<int> BagIds() {
        std::vector<int> ids;
        for (ItemPref* item : MyBag::Items()) ids.push_back(item->id);
        return ids;
    }
    // The bag has to be requested and given a frame before its upgrade button is looked up and
    // tapped.
    void OpenRecipes() {
        App::Scope scope(game.GetApp());
        PlayerSeams::bagRequested->Emit();
        game.Frame();
        Object* button = BagScreen::s()->GetObject().Find("window/bag/upgrade");
        Press(*button, false);
    }
    glm::vec2 Window(Object& object) { return game.WindowPointOf(object); }
    /// A finger on an element, lifted at once or after a second.
    void Press(Object& object, bool hold) {
        glm::vec2 at = Window(object);
        game.Platform().Touch(1, TouchPhase::Began, at);
        game.Frame();
        // The finger stays down for a second of game time, long enough for a row to be paid;
        // without this the touch is a tap.
        if (hold) game.Run(1s);
        game.Platform().Touch(1, TouchPhase::Ended, at);
        game.Frame();
    }
};

TEST(Recipes, HoldingARowPaysItAndTheSameRecipeShowsOnce) {
    RecipeGame world;
    world.Bag().AddItem(world.New(261));
    world.Bag().AddItem(world.New(261));
    world.Bag().AddItem(world.New(602));
    world.Bag().AddItem(world.New(602));
    world.OpenRecipes();
    EXPECT_EQ(world.Panel().BluePrintsList.size(), 2u);
    ASSERT_EQ(world.Rows().size(), 1u) << "two copies with one recipe: one row";
    EXPECT_TRUE(world.Rows()[0]->BuyItemAvalible);

    world.Press(world.Rows()[0]->GetObject(), true);
    // The payment takes one 261 and both 602 and adds a 263 at the end, leaving the other 261 in
    // place.
    EXPECT_EQ(world.BagIds(), (std::vector<int>{261, 263}));
    ASSERT_EQ(world.Rows().size(), 2u) << "the chain's next step and the remaining copy's";
}

TEST(Recipes, ARowDarkensWhenSomethingIsMissingAndCannotBeHeld) {
    RecipeGame world;
    world.Bag().AddItem(world.New(261));
    // The recipe needs two 602 and the bag has one, so the row is shown but dark, and a full hold
    // leaves the bag as it was.
    world.Bag().AddItem(world.New(602));
    world.OpenRecipes();
    ASSERT_EQ(world.Rows().size(), 1u);
    BluePrintPanel& row = *world.Rows()[0];
    EXPECT_FALSE(row.BuyItemAvalible);
    EXPECT_TRUE(row.blackPanel->GetObject().IsActiveSelf());
    world.Press(row.GetObject(), true);
    EXPECT_EQ(world.BagIds(), (std::vector<int>{261, 602}));
}

TEST(Recipes, PayingChecksTheMaterialsAgainAndTakesNothingWhenOneIsGone) {
    RecipeGame world;
    world.Bag().AddItem(world.New(201));
    world.Bag().AddItem(world.New(601));
    world.Bag().AddItem(world.New(601));
    PlayerInfo::s().Money(25);
    world.OpenRecipes();
    ASSERT_EQ(world.Rows().size(), 1u);
    BluePrintPanel& row = *world.Rows()[0];
    ASSERT_TRUE(row.BuyItemAvalible);
    world.Bag().RemoveItem(601);  // gone between the row's check and the payment
    // Called directly, without the hold. One 601 is missing now, so neither the 201, the remaining
    // 601 nor the money may be taken: a payment goes through whole or not at all.
    row.BuySuccess();
    EXPECT_EQ(world.BagIds(), (std::vector<int>{201, 601}));
    EXPECT_EQ(PlayerInfo::s().Money(), 25);

    world.Bag().AddItem(world.New(601));
    // With the second 601 back, the same recipe succeeds: 201 and both 601 become a 208, and the
    // price of 20 brings the purse from 25 to 5.
    EXPECT_TRUE(PayRecipe(row.recipe));
    EXPECT_EQ(world.BagIds(), (std::vector<int>{208}));
    EXPECT_EQ(PlayerInfo::s().Money(), 5);
}

}  // namespace
}  // namespace md
