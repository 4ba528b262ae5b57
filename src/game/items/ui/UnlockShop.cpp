/*
 * Offers locked items and enchantments for clocks, and gives one enchantment away as a reward.
 * UnlockItemPanel fills its cards from the catalogue or the enchantment table, according to
 * `curTab`. A card's BuyProcess hands the price and two callbacks to PlayerInfo; the success
 * callback marks the entry unlocked and refreshes the shop, which fills the cards afresh.
 * SpellRewardItemPanel chooses its offer when it opens and unlocks it in ReciveButton.
 * Enchantments are remembered by id, which is also their index in the table.
 */
#include "game/items/ui/UnlockShop.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/items/enchant/DataList.h"

namespace md {

namespace {
constexpr int Cards = 3;

void ShowSprite(UiImage* image, const std::string& sprite) {
    if (!image) return;
    image->image = sprite;
    glm::vec2 native = image->NativeSize();
    // The longer side is fitted to 64, with at most a doubling: 128x64 becomes 64x32, and 16x16
    // becomes 32x32. The width test keeps the division away from zero.
    if (UiRect* rect = image->GetObject().Get<UiRect>(); rect && native.x > 0)
        rect->size = native * std::min(2.0f, 64 / std::max(native.x, native.y));
}
}  // namespace

// ---- a card

void ItemUnlockProcess::Describe(Type<ItemUnlockProcess>& type) {
    type.Field("key", &ItemUnlockProcess::key)
        .Field("amount", &ItemUnlockProcess::amount)
        .Field("moneyID", &ItemUnlockProcess::moneyID)
        .Method("BuyProcess", &ItemUnlockProcess::BuyProcess);
}

void ItemUnlockUI::Describe(Type<ItemUnlockUI>& type) {
    type.Extends<ItemUnlockProcess>()
        .Field("icon", &ItemUnlockUI::icon)
        .Field("price", &ItemUnlockUI::price)
        .Field("nameItem", &ItemUnlockUI::nameItem);
}

void ItemUnlockUI::SetUp(ItemPref& item) {
    // The other kind of offer is cleared in both SetUp methods, because cards are reused when the
    // tab changes and BuyProcess prefers an item over an enchantment.
    enchantment = -1;
    itemPref = Ref<ItemPref>(&item);
    ShowSprite(icon.Get(), item.sprite());
    if (UiText* name = nameItem.Get()) {
        std::string translated = item.getTranslatedName();
        name->text = translated.empty() ? item.nameItem : translated;
    }
    if (UiText* cost = price.Get()) cost->text = std::to_string(item.clockToUnlock);
    GetObject().SetActive(true);
}

void ItemUnlockUI::SetUp(const EnchantmentRecord& record) {
    itemPref = Ref<ItemPref>();
    enchantment = record.Id();
    ShowSprite(icon.Get(), record.Icon);
    if (UiText* name = nameItem.Get()) name->text = record.Name;
    if (UiText* cost = price.Get()) cost->text = std::to_string(record.clockToUnlock);
    GetObject().SetActive(true);
}

void ItemUnlockUI::Clear() {
    itemPref = Ref<ItemPref>();
    enchantment = -1;
    GetObject().SetActive(false);
}

void ItemUnlockUI::BuyProcess() {
    ItemPref* item = itemPref.Get();
    DataList* table = DataList::singleton();
    const EnchantmentRecord* record = nullptr;
    // The id is checked against the table before it is used as an index, so -1 or an id past the
    // end leaves `record` null.
    if (!item && table && enchantment >= 0 && enchantment < static_cast<int>(table->enchantments.size()))
        record = &table->enchantments[enchantment];
    // -1 means nothing to buy: an empty card, or an entry whose own price is -1. A price of 0
    // still goes through the purchase.
    int cost = item ? item->clockToUnlock : record ? record->clockToUnlock : -1;
    if (cost == -1) {
        Log::Info("{}", "amount = -1");
        return;
    }
    // The success callback keeps its own reference to what was bought and doesn't read the card,
    // since Refesh gives the card its next offer. `record` points into the table's vector, which
    // must not be resized before the callback has run.
    Ref<ItemPref> bought = itemPref;
    PlayerInfo::s().BuyProcess(
        ItemIds::Clock, cost,
        [] {
            if (AnnounceManager* announce = AnnounceManager::s()) announce->PurchasedFail();
        },
        [bought, record] {
            if (record) {
                record->isUnlock(true);
            } else if (ItemPref* template_ = bought.Get()) {
                template_->isUnlock(true);
            }
            if (SoundManager* sound = SoundManager::s()) sound->Play(SoundManager::SoundType::PurchaseSuccess);
            if (UnlockItemPanel* shop = UnlockItemPanel::s()) {
                // Set before the refresh and kept by it, because Refesh opens the panel again and
                // the flag is cleared on closing. The refresh also moves the next locked entry
                // onto the card.
                shop->unlocked = true;
                shop->Refesh();
            }
        });
}

// ---- the shop

void UnlockItemPanel::Describe(Type<UnlockItemPanel>& type) {
    type.Field("mainPanel", &UnlockItemPanel::mainPanel)
        .Field("moneyUI", &UnlockItemPanel::moneyUI)
        .Field("selector", &UnlockItemPanel::selector)
        .Field("itemTab", &UnlockItemPanel::itemTab)
        .Field("powerTab", &UnlockItemPanel::powerTab)
        .Field("itemUnlockUIs", &UnlockItemPanel::itemUnlockUIs)
        .Method("Open", &UnlockItemPanel::Open)
        .Method("Close", &UnlockItemPanel::Close)
        .Method("ChangeTab", &UnlockItemPanel::ChangeTab);
}

void UnlockItemPanel::OnCreate() {
    SetS(this);
    if (Object* panel = mainPanel.Get()) panel->SetActive(false);
}

void UnlockItemPanel::SetPanel(bool isOn) {
    if (Object* panel = mainPanel.Get()) panel->SetActive(isOn);
    if (isOn) {
        InitPanel();
        return;
    }
    // Several purchases in one visit give one signal, sent at closing; a visit without a purchase
    // gives none.
    if (unlocked) thanked->Emit();
    unlocked = false;
}

void UnlockItemPanel::ChangeTab(int newTab) {
    curTab = static_cast<TabType>(newTab);
    // A number other than 0 or 1 finds no tab, so the marker stays where it is and InitPanel
    // leaves the cards as they are.
    Object* tab = newTab == 0 ? itemTab.Get() : newTab == 1 ? powerTab.Get() : nullptr;
    if (UiRect* marker = selector.Get() ? selector->Get<UiRect>() : nullptr; marker && tab && tab->Get<UiRect>())
        marker->position.x = tab->Get<UiRect>()->position.x;
    InitPanel();
}

void UnlockItemPanel::InitPanel() {
    if (curTab == TabType::Item) {
        // Locked items are gathered in catalogue order, so the cards follow that order too.
        std::vector<ItemPref*> locked;
        if (ItemManager* catalogue = ItemManager::s())
            for (const TemplateRef& ref : catalogue->itemPrefs)
                if (ItemPref* item = ref.target ? ref.target->Get<ItemPref>() : nullptr; item && !item->isUnlock())
                    locked.push_back(item);
        for (size_t k = 0; k < itemUnlockUIs.size(); k++)
            if (ItemUnlockUI* card = itemUnlockUIs[k].Get()) {
                // Cards past the third, or past the last locked item, are emptied: with two locked
                // items the third card is hidden.
                if (k < locked.size() && static_cast<int>(k) < Cards)
                    card->SetUp(*locked[k]);
                else
                    card->Clear();
            }
    } else if (curTab == TabType::Power) {
        // Emptied first, because the loop below touches a card only when it has an enchantment for
        // it.
        for (const Ref<ItemUnlockUI>& card : itemUnlockUIs)
            if (card.Get()) card->Clear();
        size_t next = 0;
        if (DataList* table = DataList::singleton())
            for (const EnchantmentRecord& record : table->enchantments) {
                if (next >= itemUnlockUIs.size() || static_cast<int>(next) >= Cards) break;
                // Rows without a name, rows already unlocked and rows that aren't marked as
                // lockable use up no card.
                if (record.Name.empty() || record.isUnlock() || !record.lockItem) continue;
                if (ItemUnlockUI* card = itemUnlockUIs[next++].Get()) card->SetUp(record);
            }
    }
    // Written on every fill, so the balance is up to date after a purchase.
    if (UiText* money = moneyUI.Get()) money->text = std::to_string(SaveData::clock());
}

// ---- the reward

void SpellRewardItemPanel::Describe(Type<SpellRewardItemPanel>& type) {
    type.Field("panel", &SpellRewardItemPanel::panel)
        .Field("icon", &SpellRewardItemPanel::icon)
        .Field("nameUI", &SpellRewardItemPanel::nameUI)
        .Method("Open", &SpellRewardItemPanel::Open)
        .Method("ReciveButton", &SpellRewardItemPanel::ReciveButton);
}

void SpellRewardItemPanel::OnCreate() {
    if (Object* shown = panel.Get()) shown->SetActive(false);
}

void SpellRewardItemPanel::SetPanel(bool isOn) {
    if (Object* shown = panel.Get()) shown->SetActive(isOn);
    // The offer is chosen anew each time the panel opens; hiding leaves it alone.
    if (isOn) InitData();
}

void SpellRewardItemPanel::InitData() {
    // Without a table or a locked entry the offer stays -1, and ReciveButton then unlocks nothing.
    enchantment = -1;
    DataList* table = DataList::singleton();
    if (!table) return;
    std::vector<const EnchantmentRecord*> locked = table->getAllLockEnchantments();
    const EnchantmentRecord* offer =
        locked.empty() ? nullptr : locked[RandV2::EngineRange(0, static_cast<int>(locked.size()))];
    // The preferred entry replaces the random pick while it has a name and is still locked. A
    // table of two rows or fewer has no index 2, so the size is tested first.
    if (static_cast<int>(table->enchantments.size()) > FirstOffer) {
        const EnchantmentRecord& first = table->enchantments[FirstOffer];
        if (!first.Name.empty() && !first.isUnlock()) offer = &first;
    }
    // With no offer the icon and the name keep what they showed before.
    if (!offer) return;
    enchantment = offer->Id();
    ShowSprite(icon.Get(), offer->Icon);
    if (UiText* name = nameUI.Get()) {
        std::string title = offer->TranslatedTitle();
        name->text = title.empty() ? offer->Name : title;
    }
}

void SpellRewardItemPanel::ReciveButton() {
    DataList* table = DataList::singleton();
    if (table && enchantment >= 0 && enchantment < static_cast<int>(table->enchantments.size()))
        table->enchantments[enchantment].isUnlock(true);
    // Cleared so that another press doesn't unlock the same entry again.
    enchantment = -1;
    SetPanel(false);
    // Sent even when there was nothing to unlock, so the flow that waits for it isn't held up by
    // an empty offer.
    received->Emit();
}

MD_COMPONENT(ItemUnlockProcess);
MD_COMPONENT(ItemUnlockUI);
MD_COMPONENT(SpellRewardItemPanel);
MD_COMPONENT(UnlockItemPanel);

}  // namespace md
