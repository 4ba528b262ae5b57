/*
 * Keeps the carried copies in one list and derives from it the item counts that effects ask for.
 * Additions end in Put, which appends the copy, parks its object, may equip an artifact, announces
 * the change and rebuilds the counts. Lookups such as GetItem walk the live list through Items(),
 * while CountItem reads the cached counts, which follow the list only when UpdateCache runs. In
 * multiplay UpdateCache also sends out the local entry, and RpcSetItemCache stores those of peers.
 */
#include "game/items/bag/MyBag.h"

#include "base/Log.h"
#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "game/combat/run/Characters.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/combat/weapons/WeaponPref.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/items/model/ItemSeams.h"
#include "game/items/world/ItemMono.h"

namespace md {

void MyBag::Describe(Type<MyBag>& type) {
    type.Field("itemPoint", &MyBag::itemPoint).Method("RpcSetItemCache", &MyBag::RpcSetItemCache);
}

void MyBag::OnCreate() {
    SetS(this);
    *CombatSeams::bag = this;
}

void MyBag::OnDestroy() {
    // Cleared only while it still points here, so that a newer bag which has already registered
    // itself stays registered.
    if (*CombatSeams::bag == this) *CombatSeams::bag = nullptr;
}

// The saved number is four less than the total: the default of 9 gives 13 slots. The setter below
// takes the saved number.
int MyBag::SlotMax() { return DataManager::Load(slotBagKey, DefaultStoredSlots) + 4; }

void MyBag::SlotMax(int value) { DataManager::Save(slotBagKey, value); }

// Skips references that no longer resolve, and returns a separate vector, so callers may change
// the bag while walking the result.
std::vector<ItemPref*> MyBag::Items() {
    std::vector<ItemPref*> result;
    for (const Ref<ItemPref>& ref : *items)
        if (ItemPref* item = ref.Get()) result.push_back(item);
    return result;
}

int MyBag::UsedSlots() {
    std::vector<ItemPref*> all = Items();
    int used = static_cast<int>(all.size());
    // Integer division pairs the copies: five of id 1 give 5 / 2 = 2, so they take 5 - 2 = 3
    // slots.
    for (int id : stackableID) {
        int n = 0;
        for (ItemPref* item : all) n += item->id == id;
        used -= n / maxStack;
    }
    return used;
}

// More than a query, since a refusal also shows the toast. The adding methods do not call it,
// which leaves the capacity check to their callers.
bool MyBag::isFull(ItemPref& itemPref) {
    if (itemPref.id == ItemIds::AmmoPack && *ItemSeams::weaponInUse) {
        WeaponPref* hand = (*ItemSeams::weaponInUse)();
        if (hand && hand->weaponType() == Weapontype::Gun && hand->gun() && hand->gun()->canPickupAmmo()) return false;
    }
    if (UsedSlots() < SlotMax()) return false;
    if (AnnounceManager* announce = AnnounceManager::s())
        announce->NotiSlide(CorvixLocal::GetStringData("UI", "fullBag"), "");
    return true;
}

void MyBag::AddItem(ItemPref& newItem) { Put(newItem, true); }

void MyBag::RestoreItem(ItemPref& restored) { Put(restored, false); }

void MyBag::Put(ItemPref& newItem, bool collected) {
    Ref<ItemPref> ref(&newItem);
    bool seen = false;
    // Compares object identity, not ids: a second copy of the same id counts as new, one dropped
    // and taken again does not. Restored copies are recorded too, so they add nothing later
    // either.
    for (const Ref<ItemPref>& old : *allCollectedItem) seen = seen || old.Get() == &newItem;
    if (!seen) {
        if (collected) {
            SaveData::itemCollector(SaveData::itemCollector() + 1);
            if (newItem.rareType == RareType::Legendary)
                SaveData::legendItemCollector(SaveData::legendItemCollector() + 1);
            if (newItem.rareType == RareType::Epic) SaveData::epicItemCollector(SaveData::epicItemCollector() + 1);
        }
        allCollectedItem->push_back(ref);
    }
    items->push_back(ref);
    if (Object* point = itemPoint.Get())
        newItem.SetPoint(*point, false);
    else
        newItem.GetObject().SetActive(false);
    if (ArtifactItem* artifact = newItem.artifactItem()) {
        // The new copy is already in the list, so it counts itself if it arrives equipped. With
        // one other artifact in use the count is 1 and an unequipped newcomer is equipped; with
        // two, its flag stays as it came.
        int inUse = 0;
        for (ItemPref* item : Items())
            if (item->artifactItem() && item->useableItem()->inUse) inUse++;
        if (inUse <= 1) artifact->inUse = true;
    }
    ItemSeams::bagChanged->Emit();
    UpdateCache();
}

ItemPref* MyBag::AddItem(int id) {
    ItemPref* copy = ItemManager::GetNewItem(id, false, false);
    if (!copy) return nullptr;
    AddItem(*copy);
    UpdateCache();
    if (id == ItemIds::Discount80 || id == ItemIds::Discount70)
        for (ItemMonoSell* pedestal : App::Current().FindAll<ItemMonoSell>()) pedestal->Refesh();
    return copy;
}

void MyBag::RemoveItem(int id) {
    ItemPref* item = GetItem(id);
    if (!item) return;
    RemoveItem(*item, true, true);
}

// Matches the object itself, so the exact copy goes even when others share its id. With
// autoDestroy false the object survives and is left to the caller.
void MyBag::RemoveItem(ItemPref& itemPref, bool autoDestroy, bool autoRefeshUI) {
    std::vector<Ref<ItemPref>>& list = *items;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->Get() == &itemPref) {
            list.erase(it);
            break;
        }
    Log::Info("{}", "removed item");
    if (autoDestroy) {
        App::Current().Destroy(&itemPref.GetObject());
        Log::Info("{}", "destroy item");
    }
    if (isOn && autoRefeshUI) ItemSeams::refeshWeapon->Emit();
    ItemSeams::bagChanged->Emit();
}

