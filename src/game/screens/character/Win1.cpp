/*
 * Runs the character page and the window around it. selectArr is the character on view, while
 * SelectCharIndex is the one in use; browsing onto a bought character makes the two equal, and an
 * unbought one is only shown until BuyProcess pays for it. Stat upgrades go from UpdateStats,
 * which asks, to UpdateData, which checks, charges and writes. InstallSeams hands the choice and
 * the purchase flags to the rest of the game as callbacks. UpdatePlayerPanel reloads the pages
 * when it opens and applies the choices to the player when it closes.
 */
#include "game/screens/character/Win1.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/scene/Object.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/combat/perks/LevelBuffPanel.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/startup/GameData.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/items/bag/MyBag.h"
#include "game/items/model/ItemPref.h"
#include "game/online/backend/BackendManager.h"
#include "game/online/save/BackendAdapter.h"
#include "game/screens/achievements/AchievementPanel.h"
#include "game/screens/character/Win3.h"

namespace md {

namespace {

// Both arguments are keys in the "UI" text table. Without an AnnounceManager the message is
// dropped.
void Toast(const char* title, const char* description) {
    if (AnnounceManager* announce = AnnounceManager::s())
        announce->NotiSlide(CorvixLocal::GetStringData("UI", title), CorvixLocal::GetStringData("UI", description));
}

void PurchaseFails() { Toast("Purchasefails", "PurFailsMess"); }

void Sound(int id) {
    if (SoundManager* sound = SoundManager::s()) sound->Play(id);
}

// The size is cast to int so that a negative index compares as negative and is refused.
bool InTable(int index, size_t size) { return index >= 0 && index < static_cast<int>(size); }

}  // namespace

void Win1::Describe(Type<Win1>& type) {
    type.Field("selectArr", &Win1::selectArr)
        .Field("playerName", &Win1::playerName)
        .Field("avatar", &Win1::avatar)
        .Field("textBuy", &Win1::textBuy)
        .Field("buttonUpdate", &Win1::buttonUpdate)
        .Field("videoButton", &Win1::videoButton)
        .Field("statTexts", &Win1::statTexts)
        .Field("books", &Win1::books)
        .Method("BookButton", &Win1::BookButton)
        .Method("NextChar", &Win1::NextChar)
        .Method("PrevChar", &Win1::PrevChar)
        .Method("BuyProcess", &Win1::BuyProcess)
        .Method("UpdateStats", &Win1::UpdateStats);
}
MD_COMPONENT(Win1);

// A trial character overrides the stored choice without changing it. A trial or stored index
// outside the list is passed over, and the fallback 0 is returned even for an empty list, so
// callers must check for that before indexing.
int Win1::SelectCharIndex() {
    const auto& list = players();
    if (*trial != -1 && InTable(*trial, list.size())) return *trial;
    int stored = DataManager::Load(selectCharKey, 0);
    return InTable(stored, list.size()) ? stored : 0;
}

void Win1::SelectCharIndex(int index) {
    DataManager::Save(selectCharKey, index);
    // The published id is read back through SaveChar, so while a trial is set it remains the trial
    // character's id, whatever index was just stored.
    if (const InternalData::Player* chosen = SaveChar()) *PlayerSeams::characterId = chosen->id;
}

const InternalData::Player* Win1::SaveChar() {
    const auto& list = players();
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(SelectCharIndex())];
}

const PlayerSkin* Win1::selecSkin() {
    const InternalData::Player* character = SaveChar();
    // SaveSkin is not asked for when the character has no skins; callers get null instead.
    return character && !character->skins.empty() ? &character->SaveSkin() : nullptr;
}

int Win1::curSkillIndex() {
    const InternalData::Player* character = SaveChar();
    return character ? character->getSkillIndex() : 0;
}

// Empty when there is no character or the stored skill index lies outside its skill list.
std::string Win1::curSkillKey() {
    const InternalData::Player* character = SaveChar();
    if (!character) return {};
    int index = curSkillIndex();
    return InTable(index, character->skills.size()) ? character->skills[static_cast<size_t>(index)].name
                                                    : std::string{};
}

const PlayerSkin* Win1::GetPlayerSkin(int indexPlayer, int indexSkin) {
    const auto& list = players();
    if (!InTable(indexPlayer, list.size())) return nullptr;
    const auto& skins = list[static_cast<size_t>(indexPlayer)].skins;
    return InTable(indexSkin, skins.size()) ? &skins[static_cast<size_t>(indexSkin)] : nullptr;
}

