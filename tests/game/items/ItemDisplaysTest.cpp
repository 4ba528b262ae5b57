// The small display pieces of the item screens: the world label, the catalogue picture, the two
// grid layout helpers, and the bag filler of test scenes.
#include "engine/render/WorldText.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/devtools/DevConsole.h"
#include "game/foundation/effects/EffManager.h"
#include "game/items/ItemWorld.h"
#include "game/items/bag/AutoAddItem.h"
#include "game/items/enchant/DataList.h"
#include "game/items/ui/EnchantPanel.h"
#include "game/items/ui/GridLayouts.h"
#include "game/items/ui/ItemDisplays.h"
#include "game/items/ui/UnlockShop.h"
#include "support/LogCounter.h"

namespace md {
namespace {

// Exercises small interface components by building them on bare objects or opening a real panel,
// running frames and reading back sizes, positions, images or bag contents. Layout and pictures
// are applied during frames, not at the moment a field is set, so each check follows a frame or a
// short run. Objects are created inside an app scope because the singletons and statics used here
// belong to the current app. The helper at the top lists the bag's ids in order and skips empty
// references.
std::vector<int> BagIds() {
    std::vector<int> ids;
    for (const Ref<ItemPref>& item : *MyBag::items)
        if (item.Get()) ids.push_back(item->id);
    return ids;
}

TEST(ItemDisplays, TheWorldLabelStandsOverItsTargetInTheColourAskedButAlwaysSeeThrough) {
    ItemWorld world;
    App::Scope scope(world.game.GetApp());
    world.game.Spawn("effect_manager");
    Object* target = world.game.GetApp().CreateObject("target");
    target->SetPosition({1.0f, -2.0f});
    Object* label = EffManager::s()->Spawn("Revolver", {0.2f, 0.4f, 1.0f, 1.0f}, *target);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Parent(), target);
    // The label hangs 0.065 to the right of its target and 0.18 above it: 1.0 becomes 1.065 and
    // -2.0 becomes -1.82.
    EXPECT_NEAR(label->Position().x, 1.065f, 1e-5);
    EXPECT_NEAR(label->Position().y, -1.82f, 1e-5);
    WorldText* text = label->Get<WorldText>();
    EXPECT_EQ(text->text, "Revolver");
    // The alpha passed in is replaced by 165 of 255, about 0.65, whether the caller asks for 1 as
    // here or for 0 as below.
    EXPECT_EQ(text->colour, glm::vec4(0.2f, 0.4f, 1.0f, 165 / 255.0f));