bool MyBag::FindAndRemove(int id) {
    if (!GetItem(id)) return false;
    RemoveItem(id);
    return true;
}

// Emits no event and leaves the counts and allCollectedItem as they are; in SetDefaultItem the
// additions that follow rebuild the counts.
void MyBag::ClearAllItem() {
    for (ItemPref* item : Items())
        if (!item->GetObject().IsDestroyed()) App::Current().Destroy(&item->GetObject());
    items->clear();
}

void MyBag::SetDefaultItem() {
    ClearAllItem();
    for (int id : {134, 50, 1}) ItemManager::AddItemToBag(id);
    // A hero already standing took up the weapon that was just cleared away.
    RefeshItemInUse();
}

ItemPref* MyBag::GetItem(int id) {
    for (ItemPref* item : Items())
        if (item->id == id) return item;
    return nullptr;
}

std::vector<ItemPref*> MyBag::GetAllItem(ItemType itemType) {
    std::vector<ItemPref*> result;
    for (ItemPref* item : Items())
        if (item->type() == itemType) result.push_back(item);
    return result;
}

std::vector<WeaponPref*> MyBag::GetWeaponInUse() {
    std::vector<WeaponPref*> result;
    for (ItemPref* item : Items())
        if (WeaponPref* weapon = item->weapon(); weapon && weapon->inUse) result.push_back(weapon);
    return result;
}

ItemArmor* MyBag::GetArmorInUse() {
    for (ItemPref* item : Items())
        if (ItemArmor* armor = item->armor(); armor && armor->inUse) return armor;
    return nullptr;
}

void MyBag::DisableAllItemNotInUse() {
    for (ItemPref* item : Items())
        if (item->isUseable() && !item->useableItem()->inUse) item->GetObject().SetActive(false);
}

void MyBag::ResetTypeExep(ItemType type, ItemPref& keep) {
    for (ItemPref* item : Items())
        if (item != &keep && item->type() == type)
            if (UseableItem* useable = item->useableItem()) useable->inUse = false;
}

int MyBag::MergeProduct(ItemPref* dragged, ItemPref* other) {
    if (!dragged || !other) return -1;
    int product = dragged->CanMerge(other->id);
    return product != -1 ? product : other->CanMerge(dragged->id);
}

ItemPref* MyBag::Merge(ItemPref& dragged, ItemPref& other) {
    // Worked out before the removals, because the rules belong to the two copies about to be
    // destroyed. Both removals hold back the refeshWeapon signal.
    int product = MergeProduct(&dragged, &other);
    if (product == -1) return nullptr;
    RemoveItem(dragged, true, false);
    RemoveItem(other, true, false);
    return AddItem(product);
}

