// What the perk system reads of the enchantment table and the loadout: each enchantment's kind,
// whether it is in use, its value at the saved tier and its number of tiers, and the armour and
// weapon that its amounts scale with. The items side installs it; while none is installed there
// is no enchantment.
#pragma once

#include "engine/scene/AppLocal.h"
#include "engine/scene/FieldCodec.h"

namespace md {

enum class EnchantType : int { Gun = 0, Sword = 1, GunAndSword = 2, Armor = 3, Other = 4 };

template <>
struct EnumNames<EnchantType> {
    static constexpr std::pair<EnchantType, std::string_view> names[] = {{EnchantType::Gun, "Gun"},
                                                                         {EnchantType::Sword, "Sword"},
                                                                         {EnchantType::GunAndSword, "GunAndSword"},
                                                                         {EnchantType::Armor, "Armor"},
                                                                         {EnchantType::Other, "Other"}};
};

/// One entry of the enchantment table as the loadout has it.
struct Enchantment {
    int id = 0;
    EnchantType kind = EnchantType::Other;
    bool inUse = false;
    /// The value at the saved tier.
    float getCurValue = 0;
};

class IEnchantmentTable {
public:
    virtual ~IEnchantmentTable() = default;
    /// The number of entries of the table, indexed by id.
    virtual int Count() = 0;
    /// The entry, or null for an id outside the table.
    virtual const Enchantment* Get(int id) = 0;
    /// The number of tiers of an enchantment; negative when it cannot be told.
    virtual int LimitLevelEnchantments(int id) = 0;
    /// The `armorPlus` of the armour in use; the `trueDame` of the weapon in hand. False when
    /// there is none.
    virtual bool ArmorPlus(float& value) = 0;
    virtual bool WeaponTrueDame(float& value) = 0;

    static inline AppLocal<IEnchantmentTable*> installed{nullptr};
};

}  // namespace md
