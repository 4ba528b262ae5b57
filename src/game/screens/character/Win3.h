// The shop of character effects: looks drawn over the character's sprite (a tint, a colour
// ramp, or one of the sprite shader's values such as its wave or its flames). Bought effects are
// switched in use one by one and several in use combine. Its static side applies the effects in
// use, or those of another player's text form, to any sprite's material.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/Material.h"
#include "engine/scene/AppLocal.h"
#include "engine/scene/Type.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class Sprite;
class UiImage;
class UiText;

class Win3 : public Singleton<Win3> {
public:
    static void Describe(Type<Win3>& type);

    enum class matEdit : int { UseTex = 0, UseColor = 1, UseFloat = 2 };

    struct eff {
        std::string name;
        std::string key;  // the material value it sets
        matEdit type = matEdit::UseFloat;
        int texIndex = 0;  // UseTex: the colour ramp
        int colorIndex = 0;
        float val = 0;
        bool isPreview = false;
        int MoneyId = 800;
        int AmountMoney = 0;

        std::string BoughtKey() const { return "player.eff." + name; }
    };

    static std::vector<eff>& effs();
    static const std::vector<glm::vec4>& colors();
    static bool GetEffIsBought(const eff& e);
    static bool GetEffInUse(const eff& e);
    static void SetEffInUse(const eff& e, bool on);
    /// The names of the effects in use in table order, each followed by ';'.
    static std::string fullPathEffInUse();
    static void SetMat(const eff& e, Material& material, bool on);
    static void DisableAllEff(Material& material);
    static void RefeshMat(Material& material);
    /// Every effect named in the text form on, all others off; nothing for an empty text.
    static void SetMaterial(const std::string& fullKey, Material& material);
    static eff* FindEff(const std::string& name);
    /// The effects in use on the local avatar's sprite.
    static void ApplyToAvatar();

    int index = 0;
    Ref<Sprite> icon;    // the character with the effect on view alone
    Ref<Sprite> review;  // the character with the effects in use, and those tried on
    Ref<UiText> effName;
    Ref<UiText> buyText;
    Ref<UiImage> priceIcon;  // the currency of the price, shown while the effect is not bought
    Ref<Object> previewButton;
    Ref<UiText> inUseText;  // the names of the effects in use

    eff* curEff();
    void RefeshAll();
    void Refesh();
    void Next(bool isNext);
    void BuyButton();
    void ReviewButton();
    void SuportButton();
    /// How many effects have been bought, for the achievements.
    static int BoughtCount();

    void OnEnable() override;

private:
    struct Table {
        std::vector<eff> list;
        std::vector<glm::vec4> colours;
    };
    static Table& table();
    static inline AppLocal<std::shared_ptr<Table>> loaded{};
};

}  // namespace md
