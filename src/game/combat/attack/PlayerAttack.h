// The attack of a hero: where it aims (the attack stick, the movement stick, or the nearest
// monster), the rhythm of its attacks, the hold and release of a charge gun, the weapon in its
// hand and the mirroring of attacks and weapon changes to the other players. It sits on a child
// of the hero that turns to the aim. Its statics are the attack modifiers that artifacts, perks
// and the dash raise for a while, and the critical roll of every player hit.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Type.h"
#include "engine/time/Routine.h"
#include "game/combat/weapons/WeaponPref.h"
#include "game/foundation/AntiDDOS.h"
#include "game/foundation/core/Process.h"

namespace md {

class ControllPlayer;
class ItemArmor;
class Joystick;

class PlayerAttack : public Component {
public:
    static void Describe(Type<PlayerAttack>& type);

    static constexpr float AutoAimRange = 1.2f;
    static constexpr float AimRaise = 0.06f;
    static constexpr float FocusRange = 0.8f;
    static constexpr float ChargePerFrame = 0.02f;
    static constexpr float ChargePush = 0.05f;
    static constexpr int ChargeSound = 13;
    static constexpr int ChargeFullEffect = 34;
    static constexpr int FasterAttacks = 20;  // enchantment: attack interval and charge time
    static constexpr int TripleCrit = 14;     // enchantment: chance of a x3 hit
    static constexpr float Degrees = 57.29578f;

    // Editor values.
    Ref<ControllPlayer> controllPlayer;
    Ref<Object> spawnBulletPoint;
    TemplateRef TargetRing;
    Ref<Object> autoAimArrow;
    /// The hand: the weapon's parent, scaled and flipped with the aim.
    Ref<Object> spritePoint;

    // State.
    Ref<Joystick> atkJoy;
    Ref<Object> instanceRing;
    std::vector<Ref<WeaponPref>> Myweapon;
    Ref<Object> chargeff;
    int currentPick = 0;
    /// Pushed forward while a charge builds; its first child is where the charge shows.
    Ref<Object> movepoint;
    float ver = 0, hor = 0;
    bool playSoundCharge = false;
    Process p1;
    AntiDDOS antiDDOS_Reload{100};

    // The modifiers, one set per client.
    static inline AppLocal<Ref<Object>> enemy{};
    static inline AppLocal<float> DameScaleOveral{1};
    static inline AppLocal<float> HodeTime{0};
    static inline AppLocal<float> critRate{0};
    static inline AppLocal<float> critX{1};
    static inline AppLocal<int> bulletCost{0};
    static inline AppLocal<float> critRateFirst{0};
    static inline AppLocal<float> scaleCritRateDameFirst{0};
    static inline AppLocal<float> timeAtkScale{1};
    static inline AppLocal<float> BuffFirstDame{1};
    static inline AppLocal<Ref<ItemArmor>> armorInUse{};

    /// The local hero's attack, or null.
    static PlayerAttack* s();
    static ItemArmor* ArmorInUse() { return armorInUse->Get(); }
    static bool IgnorRotate();
    static glm::vec2 MiddlePoint();
    /// The automatic-aim setting.
    static bool autoAim();

    Joystick* j() const;
    bool atkJoyIsUsing() const;
    bool authMultiplay() const;
    bool notAuthMultiplay() const;
    /// The fire input: the attack button (or Space) held, or the attack stick deflected.
    bool FireHeld() const;

    WeaponPref* weaponInUse() const { return _weaponInUse.Get(); }
    void weaponInUse(WeaponPref* weapon);
    float Timerate() const { return _timerate; }
    void Timerate(float value) { _timerate = value; }

    /// Fires or swings once; on the owner in co-op the other players' copies do the same.
    void Attack();
    /// Re-reads the bag's weapons and armour in use and holds the weapon picked.
    void RefeshWeapon();
    void SetWeaponInUse(WeaponPref* weapon);
    void ActiveFalseAllWeapon();
    void DestroyAllWeaponInHand();
    void NetworkSetUseItem(int id);
    void RefeshCurSkillSys() {}
    void Reload();
    /// The copy of a peer's hero takes a fresh weapon of this id in hand; -1 empties the hand.
    void RemoteChangeWeapon(int id);
    /// The copy of a peer's hero attacks along the owner's aim angle.
    void RemoteAttack(float angle);

    // Timed and one-shot modifiers; a timed one undoes only its own part.
    static void ScaleCritRate(float scaleVal, float time);
    static void ScaleCritx(float scaleVal, float time);
    static void ScaleBulletCost(int scaleVal, float time);
    static void ScaleTimeATK(float scaleVal, float time);
    void AddDameScaleOveral(float p, float time);
    /// DameScaleOveral back to 1; the pending undos of earlier raises are dropped.
    static void ResetDameScaleOveral();
    static void AddCritRateFirst(float p) { *critRateFirst += p; }
    static float GetCritRateFirst();
    static void AddCritRateXFirst(float p) { *scaleCritRateDameFirst += p; }
    static float GetCritRateXFirst();
    static float GetBuffFistDame();
    static void ResetBuffFirstDame() { *BuffFirstDame = 1; }
    static void MulBuffFirstDame(float p) { *BuffFirstDame *= p; }

    /// The critical roll of a player hit; may raise dame; true when critical.
    static bool CalulateCrit(float& dame);

    /// Makes this client's attack the one that combat and the items ask.
    static void Install();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Routine StartUp();
    /// Takes the scene's attack stick and ammo counter. The hero is kept across scene loads and
    /// the controls are not, so this runs again whenever the stick taken is gone.
    void TakeControls();
    void Aim();
    void UpdateAngle();
    void ChargeFire();
    void ShowHand(WeaponPref* weapon);

    Ref<WeaponPref> _weaponInUse;
    bool started = false;  // the start-up second is over
    float _timerate = 0;
    bool ringShown = false;
    static inline AppLocal<int> overallGeneration{0};
};

}  // namespace md