const PlayerSkin* Win1::GetPlayerSkin(const std::string& fullSkinPath) {
    // The path splits at the first semicolon: "Archer;Forest Archer" gives the character "Archer"
    // and the skin "Forest Archer". A path without one finds nothing.
    size_t split = fullSkinPath.find(';');
    if (split == std::string::npos) return nullptr;
    std::string idPlayer = fullSkinPath.substr(0, split);
    std::string idSkin = fullSkinPath.substr(split + 1);
    for (const InternalData::Player& character : players()) {
        if (character.id != idPlayer) continue;
        for (const PlayerSkin& skin : character.skins)
            if (skin.id == idSkin) return &skin;
        // The character was found but lacks this skin, so the search ends without trying the
        // others.
        return nullptr;
    }
    return nullptr;
}

// The callbacks capture nothing and read the current state when called, so they stay valid after
// this screen is gone. Running this again for a new screen merely replaces them.
void Win1::InstallSeams() {
    *Characters::selectedCharacter = [] { return SaveChar(); };
    *PerkChoiceSeams::chosenCharacter = [] {
        const InternalData::Player* chosen = SaveChar();
        return chosen ? std::pair{chosen->id, chosen->getSkillIndex()} : std::pair<std::string, int>{};
    };
    // The id is published at once, so the saved choice counts before the player has picked
    // anything on this screen.
    if (const InternalData::Player* chosen = SaveChar()) *PlayerSeams::characterId = chosen->id;
    // What the window has sold, for the achievements that count it. A free character is marked
    // bought when first shown; only the ones paid for count.
    *AchievementPanel::effectsBought = [] { return Win3::BoughtCount(); };
    *AchievementPanel::petsBought = [] {
        const auto& list = Win2::pets();
        return static_cast<int>(std::count_if(list.begin(), list.end(), [](const Pet& pet) { return pet.Bought(); }));
    };
    *AchievementPanel::charactersBought = [] {
        const auto& list = players();
        return static_cast<int>(std::count_if(list.begin(), list.end(), [](const InternalData::Player& character) {
            return character.idMoney != 0 && character.GetPrice() > 0 && character.isBought();
        }));
    };
    *BackendManager::effectsInUse = [] { return Win3::fullPathEffInUse(); };
    // The save sources pair the store key with the flag for the whole list, unbought entries
    // included.
    BackendAdapter::sources->pets = [] {
        std::vector<std::pair<std::string, bool>> flags;
        for (const Pet& pet : Win2::pets()) flags.emplace_back(pet.GetBoughtKey(), pet.Bought());
        return flags;
    };
    BackendAdapter::sources->effects = [] {
        std::vector<std::pair<std::string, bool>> flags;
        for (const Win3::eff& effect : Win3::effs())
            flags.emplace_back(effect.BoughtKey(), Win3::GetEffIsBought(effect));
        return flags;
    };
}

void Win1::OnCreate() {
    InstallSeams();
    selectArr = SelectCharIndex();
}

// Null when the list is empty or selectArr is outside it; the methods that work on the character
// on view rely on this check.
const InternalData::Player* Win1::curPlayer() const {
    const auto& list = players();
    return InTable(selectArr, list.size()) ? &list[static_cast<size_t>(selectArr)] : nullptr;
}

void Win1::RefeshAll() {
    selectArr = SelectCharIndex();
    // Passing false only redraws. During a trial selectArr holds the trial index, and true would
    // store it as the player's own choice if that character is bought.
    Refesh(false);
}

void Win1::Refesh(bool autoSelect) {
    const InternalData::Player* character = curPlayer();
    if (!character) return;
    if (playerName) playerName->text = character->id;
    BookRefesh();
    if (avatar && !character->skins.empty()) avatar->image = character->SaveSkin().skin;
    // This must come before the flag is read below, or a free character would show its buy button
    // on the first visit and would not be selected.
    if (character->idMoney == 0 || character->GetPrice() <= 0) character->isBought(true);
    bool bought = character->isBought();
    if (buttonUpdate) buttonUpdate->SetActive(!bought);
    // This one character is not offered for a video; its buy button still shows.
    if (videoButton) videoButton->SetActive(!bought && character->id != "PlagueDoctor");
    ShowStats();
    // The price text is also written for a bought character when autoSelect is off, which does not
    // show because buttonUpdate is hidden then.
    if (bought && autoSelect) {
        SelectCharIndex(selectArr);
    } else if (textBuy) {
        textBuy->text = fmt::format("{} {}", character->GetPrice(), PlayerInfo::GetName(character->idMoney));
    }
}

