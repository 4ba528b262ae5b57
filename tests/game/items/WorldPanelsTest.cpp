// The panels of the hub and the dungeon that show an item before it is in the bag: the panel
// of the item lying under the player with its scroll card for a passive, the ad pedestal, and
// the character window's skill books. Played in the hub, by walking and with keys and taps.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/dungeon/hub/PlayerEnterPrison.h"
#include "game/dungeon/run/DungeonSeams.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/items/bag/MyBag.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/items/recipes/BookDetailUI.h"
#include "game/items/ui/InfoItemPanel.h"
#include "game/items/ui/SellPanel.h"
#include "game/items/world/ItemMonoSellAds.h"
#include "game/online/ads/CardAds.h"
#include "game/screens/character/Win1.h"
#include "support/GameFixture.h"

namespace md {
namespace {

/// The hub, as a player of the given platform finds it after the character window closed.
struct Hub {
    // Brings up the hub in a fixed order: the settings file, the restart that reads it, the saved
    // entry count, then the scene. The two seconds after loading let the hub settle before the
    // character window is closed.
    explicit Hub(const char* platform = "desktop") {
        std::ofstream(game.DataFolder() / "settings.yaml") << "platform: " << platform << "\n";
        game.Restart();
        *DungeonSeams::loadThroughLoading = [](const std::string&) {};
        // Saved before the scene loads, so that the hub finds a player who has been here before.
        DataManager::Save(PlayerEnterPrison::enterCountKey, 5);
        game.GetApp().LoadScene("Prison");
        game.Run(2s);
        // The window need not exist, so it is closed only when there is one.
        if (UpdatePlayerPanel* window = UpdatePlayerPanel::s()) window->SetPanel(false);
        game.Frame();
    }
    // Lays an item by id and gives it three frames to set itself up. The holder is returned so
    // that a test can remove it again.
    Object* Lay(int id, glm::vec2 at) {
        Object* holder = ItemManager::SpawnNewItem(at, id);
        game.Frames(3);
        return holder;
    }
    // Sets the hero down at the place at once, without steps in between. The 0.2 s afterwards let
    // the game notice what he now stands on or has left.
    void WalkTo(glm::vec2 at) {
        ControllPlayer::s()->GetObject().SetPosition(at);
        game.Run(0.2s);
    }
    // The key is down for one frame and then released, which makes one press. The half second
    // leaves time for the item to reach the bag.
    void PickUpKey() {
        game.Platform().PressKey(Key::E);
        game.Frame();
        game.Platform().ReleaseKey(Key::E);
        game.Run(0.5s);
    }
    // Looks through the bag itself, so an item still lying on the ground or flying to the player
    // does not count.
    bool Has(int id) {
        for (ItemPref* item : MyBag::Items())
            if (item->id == id) return true;
        return false;
    }
    InfoItemPanel& Info() { return *InfoItemPanel::s(); }
    ShowSkillScrollPanel& Scroll() { return *ShowSkillScrollPanel::s(); }
    GameFixture game;
};

TEST(WorldItemPanel, NamesTheItemUnderThePlayerAndAPassiveOpensItsScroll) {
    // The level flag says whether the panel shows a level line, and the scroll flag whether the
    // second panel opens as well. The potion has neither, the gun only a level, the passive both.
    struct Case {
        int id;
        const char* what;
        bool level, scroll;
    };
    Hub hub;
    glm::vec2 at{-0.3f, -0.3f};
    for (Case c :
         {Case{50, "a gun", true, false}, Case{141, "a passive", true, true}, Case{1, "a potion", false, false}}) {
        SCOPED_TRACE(c.what);
        Object* holder = hub.Lay(c.id, at);
        hub.WalkTo(at);
        ASSERT_TRUE(hub.Info().IsOpen());
        // The expected texts come from the catalogue's own item, so the test holds whatever the
        // names and descriptions are.
        ItemPref& item = *ItemManager::GetItem(c.id);
        EXPECT_EQ(hub.Info().nameItem->text, item.getTranslatedName());
        EXPECT_EQ(hub.Info().nameItem->colour, ItemManager::s()->GetColor(item.rareType));
        EXPECT_EQ(hub.Info().rare->text, ToString(item.rareType));
        EXPECT_EQ(hub.Info().lv->GetObject().IsActiveSelf(), c.level);
        if (c.level) EXPECT_EQ(hub.Info().lv->text, "Lv:1");
        EXPECT_TRUE(hub.Info().sellButton->IsActiveSelf()) << "an item lying about may be sold";
        EXPECT_EQ(hub.Scroll().IsOpen(), c.scroll);
        if (c.scroll) {
            EXPECT_EQ(hub.Scroll().nameUI->text, item.getTranslatedName());
            EXPECT_EQ(hub.Scroll().desUI->text, item.getTranslatedDes());
            // The description is also checked for being there at all, since two empty texts would
            // pass the comparison above.
            EXPECT_NE(hub.Scroll().desUI->text, "");
            EXPECT_EQ(hub.Scroll().image->image, item.sprite());
        }
        hub.WalkTo({0.4f, -0.3f});
        EXPECT_FALSE(hub.Info().IsOpen()) << "stepping off closes it";
        EXPECT_FALSE(hub.Scroll().IsOpen());
        // The holder is removed before the next case, which lays its own item on the same spot;
        // two items there would leave open which one the panel names.
        hub.game.GetApp().Destroy(holder);
        hub.game.Frame();
    }

    // A coin shows nothing; it flies to the player on its own.
    hub.WalkTo(at);
    // The player already stands here when the coin is laid, so a panel that opened for coins would
    // be open by the check.
    hub.Lay(777, at);
    EXPECT_FALSE(hub.Info().IsOpen());
}

TEST(WorldItemPanel, ThePickUpKeyTakesTheItemUnderThePlayerAndClosesThePanel) {
    Hub hub;
    glm::vec2 at{-0.3f, -0.3f};
    hub.Lay(231, at);
    hub.WalkTo(at);
    ASSERT_TRUE(hub.Info().IsOpen());
    // The press is enough by itself: no button of the panel is tapped. The panel has to close on
    // its own, since nothing lies under the player any more.
    hub.PickUpKey();
    EXPECT_TRUE(hub.Has(231));
    EXPECT_FALSE(hub.Info().IsOpen());
}

TEST(WorldItemPanel, ItsSellButtonSellsTheItemWhereItLies) {
    Hub hub;
    glm::vec2 at{-0.3f, -0.3f};
    hub.Lay(231, at);
    hub.WalkTo(at);
    // Read before the sale, as the test asks only that the purse grows and not by how much.
    int coins = PlayerInfo::s().Money();
    hub.game.Tap(*hub.Info().sellButton);
    // The first tap sells nothing yet; it opens a second panel that asks, and the sale waits for
    // its yes.
    SellPanel* confirm = SellPanel::s->Get();
    ASSERT_TRUE(confirm && confirm->IsOpen());
    hub.game.Tap(*confirm->panel->Find("box/yes"));
    hub.game.Frames(2);
    EXPECT_GT(PlayerInfo::s().Money(), coins);
    // A holder marked as picked may still be in the scene for a while, so only one that still
    // offers item 231 counts against the sale.
    for (ItemMono* holder : hub.game.FindAll<ItemMono>())
        EXPECT_FALSE(holder->item.Get() && holder->item->id == 231 && !holder->picked) << "the sword is gone";
    EXPECT_FALSE(hub.Info().IsOpen());
    EXPECT_FALSE(hub.Has(231));
}

TEST(AdPedestal, OnAPhoneAWatchedAdMakesItsItemFreeOnADesktopItSellsForGems) {
    // The platform decides how the same pedestal sells, so the whole hub is started anew for each
    // one.
    for (const char* platform : {"android", "desktop"}) {
        SCOPED_TRACE(platform);
        Hub hub(platform);
        bool phone = std::string(platform) == "android";
        ItemMonoSellAds* pedestal = hub.game.Find<ItemMonoSellAds>();
        ASSERT_TRUE(pedestal);
        ASSERT_TRUE(pedestal->item.Get());
        // The id is kept now, because the pedestal and its item may be gone by the time the bag is
        // checked.
        int id = pedestal->item->id;
        EXPECT_EQ(pedestal->textValue->text, phone ? CorvixLocal::GetStringData("ItemsUi", "WatchAdFree")
                                                   : std::to_string(pedestal->FinalValue()));
        hub.WalkTo(pedestal->GetObject().Position());
        EXPECT_FALSE(hub.Info().sellButton->IsActiveSelf()) << "a pedestal's item is not sold back";
        // The gems would pay for the item on either platform. On the phone all 1000 must still be
        // there at the end, which shows that the ad paid.
        PlayerInfo::s().Gem(1000);
        if (phone) {
            hub.PickUpKey();
            EXPECT_EQ(hub.game.Find<AdCard>(), nullptr) << "no ad was loaded yet: the first press loads one";
            hub.PickUpKey();
            AdCard* card = hub.game.Find<AdCard>();
            ASSERT_TRUE(card) << "the ad shows";
            EXPECT_FALSE(hub.Has(id));
            // After 5.2 s the ad has run long enough to earn its reward: the label changes while
            // the card is still open, and the card is closed only then.
            hub.game.Run(5.2s);
            EXPECT_EQ(pedestal->textValue->text, "Free");
            card->Close();
            hub.game.Frames(2);
        }
        int price = pedestal->FinalValue();  // read first: a sold pedestal is gone
        // On the phone this press takes the item that is now free; on the desktop it is the first
        // press and pays the price in gems.
        hub.PickUpKey();
        EXPECT_TRUE(hub.Has(id));
        EXPECT_EQ(PlayerInfo::s().Gem(), phone ? 1000 : 1000 - price);
    }
}

TEST(AdPedestal, AnAdClosedEarlyGivesNothing) {
    Hub hub("android");
    ItemMonoSellAds* pedestal = hub.game.Find<ItemMonoSellAds>();
    ASSERT_TRUE(pedestal && pedestal->item.Get());
    int id = pedestal->item->id;
    hub.WalkTo(pedestal->GetObject().Position());
    hub.PickUpKey();
    // As in the test above, the first press loads the ad and the second shows it.
    hub.PickUpKey();
    AdCard* card = hub.game.Find<AdCard>();
    ASSERT_TRUE(card);
    // The card is closed in the same frame in which it was found, long before the reward is due.
    card->Close();
    hub.game.Frames(2);
    EXPECT_FALSE(pedestal->free);
    // With no gems the item cannot be bought either, so if it reached the bag it would have been
    // given for the unfinished ad.
    PlayerInfo::s().Gem(0);
    hub.PickUpKey();
    EXPECT_FALSE(hub.Has(id)) << "without the reward the pedestal asks for the ad again";
}

// The Archer's books: the first is free and in use; the second costs 600 gems.
TEST(SkillBooks, ABookIsBoughtOnceThenChosenAndOneIsInUse) {
    Hub hub;
    // The character is chosen before the window opens, and the check on the id below makes sure
    // that the books shown are the Archer's.
    Win1::SelectCharIndex(0);
    UpdatePlayerPanel::s()->SetPanel(true);
    hub.game.Frames(2);
    Win1& screen = *Win1::s();
    ASSERT_EQ(screen.curPlayer()->id, "Archer");
    BookDetailUI& book = *BookDetailUI::s();
    // Taps the parent of the book's icon. The ASSERT inside ends only this lambda and not the
    // whole test, and it needs a lambda that returns nothing.
    auto tapBook = [&](int i) {
        hub.game.Tap(*screen.books[static_cast<size_t>(i)]->GetObject().Parent());
        ASSERT_TRUE(book.IsOpen());
    };
    // Two things are saved under such a key: whether the book is owned, read by Load with false
    // for a book never seen, and whether it is in use, read by GetIsUse.
    const std::string key0 = screen.curPlayer()->GetKeySkill(0), key1 = screen.curPlayer()->GetKeySkill(1);

    tapBook(0);
    EXPECT_TRUE(DataManager::Load(key0, false)) << "free: owned when seen";
    EXPECT_TRUE(DataManager::GetIsUse(key0)) << "the default choice";
    EXPECT_FALSE(book.buyButton->IsActiveSelf());
    EXPECT_NE(book.des->text, "");
    EXPECT_EQ(book.Icon->image, ItemManager::GetSprite(156));
    // Closed here so that the IsOpen check in the next tapBook proves that its own tap opened the
    // window.
    book.Close();

    PlayerInfo::s().Gem(100);
    tapBook(1);
    EXPECT_EQ(book.num->text, "600");
    EXPECT_TRUE(book.iconPrice->GetObject().IsActiveSelf());
    ASSERT_TRUE(book.buyButton->IsActiveSelf());
    hub.game.Tap(*book.buyButton);
    // A refused purchase must leave both the book and the 100 gems as they were.
    EXPECT_FALSE(DataManager::Load(key1, false)) << "100 gems buy nothing";
    EXPECT_EQ(PlayerInfo::s().Gem(), 100);

    // 650 - 600 = 50 gems remain. The window stays open from the failed try, and the same button
    // now buys.
    PlayerInfo::s().Gem(650);
    hub.game.Tap(*book.buyButton);
    EXPECT_TRUE(DataManager::Load(key1, false));
    EXPECT_EQ(PlayerInfo::s().Gem(), 50);
    // Buying also chooses the book: no second tap is made, and the first book goes out of use in
    // the same step.
    EXPECT_TRUE(DataManager::GetIsUse(key1));
    EXPECT_FALSE(DataManager::GetIsUse(key0)) << "one book in use";
    EXPECT_FALSE(book.buyButton->IsActiveSelf());
    EXPECT_EQ(Win1::curSkillIndex(), 1);

    // A perk of the book, with the numbers of all its levels.
    ASSERT_FALSE(book.skills.empty());
    // The icon's parent is what takes the tap, as with the books. The list is checked for being
    // empty first, since the first icon has a perk only if there is one.
    hub.game.Tap(*book.skillIcon[0]->GetObject().Parent());
    EXPECT_TRUE(book.skillPanel->IsActiveSelf());
    EXPECT_NE(book.textDes->text, "");
    book.Close();

    tapBook(0);
    // For a book already owned the button's label reads Use in place of a price, and the price
    // icon is hidden.
    EXPECT_EQ(book.num->text, CorvixLocal::GetStringData("ItemsUi", "Use"));
    EXPECT_FALSE(book.iconPrice->GetObject().IsActiveSelf());
    hub.game.Tap(*book.buyButton);
    EXPECT_TRUE(DataManager::GetIsUse(key0));
    EXPECT_FALSE(DataManager::GetIsUse(key1));
    EXPECT_EQ(PlayerInfo::s().Gem(), 50) << "choosing an owned book is free";
    EXPECT_EQ(Win1::curSkillIndex(), 0);
}

}  // namespace
}  // namespace md
