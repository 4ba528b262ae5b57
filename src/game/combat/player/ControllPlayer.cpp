// The avatar's set-up, its input, movement, knockback and animation.
#include "game/combat/player/ControllPlayer.h"

#include <glm/geometric.hpp>

#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/online/NetworkView.h"
#include "engine/physics/Body.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/scene/App.h"
#include "engine/ui/Controls.h"
#include "game/combat/controls/JoyStickManager.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/player/PlayerRunLink.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/foundation/balance/GamePlay.h"

namespace md {

namespace {

// Filled by OnCreate in solo play and by OnFirstFrame in co-op, read through s(), and emptied by
// DestroyObject.
AppLocal<Ref<ControllPlayer>> localAvatar{};

// Compared with squared lengths, so no square root is needed: a vector shorter than 0.00001 counts
// as still.
constexpr float StillSquared = 1e-10f;

const char* AnimationName(ControllPlayer::State state) {
    switch (state) {
    case ControllPlayer::State::Walk: return "walk";
    case ControllPlayer::State::special: return "special";
    case ControllPlayer::State::Idle: break;
    }
    return "idle";
}

}  // namespace

// The method names are the strings SendRemoteCall passes, such as "RpcFlip", so a rename has to be
// made in both places.
void ControllPlayer::Describe(Type<ControllPlayer>& type) {
    type.Extends<PhysicalBody>()
        .Field("curentInPlat", &ControllPlayer::curentInPlat)
        .Field("Hand", &ControllPlayer::Hand)
        .Field("spritePoint", &ControllPlayer::spritePoint)
        .Field("sr", &ControllPlayer::sr)
        .Field("playerStatMultiplay", &ControllPlayer::playerStatMultiplay)
        .Field("effs", &ControllPlayer::effs)
        .Field("skinController", &ControllPlayer::skinController)
        .Method("SkillAction", &ControllPlayer::SkillAction)
        .Method("OpenInventory", &ControllPlayer::OpenInventory)
        .Method("PickupClick", &ControllPlayer::PickupClick)
        .Method("RpcSetActive", &ControllPlayer::RpcSetActive)
        .Method("RpcRefeshAllPlayerStatUI", &ControllPlayer::RpcRefeshAllPlayerStatUI)
        .Method("RpcRefeshHeathUI", &ControllPlayer::RpcRefeshHeathUI)
        .Method("RpcRefeshEnergyUI", &ControllPlayer::RpcRefeshEnergyUI)
        .Method("RpcUpdatePlayerAtk", &ControllPlayer::RpcUpdatePlayerAtk)
        .Method("RpcAtk", &ControllPlayer::RpcAtk)
        .Method("RpcChangeWeapon", &ControllPlayer::RpcChangeWeapon)
        .Method("RpcFlip", &ControllPlayer::RpcFlip)
        .Method("RpcUseSkill", &ControllPlayer::RpcUseSkill)
        .Method("RpcSetSkill", &ControllPlayer::RpcSetSkill)
        .Method("RpcSetAnimationState", &ControllPlayer::RpcSetAnimationState)
        .Method("RpcRefeshSkin", &ControllPlayer::RpcRefeshSkin)
        .Method("RpcSpecialSkin", &ControllPlayer::RpcSpecialSkin);
}

ControllPlayer* ControllPlayer::s() { return localAvatar->Get(); }

// Ownership.

bool ControllPlayer::hasAuthority() const {
    // An avatar without a network view counts as owned by this client.
    const NetworkView* view = Get<NetworkView>();
    return !view || view->IsMine();
}
bool ControllPlayer::authMultiplay() const { return *GamePlay::isMultiplay && hasAuthority(); }
bool ControllPlayer::notAuthMultiplay() const { return *GamePlay::isMultiplay && !hasAuthority(); }

// Solo play answers Nobody even when a view exists, so perk and item lookups made with this id use
// Nobody there.
int ControllPlayer::viewId() const {
    if (!*GamePlay::isMultiplay) return OwnerId::Nobody;
    const NetworkView* view = Get<NetworkView>();
    return view ? view->ViewId() : OwnerId::Nobody;
}

int ControllPlayer::getMainPlayerViewId() {
    ControllPlayer* avatar = s();
    return avatar ? avatar->viewId() : OwnerId::Nobody;
}

// Values.

IPlayerRun& ControllPlayer::Run() const { return *PlayerSeams::run ? **PlayerSeams::run : PlayerRunLink::Record(); }

// Run() is not chosen per avatar, so another player's copy answers from its own _playerAtk instead
// of this client's run.
float ControllPlayer::atk() const { return notAuthMultiplay() ? _playerAtk : Run().atk(); }

// The factors multiply, so their order does not matter: a run speed of 200 with the boots is 140,
// and a burst of 1.5 on top makes it 210.
float ControllPlayer::speed() const {
    float value = Run().speed();
    if (CombatSeams::HaveItem(SlowBootsItem, viewId())) value *= 0.7f;
    for (float burst : speedBursts) value *= burst;
    return value;
}

// Writes the run's base value, while speed() returns it with boots and bursts applied. Storing a
// result of speed() here would make those temporary factors permanent.
void ControllPlayer::SetSpeed(float value) { Run().SetSpeed(value); }

Joystick* ControllPlayer::j() const {
    JoyStickManager* manager = JoyStickManager::s();
    return manager ? manager->GetJoystick() : nullptr;
}

float ControllPlayer::getMaxSkillCooldownTime() const {
    float e24 = CombatSeams::Enchantment(24);
    float p3 = CombatSeams::PerkPercent(viewId(), 3);
    return SKILL_COOLDOWN_TIME * (1 - e24) * (1 - p3);
}

int ControllPlayer::getMaxDash() const {
    return CombatSeams::PerkValue(viewId(), 4) != 0 || CombatSeams::PerkPercent(viewId(), 4) != 0 ? 2 : 1;
}

// Without a local avatar this is the origin, which a caller cannot tell from an avatar standing
// there.
glm::vec2 ControllPlayer::getPos() {
    ControllPlayer* avatar = s();
    return avatar ? avatar->GetObject().Position() : glm::vec2(0, 0);
}

// Life.

void ControllPlayer::OnCreate() {
    isPlayer = true;
    PlayerSystem::Install();
    PlayerRunLink::Install();
    if (GetObject().Tag().empty()) GetObject().SetTag("Player");
    PhysicalBody::OnCreate();
    if (!GetObject().Parent()) GetApp().KeepAcrossLoads(&GetObject());
    // The first solo avatar keeps the place; a later one leaves it alone until DestroyObject has
    // emptied it.
    if (!*GamePlay::isMultiplay && !s()) *localAvatar = Ref<ControllPlayer>(this);
    *DamtakenScale = 1;
    *DametakenScaleFirst = 1;
}

void ControllPlayer::OnEnable() { PhysicalBody::OnEnable(); }

void ControllPlayer::OnFirstFrame() {
    // A room's avatar learns its owner only once it is made, so a co-op client takes its own here.
    if (*GamePlay::isMultiplay && hasAuthority() && !s()) *localAvatar = Ref<ControllPlayer>(this);
    if (!rig) rig = Ref<Body>(Get<Body>());
    SkillDataInit();
    if (SpriteAnimator* animation = animator.Get()) {
        // A controller already set on the animator wins; skinController is the fallback.
        if (animation->controller.empty()) animation->SetController(skinController);
        baseController = animation->controller;
    }
    // RefeshPlayerSkin is static and works on the local hero, so other players' copies must not
    // trigger it.
    if (s() == this) RefeshPlayerSkin();
    if (notAuthMultiplay()) WearOwnerEffects();
    if (playerStatMultiplay) playerStatMultiplay->SetActive(notAuthMultiplay());
    if (authMultiplay()) {
        IPlayerRun& run = Run();
        // Bars are sent as fractions, 30 of 120 being 0.25. A run without any shield sends 0
        // instead of dividing by zero.
        float energyP = run.MaxEnergy() > 0 ? run.Energy() / run.MaxEnergy() : 0;
        SendRemoteCall("RpcRefeshAllPlayerStatUI", run.PlayerName(), run.Heath() / run.MaxHeath(), energyP);
    }
    // A missing platform setting counts as desktop. Copies skip this and keep UseKeyBoard false.
    if (!*GamePlay::isMultiplay || hasAuthority())
        UseKeyBoard = GetApp().GetContent().Setting<std::string>("platform", "desktop") == "desktop";
}

// Input, each frame.

void ControllPlayer::OnFrame() {
    bool local = !*GamePlay::isMultiplay || hasAuthority();
    if (local) ReadInput();
    // PreDir keeps the last real direction, so it still points somewhere after the avatar has
    // stopped.
    if (glm::dot(dir, dir) >= StillSquared) PreDir = dir;
    if (!local) return;
    bool ignoreRotate = *PlayerSeams::attack && (*PlayerSeams::attack)->IgnorRotate();
    // While the attack asks for it, movement leaves the facing alone. A purely vertical dir
    // changes nothing either, so the last side is kept.
    if (!ignoreRotate) {
        if (dir.x > 0) FlipPlayer(true);
        if (dir.x < 0) FlipPlayer(false);
    }
}

void ControllPlayer::ReadInput() {
    Input& input = GetApp().Get<Input>();
    Joystick* stick = j();
    glm::vec2 keys{0, 0};
    if (UseKeyBoard) {
        if (input.KeyHeld(Key::F) && s()) s()->SkillAction();
        // Opposite keys do not cancel out: W wins over S, and A over D.
        keys.y = input.KeyHeld(Key::W) ? 1.0f : input.KeyHeld(Key::S) ? -1.0f : 0.0f;
        keys.x = input.KeyHeld(Key::A) ? -1.0f : input.KeyHeld(Key::D) ? 1.0f : 0.0f;
        // R emits on each frame it is held, Q just on the frame it goes down, and a held R hides
        // Q.
        if (input.KeyHeld(Key::R))
            PlayerSeams::miniMapRequested->Emit(true);
        else if (input.KeyPressed(Key::Q))
            PlayerSeams::miniMapRequested->Emit(false);
    }
    // The keys steer when held; otherwise a touched on-screen stick does, so that a desktop with
    // a touch screen and a phone with a keyboard both work.
    if (keys != glm::vec2(0)) {
        // dir is in units per second: a speed of 200 gives 2, which PhysicUpdate turns into 0.04
        // units per step of 0.02 s.
        dir = keys * speed() / 100.0f;
    } else if (stick) {
        glm::vec2 tilt = stick->Direction();
        // Normalising gives full speed at any tilt. A centred stick has to be caught first,
        // because a zero vector has no direction to normalise.
        dir = glm::dot(tilt, tilt) > 0 ? glm::normalize(tilt) * speed() / 100.0f : glm::vec2(0);
    } else if (UseKeyBoard) {
        // With no stick to read, released keys must clear dir here or the avatar would keep
        // running.
        dir = {0, 0};
    }
}

// The physics step.

void ControllPlayer::PhysicUpdate() {
    if (notAuthMultiplay()) {
        StepRemoteAnimation();
        return;
    }
    // The speed scale acts on this step's move only, so that several steps in one frame do not
    // compound it.
    glm::vec2 move = dir * SpeedScalee();
    // getForce weakens the knockback on each call, so it belongs here once per step. A stunned
    // avatar skips the call, and its knockback waits undiminished until the stun ends.
    if (rig && !isStun) rig->MoveTo(GetObject().Position() + (getForce() + move) * StepSeconds);
    bool moving = glm::dot(move, move) >= StillSquared;
    // These two tests switch between Idle and Walk and leave the special state alone.
    if (moving && state == State::Idle) ChangeAnimationState(State::Walk);
    if (!moving && state == State::Walk) ChangeAnimationState(State::Idle);
    StepDashRecharge();
}

void ControllPlayer::StepRemoteAnimation() {
    // Steps with the counter at 0, 1 and 2 return, so the comparison runs on each fourth step and
    // covers about 0.08 s of movement. That bridges steps in which no new network position came
    // in.
    if (curSkipUpdateAnimation++ < 3) return;
    curSkipUpdateAnimation = 0;
    glm::vec2 now = GetObject().Position();
    glm::vec2 moved = now - prePos;
    ChangeAnimationState(glm::dot(moved, moved) > StillSquared ? State::Walk : State::Idle);
    prePos = now;
    // The network places a copy, so leftover physics velocity must not carry it away in between.
    if (rig) rig->SetVelocity({0, 0});
}

// Replaces a running knockback instead of adding to it. A zero direction cannot be normalised and
// leaves no force.
void ControllPlayer::ForceDir(glm::vec2 direction, float force) {
    friction = 1;
    float length = glm::length(direction);
    _Force = length > 0 ? direction / length * force : glm::vec2(0);
}

// Pushes away from pos: a body at (3, 4) hit from (0, 0) with force 10 gets (6, 8). Standing
// exactly on pos gives no push.
void ControllPlayer::ForceAtPoint(glm::vec2 pos, float force) {
    friction = 1;
    glm::vec2 away = GetObject().Position() - pos;
    float length = glm::length(away);
    _Force = length > 0 ? away / length * force : glm::vec2(0);
}

// Reading the force also decays it, and the decay speeds up as friction falls by 0.02 a call: a
// push of 10 returns 10, then 9.8, then 9.408. Friction reaches zero after about fifty calls,
// which ends any push within roughly a second.
glm::vec2 ControllPlayer::getForce() {
    if (glm::dot(_Force, _Force) >= StillSquared) {
        _Force *= friction;
        friction = std::max(friction - 0.02f, 0.0f);
    }
    return _Force;
}

void ControllPlayer::ChangeAnimationState(State newState) {
    // Asking for the current state does not restart its animation. A request made while changes
    // are blocked is dropped, not kept for later.
    if (newState == state || blockChangeAnimation) return;
    state = newState;
    if (SpriteAnimator* animation = animator.Get()) animation->Play(AnimationName(newState));
}

void ControllPlayer::FlipPlayer(bool facingRight) {
    isFacingRight = facingRight;
    if (sr) sr->flipX = !facingRight;
    // Just the owner passes the flip on, so a copy that is flipped sends nothing back.
    if (authMultiplay()) SendRemoteCall("RpcFlip", facingRight);
}

// Trail, size and skin effects.

void ControllPlayer::SetTraulLeng(float) {}
void ControllPlayer::SetTrailLeng(float, float) {}

void ControllPlayer::SetSize(float size) {
    Object& object = GetObject();
    // The x scale stands for both axes, so an uneven scale becomes even. Growing from 1 to 1.5
    // passes 1.25 at t = 0.5.
    float from = object.Local().scale.x;
    p[0].Run(GetApp().GetTweens().Start(&object, TweenSpec{.duration = 0.5f,
                                                           .ease = Ease::OutCubic,
                                                           .update =
                                                               [this, from, size](float t) {
                                                                   float value = from + (size - from) * t;
                                                                   GetObject().SetLocalScale({value, value});
                                                               },
                                                           .complete = {}}));
}

void ControllPlayer::SetEff(int index, bool isOn) {
    // An index outside the list or an empty slot is ignored, which lets ResetEff walk over all
    // slots without checks.
    if (index >= 0 && index < static_cast<int>(effs.size()) && effs[static_cast<size_t>(index)])
        effs[static_cast<size_t>(index)]->SetActive(isOn);
}

void ControllPlayer::ResetEff() {
    for (size_t i = 0; i < effs.size(); i++) SetEff(static_cast<int>(i), false);
}

// Ending.

void ControllPlayer::DestroyInstance() {
    if (ControllPlayer* avatar = s()) avatar->DestroyObject();
}

// Keeps the local avatar. When there is none, no avatar matches the null and all those found are
// destroyed.
void ControllPlayer::DestroyAllMulplayer() {
    ControllPlayer* local = s();
    for (ControllPlayer* avatar : App::Current().FindAll<ControllPlayer>(true))
        if (avatar != local) App::Current().Destroy(&avatar->GetObject());
}

void ControllPlayer::DestroyObject() {
    // Emptied before the destroy, so s() stops handing out this avatar and the next one can take
    // the place.
    if (s() == this) *localAvatar = {};
    GetApp().Destroy(&GetObject());
}

MD_COMPONENT(ControllPlayer);

}  // namespace md
