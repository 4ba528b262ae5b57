/*
 * Carries out a health potion's drink and the timed refill of the player's energy. A drink passes
 * the cooldown check first, then heals, records its cooldown, leaves the bag and shows its
 * effects. The refill runs in the physics step and shares one timer, timeCount, with the pause
 * that a hit causes.
 */
#include "game/items/potions/Potions.h"

#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/coop/MultiplayerSession.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/effects/EffectComponents.h"
#include "game/foundation/effects/UnitID.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/bag/MyBag.h"

namespace md {

namespace {

constexpr int DrinkSound = 35;
constexpr int GuardEffect = 33;
constexpr int EnergyCrystal = 177;

float Now() { return App::Current().Time().Time(); }

}  // namespace

void PotionItem::Describe(Type<PotionItem>& type) {
    type.Extends<UseableItem>().Field("timeCooldown", &PotionItem::timeCooldown);
}

void PotionItem::Use() {
    ItemPref::Use();
    if (SoundManager* sound = SoundManager::s()) sound->Play(DrinkSound, 0.8f);
}

void HeathPotion::Use() {
    auto ready = timeCoolDownDict->find(id);
    // No entry means the id was never drunk and is ready. With a cooldown of 10, a drink at time
    // 42 stores 52, and other potions of that id are refused up to and including 52.
    if (ready != timeCoolDownDict->end() && Now() <= ready->second) return;
    PotionItem::Use();
    if (EffIcon* icons = EffIcon::s()) icons->SetImageFill(0, timeCooldown);
    PlayerInfo::s().HealPercent(CombatSeams::HaveItemLocal(MedicPouch) ? 0.5f : 0.3f);
    SaveData::potionUse(SaveData::potionUse() + 1);
    (*timeCoolDownDict)[id] = Now() + timeCooldown;
    // The copy removed is the one the bag finds for this id, which may be this very potion. The id
    // is therefore copied first, and nothing after the removal reads a member.
    int drunk = id;
    if (MyBag* bag = MyBag::s())
        if (ItemPref* first = MyBag::GetItem(drunk)) bag->RemoveItem(*first, true, true);
    ControllPlayer* avatar = ControllPlayer::s();
    float guard = CombatSeams::Enchantment(GuardEnchantment);
    if (guard != 0) {
        // 0.9 off the multiplier as a factor of its own, so its end restores exactly the rest.
        ControllPlayer::ScaleDamtakenFor(0.1f, guard);
        if (EffManager* effects = EffManager::s(); effects && avatar)
            if (Object* shown = effects->Spawn(avatar->GetObject(), GuardEffect)) shown->SetLocalPosition({0, 0.1f});
    }
    // Without an avatar the heal, the cooldown and the removal still stand; only the heal effect
    // is skipped.
    if (!avatar) return;
    glm::vec2 at = avatar->thisPos() + glm::vec2(0, 0.05f);
    PotionEffAction::HealEff(at.x, at.y);
    if (*GamePlay::isMultiplay) MultiplayerSession::CmdHealEff(at);
}

void PotionEffAction::Describe(Type<PotionEffAction>& type) { type.Field("effect", &PotionEffAction::effect); }

void PotionEffAction::OnCreate() {
    SetS(this);
    hit = PlayerSeams::shieldRegenerationReset->Connect([] { ResetTimeRegeratetion(); });
}

void PotionEffAction::HealEff(float x, float y) {
    PotionEffAction* action = s();
    EffManager* effects = EffManager::s();
    if (!action || !effects || action->effect.empty() || !action->effect[0].target) return;
    if (const UnitID* unit = action->effect[0].target->Get<UnitID>()) effects->Spawn(*unit, {x, y});
}

void PotionEffAction::Heal(float i) { PlayerInfo::s().Heath(PlayerInfo::s().Heath() + i); }

void PotionEffAction::ResetTimeRegeratetion() { *timeCount = Now() + Pause; }

void PotionEffAction::OnPhysicsStep() {
    PlayerInfo& run = PlayerInfo::s();
    // The same timer spaces the refills and holds them back after a hit: a hit at 20 allows the
    // next refill at 26.5, and further ones follow at least 0.5 apart. At full energy the timer is
    // left alone.
    if (Now() < *timeCount || run.Energy() >= PlayerInfo::MaxEnergy()) return;
    *timeCount = Now() + Step;
    run.Energy(run.Energy() + (CombatSeams::HaveItemLocal(EnergyCrystal) ? 1.0f : 2.0f));
}

MD_COMPONENT(HeathPotion);
MD_COMPONENT(PotionEffAction);

}  // namespace md
