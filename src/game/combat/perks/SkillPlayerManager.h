// The perk catalogue: the perks every character can be offered, and per character its own
// perks and those of each ability slot. It is master data, read from the table "combat/perks".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/AppLocal.h"
#include "game/combat/perks/SkillPlayer.h"

namespace md {

class SkillPlayerManager {
public:
    static constexpr const char* TableName = "combat/perks";

    /// The perks of one ability slot's artifact.
    struct SkillPlayerArtifact {
        std::vector<md::SkillPlayer> SkillPlayer;
    };
    /// One character's perks, matched to the character by `name` = its id.
    struct SkillPlayerAll {
        std::string name;
        std::vector<md::SkillPlayer> globalSkill;
        std::vector<SkillPlayerArtifact> skillPlayerArtifacts;
    };

    std::vector<SkillPlayer> globalSkill;
    std::vector<SkillPlayerAll> skillPlayerAlls;

    /// Reads a catalogue: {globalSkill: [perk...], skillPlayerAlls: [{name, globalSkill,
    /// skillPlayerArtifacts: [{SkillPlayer: [perk...]}]}]}, a perk being {id, name, sprite,
    /// values: [[n...] per level]}. Keys are filled as `SetTranslateSkill` does. Throws
    /// nlohmann::json::exception on a malformed table.
    static SkillPlayerManager FromJson(const nlohmann::json& json);
    /// The catalogue in play: the one installed, else the content's table (empty without one).
    static const SkillPlayerManager& s();
    static void Install(std::shared_ptr<const SkillPlayerManager> catalogue) { *installed = std::move(catalogue); }

    /// The first entry with this id (shared perks, then each character's own, then its slots);
    /// logs "cant find skill: " + id and returns null without one.
    const SkillPlayer* GetSkillPlayer(int id) const;
    std::vector<const SkillPlayer*> GetAllSkillPlayer() const;
    int getMaxID() const;

    /// The shared perks when asked, then the character's own, then those of its slot.
    std::vector<const SkillPlayer*> GetSkillPlayer(int playerIndex, int skillIndex, bool addGlobalSkill) const;
    std::vector<const SkillPlayer*> GetSkillPlayer(const std::string& playerID, int skillIndex) const;
    int CharacterIndex(const std::string& playerID) const;

    /// Writes every key from the names: a shared perk's name; character + "." + name; character
    /// + "." + slot + "." + name.
    void SetTranslateSkill();
    /// Logs "error name: " / "error des: " + key for each untranslated perk, then "check done";
    /// returns the number of faults.
    int CheckTranslateSKill() const;

private:
    static inline AppLocal<std::shared_ptr<const SkillPlayerManager>> installed{};
    static inline AppLocal<std::shared_ptr<const SkillPlayerManager>> fromContent{};
};

}  // namespace md
