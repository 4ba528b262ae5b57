// The enchantment table: every numbered combat modifier with its tier values, kind, display
// mode and shop price, read once from the content table "items/enchantments" and indexed by id.
// What a player did with each (unlocked, in the loadout, its saved tier) lives in the save store
// under keys made from its name; the combat code reads the loadout through the perk system,
// which this table is installed into.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Type.h"
#include "game/combat/perks/EnchantmentTable.h"
#include "game/foundation/ui/PanelBase.h"
#include "game/items/model/ItemPref.h"

namespace md {

/// One enchantment as the table holds it: what the loadout reads, and its data.
struct EnchantmentRecord : IUIItem {
    /// How a tier value is shown: as a percentage, times the weapon's damage, times the
    /// armour's protection, or as seconds.
    enum class CalculateMode : int { Percent = 0, GetDame = 1, Getheal = 2, Time = 3 };

    /// The id, the kind, and the loadout's view (refreshed from the store on each read).
    Enchantment entry;
    /// The key of its title text and the base of its save keys.
    std::string Name;
    /// Its icon; an entry without one is offered nowhere.
    std::string Icon;
    /// The unit shown after each tier value.
    std::string NameTier;
    CalculateMode calculateMode = CalculateMode::Percent;
    /// The tier values, tier 0 first.
    std::vector<float> Value;
    /// Sold in the unlock shop, for this many clocks.
    bool lockItem = false;
    int clockToUnlock = 0;

    int Id() const { return entry.id; }
    std::string keyLv() const { return "En." + Name; }
    std::string keyLockEn() const { return "En." + Name + ".locked"; }
    std::string keyInUse() const { return "En." + Name + ".InUse"; }
    std::string Detail() const { return Name + "_detail"; }

    // The persistent state.
    int lv() const;
    void lv(int value) const;
    bool isUnlock() const;
    void isUnlock(bool value) const;
    bool inUse() const;
    void inUse(bool value) const;
    /// Value[lv], or Value[0] when the saved tier is outside the list; 0 without values.
    float getCurValue() const;
    std::string TranslatedTitle() const;
    std::string TranslatedDetail() const;

    // What a panel or a list entry shows of it.
    std::string GetIcon() override { return Icon; }
    std::string GetName() override { return TranslatedTitle(); }
    std::string GetDes() override { return TranslatedDetail(); }
    std::string GetLv() override { return std::to_string(lv()); }
};

class DataList final : public IEnchantmentTable {
public:
    /// The table, loaded on first use and kept; null (logged) when content has none.
    static DataList* singleton();
    /// Installs the table into the perk system: from then on combat reads the loadout.
    static void Install();

    /// Index = id; entries without data are holes (Name empty).
    std::vector<EnchantmentRecord> enchantments;

    /// The entries that have an icon, in id order.
    std::vector<const EnchantmentRecord*> avaliblesEnchantments() const;
    std::vector<const EnchantmentRecord*> getAllLockEnchantments() const;
    bool canAddEnchantment() const { return !getAllLockEnchantments().empty(); }
    /// Puts each entry at the index of its id, the table as long as the largest id + 1.
    void SortEnchantment();

    // What the perk system reads.
    int Count() override { return static_cast<int>(enchantments.size()); }
    const Enchantment* Get(int id) override;
    int LimitLevelEnchantments(int id) override;
    bool ArmorPlus(float& value) override;
    bool WeaponTrueDame(float& value) override;

    /// Reads the table from content rows; a row that does not read is logged and left out.
    void Read(const nlohmann::json& rows);

private:
    static inline AppLocal<std::shared_ptr<DataList>> held{};
};

/// The enchantment of an item's record, from the table; null for an id it lacks.
struct EnchantExtention {
    static const EnchantmentRecord* Enchant(const EnchantmentLite& lite);
};

struct EnchantmentPlugin {
    /// Whether any value of the map has the same id.
    static bool Contains(const std::map<int, EnchantmentLite>& enlites, const EnchantmentLite& lite);
};

/// The armour's aura: every half second the monsters within `r` of it are set on fire
/// (enchantment 25) or slowed for 3 s (enchantment 26) while those are in the loadout.
class ArmorEnchantment : public Component {
public:
    static void Describe(Type<ArmorEnchantment>& type);
    static constexpr int FireAura = 25;
    static constexpr int SlowAura = 26;
    static constexpr float Period = 0.5f;
    float r = 0.5f;

    void OnEnable() override;
    /// One scan of the monsters near by.
    void Scan();

private:
    Routine Pulse();
};

}  // namespace md
