// The character screen's skill books: one per ability slot of the character on view, bought
// with the slot's currency and price, one of them in use.
#include "engine/scene/Object.h"
#include "engine/ui/UiImage.h"
#include "game/combat/perks/SkillPlayerManager.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/items/recipes/BookDetailUI.h"
#include "game/screens/character/Win1.h"

namespace md {

namespace {
// Alpha of a book not yet bought; an owned one is drawn at 1.
constexpr float NotOwnedAlpha = 0.3f;
}  // namespace

void Win1::BookRefesh() {
    const InternalData::Player* character = curPlayer();
    if (!character) return;
    // Slot 0 is marked bought on each refresh, before the loop below reads ownership, so the first
    // book counts as owned without a purchase.
    if (!character->skills.empty()) character->SetBoughtSkill(0, true);
    for (size_t i = 0; i < books.size(); i++) {
        UiImage* book = books[i].Get();
        if (!book) continue;
        // The image sits inside its button, so the parent is switched to hide the whole slot: with
        // three images and two skills, the third button goes off.
        Object* button = book->GetObject().Parent();
        bool shown = i < character->skills.size();
        if (button) button->SetActive(shown);
        if (!shown) continue;
        book->image = ItemManager::GetSprite(character->skills[i].idItem);
        book->colour.a = character->GetBoughSkill(static_cast<int>(i)) ? 1 : NotOwnedAlpha;
    }
}

void Win1::BookButton(int i) {
    const InternalData::Player* character = curPlayer();
    BookDetailUI* detail = BookDetailUI::s();
    if (!character || !detail || i < 0 || i >= static_cast<int>(character->skills.size())) return;
    const InternalData::Player::Skill& skill = character->skills[static_cast<size_t>(i)];
    BookDetailUI::Book book;
    book.sprite = ItemManager::GetSprite(skill.idItem);
    book.key = character->GetKeySkill(i);
    book.key2 = std::to_string(i);
    book.idMoney = skill.MoneyId;
    book.num = skill.Amount;
    std::string des = CorvixLocal::GetStringData("ItemDes", skill.des);
    // Falls back to the raw text of the skill when the lookup gives an empty string.
    book.des = des.empty() ? skill.des : des;
    book.falseAct = [] {
        if (AnnounceManager* announce = AnnounceManager::s()) announce->PurchasedFail();
    };
    // Captures the character's id rather than its pointer, and finds the entry again in players()
    // when the purchase has gone through.
    book.SucessAct = [self = Ref<Win1>(this), id = character->id, i] {
        Win1* screen = self.Get();
        if (!screen) return;
        for (const InternalData::Player& owner : players())
            if (owner.id == id) {
                owner.SetBoughtSkill(i, true);
                // The in-use flags of all slots are cleared before the bought one is set, which
                // leaves one book in use. Buying slot 1 clears 0, 1 and 2, then sets 1; in the
                // reverse order the loop would clear it again.
                for (int other = 0; other < maxSkill; other++) DataManager::SetIsUse(owner.GetKeySkill(other), false);
                DataManager::SetIsUse(owner.GetKeySkill(i), true);
            }
        if (BookDetailUI* shown = BookDetailUI::s())
            if (Object* button = shown->buyButton.Get()) button->SetActive(false);
        screen->RefeshAll();
    };
    for (const SkillPlayer* perk : SkillPlayerManager::s().GetSkillPlayer(selectArr, i, false))
        if (perk) book.perks.push_back(perk->id);
    detail->SetPanel(std::move(book));
}

}  // namespace md
