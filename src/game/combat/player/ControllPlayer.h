// The player avatar: a damageable body that the local player steers with the joystick or
// W, A, S, D, that dashes with F or the dash button, and whose health and shield live in the
// run state. One avatar exists per player of a co-op room; the one this client owns is
// `ControllPlayer::s()`, the others are copies moved by the network and mirrored by remote calls.
// Its sides are spread over files: input and movement here, the dash, damage taken and death,
// and the mirroring and pick-up.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Sprite.h"
#include "engine/time/Delay.h"
#include "game/combat/bodies/PhysicalBody.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/foundation/AntiDDOS.h"

namespace md {

class Joystick;
class ItemPref;
class PlayerAttack;

/// A character ability chosen for the avatar.
struct Skill {
    std::string id;
    float timeCoolDown = 0;
};

class ControllPlayer : public PhysicalBody {
public:
    static void Describe(Type<ControllPlayer>& type);

    enum class State : int { Idle = 0, Walk = 1, special = 2 };

    static constexpr float SKILL_COOLDOWN_TIME = 2.5f;
    static constexpr float StepSeconds = 0.02f;
    static constexpr int DodgeLayer = 10;  // projectiles pass through it
    static constexpr int NormalLayer = 6;
    static constexpr int DashSound = 4;
    static constexpr int DashEffect = 10;
    static constexpr int LightningEffect = 30;  // a magic bolt
    static constexpr int LightningHops = 3;
    static constexpr float LightningSpeed = 2;
    static constexpr int AllyKnightEffect = 61;
    static constexpr int FullBagEmoji = 2;
    static constexpr int AmmoPackItem = 779;
    static constexpr int SlowBootsItem = 176;
    static constexpr float SkinSwitchTime = 0.267f;
    /// The animation table's tag of the forms that light the skin effects.
    static constexpr const char* FullShadowTag = "FullShadow";

    // Editor values.
    int curentInPlat = 0;
    Ref<Object> Hand;
    Ref<Object> spritePoint;
    Ref<Sprite> sr;
    Ref<Object> playerStatMultiplay;
    Ref<Object> heathMultiplayUI;
    Ref<Object> energyMultiplayUI;
    Ref<Object> namePlayerMultiplayUI;
    std::vector<Ref<Object>> effs;
    std::string skinController = "knight";  // the animations' prefix while no skin is chosen

    // State.
    float _playerAtk = 10;
    glm::vec2 dir{0, 0};
    float _skillCoolDown = 0;
    bool UseKeyBoard = false;
    glm::vec2 _Force{0, 0};
    float friction = 0;
    glm::vec2 PreDir{0, 0};
    bool blockChangeAnimation = false;
    Skill skill;
    std::vector<Skill> allSkill;
    State state = State::Idle;
    int curDashCount = 2;
    bool isFacingRight = true;
    Process p_heathWarning;
    bool isWaring = false;
    glm::vec2 prePos{0, 0};
    int curSkipUpdateAnimation = 0;
    AntiDDOS antiDDOS{50};
    AntiDDOS flip_DDOS{150};
    std::vector<Process> p = Process::Arr(2);
    float _baseLeachrate = 0;
    Ref<Object> myCollision;
    glm::vec4 green{0, 1, 0, 130 / 255.0f};
    glm::vec4 yellow{1, 200 / 255.0f, 0, 130 / 255.0f};
    bool noTakeDameBullet = false;
    bool isCursed = false;
    int curedTo = 0;
    float heathBarFill = 1, energyBarFill = 1;  // the bars over a remote copy
    std::string remoteName;

    /// The local avatar of this client, or null.
    static ControllPlayer* s();

    // The pet.
    /// The store key of the pet chosen on the pets screen (its position in the pets table).
    static constexpr const char* petChosenKey = "pet.chosen";
    /// The pets' templates are units 300 on, in the pets table's order.
    static constexpr int FirstPetUnit = 300;
    /// The avatar's pet, made once and shown or hidden with the choice.
    Ref<Object> pet;
    /// Waits for the local avatar, then gives it the chosen pet, or none when the choice is -1.
    static Routine RefeshPet();
    /// Makes the pet of this unit once (again when the choice changed), then shows or hides it.
    void SetPet(bool isOn, int unit = -1);
    Object* GetPet() const { return pet.Get(); }
    static inline AppLocal<bool> Dashed{false};
    static inline AppLocal<float> DamtakenScale{1};
    static inline AppLocal<float> DametakenScaleFirst{1};
    static inline AppLocal<int> hitTime{0};
    /// The dungeon level, told by the dungeon.
    static inline AppLocal<int> level{1};

    // Ownership.
    bool hasAuthority() const;
    bool authMultiplay() const;
    bool notAuthMultiplay() const;
    bool isStillAlive() const { return GetObject().IsActive(); }
    /// Every hero in the scene (this client's and the others' copies) is down; false with none.
    static bool EveryHeroDown();
    /// Tells `PlayerSeams::everyoneFell` when every hero is down.
    static void CheckEveryoneFell();
    int viewId() const;
    static int getMainPlayerViewId();

    // Values.
    float atk() const;
    void SetAtk(float value) { _playerAtk = value; }
    /// The run's speed, lowered by item 176 and raised by running speed bursts.
    float speed() const;
    void SetSpeed(float value);
    float GetSpeed() const { return speed(); }
    Joystick* j() const;
    float getMaxSkillCooldownTime() const;
    int getMaxDash() const;
    float skillCoolDown() const { return _skillCoolDown; }
    void SetSkillCoolDown(float value) { _skillCoolDown = value; }
    static glm::vec2 getPos();
    glm::vec2 thisPos() const { return GetObject().Position(); }
    IPlayerRun& Run() const;

