/*
 * Runs the part that artifact uses have in common: it starts the cooldown, counts the use in the
 * save data, passes the use on to the shared part and spawns the configured units with their
 * damage. Use() is the base that a kind's own Use() calls, and MultiplaySendData() routes the
 * shared part either through the session or straight to the local avatar. The time gate rests on
 * one number, curCoolDown, the moment after which the artifact is ready again.
 */
#include <algorithm>

#include "base/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "game/combat/attack/PlayerAttack.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/coop/MultiplayerSession.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/effects/UnitID.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/items/model/ItemPref.h"

namespace md {

namespace {

/// Perk 46 shortens every artifact's cooldown.
constexpr int CooldownPerk = 46;

}  // namespace

void ArtifactItem::Describe(Type<ArtifactItem>& type) {
    type.Extends<UpdateableItem>()
        .Field("coolDownTime", &ArtifactItem::coolDownTime)
        .Field("mulVal", &ArtifactItem::mulVal)
        .Field("spawnOb", &ArtifactItem::spawnOb);
}

int ArtifactItem::UserId() {
    ControllPlayer* avatar = ControllPlayer::s();
    return avatar ? avatar->viewId() : -1;
}

bool ArtifactItem::CanUseArtifact() const { return App::Current().Time().Time() > curCoolDown; }

float ArtifactItem::curCoolDownP() const {
    float start = curCoolDown - coolDownTime;
    if (curCoolDown <= start) return 0;
    float now = App::Current().Time().Time();
    return std::clamp(1 - (now - start) / (curCoolDown - start), 0.0f, 1.0f);
}

// Does not test the cooldown itself, so an override that wants the gate calls CanUseArtifact()
// first.
void ArtifactItem::Use() {
    Log::Info("{} use", GetObject().Name());
    SaveData::castSpell(SaveData::castSpell() + 1);
    int user = UserId();
    curCoolDown = App::Current().Time().Time() + coolDownTime * (1 - CombatSeams::PerkPercent(user, CooldownPerk));
    ItemPref::Use();
    if (AutoSendData()) MultiplaySendData(nullptr);
    if (spawnOb.empty()) return;
    EffManager* effects = EffManager::s();
    PlayerAttack* attack = PlayerAttack::s();
    Object* point = attack ? attack->spawnBulletPoint.Get() : nullptr;
    ControllPlayer* avatar = ControllPlayer::s();
    glm::vec2 at = point ? point->Position() : avatar ? avatar->thisPos() : glm::vec2(0, 0);
    if (!effects) return;
    for (const TemplateRef& entry : spawnOb) {
        const UnitID* unit = entry.target ? entry.target->Get<UnitID>() : nullptr;
        Object* spawned = unit ? effects->Spawn(*unit, at) : nullptr;
        if (!spawned) continue;
        // The damage carries the user's id, so that its hits can be credited to that player.
        if (ISetDame* damage = ISetDame::Of(*spawned)) damage->SetDame(GamePlay::CountDame(mulVal, 1), user);
    }
}

void ArtifactItem::MultiplaySendData(const nlohmann::json& input) {
    if (*GamePlay::isMultiplay) {
        MultiplayerSession::CmdUseArtifact(id, input);
        return;
    }
    if (ControllPlayer* avatar = ControllPlayer::s()) Use(*avatar, input);
}

}  // namespace md