namespace {

/// A stat as the sliders write it: rounded to two decimals (half to even), shown in the shortest
/// form, so 90 reads "90" and 74.5 reads "74.5".
double TwoDecimals(float value) { return std::nearbyint(static_cast<double>(value) * 100) / 100; }

}  // namespace

void Win1::ShowStats() {
    // The loop stops at the shorter of StatCount and the text list, so a template with fewer lines
    // still works. A value of 74.5 with a maximum of 90 reads "74.5 / 90".
    for (int i = 0; i < StatCount && i < static_cast<int>(statTexts.size()); i++)
        if (UiText* line = statTexts[static_cast<size_t>(i)].Get())
            line->text = fmt::format("{} / {}", TwoDecimals(getVal(i)), TwoDecimals(getMaxVal(i)));
}

void Win1::Browse(int by) {
    const auto& list = players();
    if (list.empty()) return;
    int count = static_cast<int>(list.size());
    // The second modulo is for stepping back, as % keeps the sign in C++. With 5 characters, going
    // back from 0 gives -1, then 4; going on from 4 gives 5, then 0.
    selectArr = ((selectArr + by) % count + count) % count;
    // This may store a new choice, so it runs before the Win2 page reloads.
    Refesh(true);
    if (Win2* shop = Win2::s()) shop->RefeshAll();
    Sound(SoftClick);
}

void Win1::NextChar() { Browse(1); }
void Win1::PrevChar() { Browse(-1); }

void Win1::BuyProcess() {
    const InternalData::Player* character = curPlayer();
    if (!character || character->isBought()) return;
    PlayerInfo& run = PlayerInfo::s();
    // Having exactly the price is enough: the purchase fails only when the balance would drop
    // below zero. The currency is the character's own idMoney.
    if (run.Get(character->idMoney) - character->GetPrice() < 0) {
        PurchaseFails();
        return;
    }
    run.Add(character->idMoney, -character->GetPrice());
    character->isBought(true);
    // The character on view becomes the one in use straight away, without browsing to it again.
    SelectCharIndex(selectArr);
    if (buttonUpdate) buttonUpdate->SetActive(false);
    if (videoButton) videoButton->SetActive(false);
}

// The stat shown, its bounds, its price and the upgrade all concern the character on view.
float Win1::getVal(int i) const {
    const InternalData::Player* character = curPlayer();
    if (!character) return 0;
    // The stat numbers are shared with getMaxVal, getMinVal, UpdateData and the order of
    // statTexts: 0 health, 1 speed, 2 attack, 3 energy. A change in one place must be made in the
    // others.
    switch (i) {
    case 0: return character->Heath();
    case 1: return character->Speed();
    case 2: return character->ATK();
    default: return character->Energy();
    }
}

float Win1::getMaxVal(int i) const {
    const InternalData::Player* character = curPlayer();
    if (!character) return 0;
    switch (i) {
    case 0: return character->MaxHeath;
    case 1: return character->MaxMoveSpeed;
    case 2: return character->MaxATK;
    default: return character->MaxEnergy;
    }
}

// The lower bound serves to size an upgrade step; it is not shown.
float Win1::getMinVal(int i) const {
    const InternalData::Player* character = curPlayer();
    if (!character) return 0;
    switch (i) {
    case 0: return character->MinHeath;
    case 1: return character->MinMoveSpeed;
    case 2: return character->MinATK;
    default: return character->MinEnergy;
    }
}

