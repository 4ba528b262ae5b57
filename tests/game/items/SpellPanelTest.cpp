// The enchantment loadout: three at most in use; the others unlocked are listed below it.
#include "engine/ui/UiSystem.h"
#include "game/items/ItemWorld.h"
#include "game/items/enchant/DataList.h"
#include "game/items/ui/EnchantPanel.h"

namespace md {
namespace {

// Puts the spell panel into a game and unlocks the first five available enchantments before it
// opens, so the tests know which rows will be listed and in what order.
class SpellGame : public ItemWorld {
public:
    SpellGame() {
        App::Scope scope(game.GetApp());
        game.GetApp().Get<UiSystem>();
        game.Spawn("spell_panel");
        game.Frame();
        // The records go in table order, so unlocked[0] is the first one taken into the loadout
        // below and unlocked[3] the one that finds it full. Past five the loop goes on but unlocks
        // nothing.
        for (const EnchantmentRecord* record : DataList::singleton()->avaliblesEnchantments())
            if (unlocked.size() < 5) {
                record->isUnlock(true);
                unlocked.push_back(record);
            }
    }
    EnchantPanel& Panel() { return *EnchantPanel::s(); }
    void Tap(Object& object) { game.Tap(object); }
    void Tap(const std::string& path) { Tap(*Panel().GetObject().Find(path)); }
    std::vector<int> Listed() {
        std::vector<int> ids;
        // Rows already marked destroyed can still be found, so they are skipped here and in Entry;
        // otherwise a row just taken would count as listed.
        for (EnchantItemUI* entry : game.FindAll<EnchantItemUI>())
            if (!entry->GetObject().IsDestroyed()) ids.push_back(entry->data.Id());
        return ids;
    }
    EnchantItemUI& Entry(int id) {
        for (EnchantItemUI* entry : game.FindAll<EnchantItemUI>())
            if (!entry->GetObject().IsDestroyed() && entry->data.Id() == id) return *entry;
        // A missing row ends the test with an exception, as there is no entry a reference could be
        // bound to.
        throw std::runtime_error("not listed");
    }
    std::vector<const EnchantmentRecord*> unlocked;
};

TEST(SpellPanel, AFourthEnchantmentFindsTheLoadoutFullAndATakenOneReturnsToTheList) {
    SpellGame world;
    world.Panel().Open();
    ASSERT_EQ(world.Listed().size(), 5u);
    // The row is looked up again by id on each pass, because taking an enchantment changes the
    // list. Three passes leave 5 - 3 = 2 rows.
    for (int i = 0; i < 3; i++) {
        world.Tap(world.Entry(world.unlocked[i]->Id()).GetObject());
        world.Tap("panel/box/info/use");
    }
    EXPECT_EQ(world.Panel().enchantments.size(), 3u);
    EXPECT_EQ(world.Listed().size(), 2u);

    world.Tap(world.Entry(world.unlocked[3]->Id()).GetObject());
    EXPECT_TRUE(world.Panel().info->IsActiveSelf()) << "the info box opens";
    world.Tap("panel/box/info/use");
    EXPECT_EQ(world.Panel().enchantments.size(), 3u) << "full: the loadout stays at three";
    EXPECT_FALSE(world.unlocked[3]->inUse());

    // Slot 0 holds the first one taken, unlocked[0]. Tapping it puts it back: 3 - 1 = 2 in the
    // loadout and 2 + 1 = 3 in the list.
    world.Tap("panel/box/slot0");
    EXPECT_FALSE(world.unlocked[0]->inUse());
    EXPECT_EQ(world.Panel().enchantments.size(), 2u);
    EXPECT_EQ(world.Listed().size(), 3u);
}

}  // namespace
}  // namespace md
