// The skill-book panel of the character window: one of a character's books (its ability
// slots), what it does, the perks it brings, and a button that buys it or, once owned, puts it in
// use. One book of a character is in use at a time; the first is the default and free.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/foundation/core/Singleton.h"

namespace md {

class UiImage;
class UiText;

class BookDetailUI : public Singleton<BookDetailUI> {
public:
    static void Describe(Type<BookDetailUI>& type);

    /// What the panel is opened with: the book and what buying it costs and does.
    struct Book {
        std::string sprite;
        /// The book's stored key, "player." + character + ".skill" + index.
        std::string key;
        /// The book's index as text.
        std::string key2;
        int idMoney = 0;
        int num = 0;
        std::string des;
        std::function<void()> falseAct;
        std::function<void()> SucessAct;
        /// The perks of the book's ability slot, by id.
        std::vector<int> perks;
    };

    Ref<Object> panel;
    Ref<UiImage> Icon;
    Ref<UiText> des;
    Ref<UiText> num;
    Ref<UiImage> iconPrice;
    Ref<Object> buyButton;
    std::vector<Ref<UiImage>> skillIcon;
    Ref<Object> skillPanel;
    Ref<UiImage> icon;
    Ref<UiText> textDes;
    std::vector<int> skills;
    std::function<void()> buy;
    std::string prikey;
    std::string prikey2;

    /// Shows the panel; the argument has no effect.
    void SetPanel(bool isOn);
    void SetPanel(Book book);
    void Close();
    bool IsOpen() const;
    /// A perk icon: shows that perk with the numbers of all its levels.
    void ShowDetailSkill(int index);
    /// The buy button: an owned book goes into use, any other is paid for.
    void BuyButton();
    /// Whether book 1 or book 2 of this character is in use.
    bool CheckOtherKey() const;
    bool Owned() const;

    void OnCreate() override;

private:
    /// The key of this character's book i.
    std::string KeyOf(int i) const;
    void ShowButton();
};

}  // namespace md
