// The enchantment tier panel of the item detail panel: one enchantment of an item's slot with its
// three tier values. Taking a choice decides the slot; later upgrades cost element stones.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/AppLocal.h"
#include "game/items/model/ItemPref.h"

namespace md {

class UiText;
struct EnchantmentRecord;

class EnchantmentPanel : public Component {
public:
    static void Describe(Type<EnchantmentPanel>& type);

    static constexpr int MaxTier = 2;
    static inline AppLocal<Ref<EnchantmentPanel>> s{};

    Ref<Object> Bigpanel;
    Ref<UiText> Name;
    Ref<UiText> Detail;
    std::vector<Ref<UiText>> Tiers;
    Ref<UiText> Cost;
    /// The item and slot shown, and the enchantment: the taken one or a choice of the slot.
    Ref<EnchanableItem> enchanableItem;
    int index = 0;
    EnchantmentLite slotEnchant;
    bool isMaximum = false;
    int choice = -1;

    /// Shows the taken enchantment of a slot (choice -1) or one of its choices.
    void SetPanel(bool isOn, EnchanableItem* item = nullptr, int slot = 0, int choice = -1);
    void Close() { SetPanel(false); }
    /// An undecided slot: shows its next choice.
    void NextChoice();
    /// The cost of the next tier in element stones: nothing to take or for the first upgrade.
    int NextCost() const { return std::max(slotEnchant.tier, 0); }
    /// A tier value as shown: a percentage, times the shown weapon's damage or the armour's
    /// protection, or seconds; the whole part.
    static int ShownTier(const EnchantmentRecord& record, float value, ItemPref* item);
    void InitializeUI();
    /// The upgrade button.
    void UpdateButton();

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace md