void Win1::UpdateStats(int i) {
    const InternalData::Player* character = curPlayer();
    if (!character || i < 0 || i >= StatCount) return;
    if (getVal(i) >= getMaxVal(i)) {
        Toast("CantUpgrade", "MaxLevel");
        return;
    }
    AnnounceManager* announce = AnnounceManager::s();
    // With nothing to ask the question through, the upgrade goes ahead directly; UpdateData does
    // its own checks.
    if (!announce) {
        UpdateData(i);
        return;
    }
    // The question's pattern comes from the text table at run time, so fmt::runtime is needed to
    // bypass the compile-time format check. The price fills its placeholder.
    announce->ModalWindow(
        CorvixLocal::GetStringData("Hub", "UpgradeTitle"),
        fmt::format(fmt::runtime(CorvixLocal::GetStringData("Hub", "UseGemToUpdate")), character->UpdateAmount),
        [self = Ref<Win1>(this), i] {
            // The answer may come after the screen is destroyed, hence the Ref; the stat number is
            // copied into the callback.
            if (Win1* screen = self.Get()) screen->UpdateData(i);
        },
        {}, CorvixLocal::GetStringData("Hub", "AnswerYes"), CorvixLocal::GetStringData("Hub", "AnswerNo"));
}

void Win1::UpdateData(int i) {
    const InternalData::Player* character = curPlayer();
    if (!character || i < 0 || i >= StatCount) return;
    // Checked again here: the stat may have reached its maximum while the question showed.
    if (getVal(i) >= getMaxVal(i)) {
        Toast("CantUpgrade", "MaxLevel");
        return;
    }
    PlayerInfo& run = PlayerInfo::s();
    // Upgrades are paid in gems whatever currency the character itself costs.
    if (run.Get(ItemIds::Gem) - character->UpdateAmount < 0) {
        PurchaseFails();
        return;
    }
    Sound(UpgradeSound);
    run.Add(ItemIds::Gem, -character->UpdateAmount);
    // One step is the stat's range divided by the number of upgrades: from 50 to 100 in 5 upgrades
    // adds 10 each time. The max keeps a count of zero from dividing by zero and makes it a single
    // full step.
    float step = (getMaxVal(i) - getMinVal(i)) / static_cast<float>(std::max(1, character->numOfUpdate));
    float value = getVal(i) + step;
    switch (i) {
    case 0: character->Heath(value); break;
    case 1: character->Speed(value); break;
    case 2: character->ATK(value); break;
    default: character->Energy(value); break;
    }
    // Only the stat lines change, so the rest of the page is not redrawn and the selection is not
    // stored again.
    ShowStats();
}

void UpdatePlayerPanel::Describe(Type<UpdatePlayerPanel>& type) {
    type.Field("panel", &UpdatePlayerPanel::panel)
        .Field("pages", &UpdatePlayerPanel::pages)
        .Field("tabs", &UpdatePlayerPanel::tabs)
        .Method("SetPanel", &UpdatePlayerPanel::SetPanel)
        .Method("SetPage", &UpdatePlayerPanel::SetPage);
}
MD_COMPONENT(UpdatePlayerPanel);

bool UpdatePlayerPanel::IsOpen() const { return panel && panel->IsActiveSelf(); }

void UpdatePlayerPanel::SetPanel(bool isOn) {
    // A repeated close must not apply the choices again, nor a repeated open reset the character
    // on view.
    if (!panel || IsOpen() == isOn) return;
    panel->SetActive(isOn);
    if (isOn) {
        Sound(OpenSound);
        if (Win1* screen = Win1::s()) screen->RefeshAll();
        if (Win2* shop = Win2::s()) shop->RefeshAll();
        // The page last shown is restored, and this call also brings the page objects and tab
        // colours in line with it.
        SetPage(page);
        return;
    }
    // Choices made in the window reach the player's skin, the effects and the bag's skill only
    // now, on closing.
    ControllPlayer::RefeshPlayerSkin();
    Win3::ApplyToAvatar();
    if (MyBag* bag = MyBag::s()) bag->RefeshPlayerItemSkill();
}

void UpdatePlayerPanel::SetPage(int index) {
    if (pages.empty()) return;
    // With three pages, 7 becomes 2 and -1 becomes 0, so one page is always chosen and remembered
    // for the next opening.
    page = std::clamp(index, 0, static_cast<int>(pages.size()) - 1);
    for (size_t i = 0; i < pages.size(); i++) {
        bool shown = static_cast<int>(i) == page;
        if (Object* object = pages[i].Get()) object->SetActive(shown);
        // There may be fewer tabs than pages; a page without a tab still switches.
        if (i < tabs.size())
            if (UiImage* tab = tabs[i].Get())
                tab->colour = shown ? glm::vec4{1, 1, 1, 1} : glm::vec4{0.55f, 0.55f, 0.6f, 1};
    }
}

}  // namespace md
