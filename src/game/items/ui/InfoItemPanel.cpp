/*
 * Fills and closes the two cards that describe an item lying in the world. StandAt is the way in:
 * it finds the holder on the interactable and passes it to SetupPanel, which remembers it in
 * `mono` and opens the scroll panel for a passive item or closes it for another kind. SellItem and
 * OnFrame then work from `mono`, and OnFrame closes the panel once that holder is gone, picked or
 * empty. Hiding the panel drops `mono` and closes the scroll panel with it.
 */
#include "game/items/ui/InfoItemPanel.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/items/world/ItemMono.h"

namespace md {

namespace {

std::string Title(const ItemPref& item) {
    std::string translated = item.getTranslatedName();
    // An item without a translation shows its plain name, so the label isn't left blank.
    return translated.empty() ? item.nameItem : translated;
}

glm::vec4 RarityColour(RareType rareType) {
    ItemManager* catalogue = ItemManager::s();
    // White stands in while there is no catalogue to ask.
    return catalogue ? catalogue->GetColor(rareType) : glm::vec4{1, 1, 1, 1};
}

}  // namespace

// ---- the scroll panel

void ShowSkillScrollPanel::Describe(Type<ShowSkillScrollPanel>& type) {
    type.Field("panel", &ShowSkillScrollPanel::panel)
        .Field("image", &ShowSkillScrollPanel::image)
        .Field("frameUI", &ShowSkillScrollPanel::frameUI)
        .Field("nameUI", &ShowSkillScrollPanel::nameUI)
        .Field("desUI", &ShowSkillScrollPanel::desUI)
        .Field("rare", &ShowSkillScrollPanel::rare);
}
MD_COMPONENT(ShowSkillScrollPanel);

void ShowSkillScrollPanel::OnCreate() {
    if (Object* shown = panel.Get()) shown->SetActive(false);
}

bool ShowSkillScrollPanel::IsOpen() const {
    const Object* shown = panel.Get();
    return shown && shown->IsActiveSelf();
}

void ShowSkillScrollPanel::SetPanel(bool isOn, ItemPref* itemPref) {
    // Asking to open without an item hides the card, so an earlier item's text can't stay on
    // screen.
    if (Object* shown = panel.Get()) shown->SetActive(isOn && itemPref);
    if (!isOn || !itemPref) return;
    glm::vec4 colour = RarityColour(itemPref->rareType);
    if (UiImage* picture = image.Get()) {
        picture->image = itemPref->sprite();
        glm::vec2 native = picture->NativeSize();
        // The longer side is fitted to 48, but the picture is at most doubled: 96x48 becomes
        // 48x24, while 16x16 stops at 32x32. A picture with no width is left alone, which also
        // keeps the division away from zero.
        if (UiRect* rect = picture->GetObject().Get<UiRect>(); rect && native.x > 0)
            rect->size = native * std::min(2.0f, 48 / std::max(native.x, native.y));
    }
    if (UiImage* frame = frameUI.Get()) frame->colour = {colour.r, colour.g, colour.b, FrameAlpha};
    if (UiText* name = nameUI.Get()) name->text = Title(*itemPref);
    if (UiText* des = desUI.Get()) des->text = itemPref->getTranslatedDes();
    if (UiText* rarity = rare.Get()) {
        rarity->text = ToString(itemPref->rareType);
        rarity->colour = colour;
    }
}

// ---- the world-item panel

void InfoItemPanel::Describe(Type<InfoItemPanel>& type) {
    type.Field("panel", &InfoItemPanel::panel)
        .Field("nameItem", &InfoItemPanel::nameItem)
        .Field("lv", &InfoItemPanel::lv)
        .Field("rare", &InfoItemPanel::rare)
        .Field("sellButton", &InfoItemPanel::sellButton)
        .Method("SellItem", &InfoItemPanel::SellItem);
}
MD_COMPONENT(InfoItemPanel);

void InfoItemPanel::OnCreate() {
    if (Object* shown = panel.Get()) shown->SetActive(false);
}

bool InfoItemPanel::IsOpen() const {
    const Object* shown = panel.Get();
    return shown && shown->IsActiveSelf();
}

void InfoItemPanel::SetPanel(bool isOn) {
    if (Object* shown = panel.Get()) shown->SetActive(isOn);
    if (isOn) return;
    // From here SellItem does nothing until another holder is set up.
    mono = {};
    if (ShowSkillScrollPanel* scroll = ShowSkillScrollPanel::s()) scroll->SetPanel(false, nullptr);
}

void InfoItemPanel::SetupPanel(ItemMono& itemMono) {
    ItemPref* held = itemMono.item.Get();
    if (!held || held->type() == ItemType::Money) return;
    if (ShowSkillScrollPanel* scroll = ShowSkillScrollPanel::s())
        scroll->SetPanel(held->type() == ItemType::PassiveItem, held);
    mono = Ref<ItemMono>(&itemMono);
    if (Object* shown = panel.Get()) shown->SetActive(true);
    glm::vec4 colour = RarityColour(held->rareType);
    if (UiText* name = nameItem.Get()) {
        name->text = Title(*held);
        name->colour = colour;
    }
    if (UiText* level = lv.Get()) {
        UpdateableItem* upgradeable = held->upgradeableItem();
        // The label's whole object is switched, so an item that has no level shows no stale "Lv:"
        // from the last one.
        level->GetObject().SetActive(upgradeable != nullptr);
        if (upgradeable) level->text = "Lv:" + std::to_string(upgradeable->Lv());
    }
    if (UiText* rarity = rare.Get()) {
        rarity->text = ToString(held->rareType);
        rarity->colour = colour;
    }
    if (Object* button = sellButton.Get()) button->SetActive(itemMono.allowSellItem());
}

void InfoItemPanel::StandAt(Object* interactable) {
    InfoItemPanel* info = s();
    if (!info) return;
    ItemMono* holder = interactable ? interactable->Get<ItemMono>() : nullptr;
    if (!holder) {
        // `mono` is tested as well as the panel, so a remembered holder is dropped even if the
        // panel is already hidden. With neither, there is nothing to close.
        if (info->IsOpen() || info->mono) info->SetPanel(false);
        return;
    }
    info->SetupPanel(*holder);
}

void InfoItemPanel::SellItem() {
    if (ItemMono* holder = mono.Get()) holder->SellThisItem();
}

void InfoItemPanel::OnFrame() {
    if (!IsOpen()) return;
    ItemMono* holder = mono.Get();
    // ItemMono sets `picked` at the click, before its flight to the player ends, so the panel
    // closes at once and doesn't wait for the object to be destroyed.
    if (!holder || holder->picked || !holder->item.Get()) SetPanel(false);
}

}  // namespace md
