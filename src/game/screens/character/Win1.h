// The hub's character window: the character screen (browse the characters, buy one, upgrade
// its four stats with gems, try one for a run) and the pet and skin shop beside it. The
// character screen is also the game-wide source of the character in use.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Type.h"
#include "game/combat/run/Characters.h"
#include "game/dungeon/monsters/Allies.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class UiImage;
class UiText;

class Win1 : public Singleton<Win1> {
public:
    static void Describe(Type<Win1>& type);

    static constexpr const char* selectCharKey = "player.selectChar";
    static constexpr int maxSkill = 3;
    static constexpr int UpgradeSound = 21;
    static constexpr int SoftClick = 91;
    static constexpr int StatCount = 4;

    /// The character on trial for one run; -1 for none.
    static inline AppLocal<int> trial{-1};

    static const std::vector<InternalData::Player>& players() { return Characters::players(); }
    /// The trial character, else the stored choice; a stored index outside the table reads
    /// as the first character.
    static int SelectCharIndex();
    static void SelectCharIndex(int index);
    static const InternalData::Player* SaveChar();
    static const PlayerSkin* selecSkin();
    static int curSkillIndex();
    static std::string curSkillKey();
    static const PlayerSkin* GetPlayerSkin(int indexPlayer, int indexSkin);
    /// From a full skin key, character id ';' skin id; none when either id is unknown.
    static const PlayerSkin* GetPlayerSkin(const std::string& fullSkinPath);
    /// Installs the character in use as the avatar's source.
    static void InstallSeams();

    int selectArr = 0;
    Ref<UiText> playerName;
    Ref<UiImage> avatar;
    Ref<UiText> textBuy;
    Ref<Object> buttonUpdate;
    Ref<Object> videoButton;
    std::vector<Ref<UiText>> statTexts;
    /// The character's books (its ability slots), one image each.
    std::vector<Ref<UiImage>> books;

    const InternalData::Player* curPlayer() const;
    void RefeshAll();
    void Refesh(bool autoSelect);
    void NextChar();
    void PrevChar();
    void BuyProcess();
    void UpdateStats(int i);
    void UpdateData(int i);
    /// Opens the skill-book panel on book i of the character on view.
    void BookButton(int i);
    void BookRefesh();
    float getVal(int i) const;
    float getMaxVal(int i) const;
    float getMinVal(int i) const;

    void OnCreate() override;

private:
    void Browse(int by);
    void ShowStats();
};

/// The window that holds the character screen and the pet and skin shop.
class UpdatePlayerPanel : public Singleton<UpdatePlayerPanel> {
public:
    static void Describe(Type<UpdatePlayerPanel>& type);
    static constexpr int OpenSound = 14;
    Ref<Object> panel;
    /// The pages of the window's right half (pets and skins, effects) and their tabs.
    std::vector<Ref<Object>> pages;
    std::vector<Ref<UiImage>> tabs;
    int page = 0;
    void SetPanel(bool isOn);
    /// Shows one page of the right half; the tabs of the others are dimmed.
    void SetPage(int index);
    bool IsOpen() const;
};

/// The pet shop and the skin shop of the character on view.
class Win2 : public Singleton<Win2> {
public:
    static void Describe(Type<Win2>& type);

    static constexpr const char* chosenPetKey = "pet.chosen";

    static const std::vector<Pet>& pets();
    /// The chosen pet's index; -1 for none, and so does an index outside the table.
    static int ChosenPet();
    static void ChosenPet(int index);
    static const Pet* SelectPet();

    int petIndex = 0;
    int skinIndex = 0;
    Ref<UiImage> icon;
    Ref<UiImage> icon2;
    Ref<UiText> petName;
    Ref<UiText> pricePet;
    Ref<Object> buyPet;
    Ref<UiText> skinName;
    Ref<UiText> priceChar;
    Ref<Object> buyChar;
    Ref<UiText> des2;

    const Pet* curPet() const;
    const PlayerSkin* curSkin() const;
    void RefeshAll();
    void Refesh();
    void NextPet(bool isNext);
    void NextChar(bool isNext);
    void BuyPet();
    void BuyChar();

private:
    bool SkinOwned(int index) const;
    static inline AppLocal<std::shared_ptr<std::vector<Pet>>> petList{};
};

}  // namespace md
