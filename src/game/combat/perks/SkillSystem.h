// The perks each player owns in a run, by player id (the avatar's network view id; -1 when no
// avatar exists), and every effect's read of them; the run's enchantment level array, saved as
// "SkillSys"; and the gate through which combat reads the enchantment loadout. Perks last one
// run: they are forgotten when the hub starts and are not part of the run save.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/AppLocal.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/perks/EnchantmentTable.h"
#include "game/combat/perks/SkillPlayerManager.h"

namespace md {

class SkillSystem {
public:
    static constexpr const char* key = "SkillSys";
    using PerkArray = std::vector<std::unique_ptr<SkillPlayer>>;

    /// The singleton, made on first use; it answers combat's perk and enchantment questions.
    static SkillSystem& s();
    /// Installs the enchantment table and this system as combat's perk seam; the level array
    /// gets a slot, at -1, for each entry that it lacks.
    static void UseEnchantmentTable(IEnchantmentTable* table);
    /// The local avatar's view id, told by the player side; -1 while it is not told.
    static inline AppLocal<std::function<int()>> mainPlayerID{};

    // Ownership.
    static int getMainPlayerID();
    static bool Contain(int playerID, int id);
    static bool Contain(int id) { return Contain(getMainPlayerID(), id); }
    static void AddSkill(int id) { AddSkill(getMainPlayerID(), id, 1); }
    static void AddSkill(int playerID, int id, int lvAdd);
    static void RemoveSkill(int id) { RemoveSkill(getMainPlayerID(), id); }
    static void RemoveSkill(int playerID, int id);
    static void RefeshSkill(int id);
    static const SkillPlayer* SkillSearch(int player, int id);
    static const PerkArray& GetSkillPlayer(int id);
    static std::vector<const SkillPlayer*> GetAllSkillMainPlayer();
    /// Mirrors a peer's perks: its array is emptied and refilled from (id, level) pairs.
    static void SetPlayerSkill(int player, const std::vector<std::pair<int, int>>* skill);
    void ClearAllSkill(bool refeshUI);
    static int GetBuffTotalSkill(int id);
    static int GetBuffTotalSkillMainPlayer() { return GetBuffTotalSkill(getMainPlayerID()); }
    static void RefeshUI();

    // Perk values; 0 on any failure.
    static float GetValueSkill(int player, int id, int index);
    static float GetValueSkillFirst(int player, int id) { return GetValueSkill(player, id, 0); }
    static float GetPercentSkill(int player, int id, int index) { return GetValueSkill(player, id, index) / 100; }
    static float GetPercentSkillFirst(int player, int id) { return GetPercentSkill(player, id, 0); }

    // The offer at a perk level: up to three distinct perk ids for the local player.
    static std::vector<int> GetAvalibleSkills(const std::string& playerID, int skillIndex);
    static const SkillPlayer* GetSkillPlayerForLevelBuffPanel(int id);

    // Enchantment reads through the loadout.
    static const Enchantment* EnchantmentSearch(int ID);
    static float GetPercentEnchant(int ID);
    static float GetPercentEnchant(int ID, EnchantType enchantType);
    static bool CheckLegalType(const Enchantment& search, EnchantType enchantType2);
    static float CaculatedEnchantmentVal(int ID);
    static float CaculatedEnchantmentVal(int ID, EnchantType enchantType);

    // The run's enchantment levels.
    const std::vector<int>& enchantmentLites() const { return _enchantmentLites; }
    static void AddEnchantment(int id);
    void ClearAllEnchantment(bool refeshUI);
    static int GetBuffTotal();
    static std::vector<int> GetEmptyEnchentment();
    /// Up to three distinct enchantment ids whose next run level still has a tier.
    static std::vector<int> GetAvalibleIdEnchant();
    void Save() const;
    bool Load(bool deleteSaveFile);

    /// Ids that an enchantment offer never draws.
    static constexpr int NeverOfferedA = 29;
    static constexpr int NeverOfferedB = 35;

private:
    SkillSystem();
    /// Combat's view of the perks and the loadout.
    struct Seam : IPerkBook {
        float GetPercentSkillFirst(int playerID, int perk) override {
            return SkillSystem::GetPercentSkillFirst(playerID, perk);
        }
        float GetValueSkillFirst(int playerID, int perk) override {
            return SkillSystem::GetValueSkillFirst(playerID, perk);
        }
        float GetValueSkill(int playerID, int perk, int index) override {
            return SkillSystem::GetValueSkill(playerID, perk, index);
        }
        float EnchantmentSearch(int enchantment) override { return GetPercentEnchant(enchantment); }
        bool EnchantmentInUse(int enchantment) override {
            return SkillSystem::EnchantmentSearch(enchantment) != nullptr;
        }
    };

    static PerkArray& Array(int playerID);
    static int Slots();

    std::vector<int> _enchantmentLites;
    std::map<int, PerkArray> skillPlayers;
    Seam seam;

    static inline AppLocal<std::shared_ptr<SkillSystem>> instance{};
};

}  // namespace md
