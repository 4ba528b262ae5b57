/*
 * Implements what the item classes share: translated texts, unlock state, merging, selling and
 * one-time data generation. A sale has two stages: OpenSellPanel asks through a seam, and the yes
 * runs SellConfirmed, which pays and removes the item. UpdateMerge turns suitable blueprints into
 * mergeItems rules, which CanMerge then reads. Unlock flags are stored per item id, so copies of
 * one id share them, while dataGenerated belongs to the single copy.
 */
#include "game/items/model/ItemPref.h"

#include "base/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/items/bag/MyBag.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/items/model/ItemSeams.h"
#include "game/items/world/ItemMono.h"

namespace md {

std::string ToString(ItemType type) {
    static const char* names[] = {"None", "Potion", "Armor", "Weapon", "Artifact", "Money", "Material", "PassiveItem"};
    int index = static_cast<int>(type);
    // The table follows the enum's numeric order, so a new value needs its name at the same index
    // and a larger bound. A value outside 0 to 7 comes out as its number.
    return index >= 0 && index < 8 ? names[index] : std::to_string(index);
}

std::string ToString(RareType type) {
    static const char* names[] = {"Common", "Rare", "Epic", "Legendary"};
    int index = static_cast<int>(type);
    return index >= 0 && index < 4 ? names[index] : std::to_string(index);
}

void ItemPref::Describe(Type<ItemPref>& type) {
    type.Field("nameItem", &ItemPref::nameItem)
        .Field("id", &ItemPref::id)
        .Field("replaceValItemDes", &ItemPref::replaceValItemDes)
        .Field("spriteRenderer", &ItemPref::spriteRenderer)
        .Field("rareType", &ItemPref::rareType)
        .Field("Spawnable", &ItemPref::Spawnable)
        .Field("lockItem", &ItemPref::lockItem)
        .Field("clockToUnlock", &ItemPref::clockToUnlock)
        .Field("test", &ItemPref::testRef)
        .Field("mergeItems", &ItemPref::mergeItems);
}

std::string ItemPref::getTranslatedName() const { return CorvixLocal::GetStringData("ItemTitle", nameItem); }

std::string ItemPref::getTranslatedDes() const {
    std::string text = CorvixLocal::GetStringData("ItemDes", nameItem);
    // With key "dmg" and val "12", "Deals {dmg}" becomes "Deals 12". The search resumes behind the
    // inserted value, so a value that contains its own key is not expanded again.
    for (const ItemDesValRep& rep : replaceValItemDes) {
        std::string key = rep.NomalizeKey();
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + rep.val.size()))
            text.replace(at, key.size(), rep.val);
    }
    return text;
}

std::string ItemPref::sprite() const {
    Sprite* renderer = spriteRenderer.Get();
    return renderer ? renderer->image : std::string();
}

float ItemPref::getRotZ() const {
    Sprite* renderer = spriteRenderer.Get();
    return renderer ? renderer->GetObject().Local().rotation : 0.0f;
}

// Without lockItem the store is not consulted. Otherwise the key ends in ".locked" but holds true
// once the item is unlocked; with nothing saved the item counts as locked.
bool ItemPref::isUnlock() const { return !lockItem || DataManager::Load(keyLockItem(), false); }

void ItemPref::isUnlock(bool unlocked) const { DataManager::Save(keyLockItem(), unlocked); }

bool ItemPref::isUseable() {
    UseableItem* useable = useableItem();
    return useable && !useable->IsPassive();
}

// Rules are tried in list order and the first one for otherId wins; -1 means there is no merge.
int ItemPref::CanMerge(int otherId) const {
    for (const MergeItems& rule : mergeItems)
        if (rule.mergeWithItemID == otherId) return rule.productID;
    return -1;
}

void ItemPref::SetPoint(Object& trans, bool active) {
    Object& self = GetObject();
    self.SetParent(&trans, false);
    self.SetLocalPosition({0, 0});
    self.SetLocalRotation(0);
    self.SetLocalScale({1, 1});
    self.SetActive(active);
}

int ItemPref::SellPrice(RareType rareType) {
    switch (rareType) {
    case RareType::Common: return 5;
    case RareType::Rare: return 10;
    case RareType::Epic: return 20;
    case RareType::Legendary: return 40;
    }
    return 0;
}

