/*
 * Shows one enchantment of an item's slot and raises its tier. SetPanel copies either the taken
 * enchantment or one of the slot's choices into slotEnchant, and InitializeUI draws from that copy
 * and works out isMaximum. UpdateButton relies on both, changes the item's own entry, then copies
 * it back and redraws. The choice member tells the two states apart: negative for a decided slot,
 * otherwise the position among the choices.
 */
#include "game/items/ui/EnchantTier.h"

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/ui/UiText.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/combat/weapons/WeaponPref.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/items/enchant/DataList.h"
#include "game/items/ui/DetailUI.h"

namespace md {

namespace {
constexpr int SoundRefused = 18;
constexpr int SoundUpgraded = 17;

const EnchantmentRecord* TableEntry(int id) {
    DataList* table = DataList::singleton();
    if (!table || id < 0 || id >= static_cast<int>(table->enchantments.size())) return nullptr;
    return &table->enchantments[id];
}
}  // namespace

void EnchantmentPanel::Describe(Type<EnchantmentPanel>& type) {
    type.Field("Bigpanel", &EnchantmentPanel::Bigpanel)
        .Field("Name", &EnchantmentPanel::Name)
        .Field("Detail", &EnchantmentPanel::Detail)
        .Field("Tiers", &EnchantmentPanel::Tiers)
        .Field("Cost", &EnchantmentPanel::Cost)
        .Method("Close", &EnchantmentPanel::Close)
        .Method("NextChoice", &EnchantmentPanel::NextChoice)
        .Method("UpdateButton", &EnchantmentPanel::UpdateButton);
}

void EnchantmentPanel::OnCreate() {
    // The first live panel keeps the shared reference; a later one does not replace it. OnDestroy
    // mirrors this by clearing the reference only if it is its own.
    if (!s->Get()) *s = Ref<EnchantmentPanel>(this);
    if (Object* panel = Bigpanel.Get()) panel->SetActive(false);
}

void EnchantmentPanel::OnDestroy() {
    if (s->Get() == this) *s = Ref<EnchantmentPanel>();
}

void EnchantmentPanel::NextChoice() {
    EnchanableItem* item = enchanableItem.Get();
    // A negative choice means the slot is decided, so there is nothing to step through.
    if (!item || choice < 0 || index >= static_cast<int>(item->slotEnchantMents.size())) return;
    int count = static_cast<int>(item->slotEnchantMents[index].enchantments.size());
    // Wraps around: with three choices the order is 0, 1, 2, 0. The count check keeps the
    // remainder from dividing by zero.
    if (count > 0) SetPanel(true, item, index, (choice + 1) % count);
}

void EnchantmentPanel::SetPanel(bool isOn, EnchanableItem* item, int slot, int choiceIndex) {
    if (Object* panel = Bigpanel.Get()) panel->SetActive(isOn && item);
    if (!isOn || !item) return;
    enchanableItem = Ref<EnchanableItem>(item);
    index = slot;
    choice = choiceIndex;
    if (choice < 0) {
        // Uses find and not the index operator, which would add an entry to the item and make the
        // slot look taken.
        auto taken = item->enchantments.find(slot);
        if (taken == item->enchantments.end()) return;
        slotEnchant = taken->second;
    } else {
        if (slot < 0 || slot >= static_cast<int>(item->slotEnchantMents.size())) return;
        const std::vector<EnchantmentLite>& choices = item->slotEnchantMents[slot].enchantments;
        if (choice >= static_cast<int>(choices.size())) return;
        slotEnchant = choices[choice];
    }
    InitializeUI();
}

// A value of 0.5 shows 50 as Percent, and 15 as GetDame for a weapon with 30 trueDame. Getheal
// works the same way with armorPlus. If the item is not the matching kind, the result is 0. Time
// passes the value through, so 2.7 shows 2.
int EnchantmentPanel::ShownTier(const EnchantmentRecord& record, float value, ItemPref* item) {
    float shown = value;
    switch (record.calculateMode) {
    case EnchantmentRecord::CalculateMode::Percent: shown = value * 100; break;
    case EnchantmentRecord::CalculateMode::GetDame: {
        WeaponPref* weapon = item ? item->weapon() : nullptr;
        shown = weapon ? value * weapon->trueDame() : 0;
        break;
    }
    case EnchantmentRecord::CalculateMode::Getheal: {
        ItemArmor* armour = item ? item->armor() : nullptr;
        shown = armour ? value * armour->armorPlus : 0;
        break;
    }
    case EnchantmentRecord::CalculateMode::Time: break;
    }
    // A float product such as 0.3 x 100 lands just under the whole number it means.
    return static_cast<int>(std::trunc(shown + 1e-4f));
}

void EnchantmentPanel::InitializeUI() {
    const EnchantmentRecord* record = TableEntry(slotEnchant.id);
    if (!record) return;
    std::string title = record->TranslatedTitle();
    if (UiText* name = Name.Get()) name->text = title.empty() ? record->Name : title;
    if (UiText* detail = Detail.Get()) detail->text = record->TranslatedDetail();
    for (size_t i = 0; i < Tiers.size(); i++)
        if (UiText* tier = Tiers[i].Get()) {
            // A record with fewer values than there are tier texts shows 0 for the rest.
            float value = i < record->Value.size() ? record->Value[i] : 0;
            tier->text = "+" + std::to_string(ShownTier(*record, value, enchanableItem.Get())) + record->NameTier;
            // Only the current tier is fully opaque. A tier of -1 matches no text, so all of them
            // stay dim.
            tier->colour = {1, 1, 1, static_cast<int>(i) == slotEnchant.tier ? 1.0f : 50 / 255.0f};
        }
    // With MaxTier 2, tier 1 can still rise and tier 2 cannot.
    isMaximum = slotEnchant.tier + 1 > MaxTier;
    if (UiText* cost = Cost.Get())
        cost->text = isMaximum ? CorvixLocal::GetStringData("ItemsUi", "Maximum")
                               : CorvixLocal::GetStringData("ItemsUi", "CostStones") + " " + std::to_string(NextCost());
}

void EnchantmentPanel::UpdateButton() {
    EnchanableItem* item = enchanableItem.Get();
    PlayerInfo& run = PlayerInfo::s();
    // Read before the tier is raised, since it depends on the current one: tiers -1 and 0 cost
    // nothing, tier 1 costs one stone.
    int cost = NextCost();
    if (!item || isMaximum || run.UpdateRock() < cost) {
        if (SoundManager* sound = SoundManager::s()) sound->Play(SoundRefused);
        return;
    }
    run.UpdateRock(run.UpdateRock() - cost);
    bool taken = false;
    for (auto& [slot, enchantment] : item->enchantments) taken = taken || enchantment.id == slotEnchant.id;
    // A fresh choice is written into its slot here. An enchantment the item already holds is not
    // overwritten, so its stored tier is what rises below.
    if (!taken) item->enchantments[index] = slotEnchant;
    choice = -1;
    // A reference into the item, so the increment is stored there. The copy back into slotEnchant
    // is needed because InitializeUI and NextCost read only the copy.
    EnchantmentLite& shown = item->enchantments[index];
    shown.tier++;
    slotEnchant = shown;
    // Taking a choice is final: the alternatives are emptied, but the slot itself stays, so
    // ShowSlots still counts it and keeps its button.
    if (index >= 0 && index < static_cast<int>(item->slotEnchantMents.size()))
        item->slotEnchantMents[index].enchantments.clear();
    // Also refreshes isMaximum, which the next press checks.
    InitializeUI();
    if (DetailUI* detail = DetailUI::s(); detail && detail->item.Get()) detail->ShowSlots(*detail->item);
    if (SoundManager* sound = SoundManager::s()) sound->Play(SoundUpgraded);
}

MD_COMPONENT(EnchantmentPanel);

}  // namespace md