bool MyBag::BuySlot() {
    bool paid = false;
    // The success callback writes to a local by reference, so the result relies on BuyProcess
    // running it before returning.
    PlayerInfo::s().BuyProcess(
        ItemIds::Ethernal, SlotPrice(),
        [] {
            if (AnnounceManager* announce = AnnounceManager::s())
                announce->NotiSlide(CorvixLocal::GetStringData("UI", "Purchasefails"),
                                    CorvixLocal::GetStringData("UI", "PurFailsMess"));
        },
        [&paid] {
            Log::Info("{}", "slot max ++");
            // SlotMax() is the saved number plus 4, so subtracting 3 saves one more than before: 9
            // saved reads as 13, 10 is written, and the total becomes 14. The next price rises
            // from 20 to 40.
            SlotMax(SlotMax() - 3);
            paid = true;
        });
    return paid;
}

// The counts come from this client's own bag whatever id is given, so pass the local player's.
// Clearing first drops ids no longer carried.
void MyBag::UpdateCache(int playerID) {
    std::map<int, int>& entry = countItemCache[playerID];
    entry.clear();
    for (ItemPref* item : Items()) entry[item->id]++;
    Log::Info("{}", "Item Cache updated");
    ItemSeams::normalZoom->Emit(0.5f);
}

void MyBag::UpdateCache() {
    int local = PlayerInfo::mainPlayerId();
    UpdateCache(local);
    if (!*GamePlay::isMultiplay) return;
    if (*cmdSetItemCache) return (*cmdSetItemCache)(countItemCache[local], local);
    NetworkView* view = Get<NetworkView>();
    Realtime& realtime = App::Current().Get<Realtime>();
    if (!view || !realtime.InRoom()) return;
    // Map order, id before count: two of item 1 and one of item 50 become 1, 2, 50, 1.
    std::vector<int> flat;
    for (auto [id, count] : countItemCache[local]) {
        flat.push_back(id);
        flat.push_back(count);
    }
    realtime.Call<MyBag>(*view, RpcTarget::Others, "RpcSetItemCache", flat, local);
}

void MyBag::RpcSetItemCache(std::vector<int> counts, int player) {
    // A peer's list is checked where it enters: pairs of an id and a count that is not negative.
    if (counts.size() % 2 != 0 || counts.size() > size_t{2048}) {
        Log::Warn("RpcSetItemCache: {} numbers are not a list of pairs", counts.size());
        return;
    }
    std::map<int, int> entry;
    // A pair with a negative count is skipped and the rest are kept; if an id comes twice, the
    // later pair wins.
    for (size_t i = 0; i < counts.size(); i += 2)
        if (counts[i + 1] >= 0) entry[counts[i]] = counts[i + 1];
    UpdateOtherPlayerItemCountCache(entry, player);
}

void MyBag::UpdateOtherPlayerItemCountCache(const std::map<int, int>& keyValuePairs, int player) {
    countItemCache[player] = keyValuePairs;
}

int MyBag::CountItem(int itemId, int playerID) {
    // Uses find because operator[] would add an empty entry for each unknown player or item asked
    // about.
    auto entry = countItemCache.find(playerID);
    if (entry == countItemCache.end()) return 0;
    auto count = entry->second.find(itemId);
    return count == entry->second.end() ? 0 : count->second;
}

bool MyBag::HaveItemLocal(int itemId) { return HaveItem(itemId, PlayerInfo::mainPlayerId()); }

bool MyBag::ScaleArtifactCooldown(int itemId, float scale) {
    ItemPref* item = GetItem(itemId);
    ArtifactItem* artifact = item ? item->artifactItem() : nullptr;
    if (!artifact) return false;
    artifact->ScaleCooldown(scale);
    return true;
}

void MyBag::RemoveOldSkill() {
    for (const InternalData::Player& character : Characters::players())
        for (const InternalData::Player::Skill& skill : character.skills) RemoveItem(skill.idItem);
}

void MyBag::RefeshPlayerItemSkill() {
    const InternalData::Player* character = Characters::SaveChar();
    const InternalData::Player::Skill* skill = character ? character->saveSkill() : nullptr;
    // Runs even without a saved skill, so the previous ability goes in that case too. The skill
    // pointer leads into character data, not to a bag copy, so the removal does not affect it.
    RemoveOldSkill();
    if (skill) AddItem(skill->idItem);
}

void MyBag::SetSkill(int id) {
    RemoveOldSkill();
    AddItem(id);
}

void MyBag::RefeshItemInUse() { ItemSeams::refeshWeapon->Emit(); }

MD_COMPONENT(MyBag);

}  // namespace md
