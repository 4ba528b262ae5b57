// The spell panel of the hub: the enchantment loadout, at most three unlocked enchantments in use
// in every fight, and below it the other unlocked ones. Tapping one of those shows it with a use
// button; tapping a loadout slot takes its enchantment out.
#pragma once

#include <vector>

#include "engine/scene/FieldCodec.h"
#include "game/foundation/core/Singleton.h"
#include "game/items/enchant/DataList.h"
#include "game/items/ui/ItemDisplays.h"

namespace md {

class UiImage;
class UiText;

/// One entry of the list of unlocked enchantments not in use.
class EnchantItemUI : public UIItem<EnchantmentRecord> {
public:
    static void Describe(Type<EnchantItemUI>& type);

    void OnClick() override;
};

class EnchantPanel : public Singleton<EnchantPanel> {
public:
    static void Describe(Type<EnchantPanel>& type);

    static constexpr int Loadout = 3;

    Ref<Object> panel;
    std::vector<Ref<UiImage>> chosenEnchant;
    Ref<Object> spellPoint;
    TemplateRef enchantItemUI;
    /// The info box: the tapped entry, its text and its use button.
    Ref<Object> info;
    Ref<UiImage> infoIcon;
    Ref<UiText> infoName;
    Ref<UiText> infoDetail;
    /// The loadout as shown, by id.
    std::vector<int> enchantments;
    int shown = -1;

    bool CanAddMoreEnchant() const { return static_cast<int>(enchantments.size()) < Loadout; }
    void SetPanel(bool isOn);
    void Open() { SetPanel(true); }
    void Close() { SetPanel(false); }
    void RefeshUI();
    void Deselect(int index);
    void ShowInfo(int id);
    /// The info box's use button.
    void UseButton();

    void OnCreate() override;
};

}  // namespace md
