/*
 * Hands out items from a catalogue of templates and rolls enchantments for them. GetItem finds a
 * template and GetNewItem instantiates it; the copy then goes to the bag or onto a holder in the
 * world. Random draws also pick templates, and SpawnNewItem turns the pick into a copy by its id.
 * OnCreate has to come first: it registers the instance that the static lookups go through,
 * installs the co-op hooks and fills the pools from which CreateRandEnchantment draws.
 */
#include "game/items/catalogue/ItemManager.h"

#include "game/coop/MultiplayerSession.h"
#include "game/items/potions/Potions.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "game/combat/weapons/WeaponPref.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/random/RandV2.h"
#include "game/items/bag/MyBag.h"
#include "game/items/model/ItemSeams.h"
#include "game/items/world/ItemMono.h"

namespace md {

void ItemManager::Describe(Type<ItemManager>& type) {
    type.Field("itemPrefs", &ItemManager::itemPrefs)
        .Field("commondColor", &ItemManager::commondColor)
        .Field("rareColor", &ItemManager::rareColor)
        .Field("epicColor", &ItemManager::epicColor)
        .Field("legendColor", &ItemManager::legendColor)
        .Field("NullItem", &ItemManager::NullItem);
}

void ItemManager::OnCreate() {
    SetS(this);
    // Every client replays an artifact's shared part on the catalogue's template, and shows a
    // potion's heal where the others drank it.
    *CoopSeams::useArtifact = [](ControllPlayer& avatar, int itemID, const Json& input) {
        // Looked up at call time, so the hook keeps no pointer to this manager; ids that name no
        // artifact are ignored.
        ItemPref* item = GetItem(itemID);
        if (ArtifactItem* artifact = item ? item->artifactItem() : nullptr) artifact->Use(avatar, input);
    };
    *CoopSeams::healEff = [](glm::vec2 pos) { PotionEffAction::HealEff(pos.x, pos.y); };
    // The pools are filled once per App from the enchantment table, and never cleared.
    if (!*poolsFilled) UpdateFromAsset();
    *poolsFilled = true;
}

// Entries with no object or no ItemPref are dropped, so positions here need not match those in
// itemPrefs. Without a manager the list is empty.
std::vector<ItemPref*> ItemManager::Templates() {
    std::vector<ItemPref*> result;
    ItemManager* manager = s();
    if (!manager) return result;
    for (const TemplateRef& entry : manager->itemPrefs)
        if (entry.target)
            if (ItemPref* item = entry.target->Get<ItemPref>()) result.push_back(item);
    return result;
}

// Returns the shared template, not a copy; GetNewItem makes the one to put into play. If two
// templates share an id, the first wins.
ItemPref* ItemManager::GetItem(int id) {
    for (ItemPref* item : Templates())
        if (item->id == id) return item;
    return nullptr;
}

std::string ItemManager::GetSprite(int id) {
    if (ItemPref* item = GetItem(id)) return item->sprite();
    std::vector<ItemPref*> all = Templates();
    Log::Info("{}", "cand find sprite: " + std::to_string(id) + " count: " + std::to_string(all.size()) +
                        " bool:" + (s() ? "True" : "False"));
    for (ItemPref* item : all) Log::Info("{}", "id:" + std::to_string(item->id) + " name: " + item->GetObject().Name());
    return {};
}

glm::vec4 ItemManager::GetColor(RareType rareType) const {
    switch (rareType) {
    case RareType::Rare: return rareColor;
    case RareType::Epic: return epicColor;
    case RareType::Legendary: return legendColor;
    default: return commondColor;
    }
}

// Walks itemPrefs itself, because Templates() drops the broken entries that this has to report
// with their index.
void ItemManager::DebugItem() const {
    Log::Info("{}", "item count: " + std::to_string(itemPrefs.size()));
    for (size_t i = 0; i < itemPrefs.size(); i++) {
        const Object* target = itemPrefs[i].target;
        if (!target || !target->Get<ItemPref>())
            Log::Info("{}",
                      "something wrong with item at: " + std::to_string(i) + " isNull:" + (target ? "False" : "True"));
        else
            Log::Info("{}", std::to_string(i) + " " + target->Name());
    }
}

ItemPref* ItemManager::GetNewItem(int id, bool active, bool dataGenerated) {
    ItemPref* item = GetItem(id);
    if (!item) {
        Log::Info("{}", "cant get new item: " + std::to_string(id));
        if (ItemManager* manager = s()) manager->DebugItem();
        return nullptr;
    }
    Object* copy = App::Current().Instantiate(item->GetObject(), {0, 0});
    if (!copy) return nullptr;
    ItemPref* result = copy->Get<ItemPref>();
    // dataGenerated is only passed on here, so it has no effect on items that are not upgradeable.
    if (UpdateableItem* updateable = result->upgradeableItem()) updateable->TryGenerateData(dataGenerated);
    copy->SetActive(active);
    return result;
}

void ItemManager::AddItemToBag(int id) {
    MyBag* bag = MyBag::s();
    ItemPref* item = GetNewItem(id, false, false);
    if (bag && item) bag->AddItem(*item);
}

// Puts the given copy itself on a new holder, without cloning it, so do not pass a template. When
// null comes back, the item has not been touched.
Object* ItemManager::SpawnItem(glm::vec2 pos, ItemPref& item) {
    ItemManager* manager = s();
    if (!manager || !manager->NullItem.target) {
        Log::Error("{}", "no holder template for items in the world");
        return nullptr;
    }
    Object* holder = App::Current().Instantiate(*manager->NullItem.target, pos);
    if (!holder) return nullptr;
    if (ItemMono* mono = holder->Get<ItemMono>()) mono->item = Ref<ItemPref>(&item);
    item.SetPoint(*holder, false);
    return holder;
}

Object* ItemManager::SpawnNewItem(glm::vec2 pos, int id) {
    ItemPref* item = GetNewItem(id, false, false);
    return item ? SpawnItem(pos, *item) : nullptr;
}

Object* ItemManager::SpawnNetworkItem(glm::vec2 pos, int id, int netId) {
    Object* holder = SpawnNewItem(pos, id);
    if (holder)
        if (ItemMono* mono = holder->Get<ItemMono>()) mono->netId = netId;
    return holder;
}

Object* ItemManager::SpawnNewItem(glm::vec2 pos, RareType rareType) {
    ItemPref* drawn = DrawOfRarity(spawnableItem(), rareType);
    if (!drawn) {
        Log::Info("{}", "no spawnable item of rarity " + ToString(rareType) + " or lower");
        return nullptr;
    }
    // Only the id goes on from the draw, so peers lay the same item without drawing themselves. In
    // multiplay without a cmdSpawnItem hook, the item is laid through the plain local path.
    int id = drawn->id;
    if (*GamePlay::isMultiplay && *ItemSeams::cmdSpawnItem) {
        // The others lay it from the call; this client lays its own copy under the same id, so
        // that the caller has its holder at once and a pick-up removes it everywhere.
        int netId = (*ItemSeams::cmdSpawnItem)(pos, id);
        return SpawnNetworkItem(pos, id, netId);
    }
    return SpawnNewItem(pos, id);
}

// Returns a shared vector that the next call refills, so do not keep the reference or walk it
// across another call.
std::vector<ItemPref*>& ItemManager::spawnableItem() {
    std::vector<ItemPref*>& view = *spawnableView;
    std::vector<Ref<ItemPref>>& cache = *spawnableCache;
    // Rebuilt when empty or when its first template no longer resolves. isUnlock is asked only
    // here, so an item unlocked later joins the draws at the next rebuild.
    if (cache.empty() || !cache.front().Get()) {
        cache.clear();
        for (ItemPref* item : Templates())
            if (item->Spawnable && item->isUnlock()) cache.emplace_back(item);
        Log::Info("{}", "count spawnable items: " + std::to_string(cache.size()));
    }
    view.clear();
    for (const Ref<ItemPref>& ref : cache)
        if (ItemPref* item = ref.Get()) view.push_back(item);
    return view;
}

ItemPref* ItemManager::DrawOfRarity(const std::vector<ItemPref*>& from, RareType rareType) {
    // Steps down one rarity at a time: a request of value 3 with no match tries 2, 1 and 0 before
    // giving up. GetSpawnable is asked anew at each draw.
    for (int rare = static_cast<int>(rareType); rare >= 0; rare--) {
        std::vector<ItemPref*> matching;
        for (ItemPref* item : from)
            if (static_cast<int>(item->rareType) == rare && item->GetSpawnable()) matching.push_back(item);
        if (!matching.empty()) return matching[RandV2::EngineRange(0, static_cast<int>(matching.size()))];
    }
    return nullptr;
}

// Gives the template itself, so the caller has to make any copy; null when neither this rarity nor
// a lower one has a match.
ItemPref* ItemManager::GetRandItemForSell(RareType rareType) {
    std::vector<ItemPref*>& cache = spawnableItem();
    ItemPref* drawn = DrawOfRarity(cache, rareType);
    if (!drawn) {
        Log::Info("{}", "Get Item for sale is null");
        Log::Info("{}", "rare type: " + ToString(rareType));
        Log::Info("{}", "spawnablecount: " + std::to_string(cache.size()));
        return nullptr;
    }
    Log::Info("{}", "searched item for sale and found:" + std::to_string(drawn->id));
    return drawn;
}

// Draws from the whole catalogue, so the Spawnable flag and isUnlock are not asked here, only
// GetSpawnable.
ItemPref* ItemManager::GetRandSpawbableItemForChest(RareType rareType) { return DrawOfRarity(Templates(), rareType); }

namespace {
// The pointer leads into the pool and could dangle if the pool grew; the poolsFilled check in
// OnCreate keeps later managers from filling it again.
const Enchantment* Pick(const std::vector<Enchantment>& pool) {
    if (pool.empty()) return nullptr;
    return &pool[RandV2::EngineRange(0, static_cast<int>(pool.size()))];
}
}  // namespace

const Enchantment* ItemManager::getRangeEnchant() { return Pick(*RangeEnchant); }
const Enchantment* ItemManager::getMeleEnchant() { return Pick(*MeleEnchant); }
const Enchantment* ItemManager::getArmorEnchant() { return Pick(*ArmorEnchant); }

// The list's size on entry says how many offers to roll, and its contents are replaced. Items that
// are neither armour nor weapon return with the list untouched; an empty pool leaves it empty.
void ItemManager::CreateRandEnchantment(std::vector<EnchantmentLite>& enchantments, EnchanableItem& item) {
    ItemType kind = item.type();
    if (kind != ItemType::Armor && kind != ItemType::Weapon) return;
    auto draw = [&item, kind]() -> const Enchantment* {
        if (kind == ItemType::Armor) return getArmorEnchant();
        WeaponPref* weapon = item.weapon();
        return weapon && weapon->weaponType() == Weapontype::Gun ? getRangeEnchant() : getMeleEnchant();
    };
    size_t wanted = enchantments.size();
    enchantments.clear();
    for (size_t i = 0; i < wanted; i++) {
        // Allows ten draws per offer, the first included. A repeat is redrawn while budget
        // remains; if the tenth draw repeats too, it is logged and kept. A pool of one entry asked
        // for two offers therefore gives the same id twice instead of looping forever.
        int budget = 10;
        const Enchantment* drawn = draw();
        if (!drawn) return;  // an empty pool has nothing to offer
        EnchantmentLite offer{drawn->id, -1};
        while (i > 0) {
            budget--;
            bool duplicate = false;
            for (size_t j = 0; j < i; j++) {
                if (enchantments[j].id != offer.id) continue;
                duplicate = true;
                if (budget > 0) break;
                Log::Error("{}", "Infinity loop");
            }
            if (!duplicate || budget <= 0) break;
            // Needs no null check: the first draw succeeded and nothing in the loop changes the
            // pools.
            offer.id = draw()->id;
        }
        enchantments.push_back(offer);
    }
}

// Appends without clearing, so loading a table twice would enter its rows twice. GunAndSword rows
// go into both pools, so guns and melee weapons can each draw them; Other rows go into none.
void ItemManager::UpdateFromAsset(const std::vector<Enchantment>& table) {
    for (const Enchantment& entry : table) {
        switch (entry.kind) {
        case EnchantKind::Gun: RangeEnchant->push_back(entry); break;
        case EnchantKind::GunAndSword:
            RangeEnchant->push_back(entry);
            MeleEnchant->push_back(entry);
            break;
        case EnchantKind::Sword: MeleEnchant->push_back(entry); break;
        case EnchantKind::Armor: ArmorEnchant->push_back(entry); break;
        case EnchantKind::Other: break;
        }
    }
}

void ItemManager::UpdateFromAsset() {
    const nlohmann::json* table = App::Current().GetContent().Table("items/enchantments");
    if (!table || !table->is_array()) return;
    std::vector<Enchantment> entries;
    for (const nlohmann::json& row : *table) {
        if (!row.is_object() || !row.contains("Id") || !row["Id"].is_number_integer()) continue;
        Enchantment entry;
        // Gun is the fallback both for a missing kind and for a name that matches none of the
        // enum's, since the loop below only overwrites on a match.
        entry.kind = EnchantKind::Gun;
        entry.id = row["Id"].get<int>();
        std::string kind = row.value("kind", std::string("Gun"));
        for (auto& [value, name] : EnumNames<EnchantKind>::names)
            if (name == kind) entry.kind = value;
        entries.push_back(entry);
    }
    UpdateFromAsset(entries);
}

const ItemRareTyeDataManager::ItemRareTypeData& ItemRareTyeDataManager::Get(RareType rareType) {
    static const ItemRareTypeData datas[] = {
        {"item_scroll_common", {0.85f, 0.85f, 0.8f, 1}},
        {"item_scroll_rare", {0.35f, 0.6f, 1, 1}},
        {"item_scroll_epic", {0.75f, 0.4f, 1, 1}},
        {"item_scroll_legendary", {1, 0.8f, 0.3f, 1}},
    };
    // Rows are picked by the numeric value of RareType, so their order must follow it. The clamp
    // keeps the index inside the table: 5 reads the last row, -1 the first.
    return datas[std::clamp(static_cast<int>(rareType), 0, 3)];
}

int GenerateItemInfo::SlotCount(RareType rareType) {
    switch (rareType) {
    case RareType::Epic: return 2;
    case RareType::Legendary: return 3;
    default: return 1;
    }
}

// Rolls from scratch and discards earlier enchantments. rareType must be set first, since it
// decides the number of slots: two for Epic, three for Legendary, otherwise one.
void GenerateItemInfo::Skill(EnchanableItem& item) {
    item.slotCapacity = SlotCount(item.rareType);
    item.slotEnchantMents.assign(item.slotCapacity, SlotEnchantMent{});
    for (SlotEnchantMent& slot : item.slotEnchantMents) {
        int offers = 1;
        if (RandV2::Rand01(0.4f)) offers++;
        if (RandV2::Rand01(0.4f)) offers++;
        // Lays out one to three blank offers; CreateRandEnchantment reads that size as the number
        // to roll, then replaces them.
        slot.enchantments.assign(offers, EnchantmentLite{});
        ItemManager::CreateRandEnchantment(slot.enchantments, item);
    }
}

// Swaps all slots for a single one holding just the given enchantment; items that cannot be
// enchanted are left alone.
void GenerateItemInfo::Skill(ItemPref& item, int id) {
    EnchanableItem* enchanable = item.enchanable();
    if (!enchanable) return;
    enchanable->slotEnchantMents.assign(1, SlotEnchantMent{{EnchantmentLite{id, -1}}});
}

MD_COMPONENT(ItemManager);

}  // namespace md
