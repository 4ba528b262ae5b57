// Pictures of the bag screen and its panels at two window sizes, checked for a blank frame;
// with MORROWDEEP_TEST_SHOTS set to a folder they are kept there to be looked at.
#include <cstdlib>

#include <fmt/format.h>

#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/items/ItemWorld.h"
#include "game/items/enchant/DataList.h"
#include "game/items/ui/BagScreen.h"
#include "game/items/ui/EnchantPanel.h"
#include "game/items/ui/UnlockShop.h"
#include "game/screens/LookSupport.h"

namespace md {
namespace {

void Look(GameFixture& game, const std::string& name, glm::ivec2 size) { LookDrawn(game.GetApp(), name, size); }

// Taps a child of the bag screen, named by its path, with one finger at the centre of its
// rectangle. A missing path ends this helper through ASSERT_NE, but not the calling test, which
// goes on to its next picture.
void Click(GameFixture& game, const std::string& path) {
    Object* object = BagScreen::s()->GetObject().Find(path);
    ASSERT_NE(object, nullptr) << path;
    UiSystem& ui = game.GetApp().Get<UiSystem>();
    // Layout runs before the bounds are read, so that the point belongs to what the previous click
    // left on screen. Touch wants window coordinates, hence the conversion from the canvas.
    ui.Layout();
    glm::vec2 at = ui.CanvasToWindow(object->Get<UiRect>()->CanvasBounds().Centre());
    game.Platform().Touch(1, TouchPhase::Began, at);
    // Press and release fall in separate frames, so the interface handles one before the other
    // arrives.
    game.Frame();
    game.Platform().Touch(1, TouchPhase::Ended, at);
    game.Frame();
}

TEST(BagLook, TheGridTheDetailPanelTheRecipesAndTheConfirmation) {
    for (glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{1024, 768}}) {
        ItemWorld world(GameOptions().WithWindow(size));
        GameFixture& game = world.game;
        App::Scope scope(game.GetApp());
        game.GetApp().Get<UiSystem>();
        game.Spawn("bag_screen");
        // Adding order decides the tiles clicked below: t0 holds 50 (the gun), t2 holds 260 (the
        // armour) and t4 the first 602. Inserting an id earlier in this list shifts those paths.
        for (int id : {50, 134, 260, 261, 602, 602, 1, 650, 156, 116, 601}) world.Bag().AddItem(world.New(id));
        PlayerSeams::bagRequested->Emit();
        game.Frames(2);
        Look(game, "bag", size);
        Click(game, "window/bag/grid/t0");
        Look(game, "bag-detail-gun", size);
        Click(game, "window/bag/grid/t2");
        Look(game, "bag-detail-armour", size);
        Click(game, "window/left/detail/panel/slots/s0");
        Look(game, "bag-tiers", size);
        // The tier panel is closed before the clicks return to the bag window behind it.
        Click(game, "tiers/panel/box/close");
        Click(game, "window/bag/upgrade");
        Look(game, "bag-recipes", size);
        Click(game, "window/bag/grid/t4");
        Click(game, "window/left/detail/panel/sell");
        Look(game, "bag-sell", size);
    }
}

TEST(BagLook, TheUnlockShopOnBothTabs) {
    for (glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{1024, 768}}) {
        ItemWorld world(GameOptions().WithWindow(size));
        GameFixture& game = world.game;
        App::Scope scope(game.GetApp());
        game.GetApp().Get<UiSystem>();
        game.Spawn("unlock_shop");
        game.Frame();
        // The spawned shop gets one frame before it is reached through its static accessor, then
        // two more after opening before the picture.
        UnlockItemPanel::s()->Open();
        game.Frames(2);
        Look(game, "unlock-items", size);
        UnlockItemPanel::s()->ChangeTab(1);
        game.Frames(2);
        Look(game, "unlock-enchantments", size);
    }
}

TEST(BagLook, TheSpellPanelWithAnEntryShown) {
    for (glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{1024, 768}}) {
        ItemWorld world(GameOptions().WithWindow(size));
        GameFixture& game = world.game;
        App::Scope scope(game.GetApp());
        game.GetApp().Get<UiSystem>();
        game.Spawn("spell_panel");
        game.Frame();
        std::vector<const EnchantmentRecord*> all = DataList::singleton()->avaliblesEnchantments();
        // Unlocks at most the first ten. The lines after it index up to all[2], so the list has to
        // hold three entries: two put in use and a third shown.
        for (size_t i = 0; i < all.size() && i < 10; i++) all[i]->isUnlock(true);
        all[0]->inUse(true);
        all[1]->inUse(true);
        EnchantPanel::s()->Open();
        EnchantPanel::s()->ShowInfo(all[2]->Id());
        game.Frames(2);
        Look(game, "spells", size);
    }
}

}  // namespace
}  // namespace md
