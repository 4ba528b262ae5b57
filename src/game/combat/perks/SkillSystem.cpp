/*
 * Keeps one array per player, indexed by perk id, in which a filled slot is an owned perk and a
 * null slot is not. Static calls reach this state through s(), which creates the system and hands
 * its seam to combat. Array creates a player's array on first access, even for a read, and Slot
 * checks the id before it is used as an index. Owned perks are clones of catalogue entries: each
 * has its own level but shares the numbers.
 */
#include "game/combat/perks/SkillSystem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/scene/App.h"
#include "game/combat/perks/BuffUIPanel.h"
#include "game/foundation/store/DataManager.h"

namespace md {

SkillSystem::SkillSystem() {
    if (IEnchantmentTable* table = *IEnchantmentTable::installed) {
        // Every enchantment starts at -1, meaning not taken. The max keeps a negative count from
        // becoming a huge size.
        _enchantmentLites.assign(static_cast<size_t>(std::max(0, table->Count())), -1);
    }
}

SkillSystem& SkillSystem::s() {
    if (!*instance) {
        // The constructor is private, so make_shared could not call it. The seam is a member, so
        // combat's pointer to it is good only as long as this instance lives.
        instance->reset(new SkillSystem());
        *CombatSeams::perks = &(*instance)->seam;
    }
    return **instance;
}

int SkillSystem::getMainPlayerID() { return *mainPlayerID ? (*mainPlayerID)() : -1; }

// Ids index the array directly, so a highest id of 12 needs 13 slots.
int SkillSystem::Slots() { return SkillPlayerManager::s().getMaxID() + 1; }

SkillSystem::PerkArray& SkillSystem::Array(int playerID) {
    PerkArray& perks = s().skillPlayers[playerID];
    // Sized only while empty; an id beyond that size is turned away by Slot.
    if (perks.empty()) perks.resize(static_cast<size_t>(Slots()));
    return perks;
}

namespace {

std::unique_ptr<SkillPlayer>* Slot(SkillSystem::PerkArray& perks, int id) {
    // Null means the id has no slot, while a pointer to an empty slot means the perk is not owned,
    // so callers test both.
    if (id < 0 || id >= static_cast<int>(perks.size())) return nullptr;
    return &perks[static_cast<size_t>(id)];
}

}  // namespace

bool SkillSystem::Contain(int playerID, int id) {
    auto* slot = Slot(Array(playerID), id);
    return slot && *slot;
}

void SkillSystem::AddSkill(int playerID, int id, int lvAdd) {
    PerkArray& perks = Array(playerID);
    const SkillPlayer* entry = SkillPlayerManager::s().GetSkillPlayer(id);
    auto* slot = Slot(perks, id);
    if (!entry || !slot) return;
    // A clone starts at -1, so adding 1 gives level 0, the first. Later adds stop at the last
    // level: with five levels, level 3 plus 4 ends at 4.
    if (!*slot) {
        *slot = entry->Clone();
        (*slot)->curLevel((*slot)->curLevel() + lvAdd);
    } else if (!(*slot)->isMaxLevel()) {
        (*slot)->curLevel(std::min((*slot)->curLevel() + lvAdd, (*slot)->maxLevel() - 1));
    }
    RefeshUI();
}

void SkillSystem::RemoveSkill(int playerID, int id) {
    auto* slot = Slot(Array(playerID), id);
    if (slot && *slot) {
        (*slot)->curLevel((*slot)->curLevel() - 1);
        // Dropping below level 0 means the perk is no longer owned, so its slot is emptied.
        if ((*slot)->curLevel() < 0) slot->reset();
    }
    RefeshUI();
}

void SkillSystem::RefeshSkill(int id) {
    auto* slot = Slot(Array(getMainPlayerID()), id);
    if (!slot || !*slot) return;
    const SkillPlayer* entry = SkillPlayerManager::s().GetSkillPlayer(id);
    if (!entry) return;
    // Read before the slot is overwritten, which destroys the old copy. Pointers from an earlier
    // SkillSearch for this perk end there too.
    int level = (*slot)->curLevel();
    *slot = entry->Clone();
    (*slot)->curLevel(level);
}

const SkillPlayer* SkillSystem::SkillSearch(int player, int id) {
    auto* slot = Slot(Array(player), id);
    return slot ? slot->get() : nullptr;
}

const SkillSystem::PerkArray& SkillSystem::GetSkillPlayer(int id) { return Array(id); }

std::vector<const SkillPlayer*> SkillSystem::GetAllSkillMainPlayer() {
    std::vector<const SkillPlayer*> owned;
    for (const auto& perk : Array(getMainPlayerID())) {
        if (perk) owned.push_back(perk.get());
    }
    return owned;
}

void SkillSystem::SetPlayerSkill(int player, const std::vector<std::pair<int, int>>* skill) {
    // A null list changes nothing, while an empty one clears the player's perks.
    if (!skill) return;
    PerkArray& perks = Array(player);
    for (auto& perk : perks) perk.reset();
    for (const auto& [id, level] : *skill) {
        auto* slot = Slot(perks, id);
        // The slot is checked first, so an id out of range is skipped without a catalogue lookup
        // and its error log.
        const SkillPlayer* entry = slot ? SkillPlayerManager::s().GetSkillPlayer(id) : nullptr;
        if (!entry) continue;
        *slot = entry->Clone();
        (*slot)->curLevel(level);
    }
}

void SkillSystem::ClearAllSkill(bool refeshUI) {
    skillPlayers.clear();
    if (refeshUI) RefeshUI();
}

int SkillSystem::GetBuffTotalSkill(int id) {
    int total = 0;
    for (const auto& perk : Array(id)) {
        // Levels count from 0, so perks at levels 0 and 2 add 1 + 3 = 4.
        if (perk) total += perk->curLevel() + 1;
    }
    return total;
}

void SkillSystem::RefeshUI() {
    if (BuffUIPanel* strip = BuffUIPanel::s()) strip->Refesh();
}

float SkillSystem::GetValueSkill(int player, int id, int index) {
    const SkillPlayer* perk = SkillSearch(player, id);
    const SkillPlayer::Values* level = perk ? perk->getCurValues() : nullptr;
    if (!level || index < 0 || index >= static_cast<int>(level->values.size())) return 0;
    return level->values[static_cast<size_t>(index)];
}

std::vector<int> SkillSystem::GetAvalibleSkills(const std::string& playerID, int skillIndex) {
    std::vector<const SkillPlayer*> candidates = SkillPlayerManager::s().GetSkillPlayer(playerID, skillIndex);
    auto removeFirst = [&candidates](int id) {
        auto found =
            std::find_if(candidates.begin(), candidates.end(), [id](const SkillPlayer* c) { return c->id == id; });
        if (found != candidates.end()) candidates.erase(found);
    };
    for (const SkillPlayer* owned : GetAllSkillMainPlayer()) {
        // A perk at its last level leaves the pool, since AddSkill could not raise it.
        if (owned->isMaxLevel()) removeFirst(owned->id);
    }
    // With fewer than three candidates left the offer holds those there are.
    std::vector<int> offer;
    while (offer.size() < 3 && !candidates.empty()) {
        int drawn = App::Current().Rand().Range(0, static_cast<int>(candidates.size()));
        int id = candidates[static_cast<size_t>(drawn)]->id;
        offer.push_back(id);
        removeFirst(id);
    }
    return offer;
}

const SkillPlayer* SkillSystem::GetSkillPlayerForLevelBuffPanel(int id) {
    // The owned copy carries the current level, so its next-level text fits; a catalogue entry is
    // at -1, whose next level is the first.
    if (const SkillPlayer* owned = SkillSearch(getMainPlayerID(), id)) return owned;
    return SkillPlayerManager::s().GetSkillPlayer(id);
}

}  // namespace md