void ItemPref::OpenSellPanel() {
    Log::Info("{}", "open set panel for: " + GetObject().Name());
    int price = SellPrice(rareType);
    std::string text = "Sell this item for " + std::to_string(price) + " coins ?";
    // The yes may come after this item is gone, so the callback holds a Ref and not a bare
    // pointer. Without an installed panel nothing is sold.
    Ref<ItemPref> self(this);
    if (*ItemSeams::openSellPanel)
        (*ItemSeams::openSellPanel)(text, [self]() {
            // A copy that is gone by the time of the yes (taken or sold elsewhere) pays nothing.
            if (ItemPref* item = self.Get(); item && !item->GetObject().IsDestroyed()) item->SellConfirmed();
        });
}

void ItemPref::SellConfirmed() {
    int price = SellPrice(rareType);
    SaveData::itemSell(SaveData::itemSell() + 1);
    PlayerInfo::s().Money(PlayerInfo::s().Money() + price);
    if (SoundManager* sound = SoundManager::s()) sound->Play(39);
    ItemSeams::closeDetailPanel->Emit();
    Object* parent = GetObject().Parent();
    ItemMono* holder = parent ? parent->Get<ItemMono>() : nullptr;
    MyBag* bag = MyBag::s();
    // An item under an ItemMono goes together with that holder, one without a holder is removed by
    // the bag, and with neither the object is destroyed directly.
    if (holder) {
        if (bag) bag->RemoveItem(*this, false, false);
        // Through the holder's removal, so that in co-op it goes for every player.
        holder->picked = true;
        holder->DestroyObject();
    } else if (bag) {
        bag->RemoveItem(*this, true, true);
    } else {
        App::Current().Destroy(&GetObject());
    }
}

void UseableItem::Describe(Type<UseableItem>& type) { type.Extends<ItemPref>().Field("inUse", &UseableItem::inUse); }

int UseableItem::userID() const { return PlayerInfo::mainPlayerId(); }

void UpdateableItem::Describe(Type<UpdateableItem>& type) {
    type.Extends<UseableItem>()
        .Field("dataGenerated", &UpdateableItem::dataGenerated)
        .Field("listBluePrint", &UpdateableItem::listBluePrint);
}

// Returns true just for the call that sets the flag, so overrides can hang one-time work on it.
// The overload with a bool sets the flag first: false generates anew, true suppresses generation.
bool UpdateableItem::TryGenerateData() {
    if (dataGenerated) return false;
    dataGenerated = true;
    return true;
}

bool UpdateableItem::CheckDoubleMergeBluePrint(int mergeID, int productId) const {
    for (const MergeItems& rule : mergeItems)
        if (rule.mergeWithItemID == mergeID && rule.productID == productId) return true;
    return false;
}

void UpdateableItem::UpdateMerge() {
    for (const BluePrint& print : listBluePrint) {
        // Only a recipe for two of a single material is a merge: two of item 12 making 13 adds the
        // rule {12, 13}, after which CanMerge(12) can return 13.
        if (print.materials.size() != 1 || print.materials[0].count != 2) continue;
        int material = print.materials[0].itemID;
        // Pairs already listed are skipped, so calling this again adds no duplicates.
        if (CheckDoubleMergeBluePrint(material, print.UpdateToItemID)) continue;
        mergeItems.emplace_back(material, print.UpdateToItemID);
        Log::Info("{}", "added double update: " + GetObject().Name());
    }
}

bool EnchanableItem::TryGenerateData() {
    // The base call claims the one-time flag; without this check every call would run Skill on the
    // item again.
    if (!UpdateableItem::TryGenerateData()) return false;
    GenerateItemInfo::Skill(*this);
    return true;
}

bool EnchanableItem::canEnchant() const {
    for (const SlotEnchantMent& slot : slotEnchantMents)
        if (!slot.enchantments.empty()) return true;
    return false;
}

void ItemArmor::Describe(Type<ItemArmor>& type) {
    type.Extends<EnchanableItem>().Field("armorPlus", &ItemArmor::armorPlus).Field("missRate", &ItemArmor::missRate);
}

MD_COMPONENT(ItemPref);
MD_COMPONENT(MoneyItem);
MD_COMPONENT(UseableItem);
MD_COMPONENT(PotionItem);
MD_COMPONENT(UpdateableItem);
MD_COMPONENT(PassiveItem);
MD_COMPONENT(MaterialItem);
MD_COMPONENT(ArtifactItem);
MD_COMPONENT(EnchanableItem);
MD_COMPONENT(ItemArmor);

}  // namespace md
