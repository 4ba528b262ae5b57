/*
 * Loads the enchantment rows into a list indexed by id, joins them with the player's saved state
 * and runs the armour's aura. The first singleton call reads the content, and Read ends by
 * sorting, so a look-up is a bounds check, an index and a test for a hole. Unlock, loadout and
 * tier are read from the save store when asked for, and Get copies the fresh values into the entry
 * it returns. Install gives the table to the perk system and the unlock flags to the save backend;
 * the aura asks for its enchantments through the combat seams.
 */
#include "game/items/enchant/DataList.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "game/combat/attack/PlayerAttack.h"
#include "game/combat/bodies/PhysicalBody.h"
#include "game/combat/perks/SkillSystem.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/weapons/WeaponPref.h"
#include "game/dungeon/monsters/MonsterSystem.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/items/bag/MyBag.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/online/save/BackendAdapter.h"

namespace md {

namespace {

// True means the row may be kept: the field is absent and the default stays, or its name is known.
// A value that is not a string, or an unknown name, gives false, and Read drops the row. Names
// must match exactly, including case.
template <class E>
bool ReadEnum(const nlohmann::json& row, const char* field, E& into) {
    if (!row.contains(field)) return true;
    if (!row[field].is_string()) return false;
    for (auto& [value, name] : EnumNames<E>::names)
        if (name == row[field].get<std::string>()) {
            into = value;
            return true;
        }
    return false;
}

}  // namespace

// Must stand before Read, whose ReadEnum call needs this specialization. A new mode needs its name
// here, or rows that use it are left out.
template <>
struct EnumNames<EnchantmentRecord::CalculateMode> {
    using Mode = EnchantmentRecord::CalculateMode;
    static constexpr std::pair<Mode, std::string_view> names[] = {
        {Mode::Percent, "Percent"}, {Mode::GetDame, "GetDame"}, {Mode::Getheal, "Getheal"}, {Mode::Time, "Time"}};
};

DataList* DataList::singleton() {
    // The raw pointer stays valid as long as held keeps the table. A failed load is not
    // remembered, so each further call looks for the content again and logs again.
    if (*held) return held->get();
    const nlohmann::json* rows = App::Current().GetContent().Table("items/enchantments");
    if (!rows || !rows->is_array()) {
        Log::Error("cant find game data");
        return nullptr;
    }
    auto table = std::make_shared<DataList>();
    table->Read(*rows);
    *held = table;
    return held->get();
}

void DataList::Install() {
    // Content without the table (a test's own) plays without enchantments.
    if (!*held && !App::Current().GetContent().Table("items/enchantments")) return;
    // The function looks the table up and reads the flags each time it is called, so the backend
    // gets the state of that moment. It is set even when a table is already installed.
    BackendAdapter::sources->enchantments = [] {
        std::vector<std::pair<std::string, bool>> flags;
        if (DataList* table = singleton())
            for (const EnchantmentRecord& record : table->enchantments)
                if (!record.Name.empty()) flags.emplace_back(record.keyLockEn(), record.isUnlock());
        return flags;
    };
    if (*IEnchantmentTable::installed) return;
    // The perk book that combat reads stays the one installed, if any.
    IPerkBook* perks = *CombatSeams::perks;
    // The perk book is saved above and put back below because this call may replace it.
    if (DataList* table = singleton()) SkillSystem::UseEnchantmentTable(table);
    if (perks) *CombatSeams::perks = perks;
}

void DataList::Read(const nlohmann::json& rows) {
    for (const nlohmann::json& row : rows) {
        EnchantmentRecord record;
        // The order matters: each field is tested for presence and type before it is read, and the
        // && chain stops at the first failure.
        bool ok = row.is_object() && row.contains("Id") && row["Id"].is_number_integer() && row.contains("Name") &&
                  row["Name"].is_string();
        if (ok) {
            record.entry.id = row["Id"].get<int>();
            record.Name = row["Name"].get<std::string>();
            record.Icon = row.value("Icon", std::string());
            record.NameTier = row.value("NameTier", std::string());
            record.lockItem = row.value("lockItem", false);
            record.clockToUnlock = row.value("clockToUnlock", 0);
            // The upper limit on ids also bounds memory, since the sorted table is as long as the
            // largest id + 1.
            ok = record.Id() >= 0 && record.Id() < 1000 && !record.Name.empty() &&
                 ReadEnum(row, "kind", record.entry.kind) && ReadEnum(row, "calculateMode", record.calculateMode);
            if (ok && row.contains("Value")) {
                ok = row["Value"].is_array();
                // One value that is not a number rejects the whole row, so tiers never shift: [5,
                // "x", 9] is left out instead of becoming two tiers. A row without "Value" is kept
                // with an empty list.
                for (const nlohmann::json& value : ok ? row["Value"] : nlohmann::json::array()) {
                    if (!value.is_number()) ok = false;
                    if (ok) record.Value.push_back(value.get<float>());
                }
            }
        }
        if (!ok) {
            Log::Warn("items/enchantments: an entry that does not read is left out: {}", row.dump());
            continue;
        }
        enchantments.push_back(std::move(record));
    }
    SortEnchantment();
}

void DataList::SortEnchantment() {
    // Starts at -1 so that a table without named entries ends up with length 0.
    int largest = -1;
    for (const EnchantmentRecord& record : enchantments)
        if (!record.Name.empty()) largest = std::max(largest, record.Id());
    std::vector<EnchantmentRecord> sorted(static_cast<size_t>(largest + 1));
    // Holes get their own index as id. Ids 4 and 1 give five entries, with 0, 2 and 3 as holes.
    for (size_t i = 0; i < sorted.size(); i++) sorted[i].entry.id = static_cast<int>(i);
    // When two entries share an id the later one wins. Unnamed entries are skipped, so sorting an
    // already sorted table keeps its content.
    for (EnchantmentRecord& record : enchantments)
        if (!record.Name.empty()) sorted[static_cast<size_t>(record.Id())] = std::move(record);
    // Replaces the storage, so record pointers handed out earlier by Get, Enchant or the list
    // methods no longer hold.
    enchantments = std::move(sorted);
}

// Persistent state.

int EnchantmentRecord::lv() const { return DataManager::Load(keyLv(), 0); }
void EnchantmentRecord::lv(int value) const { DataManager::Save(keyLv(), value); }
// The key ends in ".locked", yet a stored true means unlocked. An enchantment never saved reads as
// false, still locked.
bool EnchantmentRecord::isUnlock() const { return DataManager::Load(keyLockEn(), false); }
void EnchantmentRecord::isUnlock(bool value) const { DataManager::Save(keyLockEn(), value); }
bool EnchantmentRecord::inUse() const { return DataManager::Load(keyInUse(), false); }
void EnchantmentRecord::inUse(bool value) const { DataManager::Save(keyInUse(), value); }

float EnchantmentRecord::getCurValue() const {
    if (Value.empty()) return 0;
    int tier = lv();
    // With values 10, 20, 30 a saved tier of 2 gives 30, while 3 falls back to 10.
    if (tier < 0 || tier >= static_cast<int>(Value.size())) tier = 0;
    return Value[static_cast<size_t>(tier)];
}

std::string EnchantmentRecord::TranslatedTitle() const { return CorvixLocal::GetStringData("Enchantments", Name); }
std::string EnchantmentRecord::TranslatedDetail() const { return CorvixLocal::GetStringData("Enchantments", Detail()); }

std::vector<const EnchantmentRecord*> DataList::avaliblesEnchantments() const {
    std::vector<const EnchantmentRecord*> result;
    for (const EnchantmentRecord& record : enchantments)
        if (!record.Name.empty() && !record.Icon.empty()) result.push_back(&record);
    return result;
}

std::vector<const EnchantmentRecord*> DataList::getAllLockEnchantments() const {
    std::vector<const EnchantmentRecord*> result;
    // Asks the store for each entry on every call, so a fresh unlock drops out at once.
    for (const EnchantmentRecord* record : avaliblesEnchantments())
        if (!record->isUnlock()) result.push_back(record);
    return result;
}

// What the perk system reads.

const Enchantment* DataList::Get(int id) {
    if (id < 0 || id >= Count()) return nullptr;
    EnchantmentRecord& record = enchantments[static_cast<size_t>(id)];
    if (record.Name.empty()) return nullptr;
    // The loadout and the tier change on other screens; each read sees the store as it is.
    record.entry.inUse = record.inUse();
    record.entry.getCurValue = record.getCurValue();
    // Points at the one entry kept per id: a later Get of the same id updates what an earlier
    // caller still holds.
    return &record.entry;
}

int DataList::LimitLevelEnchantments(int id) {
    // -1 stands for an unknown id or a hole, while 0 is a real entry without values. Otherwise the
    // result is the number of tiers, one more than the last valid tier.
    if (id < 0 || id >= Count() || enchantments[static_cast<size_t>(id)].Name.empty()) return -1;
    return static_cast<int>(enchantments[static_cast<size_t>(id)].Value.size());
}

bool DataList::ArmorPlus(float& value) {
    ItemArmor* armor = MyBag::s() ? MyBag::GetArmorInUse() : nullptr;
    // On false the caller's value is left untouched; WeaponTrueDame does the same when no weapon
    // is held.
    if (!armor) return false;
    value = armor->armorPlus;
    return true;
}

bool DataList::WeaponTrueDame(float& value) {
    PlayerAttack* attack = PlayerAttack::s();
    WeaponPref* weapon = attack ? attack->weaponInUse() : nullptr;
    if (!weapon) return false;
    value = weapon->trueDame();
    return true;
}

const EnchantmentRecord* EnchantExtention::Enchant(const EnchantmentLite& lite) {
    DataList* table = DataList::singleton();
    if (!table || lite.id < 0 || lite.id >= table->Count()) return nullptr;
    // Unlike Get, this does not refresh the loadout fields in entry; use the record's own
    // accessors for the current state.
    const EnchantmentRecord& record = table->enchantments[static_cast<size_t>(lite.id)];
    return record.Name.empty() ? nullptr : &record;
}

bool EnchantmentPlugin::Contains(const std::map<int, EnchantmentLite>& enlites, const EnchantmentLite& lite) {
    return std::any_of(enlites.begin(), enlites.end(), [&](const auto& entry) { return entry.second.id == lite.id; });
}

// The armour's aura.

void ArmorEnchantment::Describe(Type<ArmorEnchantment>& type) { type.Field("r", &ArmorEnchantment::r); }

void ArmorEnchantment::OnEnable() { Start(Pulse()); }

Routine ArmorEnchantment::Pulse() {
    while (true) {
        // The wait comes first, so the first scan follows half a second after enabling.
        co_await Seconds(Period);
        Scan();
    }
}

void ArmorEnchantment::Scan() {
    // Only the local hero's aura counts; a copy's would burn the monsters a second time.
    if (const ControllPlayer* hero = GetObject().Get<ControllPlayer>(); hero && hero->notAuthMultiplay()) return;
    bool fire = CombatSeams::EnchantmentInUse(FireAura);
    bool slow = CombatSeams::EnchantmentInUse(SlowAura);
    // Leaves before the monster list is walked when neither aura is in the loadout.
    if (!fire && !slow) return;
    glm::vec2 here = GetObject().Position();
    for (const Ref<Object>& entry : *MonsterSystem::monster) {
        Object* monster = entry.Get();
        if (!monster) break;  // the scan ends at the first empty entry
        // A monster exactly at distance r is still hit.
        if (glm::distance(monster->Position(), here) > r) continue;
        PhysicalBody* body = monster->Get<PhysicalBody>();
        if (!body) continue;
        if (fire) body->SetOnFire(CombatSeams::Enchantment(FireAura), 1, 0.2f);
        // The slow lasts longer than the half second between scans, so a monster that stays near
        // is slowed again before it runs out.
        if (slow) body->SetSpeedReduce(CombatSeams::Enchantment(SlowAura), 3);
    }
}

MD_COMPONENT(ArmorEnchantment);

}  // namespace md
