// Item definitions. Every item of the game, from a coin to a legendary gun, is a component of
// the ItemPref tree on its own object, with a child sprite that draws it. The catalogue holds
// one template per id; every item in a run is a copy of one with its own state (in use, data
// generated, rolled enchantment slots). The kind accessors answer what an item is without a
// cast at the caller.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/AppLocal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Type.h"

namespace md {

enum class ItemType : int {
    None = 0,
    Potion = 1,
    Armor = 2,
    Weapon = 3,
    Artifact = 4,
    Money = 5,
    Material = 6,
    PassiveItem = 7
};
enum class RareType : int { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };
enum class Weapontype : int { Gun = 0, Sword = 1, None = 2 };
enum class ShootType : int { Imediate = 0, Charge = 1 };

template <>
struct EnumNames<RareType> {
    static constexpr std::pair<RareType, std::string_view> names[] = {{RareType::Common, "Common"},
                                                                      {RareType::Rare, "Rare"},
                                                                      {RareType::Epic, "Epic"},
                                                                      {RareType::Legendary, "Legendary"}};
};

/// The value names as the detail panel shows them.
std::string ToString(ItemType type);
std::string ToString(RareType type);

/// The item ids that the game's rules name.
namespace ItemIds {
inline constexpr int Key = 15;
inline constexpr int Spyglass = 116;
inline constexpr int Bounce1 = 141, Bounce2 = 144;
inline constexpr int Charm15 = 147, Charm2 = 148, Charm3 = 149;
inline constexpr int Miss5 = 150, Miss8 = 151;
inline constexpr int Discount80 = 153, Discount70 = 154;
inline constexpr int PowderHorn = 155;
inline constexpr int Clock = 165;
inline constexpr int Slow90 = 166, Slow80 = 172;
inline constexpr int MedicPouch = 175, TurtleShell = 176, EnergyCrystal = 177;
inline constexpr int ChestKey = 653;
inline constexpr int Coin = 777, ElementStone = 778, AmmoPack = 779;
inline constexpr int Gem = 800, Ethernal = 801;
}  // namespace ItemIds

/// One enchantment taken in a slot or offered by it: its id and tier (-1: offered, not taken).
struct EnchantmentLite {
    int id = 0;
    int tier = -1;
};

/// One rolled enchantment slot: the enchantments it offers.
struct SlotEnchantMent {
    std::vector<EnchantmentLite> enchantments;
};

struct ItemDesValRep {
    std::string key;
    std::string val;
    std::string NomalizeKey() const { return "{" + key + "}"; }
};

struct MergeItems {
    int mergeWithItemID = 0;
    int productID = 0;
    MergeItems() = default;
    MergeItems(int merID, int proID) : mergeWithItemID(merID), productID(proID) {}
};

struct ItemCount {
    int itemID = 0;
    int count = 0;
};

/// One upgrade recipe: the materials and the item it makes.
struct BluePrint {
    std::vector<ItemCount> materials;
    int UpdateToItemID = -1;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ItemDesValRep, key, val)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MergeItems, mergeWithItemID, productID)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ItemCount, itemID, count)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BluePrint, materials, UpdateToItemID)

/// A plain record field read from content as a mapping of its members.
template <class T>
struct RecordFieldCodec {
    static void Read(T& value, const nlohmann::json& json, LoadContext& context) { ReadByDecode(value, json, context); }
    static nlohmann::json Write(const T& value) { return value; }
    static T Decode(const nlohmann::json& json) {
        if (!json.is_object()) throw FieldError("expects a mapping, not " + json.dump());
        try {
            return json.get<T>();
        } catch (const nlohmann::json::exception& error) {
            throw FieldError(error.what());
        }
    }
    static void Remap(T&, const RefRemap&) {}
};
template <>
struct FieldCodec<ItemDesValRep> : RecordFieldCodec<ItemDesValRep> {};
template <>
struct FieldCodec<MergeItems> : RecordFieldCodec<MergeItems> {};
template <>
struct FieldCodec<BluePrint> : RecordFieldCodec<BluePrint> {};

class ItemArmor;
class WeaponPref;
class EnchanableItem;
class UseableItem;
class ArtifactItem;
class ControllPlayer;
class PotionItem;
class PassiveItem;
class UpdateableItem;

class ItemBehavior : public Component {
public:
    virtual void Use() = 0;
};

class ItemPref : public ItemBehavior {
public:
    static void Describe(Type<ItemPref>& type);

    std::string nameItem;
    int id = 0;
    std::vector<ItemDesValRep> replaceValItemDes;
    Ref<Sprite> spriteRenderer;
    RareType rareType = RareType::Common;
    bool Spawnable = true;
    bool lockItem = false;
    int clockToUnlock = 0;
    Ref<ItemPref> testRef;
    std::vector<MergeItems> mergeItems;

    void Use() override {}
    virtual WeaponPref* test() { return testRef.Get() ? testRef.Get()->weapon() : nullptr; }
    virtual ItemType type() const { return ItemType::None; }
    virtual ItemArmor* armor() { return nullptr; }
    virtual WeaponPref* weapon() { return nullptr; }
    virtual EnchanableItem* enchanable() { return nullptr; }
    virtual UseableItem* useableItem() { return nullptr; }
    virtual ArtifactItem* artifactItem() { return nullptr; }
    virtual PotionItem* potionItem() { return nullptr; }
    virtual PassiveItem* passiveItem() { return nullptr; }
    virtual bool updateable() const { return false; }
    virtual UpdateableItem* upgradeableItem() { return nullptr; }

