// The hub's calls about perks and enchantments.
#include "base/Log.h"
#include "game/combat/perks/SkillPlayer.h"
#include "game/combat/perks/SkillSystem.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/coop/SessionWire.h"

namespace md {

namespace {

// Measured on the text before it is parsed. A pair such as [12,3] with its comma takes 7 bytes, so
// there is room for over 580 of them.
constexpr size_t MaxSkillsText = 4096;

}  // namespace

void MultiplayerSession::CmdAddLevelBuff(int id) { Send(RpcTarget::Others, "RpcAddLevelBuff", id); }

void MultiplayerSession::RpcAddLevelBuff(int id) {
    if (!FromMaster("RpcAddLevelBuff")) return;
    SkillSystem::AddEnchantment(id);
}

// Packs the perks as a list of two-number lists in one string: perk 12 at level 3 and perk 5 at
// level 1 become [[12,3],[5,1]]. RpcSyncSkills accepts exactly this shape.
void MultiplayerSession::CmdSyncPlayerSkills() {
    Json pairs = Json::array();
    for (const SkillPlayer* perk : SkillSystem::GetAllSkillMainPlayer())
        if (perk) pairs.push_back(Json::array({perk->id, perk->curLevel()}));
    Send(RpcTarget::Others, "RpcSyncSkills", ControllPlayer::getMainPlayerViewId(), pairs.dump());
}

void MultiplayerSession::RpcSyncSkills(int player, const std::string& skills) {
    if (!FromOwnerOf(player, "RpcSyncSkills")) return;
    // Parsing runs with exceptions off, so broken text gives a discarded value, and text over the
    // limit gives a null one. Neither is an array, so both end in the same rejection below.
    Json parsed = skills.size() <= MaxSkillsText ? Json::parse(skills, nullptr, false) : Json();
    std::vector<std::pair<int, int>> pairs;
    bool valid = parsed.is_array();
    for (const Json& pair : valid ? parsed : Json::array()) {
        // One bad entry spoils the whole list, so a player's perks are never replaced by half of
        // them. A level of 3.5 or "3" is refused, as both numbers must be integers.
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() || !pair[1].is_number_integer()) {
            valid = false;
            break;
        }
        pairs.emplace_back(pair[0].get<int>(), pair[1].get<int>());
    }
    if (!valid) {
        Log::Warn("RpcSyncSkills from player {}: not a list of (perk, level) pairs: dropped", player);
        return;
    }
    std::string listed;
    for (auto [id, level] : pairs) listed += fmt::format(" ({}, {})", id, level);
    Log::Info("sync skill for players: {}{}", player, listed);
    SkillSystem::SetPlayerSkill(player, &pairs);
}

}  // namespace md
