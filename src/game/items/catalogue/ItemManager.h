// The item catalogue: one template per item id, look-ups by id, live copies of templates with
// their per-copy data rolled, random draws by rarity for drops, shops and chests, and laying
// items into the world inside a holder. Templates are shared and never changed; everything a
// player carries, sees or buys is a copy.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/AppLocal.h"
#include "game/combat/perks/EnchantmentTable.h"
#include "game/foundation/core/Singleton.h"
#include "game/items/model/ItemPref.h"

namespace md {

class Object;

/// Which weapons or armour an enchantment is offered to (the table's own kinds).
using EnchantKind = EnchantType;

class ItemManager : public Singleton<ItemManager> {
public:
    static void Describe(Type<ItemManager>& type);

    /// The catalogue: one template per id.
    std::vector<TemplateRef> itemPrefs;
    glm::vec4 commondColor{1, 1, 1, 1}, rareColor{0.3f, 0.6f, 1, 1}, epicColor{0.7f, 0.35f, 1, 1},
        legendColor{1, 0.8f, 0.2f, 1};
    /// The world holder (the effect catalogue's entry 44).
    TemplateRef NullItem;

    static inline AppLocal<std::vector<Enchantment>> RangeEnchant{};
    static inline AppLocal<std::vector<Enchantment>> MeleEnchant{};
    static inline AppLocal<std::vector<Enchantment>> ArmorEnchant{};

    void OnCreate() override;

    /// The shared template of id, or null.
    static ItemPref* GetItem(int id);
    static std::string GetSprite(int id);
    glm::vec4 GetColor(RareType rareType) const;

    /// A live copy of template id, its data generated unless dataGenerated; null (logged with
    /// the catalogue) for an id the catalogue lacks.
    static ItemPref* GetNewItem(int id, bool active, bool dataGenerated);
    static void AddItemToBag(int id);
    /// Lays an existing copy into the world in a new holder; null without a holder template.
    static Object* SpawnItem(glm::vec2 pos, ItemPref& item);
    /// A new copy of id laid here; never sent to other players.
    static Object* SpawnNewItem(glm::vec2 pos, int id);
    /// A random spawnable item of that rarity (or, when there is none, of the next lower one);
    /// in co-op laid on every client under one network id. Null when nothing can be drawn.
    static Object* SpawnNewItem(glm::vec2 pos, RareType rareType);
    /// The receiving side of a co-op item spawn.
    static Object* SpawnNetworkItem(glm::vec2 pos, int id, int netId);

    /// The templates that may drop, rebuilt when its first entry is gone.
    static std::vector<ItemPref*>& spawnableItem();
    /// A uniform choice among the spawnable templates of that rarity, or of the next lower
    /// rarity that has any; null when none has.
    static ItemPref* GetRandItemForSell(RareType rareType);
    /// The same, read fresh from the catalogue (an unlock shows at once).
    static ItemPref* GetRandSpawbableItemForChest(RareType rareType);

    static const Enchantment* getRangeEnchant();
    static const Enchantment* getMeleEnchant();
    static const Enchantment* getArmorEnchant();
    /// Fills the offers of one slot; a pool with nothing in it leaves them empty.
    static void CreateRandEnchantment(std::vector<EnchantmentLite>& enchantments, EnchanableItem& item);
    /// Sorts the enchantment table into the three pools (added to what they hold).
    static void UpdateFromAsset(const std::vector<Enchantment>& table);
    /// The same from the content table "items/enchantments" when there is one: a list of
    /// {Id, kind} with kind Gun, Sword, GunAndSword or Armor. The catalogue does it on creation.
    static void UpdateFromAsset();
    void DebugItem() const;

private:
    static std::vector<ItemPref*> Templates();
    static ItemPref* DrawOfRarity(const std::vector<ItemPref*>& from, RareType rareType);
    static inline AppLocal<std::vector<Ref<ItemPref>>> spawnableCache{};
    static inline AppLocal<std::vector<ItemPref*>> spawnableView{};
    static inline AppLocal<bool> poolsFilled{false};
};

/// What a passive item shows while it lies in the world, by rarity: its scroll and the colour of
/// the light under it.
struct ItemRareTyeDataManager {
    struct ItemRareTypeData {
        std::string scrollSprite;
        glm::vec4 lightColor;
    };
    static const ItemRareTypeData& Get(RareType rareType);
    static const std::string& GetScrollSprite(RareType rareType) { return Get(rareType).scrollSprite; }
    static glm::vec4 GetLightColor(RareType rareType) { return Get(rareType).lightColor; }
};

/// Rolls the enchantment slots of an item copy.
struct GenerateItemInfo {
    static void Skill(EnchanableItem& item);
    /// Replaces the slots with one slot whose only offer is enchantment id.
    static void Skill(ItemPref& item, int id);
    /// 2 slots for Epic, 3 for Legendary, 1 otherwise.
    static int SlotCount(RareType rareType);
};

}  // namespace md