    label->Get<SetTextItemInfo>()->SetText("Gone", {1, 0, 0, 0});
    EXPECT_EQ(text->colour, glm::vec4(1, 0, 0, 165 / 255.0f)) << "a clear colour still shows";
}

TEST(ItemDisplays, ACataloguePictureShowsItsItemAndAMissingItemIsLoggedByItsId) {
    ItemWorld world;
    App::Scope scope(world.game.GetApp());
    world.game.GetApp().Get<UiSystem>();
    world.game.Spawn("unlock_shop");
    world.game.Frame();
    UnlockItemPanel::s()->Open();
    world.game.Frame();
    Object& panel = UnlockItemPanel::s()->GetObject();
    // Two pictures from different places in the shop prove that the component set the image: both
    // must show the catalogue's sprite for the clock.
    for (const char* path : {"panel/box/clocks/icon", "panel/box/card0/buy/coin"}) {
        Object* icon = panel.Find(path);
        ASSERT_NE(icon, nullptr) << path;
        ASSERT_NE(icon->Get<SetItemUiSprite>(), nullptr) << path;
        EXPECT_EQ(icon->Get<UiImage>()->image, ItemManager::GetSprite(ItemIds::Clock)) << path;
    }

    LogCounter log;
    Object* stray = world.game.GetApp().CreateObject("stray", &panel);
    stray->Add<UiRect>();
    stray->Add<UiImage>()->image = "ui_panel";
    // No item has this id. The component must leave the image it finds untouched and log the id
    // once, so that a wrong number in a template can be traced.
    stray->Add<SetItemUiSprite>()->id = 99999;
    world.game.Frame();
    EXPECT_EQ(stray->Get<UiImage>()->image, "ui_panel") << "the picture stays as it was";
    EXPECT_EQ(log.Count("SetItemUiSprite: no picture for item 99999"), 1);
}

// A grid of three children, cells 30 by 20 with 5 between them, sized by the flags.
TEST(ItemDisplays, TheExpandingGridGrowsByItsCellsAlongTheAxesItIsFreeIn) {
    struct Case {
        bool x, y;
        glm::vec2 size;
    };
    // Each flag holds the other axis: x alone keeps the height at 7, y alone keeps the width at 9,
    // both keep the whole size, and neither lets both axes grow. A growing axis gets one cell plus
    // spacing for each child, the last included: 3 * (30 + 5) = 105 wide and 3 * (20 + 5) = 75
    // high.
    for (const Case& c : {Case{false, false, {105, 75}}, Case{true, false, {105, 7}}, Case{false, true, {9, 75}},
                          Case{true, true, {9, 7}}}) {
        ItemWorld world;
        App::Scope scope(world.game.GetApp());
        Object* grid = world.game.GetApp().CreateObject("grid");
        grid->Add<UiRect>()->size = {9, 7};
        LayoutGroup* layout = grid->Add<LayoutGroup>();
        layout->kind = LayoutGroup::Kind::Grid;
        layout->cell = {30, 20};
        layout->spacing = 5;
        ExpandGridUI* expand = grid->Add<ExpandGridUI>();
        expand->x = c.x;
        expand->y = c.y;
        for (int i = 0; i < 3; i++) world.game.GetApp().CreateObject("child", grid)->Add<UiRect>();
        world.game.Frame();
        EXPECT_EQ(grid->Get<UiRect>()->size, c.size) << "x " << c.x << ", y " << c.y;
    }
}

TEST(ItemDisplays, TheExpandingGridFollowsItsChildrenOnlyWhileAskedTo) {
    ItemWorld world;
    App::Scope scope(world.game.GetApp());
    Object* grid = world.game.GetApp().CreateObject("grid");
    grid->Add<UiRect>();
    grid->Add<LayoutGroup>()->cell = {10, 10};
    ExpandGridUI* expand = grid->Add<ExpandGridUI>();
    expand->y = true;
    world.game.Frame();
    world.game.GetApp().CreateObject("child", grid)->Add<UiRect>();
    world.game.Frames(3);
    // The grid was measured while it had no children, so its height stays 0 although a child has
    // been added since.
    EXPECT_EQ(grid->Get<UiRect>()->size.y, 0) << "sized on its first frame only";
    expand->fixUpdate = true;
    world.game.Frames(3);
    // With the flag on, the size is taken again on later frames. One child gives 14: the cell's 10
    // plus 4, the spacing this test leaves at its default.
    EXPECT_EQ(grid->Get<UiRect>()->size.y, 14);
}

TEST(ItemDisplays, AFlickedGridPlacesItsChildrenOnceAndThenLeavesThemWhereTheyAreMoved) {
    ItemWorld world;
    App::Scope scope(world.game.GetApp());
    world.game.GetApp().Get<UiSystem>();
    Object* canvas = world.game.Spawn("unlock_shop");
    Object* grid = world.game.GetApp().CreateObject("grid", canvas);
    grid->Add<UiRect>()->size = {100, 100};
    MyGridLayoutGroup* layout = grid->Add<MyGridLayoutGroup>();
    layout->kind = LayoutGroup::Kind::Grid;
    layout->cell = {20, 20};
    layout->spacing = 10;
    layout->columns = 2;
    // The layout starts switched off, so the children keep the position they were created with
    // until the flick.
    layout->SetEnabled(false);
    std::vector<UiRect*> children;
    for (int i = 0; i < 3; i++) children.push_back(world.game.GetApp().CreateObject("child", grid)->Add<UiRect>());
    world.game.Frames(2);
    EXPECT_EQ(children[1]->position, glm::vec2(0, 0)) << "switched off: nothing placed";

    layout->Flick();
    world.game.Frames(2);
    EXPECT_TRUE(layout->IsEnabled());
    // Cell and spacing make a step of 30. With two columns the second child stands one step to the
    // right and the third wraps to the next row, which lies at negative y.
    EXPECT_EQ(children[1]->position, glm::vec2(30, 0));
    EXPECT_EQ(children[2]->position, glm::vec2(0, -30));
    world.game.Run(std::chrono::milliseconds(150));
    EXPECT_FALSE(layout->IsEnabled()) << "off again a tenth of a second later";
    // A layout still running would move this child back to (0, -30) on the next frame, so the
    // hand-set position lasting shows that it has stopped.
    children[2]->position = {55, -55};
    world.game.Frames(3);
    EXPECT_EQ(children[2]->position, glm::vec2(55, -55));
}

TEST(ItemDisplays, TheSpellListIsLaidOutInRowsOfSix) {
    ItemWorld world;
    App::Scope scope(world.game.GetApp());
    world.game.GetApp().Get<UiSystem>();
    world.game.Spawn("spell_panel");
    world.game.Frame();
    int shown = 0;
    // Unlocks the first eight enchantments before the panel opens, enough to fill one row of six
    // and begin another.
    for (const EnchantmentRecord* record : DataList::singleton()->avaliblesEnchantments())
        if (shown++ < 8) record->isUnlock(true);
    EnchantPanel::s()->Open();
    world.game.Run(std::chrono::milliseconds(200));
    Object* list = EnchantPanel::s()->spellPoint.Get();
    std::vector<EnchantItemUI*> entries;
    for (Object* child : list->Children())
        if (!child->IsDestroyed()) entries.push_back(child->Get<EnchantItemUI>());
    ASSERT_EQ(entries.size(), 8u);
    // Entries are 62 apart: the sixth, index 5, ends the first row at x = 310.
    EXPECT_EQ(entries[5]->Get<UiRect>()->position, glm::vec2(5 * 62, 0));
    EXPECT_EQ(entries[6]->Get<UiRect>()->position, glm::vec2(0, -62)) << "the seventh starts the second row";
    const EnchantmentRecord* first = DataList::singleton()->avaliblesEnchantments().front();
    EXPECT_EQ(entries[0]->data.Id(), first->Id());
    EXPECT_EQ(entries[0]->icon->image, first->Icon);
}

TEST(ItemDisplays, TheBagFillerAddsItsItemsInOrderAMomentAfterTheStartWhenTheConsoleAllows) {
    // The second round sets a console code that is off by one, in a world of its own. The filler
    // must then add nothing even after its delay.
    for (bool allowed : {true, false}) {
        ItemWorld world;
        App::Scope scope(world.game.GetApp());
        *DevConsole::secCode = allowed ? DevConsole::AccessCode() : DevConsole::AccessCode() + 1;
        Object* filler = world.game.GetApp().CreateObject("filler");
        // The repeated 201 shows that duplicates are added again and the order is kept.
        filler->Add<AutoAddItem>()->itemId = {201, 50, 201};
        world.game.Frames(2);
        EXPECT_TRUE(BagIds().empty()) << "not yet";
        world.game.Run(std::chrono::milliseconds(150));
        EXPECT_EQ(BagIds(), allowed ? (std::vector<int>{201, 50, 201}) : std::vector<int>{}) << "allowed " << allowed;
    }
}

}  // namespace
}  // namespace md
