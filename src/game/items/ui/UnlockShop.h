// The unlock shop: the first three locked items, or the first three locked enchantments, each on
// a card with its price in clocks. Buying one unlocks it for good; the next locked entry moves up.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Signal.h"
#include "game/foundation/core/Singleton.h"
#include "game/items/model/ItemPref.h"

namespace md {

class UiImage;
class UiText;
struct EnchantmentRecord;

/// Something bought with a currency: a save key, a price and the currency's id. The buying
/// itself is the kind's own.
class ItemUnlockProcess : public Component {
public:
    static void Describe(Type<ItemUnlockProcess>& type);

    std::string key;
    int amount = 0;
    int moneyID = 0;

    virtual void BuyProcess() {}
};

/// One offer card: exactly one of an item template and an enchantment is set.
class ItemUnlockUI : public ItemUnlockProcess {
public:
    static void Describe(Type<ItemUnlockUI>& type);

    Ref<UiImage> icon;
    Ref<UiText> price;
    Ref<UiText> nameItem;
    Ref<ItemPref> itemPref;
    /// The enchantment's id in the table; -1: none.
    int enchantment = -1;

    void SetUp(ItemPref& item);
    void SetUp(const EnchantmentRecord& record);
    void Clear();
    /// The card's buy button.
    void BuyProcess() override;
};

class UnlockItemPanel : public Singleton<UnlockItemPanel> {
public:
    static void Describe(Type<UnlockItemPanel>& type);

    enum class TabType : int { Item = 0, Power = 1 };

    Ref<Object> mainPanel;
    Ref<UiText> moneyUI;
    Ref<Object> selector;
    Ref<Object> itemTab;
    Ref<Object> powerTab;
    std::vector<Ref<ItemUnlockUI>> itemUnlockUIs;
    TabType curTab = TabType::Item;
    /// Something was unlocked since the shop opened (the hub's keeper thanks the player).
    bool unlocked = false;

    /// The shop closed after an unlock.
    static inline AppLocal<Signal<>> thanked{};

    void SetPanel(bool isOn);
    void Open() { SetPanel(true); }
    void Close() { SetPanel(false); }
    void Refesh() { SetPanel(true); }
    void ChangeTab(int newTab);
    void InitPanel();

    void OnCreate() override;
};

}  // namespace md

namespace md {

/// The reward after a run: one locked enchantment, given for free. Enchantment 2 of the table is
/// offered first while it is still locked.
class SpellRewardItemPanel : public Component {
public:
    static void Describe(Type<SpellRewardItemPanel>& type);

    static constexpr int FirstOffer = 2;

    Ref<Object> panel;
    Ref<UiImage> icon;
    Ref<UiText> nameUI;
    /// The offered enchantment's id; -1: none.
    int enchantment = -1;

    /// The reward was taken: the run's end goes on to the next scene.
    static inline AppLocal<Signal<>> received{};

    void SetPanel(bool isOn);
    void Open() { SetPanel(true); }
    void InitData();
    /// The receive button.
    void ReciveButton();

    void OnCreate() override;
};

}  // namespace md