    // Movement and animation.
    void ChangeAnimationState(State newState);
    void FlipPlayer(bool facingRight);
    void SkillAction();
    void Doge();
    void StartDogeBullet(float time);
    void ResetDashTimeCooldown() { _skillCoolDown = 0; }
    void SetTraulLeng(float val);
    void SetTrailLeng(float val, float time);
    void SetSize(float size);
    void SetEff(int index, bool isOn);
    void ResetEff();
    static void DestroyInstance();
    static void DestroyAllMulplayer();
    void DestroyObject();

    // Damage taken, death and life steal (ControllPlayerDamage.cpp).
    void Damage(float dame, bool isCritical, int fromPlayer) override;
    void DamePercent(float p, float maxDame) override;
    void Death() override;
    void RpcDameMultiplay(float dame) override { PhysicalBody::RpcDameMultiplay(dame); }
    void RpcDeath() override { PhysicalBody::RpcDeath(); }
    float missRate() const;
    bool CheckMiss();
    void StartNoTakeDame(float time);
    static float GetFirstDameTakenScale();
    static void AddFirstDametakenScale(float p);
    /// Multiplies the damage taken for a while; a reset of the avatar drops the pending undo.
    static void ScaleDamtakenFor(float factor, float time);
    /// Takes no damage for a while (a shield), however the multiplier moves meanwhile; holds
    /// overlap, and a reset of the avatar ends them all. The call can be lengthened.
    static DelayedCall HoldInvulnerable(float time);
    static bool Invulnerable() { return *invulnerableHolds > 0; }
    /// Multiplies this body's move speed for a while; a reset of the avatar drops the undo.
    void ScaleSpeedFor(float factor, float time);
    /// Multiplies the run's speed for a while as a factor of its own, so its end restores the
    /// speed there was, whatever else changed it.
    void AddSpeedBurst(float factor, float time);
    void SetCursed();
    void CheckCursed();
    float leachRate() const;
    void TryLifeSteal(float dame);
    void AddBaseLifeSteal(float p, float time);
    void AddBaseScaleAtk(float p, float time);
    void SetWarningHeathLow(bool isOn);
    void ResetBody() override;
    void ResetOutline() override;
    void ForceDir(glm::vec2 direction, float force) override;
    void ForceAtPoint(glm::vec2 pos, float force) override;
    glm::vec2 getForce() override;
    void PhysicUpdate() override;

    // Co-op and pick-up (ControllPlayerMirror.cpp).
    /// Takes an item from the world; false when it stays there.
    bool PickUp(ItemPref& item);
    void CmdRefeshHeathUI(float fill);
    void CmdRefeshEnergyUI(float fill);
    void CmdUpdatePlayerAtk(float val);
    void SetActive(bool isOn);
    void RpcSetActive(bool isOn);
    void RpcRefeshAllPlayerStatUI(std::string namePlayer, float heathP, float energyP);
    void RpcRefeshHeathUI(float fill);
    void RpcRefeshEnergyUI(float fill);
    void RpcUpdatePlayerAtk(float val);
    /// The attack of this hero, on its aiming child; null when it has none.
    PlayerAttack* playerAttack() const;
    /// The owner's attack, along its aim angle, shown on the other players' copies.
    void CmdAtk(float angle);
    void RpcAtk(float angle);
    /// The owner's weapon change (an item id; -1: none), made on the other players' copies.
    void CmdChangeWeapon(int id);
    void RpcChangeWeapon(int id);
    void RpcFlip(bool flip);
    void RpcUseSkill();
    void RefeshSkill(const std::string& skillID);
    void RpcSetSkill(const std::string& skillID);
    void CmdSetAnimationState(State newState);
    void RpcSetAnimationState(int newState);
    void SkillDataInit() { allSkill.clear(); }
    void SpawnEmoji(int id);
    /// The selected character's skin on the local hero, sent to the other players' copies.
    static void RefeshPlayerSkin();
    void RpcRefeshSkin(int indexPlayer, int indexSkin);
    /// The skin-form button: switches the selected skin between its two forms, here and on the
    /// other players' copies. A skin without a second form stays as it is.
    void SpecialSkin();
    /// Switches this hero between the two forms of that character's skin: it stands still a
    /// moment while the switch plays, then wears the other form. Nothing while it is frozen.
    void SpecialSkin(const std::string& player, const std::string& skin);
    void RpcSpecialSkin(std::string player, std::string skin);
    /// A copy wears the character effects its owner has in use (the owner's "effPath").
    void WearOwnerEffects();
    /// The id of the skin this hero wears.
    std::string selectSkinName;
    void OpenInventory();
    void PickupClick();
    void SetInteractable(Object* collider);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override {}
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnContactStay(const Contact& contact) override;
    void OnContactExit(const Contact& contact) override;

private:
    void ReadInput();
    void DashBody(bool fromRemote);
    void StepRemoteAnimation();
    void StepDashRecharge();
    void ShowHeal(float heal);
    void SendRemoteCall(std::string_view method);
    template <class... Args>
    void SendRemoteCall(std::string_view method, const Args&... args);

    std::vector<float> speedBursts;
    static inline AppLocal<std::vector<DelayedCall>> damtakenUndos{};
    static inline AppLocal<int> invulnerableHolds{0};
    std::vector<DelayedCall> speedUndos;
    /// Moves on at every reset, so that a burst's end from before it takes nothing off.
    int burstGeneration = 0;
    std::string baseController;
};

template <class... Args>
void ControllPlayer::SendRemoteCall(std::string_view method, const Args&... args) {
    if (const NetworkView* view = Get<NetworkView>())
        GetApp().Get<Realtime>().Call<ControllPlayer>(*view, RpcTarget::Others, method, args...);
}

}  // namespace md