    std::string getTranslatedName() const;
    std::string getTranslatedDes() const;
    /// The image the item is drawn with; empty without a renderer.
    std::string sprite() const;
    float getRotZ() const;
    std::string keyLockItem() const { return std::to_string(id) + ".locked"; }
    bool isUnlock() const;
    void isUnlock(bool unlocked) const;
    bool GetSpawnable() const { return Spawnable && isUnlock(); }
    bool isUseable();
    int CanMerge(int otherId) const;
    /// Makes the item a child of trans at its origin, unturned and unscaled.
    void SetPoint(Object& trans, bool active);
    /// Offers to sell this item for coins through the yes/no panel.
    void OpenSellPanel();
    /// The coins a sale pays: by rarity 5, 10, 20, 40; 0 for any other value.
    static int SellPrice(RareType rareType);
    /// What the sale's yes does: the counter, the coins, the sound, the removal.
    void SellConfirmed();
};

class MoneyItem : public ItemPref {
public:
    static void Describe(Type<MoneyItem>& type) { type.Extends<ItemPref>(); }
    ItemType type() const override { return ItemType::Money; }
};

class UseableItem : public ItemPref {
public:
    static void Describe(Type<UseableItem>& type);
    bool inUse = false;
    UseableItem* useableItem() override { return this; }
    virtual bool IsPassive() const { return false; }
    /// The local avatar's view id; -1 when there is none.
    int userID() const;
    void SwitchInUse() { inUse = !inUse; }
};

/// A consumable drunk from the bag. All potions of one id share one cooldown.
class PotionItem : public UseableItem {
public:
    static void Describe(Type<PotionItem>& type);
    float timeCooldown = 10;
    /// Item id to the game time at which potions of that id are ready again.
    static inline AppLocal<std::map<int, float>> timeCoolDownDict{};
    ItemType type() const override { return ItemType::Potion; }
    PotionItem* potionItem() override { return this; }
    /// The drink's sound.
    void Use() override;
};

class UpdateableItem : public UseableItem {
public:
    static void Describe(Type<UpdateableItem>& type);
    bool dataGenerated = false;
    std::vector<BluePrint> listBluePrint;
    int Lv() const { return 1; }
    bool updateable() const override { return !listBluePrint.empty(); }
    UpdateableItem* upgradeableItem() override { return this; }
    virtual bool TryGenerateData();
    bool TryGenerateData(bool generated) {
        dataGenerated = generated;
        return TryGenerateData();
    }
    void UpdateMerge();
    bool CheckDoubleMergeBluePrint(int mergeID, int productId) const;
};

class PassiveItem : public UpdateableItem {
public:
    static void Describe(Type<PassiveItem>& type) { type.Extends<UpdateableItem>(); }
    ItemType type() const override { return ItemType::PassiveItem; }
    PassiveItem* passiveItem() override { return this; }
    bool IsPassive() const override { return true; }
};

class MaterialItem : public UpdateableItem {
public:
    static void Describe(Type<MaterialItem>& type) { type.Extends<UpdateableItem>(); }
    ItemType type() const override { return ItemType::Material; }
};

/// An active item used from an on-screen slot: a cooldown, units spawned at the shot point on
/// every use, and a shared part that runs on every client for the avatar that used it. The kinds
/// are in items/artifacts.
class ArtifactItem : public UpdateableItem {
public:
    static void Describe(Type<ArtifactItem>& type);
    /// The full cooldown, in seconds.
    float coolDownTime = 10;
    /// Damage multiplier of the spawned units.
    float mulVal = 1;
    /// Pooled units spawned at the shot point on every use.
    std::vector<TemplateRef> spawnOb;
    /// The game time at which the artifact is ready again; 0: ready.
    float curCoolDown = 0;

    ItemType type() const override { return ItemType::Artifact; }
    ArtifactItem* artifactItem() override { return this; }
    bool CanUseArtifact() const;
    /// The share of the cooldown still to run: 1 right after a use, 0 when ready.
    float curCoolDownP() const;
    /// The local use's shared first part: the count, the cooldown, the forwarding and the units.
    void Use() override;
    /// Cuts the pending cooldown by a fraction of the full one (1: ready at once).
    void ScaleCooldown(float t) { curCoolDown -= coolDownTime * t; }
    /// The shared first part forwards the use with no data.
    virtual bool AutoSendData() const { return true; }
    /// Co-op: one use to every player, this one included; alone: the shared part at once.
    virtual void MultiplaySendData(const nlohmann::json& input);
    /// The shared part, on every client, for the avatar that used it. It runs on the catalogue's
    /// template, so a kind keeps what a later call must find for the client as a whole.
    virtual void Use(ControllPlayer& controllPlayer, const nlohmann::json& input) {}
    /// The local avatar's view id; -1 without one.
    static int UserId();
};

class EnchanableItem : public UpdateableItem {
public:
    static void Describe(Type<EnchanableItem>& type) { type.Extends<UpdateableItem>(); }
    std::map<int, EnchantmentLite> enchantments;
    std::vector<SlotEnchantMent> slotEnchantMents;
    int slotCapacity = 0;
    EnchanableItem* enchanable() override { return this; }
    using UpdateableItem::TryGenerateData;
    bool TryGenerateData() override;
    bool canEnchant() const;
};

class ItemArmor : public EnchanableItem {
public:
    static void Describe(Type<ItemArmor>& type);
    float armorPlus = 0;
    float missRate = 0;
    ItemType type() const override { return ItemType::Armor; }
    ItemArmor* armor() override { return this; }
};

}  // namespace md
