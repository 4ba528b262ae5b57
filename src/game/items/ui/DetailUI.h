// The item detail panel beside the bag grid: an item's picture, name, level, rarity and kind,
// its weapon bars, and the buttons that equip, drink, sell or drop it. Class artifacts can be
// neither sold nor dropped.
#pragma once

#include <vector>

#include "engine/scene/Signal.h"
#include "game/foundation/core/Singleton.h"
#include "game/items/model/ItemPref.h"

namespace md {

class BookCraftPanel;
class UiImage;
class UiText;

class DetailUI : public Singleton<DetailUI> {
public:
    static void Describe(Type<DetailUI>& type);

    Ref<Object> panel;
    Ref<UiImage> icon;
    Ref<UiText> NameItem;
    Ref<UiText> levelText;
    Ref<UiText> description;
    Ref<Object> equipButton;
    Ref<UiText> equipLabel;
    /// The weapon bars: attack, speed, and critical chance or ammunition.
    Ref<Object> bars;
    std::vector<Ref<UiImage>> barFill;
    Ref<UiText> bar3Label;
    Ref<Object> enchantTab;
    /// The item's enchantment slots: each shows its taken enchantment's icon or "?".
    std::vector<Ref<UiImage>> enchantSlots;
    /// The item's merge rules.
    Ref<BookCraftPanel> bookCraftPanel;
    /// The last item shown; the grid sets it to a dragged item before a drop.
    Ref<ItemPref> item;

    void Setpanel(bool isOn);
    void CloseImediate() { Setpanel(false); }
    void InitializeUI(ItemPref* itemm);
    /// The level line: "Lv 1 - " for an item with a level, then the rarity and the kind.
    static std::string LevelLine(ItemPref& item);
    /// The equip button and the bag's "use" of a potion.
    void UseItem();
    void UseItem(ItemPref& target);
    void SellItem();
    /// Drops (or with isDrop false only takes out of use) the item shown; false when it may not
    /// leave the bag.
    bool RemoveItemCheck(bool isDrop);
    void DropButton() { RemoveItemCheck(true); }
    /// A slot button: the tier panel on the taken enchantment, or on the slot's first choice.
    void OpenSlot(int slot);
    void ShowSlots(ItemPref& shown);

    void OnCreate() override;

private:
    void ShowBars(ItemPref& shown);
    void ShowEquip(ItemPref& shown);
    std::vector<Connection> connections;
};

}  // namespace md
