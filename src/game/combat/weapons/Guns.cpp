// The gun: a shot spends a bullet (or, by chance, none) and fires the shot pattern, an empty
// magazine clicks and reloads, and a reload moves bullets from the reserve after its time.
#include <cmath>

#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "game/combat/attack/PlayerAttack.h"
#include "game/combat/controls/AmmoText.h"
#include "game/combat/perks/SkillSystem.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/weapons/WeaponPref.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/effects/CamShaker.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/sprite/SpriteEffects.h"

namespace md {

namespace {

void Play(int sound) {
    if (SoundManager* manager = SoundManager::s()) manager->Play(sound);
}

}  // namespace

// The resting angle, cut to whole degrees, from which the reload spin starts and to which it
// returns.
void ItemShootImediate::OnCreate() {
    if (spriteRenderer) defaultSptiteAngle = std::trunc(spriteRenderer->GetObject().Local().rotation);
}

// The first call also fills the gun, since UpdateBulletUI does the initial load.
void ItemShootImediate::PlayerUseThisItem() {
    WeaponPref::PlayerUseThisItem();
    UpdateBulletUI();
}

// An empty magazine costs the attack: it only starts a reload and clicks. Otherwise the bonus
// lines are rolled before SpawnBullet, which reads them. An enchantment value of 0.15 adds 4 lines
// to about 15 shots in 100.
void ItemShootImediate::GunAtk() {
    if (curBullet() <= 0) {
        Reload();
        Play(EmptyClick);
        return;
    }
    CurBonusBullet = RandV2::Rand(0.0f, 1.0f) < SkillSystem::GetPercentEnchant(BonusLines) ? 4 : 0;
    SpawnBullet(getATK());
}

void ItemShootImediate::SpawnBullet(float dame) {
    // The roll decides whether the shot is paid for: a free-shot value of 0.2 leaves about 80
    // shots in 100 paying. A paid shot costs one bullet plus the shared extra cost, however many
    // lines it fires.
    if (RandV2::Rand01(1 - SkillSystem::GetPercentEnchant(FreeShot))) {
        curBullet(curBullet() - 1 - *PlayerAttack::bulletCost);
        UpdateBulletUI();
    }
    // Spending the last bullet starts the reload straight away, yet the shot already paid for
    // still goes out below.
    if (curBullet() <= 0) Reload();
    Shooter2D* shooter = shooter2D.Get();
    if (!shooter) return;
    // The bonus is only lent to the shooter. Without putting the old count back after Shot, each
    // bonus would add 4 more lines for good.
    int line = shooter->line;
    int holder = HolderId();
    shooter->shootFromPlayer = holder;
    shooter->line += CurBonusBullet;
    if (useScreenShake) CamShaker::Shake(screenShakeGun.camshake, screenShakeGun.time);
    if (muzzleId != -1)
        if (EffManager* effects = EffManager::s())
            effects->Spawn(shooter->shotPoint ? *shooter->shotPoint : shooter->GetObject(), muzzleId);
    shooter->Shot(holder, dame);
    shooter->line = line;
    if (dropBulletAnimation)
        if (EffManager* effects = EffManager::s())
            if (Object* shell = effects->Spawn(GetObject().Position(), ShellEffect))
                if (auto* animation = shell->Get<DropBulletAnimation>()) {
                    // Without a holder the shell is thrown as if facing right.
                    ControllPlayer* owner = controllPlayer.Get();
                    animation->SetUp(owner ? owner->isFacingRight : true, indexSpriteBulletShell);
                }
}

// Does nothing while a reload runs, when the reserve is empty on a gun that is not endless, or
// when the magazine is full. The flag keeps repeated clicks from stacking several timers. A copy's
// gun skips the countdown and the spin but still waits out the reload.
void ItemShootImediate::Reload() {
    if (isReloading || (_bulletMax <= 0 && !endless()) || curBullet() >= AmmoStorage()) return;
    isReloading = true;
    if (!HeldByCopy()) {
        if (AmmoText* text = AmmoText::s()) text->SetReload(TimeReload());
        if (Object* sprite = spriteRenderer ? &spriteRenderer->GetObject() : nullptr) {
            float from = defaultSptiteAngle;
            GetApp().GetTweens().Start(
                sprite, TweenSpec{.duration = 0.5f,
                                  .ease = Ease::OutQuart,
                                  .update = [sprite, from](float t) { sprite->SetLocalRotation(from + 360 * t); },
                                  .complete = {}});
        }
    }
    if (playOnReload) Play(reloadSound);
    // Tied to the gun: a gun that is gone never finishes its reload.
    Delay(TimeReload(), [this] { FinishReload(); });
}

// Both counts are read now, so bullets spent or gained during the wait are included. With storage
// 30, 10 loaded and 50 in reserve, the magazine gets 30 and 30 stay.
void ItemShootImediate::FinishReload() {
    int left = _bulletMax + curBullet() - AmmoStorage();
    int magazine = AmmoStorage();
    // The reserve cannot fill the magazine, so all of it goes in: 10 loaded and 15 in reserve make
    // 25 and leave 0. An endless gun skips this and gets a full magazine.
    if (left < 0 && !endless()) {
        magazine = curBullet() + _bulletMax;
        left = 0;
    }
    _bulletMax = left;
    curBullet(magazine);
    // Cleared before the return for copies, or a copy's gun could never reload again.
    isReloading = false;
    if (HeldByCopy()) return;
    UpdateBulletUI();
    if (!playOnReload) Play(reloadSound);
}

void ItemShootImediate::AddBullet(int amount) {
    _bulletMax = std::min(_bulletMax + amount, reserveCap());
    UpdateBulletUI();
}

void ItemShootImediate::AddBulletPercent(float p) {
    int cap = reserveCap();
    if (cap < 0) return;
    // The share is of the cap, not of what is left, and is cut to whole bullets: a cap of 90 and
    // 0.25 add 22, stopping at 90.
    _bulletMax = std::min(_bulletMax + static_cast<int>(static_cast<float>(cap) * p), cap);
    UpdateBulletUI();
}

void ItemShootImediate::AddFullBullet() {
    if (reserveCap() >= 0) AddBullet(reserveCap());
}

void ItemShootImediate::UpdateBulletUI() {
    if (*GamePlay::isMultiplay && HeldByCopy()) return;
    if (!initFirstBullet) {
        // Set before filling, because AddFullBullet comes back here through AddBullet and would
        // otherwise recurse without end. The magazine is loaded after the reserve and takes
        // nothing from it.
        initFirstBullet = true;
        AddFullBullet();
        curBullet(std::max(AmmoStorage(), 0));
    }
    // Only the gun in the local hero's hand shows its count.
    PlayerAttack* attack = PlayerAttack::s();
    if (attack && attack->weaponInUse() != this) return;
    if (AmmoText* text = AmmoText::s())
        text->SetBullet(std::to_string(curBullet()), endless() ? "∞" : std::to_string(_bulletMax));
}

// The charge gun.

float ItemShootCharge::FullCharge(const WeaponPref& weapon) {
    // The hold time for a full charge: an attack time of 1.5 with an enchantment value of 0.2
    // needs 1.2.
    return (1 - SkillSystem::GetPercentEnchant(PlayerAttack::FasterAttacks)) * weapon.GetTimeATK();
}

// The enchantment's bonus is cut to a whole number before the doubling: 15 with 0.25 gains 3,
// giving 18, or 36 when fully charged.
float ItemShootCharge::getATK() {
    float a = WeaponPref::getATK();
    float v = SkillSystem::GetPercentEnchant(ChargeBonus);
    if (v != 0) a += std::trunc(a * v);
    // A full time of 0 or less counts as charged and is tested first, which also keeps it out of
    // the division.
    float full = FullCharge(*this);
    // Rounding of the per-frame count must not keep a full hold from counting as full.
    if (full <= 0 || *PlayerAttack::HodeTime / full >= 1 - 1e-5f) return 2 * a;
    return a;
}

}  // namespace md
