/*
 * Reads the perk catalogue from JSON and answers lookups in it by id, by character and by ability
 * slot. The catalogue in play comes from s(), which prefers an installed one and otherwise parses
 * the content table on first need and keeps the result. Lookups return pointers into the
 * catalogue's own vectors, so they hold only while that catalogue lives and its lists stay
 * unchanged. Character and slot positions in the JSON become the indices that the lookups take.
 */
#include "game/combat/perks/SkillPlayerManager.h"

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/scene/App.h"
#include "game/foundation/text/CorvixLocal.h"

namespace md {

namespace {

SkillPlayer PerkFromJson(const nlohmann::json& json) {
    SkillPlayer perk;
    // The id and the values are required and throw when absent, while name and sprite have
    // defaults: id 7 without a sprite gets "icon_perk_7".
    perk.id = json.at("id").get<int>();
    perk.name = json.value("name", std::string());
    perk.sprite = json.value("sprite", "icon_perk_" + std::to_string(perk.id));
    auto levels = std::make_shared<std::vector<SkillPlayer::Values>>();
    // The position in the array is the 0-based level: [[5],[8]] gives two levels, and level 1
    // holds 8.
    for (const auto& level : json.at("values")) levels->push_back({level.get<std::vector<float>>()});
    // The vector becomes const here; copies of the perk share it, so its numbers must not change
    // afterwards.
    perk.values = std::move(levels);
    return perk;
}

std::vector<SkillPlayer> PerksFromJson(const nlohmann::json& json, std::string_view key) {
    std::vector<SkillPlayer> perks;
    // An absent key means no perks, not a malformed table.
    if (json.contains(key)) {
        for (const auto& perk : json.at(key)) perks.push_back(PerkFromJson(perk));
    }
    return perks;
}

}  // namespace

SkillPlayerManager SkillPlayerManager::FromJson(const nlohmann::json& json) {
    SkillPlayerManager catalogue;
    catalogue.globalSkill = PerksFromJson(json, "globalSkill");
    if (json.contains("skillPlayerAlls")) {
        for (const auto& entry : json.at("skillPlayerAlls")) {
            SkillPlayerAll all;
            all.name = entry.at("name").get<std::string>();
            all.globalSkill = PerksFromJson(entry, "globalSkill");
            if (entry.contains("skillPlayerArtifacts")) {
                for (const auto& slot : entry.at("skillPlayerArtifacts")) {
                    // A slot without perks still adds an empty list, which keeps the later slots
                    // at their own index.
                    all.skillPlayerArtifacts.push_back({PerksFromJson(slot, "SkillPlayer")});
                }
            }
            catalogue.skillPlayerAlls.push_back(std::move(all));
        }
    }
    // Runs last because the keys are built from the character names and slot positions read above.
    catalogue.SetTranslateSkill();
    return catalogue;
}

const SkillPlayerManager& SkillPlayerManager::s() {
    // Checked on each call, so a catalogue installed after the content table was read still takes
    // over.
    if (*installed) return **installed;
    if (!*fromContent) {
        // Starts empty and is filled only if the whole table parses. A missing or malformed table
        // therefore leaves an empty catalogue, which is kept, so the table is not parsed again on
        // the next call.
        auto catalogue = std::make_shared<SkillPlayerManager>();
        if (const nlohmann::json* table = App::Current().GetContent().Table(TableName)) {
            try {
                *catalogue = FromJson(*table);
            } catch (const nlohmann::json::exception& error) {
                Log::Error("perk catalogue: {}", error.what());
            }
        }
        *fromContent = std::move(catalogue);
    }
    return **fromContent;
}

// The order here, shared perks, then each character's own, then its slots, decides which entry an
// id lookup finds when two share an id.
std::vector<const SkillPlayer*> SkillPlayerManager::GetAllSkillPlayer() const {
    std::vector<const SkillPlayer*> all;
    all.reserve(globalSkill.size());
    for (const SkillPlayer& perk : globalSkill) all.push_back(&perk);
    for (const SkillPlayerAll& character : skillPlayerAlls) {
        for (const SkillPlayer& perk : character.globalSkill) all.push_back(&perk);
        for (const SkillPlayerArtifact& slot : character.skillPlayerArtifacts) {
            for (const SkillPlayer& perk : slot.SkillPlayer) all.push_back(&perk);
        }
    }
    return all;
}

const SkillPlayer* SkillPlayerManager::GetSkillPlayer(int id) const {
    for (const SkillPlayer* perk : GetAllSkillPlayer()) {
        if (perk->id == id) return perk;
    }
    Log::Error("cant find skill: {}", id);
    return nullptr;
}

int SkillPlayerManager::getMaxID() const {
    // An empty catalogue gives 0. SkillSystem sizes its per-player arrays from this value, so the
    // ids should stay compact.
    int most = 0;
    for (const SkillPlayer* perk : GetAllSkillPlayer()) most = std::max(most, perk->id);
    return most;
}

std::vector<const SkillPlayer*> SkillPlayerManager::GetSkillPlayer(int playerIndex, int skillIndex,
                                                                   bool addGlobalSkill) const {
    std::vector<const SkillPlayer*> list;
    if (addGlobalSkill) {
        for (const SkillPlayer& perk : globalSkill) list.push_back(&perk);
    }
    // An unknown character, index -1, still gets the shared perks when they were asked for.
    if (playerIndex < 0 || playerIndex >= static_cast<int>(skillPlayerAlls.size())) return list;
    const SkillPlayerAll& character = skillPlayerAlls[static_cast<size_t>(playerIndex)];
    for (const SkillPlayer& perk : character.globalSkill) list.push_back(&perk);
    // A slot index out of range adds nothing and keeps the perks gathered so far.
    if (skillIndex >= 0 && skillIndex < static_cast<int>(character.skillPlayerArtifacts.size())) {
        for (const SkillPlayer& perk : character.skillPlayerArtifacts[static_cast<size_t>(skillIndex)].SkillPlayer) {
            list.push_back(&perk);
        }
    }
    return list;
}

int SkillPlayerManager::CharacterIndex(const std::string& playerID) const {
    for (size_t i = 0; i < skillPlayerAlls.size(); i++) {
        // The match is exact and the first one wins; the -1 for no match is handled by the index
        // overload of GetSkillPlayer.
        if (skillPlayerAlls[i].name == playerID) return static_cast<int>(i);
    }
    return -1;
}

std::vector<const SkillPlayer*> SkillPlayerManager::GetSkillPlayer(const std::string& playerID, int skillIndex) const {
    return GetSkillPlayer(CharacterIndex(playerID), skillIndex, true);
}

void SkillPlayerManager::SetTranslateSkill() {
    for (SkillPlayer& perk : globalSkill) perk.translateKey = perk.name;
    for (SkillPlayerAll& character : skillPlayerAlls) {
        for (SkillPlayer& perk : character.globalSkill) perk.translateKey = character.name + "." + perk.name;
        for (size_t slot = 0; slot < character.skillPlayerArtifacts.size(); slot++) {
            for (SkillPlayer& perk : character.skillPlayerArtifacts[slot].SkillPlayer) {
                // For character "A", slot 1 and perk "Dash" the key is "A.1.Dash". Reordering the
                // slots changes the keys, so the translations must follow.
                perk.translateKey = character.name + "." + std::to_string(slot) + "." + perk.name;
            }
        }
    }
}

int SkillPlayerManager::CheckTranslateSKill() const {
    int faults = 0;
    for (const SkillPlayer* perk : GetAllSkillPlayer()) {
        // An empty text counts as untranslated. Name and description are counted apart, so one
        // perk can add two faults.
        if (CorvixLocal::GetStringData(SkillPlayer::NameGrid, perk->translateKey).empty()) {
            Log::Info("error name: {}", perk->translateKey);
            faults++;
        }
        if (CorvixLocal::GetStringData(SkillPlayer::DesGrid, perk->translateKey).empty()) {
            Log::Info("error des: {}", perk->translateKey);
            faults++;
        }
    }
    Log::Info("check done");
    return faults;
}

}  // namespace md
