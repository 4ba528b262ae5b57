// The playable characters: each one's definition from the master data (skins, stat ranges,
// ability slots, price) and what the game stores per character under "player.<id>...": bought,
// the selected skin, the ability slots bought and in use, the four upgraded base stats and the
// skins bought.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/AppLocal.h"

namespace md {

struct PlayerSkin {
    std::string skin;        // the sprite prefix of the skin's animation set
    std::string controller;  // the animation set
    std::string id;
    std::string des;
    int idMoney = 800;
    int num = 0;
    bool useDynamicSkin = false;
    int firstSkin = 0;  // with a second form: that form's entry in the animation table
};

namespace InternalData {

struct Player {
    struct Skill {
        std::string name;
        std::string des;
        int MoneyId = 800;
        int Amount = 0;
        int idItem = -1;
    };

    static constexpr int MONEY_SHIFT = 70;

    std::string id;
    std::vector<PlayerSkin> skins;
    float MaxHeath = 0, MinHeath = 0;
    float MaxMoveSpeed = 0, MinMoveSpeed = 0;
    float MaxATK = 0, MinATK = 0;
    float MaxEnergy = 0, MinEnergy = 0;
    int UpdateAmount = 0;
    int numOfUpdate = 1;
    std::vector<Skill> skills;
    int idMoney = 800;
    int AmountMoney = 0;
    std::string des;
    std::string controller;

    int GetPrice() const { return AmountMoney + MONEY_SHIFT; }
    std::string GetKeyBought() const { return "player." + id; }
    bool isBought() const;
    void isBought(bool value) const;
    int SelectSkinIndex() const;
    void SelectSkinIndex(int index) const;
    /// The selected skin; the default one when the stored index is out of range.
    const PlayerSkin& SaveSkin() const;
    std::string GetFullKeySkin() const { return id + ";" + SaveSkin().id; }

    std::string GetKeySkill(int i) const { return "player." + id + ".skill" + std::to_string(i); }
    bool GetBoughSkill(int index) const;
    void SetBoughtSkill(int index, bool val) const;
    /// The first of slots 0, 1, 2 marked in use; 0 when none is.
    int getSkillIndex() const;
    /// The ability slot in use; null for a character without slots.
    const Skill* saveSkill() const;

    std::string GetKeyHeath() const { return "player." + id + ".Heath"; }
    std::string GetKeySpeed() const { return "player." + id + ".Speed"; }
    std::string GetKeyATK() const { return "player." + id + ".ATK"; }
    std::string GetKeyEnergy() const { return "player." + id + ".Energy"; }
    float Heath() const;
    void Heath(float value) const;
    float Speed() const;
    void Speed(float value) const;
    float ATK() const;
    void ATK(float value) const;
    float Energy() const;
    void Energy(float value) const;

    std::string GetKeySkin(const std::string& skinName) const { return "player." + id + "." + skinName; }
    bool GetBoughtSkin(const std::string& skinName) const;
    void UnlockKeySkin(int index) const;
};

}  // namespace InternalData

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PlayerSkin, skin, controller, id, des, idMoney, num, useDynamicSkin,
                                                firstSkin)
namespace InternalData {
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Player::Skill, name, des, MoneyId, Amount, idItem)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Player, id, skins, MaxHeath, MinHeath, MaxMoveSpeed, MinMoveSpeed,
                                                MaxATK, MinATK, MaxEnergy, MinEnergy, UpdateAmount, numOfUpdate, skills,
                                                idMoney, AmountMoney, des, controller)
}  // namespace InternalData

/// The character list of the master data (the table "combat/characters"), read into records.
struct Characters {
    /// The characters in table order; read once per App.
    static const std::vector<InternalData::Player>& players();
    /// The character the character screen chose; until that screen installs its reader, the
    /// first of the list. Null when the list is empty.
    static const InternalData::Player* SaveChar();
    static inline AppLocal<std::function<const InternalData::Player*()>> selectedCharacter{};

private:
    static inline AppLocal<std::shared_ptr<std::vector<InternalData::Player>>> loaded{};
};

}  // namespace md
