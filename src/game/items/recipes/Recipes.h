// Upgrade recipes over the bag: the recipes of the unlocked upgradeable items in the bag, one
// row each, paid by holding the row for 0.8 s or through the yes/no panel. Paying takes the
// materials (coins of the run or items of the bag) and adds a fresh copy of the product.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/scene/AppLocal.h"
#include "engine/ui/Pointer.h"
#include "game/items/model/ItemPref.h"

namespace md {

class UiImage;
class UiRect;
class UiText;

/// Whether two recipes name the same product from the same materials in the same order.
bool isSame(const BluePrint& a, const BluePrint& b);
/// Whether the player has every material of a recipe now.
bool HasMaterials(const BluePrint& recipe);
/// Takes the materials and adds the product; false, taking nothing, when one is missing.
bool PayRecipe(const BluePrint& recipe);

class UpdatePanel : public Component {
public:
    static void Describe(Type<UpdatePanel>& type);

    static constexpr float RowHeight = 90;
    static inline AppLocal<Ref<UpdatePanel>> s{};

    Ref<Object> panel;
    Ref<UiRect> BarContain;
    TemplateRef BluePrintPF;
    /// Says that no item of the bag can be upgraded, while none can.
    Ref<Object> emptyHint;
    std::vector<BluePrint> BluePrintsList;
    int curpage = 0;

    void SetPanel(bool isOn);
    void Toggle();
    void RefeshUI();
    void GeneratePageUI(int page);
    void DestroyAllBluePrint();
    void PreButton() { GeneratePageUI(curpage = std::max(curpage - 1, 0)); }
    void NextButton() { GeneratePageUI(++curpage); }

    void OnCreate() override;
    void OnDestroy() override;
};

/// One recipe row: the product, the materials, and the hold-to-pay overlay.
class BluePrintPanel : public Component, public PointerHandler {
public:
    static void Describe(Type<BluePrintPanel>& type);

    static constexpr float HoldSeconds = 0.8f;

    Ref<UiImage> NextItemIcon;
    std::vector<Ref<UiImage>> materialIcons;
    std::vector<Ref<UiText>> materialTexts;
    Ref<UiImage> blackPanel;
    Ref<UiText> text;
    bool BuyItemAvalible = false;
    int IdNextUpdate = -1;
    BluePrint recipe;
    bool isHode = false;
    float hodetime = 0;

    void SetUp(const BluePrint& blueprint);
    bool CheckPlayer();
    void FailToBuy();
    void setFillPanel(float t);
    void Pointer(bool hold);
    /// The row's button: confirms through the yes/no panel.
    void Buy();
    void BuySuccess();

    void OnPointerDown(const PointerEvent&) override { Pointer(true); }
    void OnPointerUp(const PointerEvent&) override { Pointer(false); }
    /// A tap short of the hold asks through the yes/no panel.
    void OnPointerClick(const PointerEvent&) override { Buy(); }
    void OnPhysicsStep() override;
};

}  // namespace md
