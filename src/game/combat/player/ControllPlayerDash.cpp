// The dash: its charges and recharge, the dodge push, the spin and the layer that projectiles
// pass through, and the enchantments and perks that ride on it.
#include <glm/geometric.hpp>

#include "engine/scene/App.h"
#include "game/combat/controls/ControllUiPanel.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/combat/projectiles/BulletKinds.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/random/RandV2.h"

namespace md {

// Adds one step to the recharge timer while a charge is missing. With two charges at most and a
// cooldown of 3, an empty dash gets its first charge after 3 seconds and its second after 3 more.
void ControllPlayer::StepDashRecharge() {
    int maxDash = getMaxDash();
    if (curDashCount < maxDash) {
        float maxTime = getMaxSkillCooldownTime();
        _skillCoolDown = std::min(_skillCoolDown + StepSeconds, maxTime);
        if (_skillCoolDown >= maxTime) {
            curDashCount++;
            // After the last charge the timer stays at its maximum instead of going back to 0, so
            // the button shows as full while nothing is recharging.
            if (curDashCount < maxDash) _skillCoolDown = 0;
        }
    }
    if (ControllUiPanel* panel = ControllUiPanel::s()) {
        float maxTime = getMaxSkillCooldownTime();
        // A cooldown of zero counts as full, which also avoids a division by zero.
        panel->SetSkillFill(maxTime > 0 ? _skillCoolDown / maxTime : 1);
    }
}

// Spends one charge on the owner's side and starts the dash. The call to the copies goes out only
// after the charge check, because RpcUseSkill makes none.
void ControllPlayer::SkillAction() {
    if (curDashCount < 1) return;
    if (authMultiplay()) SendRemoteCall("RpcUseSkill");
    // At full charges the timer still stands at its maximum. Without this reset, the next recharge
    // step would give the spent charge straight back. Below full charges a recharge is already
    // running, and its progress is kept.
    if (curDashCount == getMaxDash()) _skillCoolDown = 0;
    curDashCount--;
    DashBody(false);
}

// A copy mirrors every dash of its owner, whatever charges it thinks it has: the owner already
// checked them.
void ControllPlayer::RpcUseSkill() { DashBody(true); }

// The push, sound and spin run on the owner and on the copies. The enchantments, the Dashed flag
// and the crit bonuses are applied only for a dash that did not come from a remote call.
void ControllPlayer::DashBody(bool fromRemote) {
    int owner = viewId();
    if (!fromRemote) {
        float e28 = CombatSeams::Enchantment(28);
        if (e28 != 0) {
            Delay(0.12f, [this, e28, owner] {
                IMonsterSide* monsters = *CombatSeams::monsters;
                EffManager* effects = EffManager::s();
                // The position is read when the delay ends, so the search for a target and the
                // bolt both start from where the dash has carried the avatar by then. Without a
                // target no effect is spawned.
                if (!monsters || !effects || !monsters->GetAvalibleTargetTrans(thisPos())) return;
                Object* lightning = effects->Spawn(thisPos(), LightningEffect);
                if (MagicBullet* bolt = lightning ? lightning->Get<MagicBullet>() : nullptr)
                    bolt->SetUp(e28, LightningHops, LightningSpeed, false, owner);
            });
        }
        float e36 = CombatSeams::Enchantment(36);
        // The enchantment's value is the chance itself. The knight limit is checked last, after
        // the roll has succeeded.
        if (e36 != 0 && GetApp().Rand().Value() < e36 && PlayerSystem::allowSpawnKnight())
            if (EffManager* effects = EffManager::s()) effects->Spawn(thisPos(), AllyKnightEffect);
        float e37 = CombatSeams::Enchantment(37);
        if (e37 != 0) {
            // The burst is a factor of its own on the speed, so that its end restores exactly the
            // speed there was, item 176 or not.
            AddSpeedBurst(1 + e37, 3);
        }
    }
    Doge();
    if (fromRemote) return;
    *Dashed = true;
    if (*PlayerSeams::attack) {
        (*PlayerSeams::attack)->AddCritRateFirst(CombatSeams::PerkPercent(owner, 17));
        (*PlayerSeams::attack)->AddCritRateXFirst(PlayerSystem::PerkPercentSecond(owner, 17));
    }
}

void ControllPlayer::Doge() {
    if (SoundManager* sound = SoundManager::s()) sound->Play(DashSound);
    ForceDir(PreDir, 1.5f);
    if (EffManager* effects = EffManager::s()) effects->Spawn(thisPos() + glm::vec2(0, 0.1f), DashEffect);
    SetTrailLeng(0.6f, 1);
    StartDogeBullet(0.45f);
    // The push, the trail and the layer change are already under way here; an avatar without a
    // sprite pivot misses only the spin.
    if (!spritePoint) return;
    // The spin follows the facing: to the left the angle climbs from 0 to 360, to the right it
    // falls from 360 to 0.
    float from = dir.x < 0 ? 0.0f : 360.0f;
    float to = dir.x < 0 ? 360.0f : 0.0f;
    Object* pivot = spritePoint.Get();
    GetApp().GetTweens().Start(pivot, TweenSpec{.duration = 0.8f,
                                                .ease = Ease::OutCubic,
                                                .update =
                                                    [pivot, from, to](float t) {
                                                        float angle = from + (to - from) * t;
                                                        // A full turn is written as 0, so both directions
                                                        // start and end upright. Halfway through the eased
                                                        // range either one stands at 180.
                                                        pivot->SetLocalRotation(angle >= 360 ? 0 : angle);
                                                    },
                                                .complete = {}});
}

void ControllPlayer::StartDogeBullet(float time) {
    GetObject().SetLayer(DodgeLayer);
    // The delay belongs to the App and not to this avatar, so it holds a reference that it checks
    // before putting the layer back.
    Ref<Object> self(&GetObject());
    GetApp().Delay(time, [self] {
        if (Object* object = self.Get()) object->SetLayer(NormalLayer);
    });
}

}  // namespace md
