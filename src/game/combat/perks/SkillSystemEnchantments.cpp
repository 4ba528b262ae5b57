// The enchantment side of the perk system: reads through the loadout, and the run's levels.
#include <cmath>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/scene/App.h"
#include "game/combat/perks/SkillSystem.h"
#include "game/foundation/store/DataManager.h"

namespace md {

namespace {

IEnchantmentTable* Table() {
    // Null until a table is installed, so each caller checks the result.
    SkillSystem::s();  // combat's seam is in place once anything reads enchantments
    return *IEnchantmentTable::installed;
}

}  // namespace

void SkillSystem::UseEnchantmentTable(IEnchantmentTable* table) {
    *IEnchantmentTable::installed = table;
    // The table is set before this call, so a system first created here already sizes its levels
    // from it.
    std::vector<int>& levels = s()._enchantmentLites;
    // The array only grows: with 10 levels and a table of 12, ids 10 and 11 are added at -1 and
    // the others keep their level.
    if (table && static_cast<int>(levels.size()) < table->Count())
        levels.resize(static_cast<size_t>(table->Count()), -1);
}

const Enchantment* SkillSystem::EnchantmentSearch(int ID) {
    IEnchantmentTable* table = Table();
    const Enchantment* entry = table ? table->Get(ID) : nullptr;
    // An entry that is not in use counts as absent, which the percent and calculated reads below
    // rely on.
    return entry && entry->inUse ? entry : nullptr;
}

float SkillSystem::GetPercentEnchant(int ID) {
    const Enchantment* entry = EnchantmentSearch(ID);
    return entry ? entry->getCurValue : 0;
}

bool SkillSystem::CheckLegalType(const Enchantment& search, EnchantType enchantType2) {
    // The match works one way: a GunAndSword entry answers for Gun or Sword, but a Gun entry does
    // not answer for GunAndSword.
    if (search.kind == enchantType2) return true;
    return search.kind == EnchantType::GunAndSword &&
           (enchantType2 == EnchantType::Gun || enchantType2 == EnchantType::Sword);
}

float SkillSystem::GetPercentEnchant(int ID, EnchantType enchantType) {
    const Enchantment* entry = EnchantmentSearch(ID);
    return entry && CheckLegalType(*entry, enchantType) ? entry->getCurValue : 0;
}

float SkillSystem::CaculatedEnchantmentVal(int ID) {
    const Enchantment* entry = EnchantmentSearch(ID);
    IEnchantmentTable* table = Table();
    // Here -1 means no result, unlike GetPercentEnchant, which gives 0.
    if (!entry || !table) return -1;
    float scale = 0;
    if (entry->kind == EnchantType::Armor) {
        if (!table->ArmorPlus(scale)) return -1;
        // Armor results are cut to a whole number: 0.25 at a scale of 50 is 12.5 and gives 12.
        // Other kinds use the weapon scale below and keep their fraction.
        return std::trunc(entry->getCurValue * scale);
    }
    if (!table->WeaponTrueDame(scale)) return -1;
    return entry->getCurValue * scale;
}

float SkillSystem::CaculatedEnchantmentVal(int ID, EnchantType enchantType) {
    const Enchantment* entry = EnchantmentSearch(ID);
    // The kind is checked here because the one-argument form accepts any entry in use.
    if (!entry || !CheckLegalType(*entry, enchantType)) return -1;
    return CaculatedEnchantmentVal(ID);
}

void SkillSystem::AddEnchantment(int id) {
    std::vector<int>& levels = s()._enchantmentLites;
    // A table installed after the first read still gets a slot per entry.
    if (IEnchantmentTable* table = Table(); table && static_cast<int>(levels.size()) < table->Count()) {
        levels.resize(static_cast<size_t>(table->Count()), -1);
    }
    if (id < 0 || id >= static_cast<int>(levels.size())) return;
    // The first take moves -1 to 0. There is no upper limit here; GetAvalibleIdEnchant is what
    // leaves out ids without a further tier.
    levels[static_cast<size_t>(id)]++;
    // Without a local player id the level is still counted, but the UI is not refreshed.
    if (getMainPlayerID() != -1) RefeshUI();
}

void SkillSystem::ClearAllEnchantment(bool refeshUI) {
    // Only the values are reset; the array keeps its slot for each id.
    std::fill(_enchantmentLites.begin(), _enchantmentLites.end(), -1);
    if (refeshUI) RefeshUI();
}

int SkillSystem::GetBuffTotal() {
    int total = 0;
    // An untaken enchantment, at -1, adds 0: levels -1, 0 and 2 total 4.
    for (int level : s()._enchantmentLites) total += level + 1;
    return total;
}

std::vector<int> SkillSystem::GetEmptyEnchentment() {
    IEnchantmentTable* table = Table();
    return std::vector<int>(static_cast<size_t>(table ? std::max(0, table->Count()) : 0), 0);
}

std::vector<int> SkillSystem::GetAvalibleIdEnchant() {
    IEnchantmentTable* table = Table();
    if (!table) return {};
    const std::vector<int>& levels = s()._enchantmentLites;
    // Drawing uniformly among the ids that qualify is the same as drawing again until one does,
    // and it ends when fewer than three qualify.
    std::vector<int> qualifying;
    // Starts at 1, so id 0 is never offered.
    for (int id = 1; id < table->Count(); id++) {
        if (id == NeverOfferedA || id == NeverOfferedB) continue;
        int tiers = table->LimitLevelEnchantments(id);
        // An id beyond the level array counts as not taken. With 3 tiers, level 1 still qualifies
        // because 2 is below 3, while level 2 is skipped.
        int level = id < static_cast<int>(levels.size()) ? levels[static_cast<size_t>(id)] : -1;
        if (tiers < 0) {
            Log::Info("res[i]: {}", id);
            Log::Info("{} {}", table->Count(), levels.size());
            Log::Info("Item manager: {}", false);
            Log::Info("{}", tiers);
        } else if (level + 1 >= tiers) {
            continue;
        }
        qualifying.push_back(id);
    }
    std::vector<int> offer;
    while (offer.size() < 3 && !qualifying.empty()) {
        int drawn = App::Current().Rand().Range(0, static_cast<int>(qualifying.size()));
        offer.push_back(qualifying[static_cast<size_t>(drawn)]);
        // Removing the drawn id keeps the offer free of repeats.
        qualifying.erase(qualifying.begin() + drawn);
    }
    return offer;
}

// Written as JSON array text such as "[-1,0,2]", the form that Load parses.
void SkillSystem::Save() const { DataManager::Save(key, nlohmann::json(_enchantmentLites).dump()); }

bool SkillSystem::Load(bool deleteSaveFile) {
    SaveStore& store = DataManager::Store();
    if (!store.Exists(key)) return false;
    // A stored array that does not read as whole numbers is kept out of the run.
    nlohmann::json stored = nlohmann::json::parse(store.Load<std::string>(key, "[]"), nullptr, false);
    // Parsing runs without exceptions, so broken text yields a discarded value, which is not an
    // array and ends here.
    if (!stored.is_array()) return false;
    // Filled apart from the run's levels, so a bad element halfway through leaves those as they
    // were.
    std::vector<int> levels;
    for (const auto& level : stored) {
        if (!level.is_number_integer()) return false;
        levels.push_back(level.get<int>());
    }
    // The stored length replaces the current one; if it is shorter than the table, the next
    // AddEnchantment grows it again.
    _enchantmentLites = std::move(levels);
    // Reached only after a full read, so a rejected save stays in the store.
    if (deleteSaveFile) store.Delete(key);
    return true;
}

}  // namespace md
