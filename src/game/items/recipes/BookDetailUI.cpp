/*
 * Shows one book at a time and lets the player buy it or put it in use. SetPanel(Book) makes a
 * book current by storing its keys, filling the widgets and keeping its payment in buy; ShowButton
 * then sets the button from the saved owned and in-use flags. BuyButton selects a book that is
 * owned and otherwise pays for it. The methods share prikey, so a book must be set before they
 * mean anything.
 */
#include "game/items/recipes/BookDetailUI.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/combat/perks/SkillPlayerManager.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/items/catalogue/ItemManager.h"

namespace md {

namespace {

void ShowSprite(UiImage* image, const std::string& sprite, float fit) {
    if (!image) return;
    image->image = sprite;
    glm::vec2 native = image->NativeSize();
    // The longer side is scaled to fit, but at most doubled: with fit 56, a 112x80 image becomes
    // 56x40 and a 10x14 one 20x28. An image without a width leaves the rect as it was.
    if (UiRect* rect = image->GetObject().Get<UiRect>(); rect && native.x > 0)
        rect->size = native * std::min(2.0f, fit / std::max(native.x, native.y));
}

}  // namespace

void BookDetailUI::Describe(Type<BookDetailUI>& type) {
    type.Field("panel", &BookDetailUI::panel)
        .Field("Icon", &BookDetailUI::Icon)
        .Field("des", &BookDetailUI::des)
        .Field("num", &BookDetailUI::num)
        .Field("iconPrice", &BookDetailUI::iconPrice)
        .Field("buyButton", &BookDetailUI::buyButton)
        .Field("skillIcon", &BookDetailUI::skillIcon)
        .Field("skillPanel", &BookDetailUI::skillPanel)
        .Field("icon", &BookDetailUI::icon)
        .Field("textDes", &BookDetailUI::textDes)
        .Method("ShowDetailSkill", &BookDetailUI::ShowDetailSkill)
        .Method("BuyButton", &BookDetailUI::BuyButton)
        .Method("Close", &BookDetailUI::Close);
}
MD_COMPONENT(BookDetailUI);

void BookDetailUI::OnCreate() {
    if (Object* shown = panel.Get()) shown->SetActive(false);
}

// The argument is ignored: either value opens the panel, and Close hides it.
void BookDetailUI::SetPanel(bool) {
    if (Object* shown = panel.Get()) shown->SetActive(true);
}

void BookDetailUI::Close() {
    if (Object* shown = panel.Get()) shown->SetActive(false);
    buy = nullptr;
}

bool BookDetailUI::IsOpen() const {
    const Object* shown = panel.Get();
    return shown && shown->IsActiveSelf();
}

// Swaps the last character for i, so "abc0" with 2 gives "abc2". The variants of a book must
// therefore differ in that one character only.
std::string BookDetailUI::KeyOf(int i) const {
    return prikey.empty() ? std::string{} : prikey.substr(0, prikey.size() - 1) + std::to_string(i);
}

bool BookDetailUI::Owned() const { return DataManager::Load(prikey, false); }

bool BookDetailUI::CheckOtherKey() const { return DataManager::GetIsUse(KeyOf(1)) || DataManager::GetIsUse(KeyOf(2)); }

void BookDetailUI::SetPanel(Book book) {
    if (book.key.empty()) return;
    // A free book is owned the moment it is seen.
    if (book.idMoney == 0) DataManager::Save(book.key, true);
    prikey = book.key;
    prikey2 = book.key2;
    SetPanel(false);
    ShowSprite(Icon.Get(), book.sprite, 56);
    if (UiImage* price = iconPrice.Get(); price && book.idMoney != 0)
        ShowSprite(price, ItemManager::GetSprite(book.idMoney), 22);
    if (UiText* text = des.Get()) text->text = book.des;
    if (UiText* price = num.Get()) price->text = std::to_string(book.num);
    // The values are captured by copy, because the book is gone when this call returns and the
    // payment may run much later.
    buy = [idMoney = book.idMoney, amount = book.num, fail = book.falseAct, success = book.SucessAct] {
        PlayerInfo::s().BuyProcess(idMoney, amount, fail, success);
    };
    // With key2 "0" this book is put in use if neither variant 1 nor 2 is. It has to happen before
    // ShowButton, which reads that flag.
    if (!CheckOtherKey() && prikey2 == "0") DataManager::SetIsUse(prikey, true);
    ShowButton();
    skills = book.perks;
    const SkillPlayerManager& catalogue = SkillPlayerManager::s();
    // Walks the icons and not the perks: with four icons and two perks the last two buttons are
    // hidden, and perks beyond the icons are not shown.
    for (size_t i = 0; i < skillIcon.size(); i++) {
        UiImage* image = skillIcon[i].Get();
        if (!image) continue;
        Object* button = image->GetObject().Parent();
        bool shown = i < skills.size();
        if (button) button->SetActive(shown);
        const SkillPlayer* perk = shown ? catalogue.GetSkillPlayer(skills[i]) : nullptr;
        if (perk) ShowSprite(image, perk->sprite, 24);
    }
    if (Object* detail = skillPanel.Get()) detail->SetActive(false);
}

// An unowned book keeps the price that SetPanel wrote. An owned one loses the price icon and its
// number becomes the "Use" text; once it is in use the button goes too.
void BookDetailUI::ShowButton() {
    bool owned = Owned();
    bool inUse = DataManager::GetIsUse(prikey);
    if (UiImage* price = iconPrice.Get()) price->GetObject().SetActive(!owned);
    if (UiText* price = num.Get(); price && owned) price->text = CorvixLocal::GetStringData("ItemsUi", "Use");
    if (Object* button = buyButton.Get()) button->SetActive(!inUse);
}

void BookDetailUI::ShowDetailSkill(int index) {
    if (index < 0 || index >= static_cast<int>(skills.size())) return;
    const SkillPlayer* perk = SkillPlayerManager::s().GetSkillPlayer(skills[static_cast<size_t>(index)]);
    if (!perk) return;
    if (Object* detail = skillPanel.Get()) detail->SetActive(true);
    ShowSprite(icon.Get(), perk->sprite, 28);
    if (UiText* text = textDes.Get()) text->text = perk->GetTranslatedName() + ": " + perk->GetTranslateDesForReview();
}

void BookDetailUI::BuyButton() {
    if (prikey.empty()) return;
    if (Owned()) {
        // All three variants are cleared before this one is set, so at most one of them stays in
        // use. In the reverse order the loop would clear the choice just made.
        for (int i = 0; i < 3; i++) DataManager::SetIsUse(KeyOf(i), false);
        DataManager::SetIsUse(prikey, true);
        if (Object* button = buyButton.Get()) button->SetActive(false);
        return;
    }
    // The payment runs from a copy, since its callbacks could close the panel or show another book
    // and so replace buy while it is running. ShowButton then reads the saved state afresh.
    if (std::function<void()> pay = buy) pay();
    ShowButton();
}

}  // namespace md
