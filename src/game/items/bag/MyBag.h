// The bag: the item copies a player carries, in bag order, with its capacity in slots, the pair
// stacking of a few consumables, the equip state of weapons, armour and artifacts, and the per-
// player count cache that every item effect reads (in co-op each player's entry is sent to the
// others). The item list outlives the scene object; the copies sit inactive under itemPoint.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "engine/scene/AppLocal.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/foundation/core/Singleton.h"
#include "game/items/model/ItemPref.h"

namespace md {

class MyBag : public Singleton<MyBag>, public IBagCounts {
public:
    static void Describe(Type<MyBag>& type);

    static constexpr std::array<int, 4> stackableID{1, 650, 651, 652};
    static constexpr int maxStack = 2;
    static constexpr const char* slotBagKey = "bagSlotPurcharsed";
    static constexpr int DefaultStoredSlots = 9;

    /// The carried copies in bag order, and every copy that ever entered the bag.
    static inline AppLocal<std::vector<Ref<ItemPref>>> items{};
    static inline AppLocal<std::vector<Ref<ItemPref>>> allCollectedItem{};
    /// Co-op: sends the local entry of the count cache to the other players; empty: the bag
    /// sends "RpcSetItemCache" itself on its object's network view.
    static inline AppLocal<std::function<void(const std::map<int, int>&, int)>> cmdSetItemCache{};

    Ref<Object> itemPoint;
    bool isOn = false;
    std::map<int, std::map<int, int>> countItemCache;

    void OnCreate() override;
    void OnDestroy() override;

    static int SlotMax();
    static void SlotMax(int value);
    /// Slots in use: every copy, less one for each pair of a stackable id.
    static int UsedSlots();
    /// No room for this item (shows the "fullBag" toast); an ammunition pack that the gun in
    /// hand can take is always admitted.
    bool isFull(ItemPref& itemPref);

    /// A copy newly taken: a copy the bag never held counts towards the collection totals.
    void AddItem(ItemPref& newItem);
    ItemPref* AddItem(int id);
    /// A copy put back from a saved run: carried as before, and never counted as collected.
    void RestoreItem(ItemPref& restored);
    void RemoveItem(int id);
    void RemoveItem(ItemPref& itemPref, bool autoDestroy, bool autoRefeshUI);
    bool FindAndRemove(int id);
    void ClearAllItem();
    /// Empties the bag and adds the starting kit: 134, 50, 1.
    void SetDefaultItem();

    static ItemPref* GetItem(int id);
    static std::vector<ItemPref*> Items();
    static std::vector<ItemPref*> GetAllItem(ItemType itemType);
    static std::vector<WeaponPref*> GetWeaponInUse();
    static ItemArmor* GetArmorInUse();
    void DisableAllItemNotInUse();
    void ResetTypeExep(ItemType type, ItemPref& item);

    /// The product of merging the dragged copy onto the other: the dragged one's rule first;
    /// -1 when neither names the other.
    static int MergeProduct(ItemPref* dragged, ItemPref* other);
    /// The merge itself: both copies go and the product is added.
    ItemPref* Merge(ItemPref& dragged, ItemPref& other);
    /// The price in ethernals of the next slot.
    static int SlotPrice() { return SlotMax() * 20 - 240; }
    /// Pays for one more slot; false when the payment failed.
    bool BuySlot();

    void UpdateCache(int playerID);
    void UpdateCache();
    void UpdateOtherPlayerItemCountCache(const std::map<int, int>& keyValuePairs, int player);
    /// The remote call that carries a player's entry: (id, count) pairs laid flat.
    void RpcSetItemCache(std::vector<int> counts, int player);
    int CountItem(int itemId, int playerID) override;
    bool HaveItem(int itemId, int playerID) override { return CountItem(itemId, playerID) > 0; }
    bool HaveItemLocal(int itemId) override;
    bool ScaleArtifactCooldown(int itemId, float scale) override;
    void SetUpItemInUse() { UpdateCache(); }
    /// Removes the ability artifact of every character's every slot.
    void RemoveOldSkill();
    /// Puts the selected character's ability artifact into the bag in place of any other.
    void RefeshPlayerItemSkill();
    void SetSkill(int id);
    void RefeshItemInUse();

private:
    void Put(ItemPref& item, bool collected);
};

}  // namespace md
