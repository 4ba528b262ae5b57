/*
 * Runs two shops side by side, one for pets and one for the skins of a character. Each keeps an
 * index into its list; browsing wraps that index and calls Refesh, which redraws the entry and,
 * when it is already owned, also stores it as the choice. Buying goes through
 * PlayerInfo::BuyProcess, whose success callback records ownership and choice. The skin list
 * belongs to the character on view in Win1, or to the saved one when that screen does not exist,
 * so RefeshAll has to run after the character changes to put skinIndex back in step.
 */
#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/startup/GameData.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/screens/character/Win1.h"

namespace md {

namespace {

// Passed to BuyProcess by both shops as the callback for a purchase that fails.
void PurchaseFails() {
    if (AnnounceManager* announce = AnnounceManager::s())
        announce->NotiSlide(CorvixLocal::GetStringData("UI", "Purchasefails"),
                            CorvixLocal::GetStringData("UI", "PurFailsMess"));
}

std::string Price(int amount, int idMoney) { return std::to_string(amount) + " " + PlayerInfo::GetName(idMoney); }

// Keeps an index inside 0..count-1 in both directions. In C++ the remainder of a negative number
// is negative or zero, hence the added count: with 4 entries, -1 gives -1 + 4 = 3, and 4 gives 0.
// An empty list gives 0, which also avoids dividing by zero.
int Wrap(int index, int count) { return count <= 0 ? 0 : ((index % count) + count) % count; }

}  // namespace

void Win2::Describe(Type<Win2>& type) {
    type.Field("icon", &Win2::icon)
        .Field("icon2", &Win2::icon2)
        .Field("petName", &Win2::petName)
        .Field("pricePet", &Win2::pricePet)
        .Field("buyPet", &Win2::buyPet)
        .Field("skinName", &Win2::skinName)
        .Field("priceChar", &Win2::priceChar)
        .Field("buyChar", &Win2::buyChar)
        .Field("des2", &Win2::des2)
        .Method("NextPet", &Win2::NextPet)
        .Method("NextChar", &Win2::NextChar)
        .Method("BuyPet", &Win2::BuyPet)
        .Method("BuyChar", &Win2::BuyChar);
}
MD_COMPONENT(Win2);

// Parsed from GameData on the first call and kept. curPet and SelectPet hand out pointers into
// this vector, so it must not be resized while one is held.
const std::vector<Pet>& Win2::pets() {
    std::shared_ptr<std::vector<Pet>>& table = *petList;
    if (!table) {
        table = std::make_shared<std::vector<Pet>>();
        if (const GameData* data = GameData::s()) *table = Pet::FromJson(data->pets);
    }
    return *table;
}

int Win2::ChosenPet() {
    int index = DataManager::Load(chosenPetKey, -1);
    return index >= 0 && index < static_cast<int>(pets().size()) ? index : -1;
}

void Win2::ChosenPet(int index) { DataManager::Save(chosenPetKey, index); }

const Pet* Win2::SelectPet() {
    int index = ChosenPet();
    return index < 0 ? nullptr : &pets()[static_cast<size_t>(index)];
}

const Pet* Win2::curPet() const {
    const auto& list = pets();
    return petIndex >= 0 && petIndex < static_cast<int>(list.size()) ? &list[static_cast<size_t>(petIndex)] : nullptr;
}

const PlayerSkin* Win2::curSkin() const {
    const Win1* screen = Win1::s();
    const InternalData::Player* character = screen ? screen->curPlayer() : Win1::SaveChar();
    if (!character || skinIndex < 0 || skinIndex >= static_cast<int>(character->skins.size())) return nullptr;
    return &character->skins[static_cast<size_t>(skinIndex)];
}

bool Win2::SkinOwned(int index) const {
    const Win1* screen = Win1::s();
    const InternalData::Player* character = screen ? screen->curPlayer() : Win1::SaveChar();
    if (!character || index < 0 || index >= static_cast<int>(character->skins.size())) return false;
    // The first skin counts as owned with no purchase record.
    return index == 0 || character->GetBoughtSkin(character->skins[static_cast<size_t>(index)].id);
}

void Win2::RefeshAll() {
    // With no pet chosen, the shop stays on the entry last viewed.
    if (ChosenPet() != -1) petIndex = ChosenPet();
    petIndex = Wrap(petIndex, static_cast<int>(pets().size()));
    // The skin shop starts at the worn skin of the character on view, whose list it shows.
    const Win1* screen = Win1::s();
    const InternalData::Player* character = screen ? screen->curPlayer() : Win1::SaveChar();
    skinIndex = 0;
    if (character) {
        int stored = character->SelectSkinIndex();
        if (stored >= 0 && stored < static_cast<int>(character->skins.size())) skinIndex = stored;
    }
    Refesh();
}

void Win2::Refesh() {
    if (const Pet* pet = curPet()) {
        bool bought = pet->Bought();
        if (buyPet) buyPet->SetActive(!bought);
        // Showing a bought pet is what chooses it, so browsing past owned pets changes the stored
        // choice at each step.
        if (bought) ChosenPet(petIndex);
        if (petName) petName->text = pet->name;
        if (icon) icon->image = pet->icon;
        if (pricePet) pricePet->text = bought ? std::string{} : Price(pet->MoneyAmount, pet->idMoney);
    }
    const Win1* screen = Win1::s();
    const InternalData::Player* character = screen ? screen->curPlayer() : Win1::SaveChar();
    if (const PlayerSkin* skin = curSkin(); skin && character) {
        bool owned = SkinOwned(skinIndex);
        if (buyChar) buyChar->SetActive(!owned);
        // As with pets, an owned skin is selected by being shown.
        if (owned) character->SelectSkinIndex(skinIndex);
        if (skinName) skinName->text = skin->id;
        if (icon2) icon2->image = skin->skin;
        if (priceChar) priceChar->text = owned ? std::string{} : Price(skin->num, skin->idMoney);
        if (des2) {
            std::string text = skin->des;
            // Descriptions mark line breaks with ';', so "a;b" is shown on two lines.
            std::replace(text.begin(), text.end(), ';', '\n');
            des2->text = text;
        }
    }
}

void Win2::NextPet(bool isNext) {
    petIndex = Wrap(petIndex + (isNext ? 1 : -1), static_cast<int>(pets().size()));
    Refesh();
}

// Steps through the skins of one character, not through characters. Without a character the count
// is 0 and Wrap returns 0.
void Win2::NextChar(bool isNext) {
    const Win1* screen = Win1::s();
    const InternalData::Player* character = screen ? screen->curPlayer() : Win1::SaveChar();
    int count = character ? static_cast<int>(character->skins.size()) : 0;
    skinIndex = Wrap(skinIndex + (isNext ? 1 : -1), count);
    Refesh();
}

void Win2::BuyPet() {
    const Pet* pet = curPet();
    if (!pet || pet->Bought()) return;
    int index = petIndex;
    // The index is copied so that the pet bought is the one chosen, even if petIndex moves before
    // the callback runs.
    PlayerInfo::s().BuyProcess(pet->idMoney, pet->MoneyAmount, PurchaseFails, [this, pet, index] {
        pet->Bought(true);
        ChosenPet(index);
        if (buyPet) buyPet->SetActive(false);
        if (pricePet) pricePet->text.clear();
    });
}

void Win2::BuyChar() {
    const PlayerSkin* skin = curSkin();
    const Win1* screen = Win1::s();
    const InternalData::Player* character = screen ? screen->curPlayer() : Win1::SaveChar();
    if (!skin || !character || SkinOwned(skinIndex)) return;
    int index = skinIndex;
    // Ownership is saved first, then the skin is selected. Only the button and the price are
    // updated here, without a full Refesh.
    PlayerInfo::s().BuyProcess(skin->idMoney, skin->num, PurchaseFails, [this, skin, character, index] {
        DataManager::Save(character->GetKeySkin(skin->id), true);
        character->SelectSkinIndex(index);
        if (buyChar) buyChar->SetActive(false);
        if (priceChar) priceChar->text.clear();
    });
}

}  // namespace md
