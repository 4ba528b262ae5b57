// The perk system in a test: the game, a small catalogue or the content's own, a local avatar
// with a view id, and an enchantment table that the test fills.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/combat/perks/SkillSystem.h"
#include "support/GameFixture.h"

namespace md {

struct TestEnchantments : IEnchantmentTable {
    std::map<int, Enchantment> entries;
    std::map<int, int> tiers;
    int count = 40;
    float armorPlus = 7;
    float trueDame = 10;
    bool armour = true, weapon = true;

    int Count() override { return count; }
    const Enchantment* Get(int id) override {
        auto found = entries.find(id);
        return found == entries.end() ? nullptr : &found->second;
    }
    int LimitLevelEnchantments(int id) override {
        auto found = tiers.find(id);
        return found == tiers.end() ? 3 : found->second;
    }
    bool ArmorPlus(float& value) override {
        value = armorPlus;
        return armour;
    }
    bool WeaponTrueDame(float& value) override {
        value = trueDame;
        return weapon;
    }
};

struct PerkFixture : GameFixture {
    static constexpr int Local = 1001;
    static constexpr int Peer = 2001;
    TestEnchantments enchantments;

    explicit PerkFixture(GameOptions options = {}) : GameFixture(std::move(options)) {
        SkillSystem::UseEnchantmentTable(&enchantments);
        *SkillSystem::mainPlayerID = [] { return Local; };
    }

    /// Installs a catalogue written as the content's table is.
    void UseCatalogue(const nlohmann::json& json) {
        SkillPlayerManager::Install(std::make_shared<SkillPlayerManager>(SkillPlayerManager::FromJson(json)));
    }
    /// A catalogue of shared perks with these ids, each with the levels given.
    void UseSharedPerks(std::initializer_list<int> ids, const nlohmann::json& levels) {
        nlohmann::json shared = nlohmann::json::array();
        for (int id : ids) shared.push_back({{"id", id}, {"name", "perk" + std::to_string(id)}, {"values", levels}});
        UseCatalogue({{"globalSkill", shared}});
    }
};

}  // namespace md
