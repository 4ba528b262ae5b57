/*
 * Aims and fires the hero's weapon and keeps the weapon in hand in step with the bag. For the
 * local hero, OnFrame reads the sticks into hor and ver, turns the object, mirrors the hand and
 * then fires if the cooldown in _timerate has passed. Bag changes run through RefeshWeapon,
 * SetWeaponInUse and ShowHand. A network copy takes no input: RemoteAttack and RemoteChangeWeapon
 * drive it, and notAuthMultiplay keeps it away from the local bag and controls.
 */
#include "game/combat/attack/PlayerAttack.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/Controls.h"
#include "game/combat/controls/AmmoText.h"
#include "game/combat/controls/ControllUiPanel.h"
#include "game/combat/controls/JoyStickManager.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/perks/SkillSystem.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/weapons/WeaponPref.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/bag/MyBag.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/items/model/ItemSeams.h"

namespace md {

namespace {
constexpr const char* AutoAimKey = "setting.autoAim";
constexpr float HandScale = 0.8f;
// Half the swap time: ShowHand runs its tween for twice this, 0.3 seconds.
constexpr float HandSwap = 0.15f;
}  // namespace

void PlayerAttack::Describe(Type<PlayerAttack>& type) {
    type.Field("controllPlayer", &PlayerAttack::controllPlayer)
        .Field("spawnBulletPoint", &PlayerAttack::spawnBulletPoint)
        .Field("TargetRing", &PlayerAttack::TargetRing)
        .Field("autoAimArrow", &PlayerAttack::autoAimArrow)
        .Field("spritePoint", &PlayerAttack::spritePoint)
        .Field("movepoint", &PlayerAttack::movepoint);
}
MD_COMPONENT(PlayerAttack);

PlayerAttack* PlayerAttack::s() {
    ControllPlayer* avatar = ControllPlayer::s();
    return avatar ? avatar->playerAttack() : nullptr;
}

// Loaded anew at each call, with true as the default, so a changed setting takes effect without a
// restart.
bool PlayerAttack::autoAim() { return Corvix::Internal::DataManager::Load(AutoAimKey, true); }

bool PlayerAttack::IgnorRotate() {
    Object* target = enemy->Get();
    return target && target->IsActive();
}

// With the hero at (0, 0) and a target at (4, 0) inside FocusRange, this gives (2, 0). A target
// farther off, or none, gives the hero's own position.
glm::vec2 PlayerAttack::MiddlePoint() {
    glm::vec2 hero = ControllPlayer::getPos();
    if (Object* target = enemy->Get())
        if (glm::distance(target->Position(), hero) < FocusRange) return (hero + target->Position()) * 0.5f;
    return hero;
}

Joystick* PlayerAttack::j() const {
    JoyStickManager* manager = JoyStickManager::s();
    return manager ? manager->GetJoystick() : nullptr;
}

// Compares with exactly zero, so the slightest deflection counts as use and, through FireHeld, as
// firing.
bool PlayerAttack::atkJoyIsUsing() const {
    Joystick* stick = atkJoy.Get();
    return stick && stick->GetObject().IsActive() && stick->Direction() != glm::vec2(0);
}

// This and the next method are not opposites: both are false without a controllPlayer. Hence
// commands are sent under authMultiplay, while local work is guarded by !notAuthMultiplay, which
// also covers a hero without a holder.
bool PlayerAttack::authMultiplay() const { return controllPlayer && controllPlayer->authMultiplay(); }
bool PlayerAttack::notAuthMultiplay() const { return controllPlayer && controllPlayer->notAuthMultiplay(); }

bool PlayerAttack::FireHeld() const { return *ControllUiPanel::HodeButton || atkJoyIsUsing(); }

// The reference is stored for every hero, but only the local avatar may touch the shared panel.
// Null is allowed and turns the reload button off, as does any weapon that is not a gun.
void PlayerAttack::weaponInUse(WeaponPref* weapon) {
    _weaponInUse = Ref<WeaponPref>(weapon);
    if (notAuthMultiplay() || (controllPlayer && ControllPlayer::s() != controllPlayer.Get())) return;
    if (ControllUiPanel* panel = ControllUiPanel::s())
        panel->SetReloadButton(weapon && weapon->weaponType() == Weapontype::Gun);
}

// Life.

void PlayerAttack::OnCreate() {
    Install();
    // A holder already set is kept; the parent search is only the fallback.
    if (!controllPlayer) controllPlayer = Ref<ControllPlayer>(GetObject().GetInParent<ControllPlayer>());
    *HodeTime = 0;
}

void PlayerAttack::OnFirstFrame() { Start(StartUp()); }

// The first child, if there is one, replaces whatever movepoint was set to. Network copies stop
// after that, so started stays false and they never take the controls here.
Routine PlayerAttack::StartUp() {
    co_await Seconds(1.0);
    if (!GetObject().Children().empty()) movepoint = Ref<Object>(GetObject().Children().front());
    if (notAuthMultiplay()) co_return;
    started = true;
    TakeControls();
    RefeshWeapon();
}

// Runs at start-up and again from OnFrame whenever the joystick reference no longer resolves. If
// the panel or its stick is not there yet, nothing changes and the next frame tries again.
void PlayerAttack::TakeControls() {
    ControllUiPanel* panel = ControllUiPanel::s();
    if (!panel || !panel->joystickATK) return;
    atkJoy = Ref<Joystick>(panel->joystickATK->Get<Joystick>());
    if (!AmmoText::s())
        if (const Object* label = GetApp().GetContent().Template("ammo_text")) GetApp().Instantiate(*label);
    // The new scene's counter shows the weapon in hand.
    if (WeaponPref* weapon = weaponInUse(); weapon && controllPlayer.Get() == ControllPlayer::s()) {
        if (AmmoText* text = AmmoText::s()) text->SetGameOb(weapon->weaponType() == Weapontype::Gun);
        if (ItemShootImediate* gun = weapon->gun()) gun->UpdateBulletUI();
    }
}

void PlayerAttack::OnFrame() {
    if (notAuthMultiplay()) {
        UpdateAngle();
        return;
    }
    // The attack of a hero that is not this client's own avatar (a stray copy) does nothing.
    if (controllPlayer && ControllPlayer::s() != controllPlayer.Get()) return;
    if (!atkJoy && started) TakeControls();
    // Without an attack stick the local hero neither aims nor fires, even when the fire button is
    // held.
    if (!atkJoy) return;
    Aim();
    if (autoAimArrow) autoAimArrow->SetActive(!autoAim());
    // With hor 0 and ver 1 the angle is 90 degrees. When both are zero the last angle stays, so
    // letting go of the stick does not snap the weapon to the right.
    if (hor != 0 || ver != 0) GetObject().SetLocalRotation(std::atan2(ver, hor) * Degrees);
    if (autoAim()) {
        Object* target = enemy->Get();
        // The ring is created once, when a target first comes into range, and is afterwards only
        // moved and switched on or off.
        if (!instanceRing && TargetRing && ringShown)
            if (Object* ring = GetApp().Instantiate(*TargetRing.target, GetObject().Position()))
                instanceRing = Ref<Object>(ring);
        if (Object* ring = instanceRing.Get()) {
            ring->SetActive(ringShown && target);
            if (target) ring->SetPosition(target->Position());
        }
    } else if (Object* ring = instanceRing.Get()) {
        ring->SetActive(false);
    }
    UpdateAngle();
    WeaponPref* weapon = weaponInUse();
    // The cooldown blocks everything below, so a charge does not build up until it is over.
    if (!weapon || GetApp().Time().Time() < _timerate) return;
    ItemShootImediate* gun = weapon->gun();
    bool immediate = (gun && gun->shootType() == ShootType::Imediate) || weapon->weaponType() == Weapontype::Sword;
    // Runs after the turn above, because Attack sends the object's current rotation to the others.
    // Holding fire repeats the attack as each cooldown ends, except while the gun reloads.
    if (immediate && FireHeld() && !(gun && gun->isReloading)) Attack();
    if (gun && gun->shootType() == ShootType::Charge) ChargeFire();
}

// Writes hor, ver, ringShown and the shared enemy, which OnFrame, IgnorRotate and MiddlePoint then
// read. With auto-aim the attack stick does not steer; it only fires.
void PlayerAttack::Aim() {
    Joystick* move = j();
    glm::vec2 moveAim = move ? move->Direction() : glm::vec2(0);
    ringShown = false;
    if (autoAim()) {
        Object* target =
            *CombatSeams::monsters ? (*CombatSeams::monsters)->GetAvalibleTargetTrans(GetObject().Position()) : nullptr;
        *enemy = Ref<Object>(target);
        glm::vec2 here = GetObject().Position();
        // The ring needs a target within AutoAimRange, though enemy keeps a farther one as well.
        // The vector to the target is not normalised, since only its angle is used.
        if (target && glm::distance(target->Position(), here) < AutoAimRange) {
            ringShown = true;
            WeaponPref* weapon = weaponInUse();
            if (weapon && weapon->AutoTarget()) {
                glm::vec2 to = target->Position() + glm::vec2(0, AimRaise) - here;
                hor = to.x;
                ver = to.y;
            }
        } else {
            // These may be zero; OnFrame then keeps the last angle.
            hor = moveAim.x;
            ver = moveAim.y;
        }
        return;
    }
    *enemy = {};
    // Manual aim prefers the attack stick and falls back to the movement stick. Enemy has just
    // been cleared, so MiddlePoint returns the hero's position in this mode.
    glm::vec2 aim = atkJoyIsUsing() ? atkJoy->Direction() : moveAim;
    if (aim != glm::vec2(0)) {
        hor = aim.x;
        ver = aim.y;
    }
}

void PlayerAttack::UpdateAngle() {
    // The remainder keeps its sign, so negative angles are lifted into 0 to 360: -100 becomes 260,
    // which counts as left. Exactly 90 and 270 count as right.
    float a = std::fmod(GetObject().Local().rotation, 360.0f);
    if (a < 0) a += 360;
    bool left = a > 90 && a < 270;
    if (Object* hand = spritePoint.Get()) {
        glm::vec2 scale = hand->Local().scale;
        // Turning past the vertical would show the weapon upside down, so its y scale is mirrored.
        // Taking the absolute value first makes repeated calls harmless.
        hand->SetLocalScale({scale.x, left ? -std::abs(scale.y) : std::abs(scale.y)});
    }
    ControllPlayer* holder = controllPlayer.Get();
    // The two flags are equal exactly when the hero faces away from the aim, so the flip happens
    // only on a change of side.
    if (holder && !notAuthMultiplay() && holder->isFacingRight == left) holder->FlipPlayer(!left);
}

// Needs a weapon in hand, which OnFrame has checked. While fire is held the charge grows by
// ChargePerFrame a call; letting go fires once and resets the sound, the push, the counter and the
// effect.
void PlayerAttack::ChargeFire() {
    WeaponPref* weapon = weaponInUse();
    Object* push = movepoint.Get();
    if (FireHeld()) {
        if (!playSoundCharge) {
            playSoundCharge = true;
            if (SoundManager* sound = SoundManager::s()) sound->Play(ChargeSound);
        }
        *HodeTime += ChargePerFrame;
        float rate = ItemShootCharge::FullCharge(*weapon);
        // A full-charge value of zero or less counts as filled at once and avoids the division.
        float filled = rate > 0 ? *HodeTime / rate : 1;
        // The small tolerance absorbs rounding from the many additions. The chargeff check keeps
        // the effect from being spawned again while it lives.
        if (!chargeff && filled >= 1 - 1e-5f && push && !push->Children().empty())
            if (EffManager* effects = EffManager::s())
                if (Object* effect = effects->Spawn(*push->Children().front(), ChargeFullEffect)) {
                    effect->SetParent(push->Children().front(), true);
                    chargeff = Ref<Object>(effect);
                }
        if (AmmoText* text = AmmoText::s()) text->SetCharge(*HodeTime, rate);
        // The push follows the charge and stops at full: at half charge it sits at half of
        // ChargePush, and holding on longer moves it no farther.
        if (push) push->SetLocalPosition({ChargePush * std::clamp(filled, 0.0f, 1.0f), push->LocalPosition().y});
    } else if (*HodeTime > 0) {
        playSoundCharge = false;
        if (push) push->SetLocalPosition({0, push->LocalPosition().y});
        // Fired before HodeTime is zeroed, so the charge is still readable while the weapon is
        // used.
        Attack();
        *HodeTime = 0;
        if (AmmoText* text = AmmoText::s()) text->SetCharge(0, 1);
        if (Object* effect = chargeff.Get()) GetApp().Destroy(effect);
        chargeff = {};
    }
}

// Does not check the cooldown itself; OnFrame does that for the local hero. A network copy
// therefore fires whenever its owner's message arrives.
void PlayerAttack::Attack() {
    WeaponPref* weapon = weaponInUse();
    if (!weapon) return;
    if (authMultiplay()) controllPlayer->CmdAtk(GetObject().Local().rotation);
    weapon->Use();
    float faster = SkillSystem::GetPercentEnchant(FasterAttacks);
    // With getTimeAll 0.5, a timeAtkScale of 1 and a faster share of 0.2, the next attack waits
    // 0.5 * 0.8 = 0.4 seconds.
    _timerate = static_cast<float>(GetApp().Time().Time()) + weapon->getTimeAll() * *timeAtkScale * (1 - faster);
}

void PlayerAttack::RemoteAttack(float angle) {
    // The angle goes first, then the mirroring, so that the shot leaves from the hand as the owner
    // had it.
    GetObject().SetLocalRotation(angle);
    UpdateAngle();
    Attack();
}

// The weapon in hand.

void PlayerAttack::RefeshWeapon() {
    // Rebuilds Myweapon from the bag and keeps the pick by index. An empty list clears the hand
    // reference and the reload button.
    if (notAuthMultiplay()) return;
    MyBag* bag = MyBag::s();
    if (!bag) return;
    Myweapon.clear();
    for (WeaponPref* weapon : MyBag::GetWeaponInUse()) Myweapon.emplace_back(weapon);
    bag->DisableAllItemNotInUse();
    *armorInUse = Ref<ItemArmor>(MyBag::GetArmorInUse());
    if (Myweapon.empty()) {
        weaponInUse(nullptr);
        return;
    }
    // Fewer weapons may have left the index past the end: a pick of 2 with two weapons becomes 0.
    if (currentPick < 0 || currentPick >= static_cast<int>(Myweapon.size())) currentPick = 0;
    WeaponPref* pick = Myweapon[static_cast<size_t>(currentPick)].Get();
    // A bag change that keeps the weapon in hand changes nothing there.
    if (pick == weaponInUse() && pick->GetObject().Parent() == spritePoint.Get() && pick->GetObject().IsActiveSelf())
        return;
    SetWeaponInUse(pick);
}

void PlayerAttack::SetWeaponInUse(WeaponPref* weapon) {
    // A copy's weapons were created for it alone, so the old one is destroyed. The local hero's
    // belong to the bag and are put away by ShowHand instead.
    if (notAuthMultiplay())
        if (WeaponPref* old = weaponInUse(); old && old != weapon) GetApp().Destroy(&old->GetObject());
    if (weapon) weapon->controllPlayer = controllPlayer;
    // The bag's next refresh keeps the weapon picked here.
    for (size_t i = 0; i < Myweapon.size(); i++)
        if (weapon && Myweapon[i].Get() == weapon) currentPick = static_cast<int>(i);
    weaponInUse(weapon);
    if (!weapon) return;
    ShowHand(weapon);
    if (authMultiplay()) controllPlayer->CmdChangeWeapon(weapon->id);
    // The local hero's gun shows its count (its first display fills it); a sword hides it.
    if (!notAuthMultiplay() && controllPlayer.Get() == ControllPlayer::s()) {
        if (AmmoText* text = AmmoText::s()) text->SetGameOb(weapon->weaponType() == Weapontype::Gun);
        if (ItemShootImediate* gun = weapon->gun()) gun->UpdateBulletUI();
    }
}

void PlayerAttack::ShowHand(WeaponPref* weapon) {
    Object* hand = spritePoint.Get();
    if (!hand) return;
    // The weapons put away go back into the bag, so that they outlive this hero.
    MyBag* bag = MyBag::s();
    if (bag && bag->itemPoint && !notAuthMultiplay()) {
        // SetPoint moves a child to another parent, which would change the hand's child list
        // during the loop, so the loop walks a copy.
        std::vector<Object*> held(hand->Children().begin(), hand->Children().end());
        for (Object* child : held) {
            ItemPref* item = child->Get<ItemPref>();
            if (!item || item == weapon) continue;
            // Only items the bag still lists go back to it; others stay under the hand and are
            // merely switched off below.
            bool carried = std::any_of(MyBag::items->begin(), MyBag::items->end(),
                                       [item](const Ref<ItemPref>& entry) { return entry.Get() == item; });
            if (carried) item->SetPoint(*bag->itemPoint, false);
        }
    }
    // Comes before SetPoint because the chosen weapon may already be a child of the hand and would
    // be switched off with the rest.
    ActiveFalseAllWeapon();
    weapon->SetPoint(*hand, true);
    // The weapon is in hand at once, so that a shot during the swap fires from it; the hand
    // shrinks away and grows back with it.
    float flip = hand->Local().scale.y < 0 ? -1.0f : 1.0f;
    hand->SetLocalScale({0, 0});
    p1.Run(GetApp().GetTweens().Start(hand, TweenSpec{.duration = HandSwap * 2,
                                                      .ease = Ease::OutCubic,
                                                      .update =
                                                          [hand, flip](float t) {
                                                              float s = HandScale * t;
                                                              float sign = hand->Local().scale.y < 0 ? -1.0f : flip;
                                                              hand->SetLocalScale({s, sign * s});
                                                          },
                                                      .complete = {}}));
}

void PlayerAttack::ActiveFalseAllWeapon() {
    if (Object* hand = spritePoint.Get())
        for (Object* child : hand->Children()) child->SetActive(false);
}

void PlayerAttack::DestroyAllWeaponInHand() {
    if (Object* hand = spritePoint.Get())
        for (Object* child : hand->Children()) GetApp().Destroy(child);
}

// Stores the reference directly, so no command is sent, the panel is untouched and no swap is
// animated. The hand is emptied first, so an id that yields no weapon leaves it empty.
void PlayerAttack::NetworkSetUseItem(int id) {
    DestroyAllWeaponInHand();
    ItemPref* item = ItemManager::GetNewItem(id, true, false);
    WeaponPref* weapon = item ? item->weapon() : nullptr;
    if (!weapon || !spritePoint) {
        if (item) GetApp().Destroy(&item->GetObject());
        _weaponInUse = {};
        Log::Warn("cant use this weapon: {}", id);
        return;
    }
    weapon->controllPlayer = controllPlayer;
    _weaponInUse = Ref<WeaponPref>(weapon);
    weapon->SetPoint(*spritePoint, true);
}

void PlayerAttack::RemoteChangeWeapon(int id) {
    // The id -1 means empty hands. Any other id that yields no weapon leaves the current one in
    // place, and an item created for it is destroyed.
    if (id == -1) {
        if (WeaponPref* old = weaponInUse()) GetApp().Destroy(&old->GetObject());
        _weaponInUse = {};
        return;
    }
    ItemPref* item = ItemManager::GetNewItem(id, true, false);
    WeaponPref* weapon = item ? item->weapon() : nullptr;
    if (!weapon) {
        if (item) GetApp().Destroy(&item->GetObject());
        return;
    }
    // A copy's gun is never shown, so it starts full to mirror the owner's shots.
    if (ItemShootImediate* gun = weapon->gun()) {
        // The counts are set before SetWeaponInUse puts the gun in the hand, so it is already
        // loaded when the next RemoteAttack uses it.
        gun->initFirstBullet = true;
        gun->_bulletMax = gun->reserveCap();
        gun->curBullet(gun->AmmoStorage());
    }
    SetWeaponInUse(weapon);
}

void PlayerAttack::Reload() {
    // Outside multiplayer the limiter is not consulted at all; in multiplayer a refused call ends
    // here, before the gun and the icon.
    if (*GamePlay::isMultiplay && !antiDDOS_Reload.ActionAllow()) return;
    WeaponPref* weapon = weaponInUse();
    if (!weapon) {
        Log::Info("weaponInUse is null");
        return;
    }
    if (ItemShootImediate* gun = weapon->gun()) gun->Reload();
    if (ControllUiPanel* panel = ControllUiPanel::s()) panel->RotateIconReload();
}

}  // namespace md
