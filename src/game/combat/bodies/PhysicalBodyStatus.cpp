// The timed conditions of a body, its knockback and its fall into a hole. Each condition is a
// flag with its own timer; none stacks with itself.
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/scene/App.h"
#include "game/combat/bodies/PhysicalBody.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/random/RandV2.h"

namespace md {

namespace {

constexpr float PoisonCycle = 0.5f;  // the pulse goes out and back once per cycle, one tick each

// Damage lands after each wait, so the first burn comes once updateTime has passed. Lowering
// firing at the end is what lets the body catch fire again.
Routine Burn(PhysicalBody& body, float dame, float timer, float updateTime) {
    bool first = true;
    while (timer > 0) {
        if (first && EffManager::s()) EffManager::s()->Spawn(body.GetObject(), PhysicalBody::FireEffect);
        first = false;
        co_await Seconds(updateTime);
        timer -= 0.2f;
        body.Damage(dame, false, OwnerId::Environment);
    }
    body.firing = false;
}

}  // namespace

// A burning body ignores further calls: the running burn keeps its own damage and time. A dame of
// 0 is passed on as 1.
void PhysicalBody::SetOnFire(float dame, float timer, float updateTime) {
    if (firing) return;
    firing = true;
    if (dame == 0) dame = 1;
    fireRoutine = Start(Burn(*this, dame, timer, updateTime));
    // With no routine running, nothing would lower firing, and the first check would turn away
    // every later fire.
    if (!fireRoutine) firing = false;
}

// The roll is made only for a body that is not stunned, so chance hits cannot prolong a stun; a
// direct StunAction can.
void PhysicalBody::Stun(float time) {
    if (!isStun && RandV2::Rand100(quickStunePercent)) StunAction(time);
}

void PhysicalBody::StunAction(float time) {
    isStun = true;
    Object& object = GetObject();
    glm::vec2 at = head ? head->Position() + glm::vec2(0, 0.15f) : object.Position() + glm::vec2(0, 0.5f);
    if (EffManager* effects = EffManager::s())
        if (Object* mark = effects->Spawn(at, StunEffect)) mark->SetParent(&object, true);
    // The former end has to go first, or it would cut the new stun short: with 2 seconds given at
    // 0 and again at 1.5, the stun lasts until 3.5 instead of ending at 2.
    stunEnd.Cancel();
    stunEnd = Delay(time, [this] { isStun = false; });
}

// While SpeedReduce is not 0 a later slowdown is dropped, even a stronger one. The tween has no
// update and serves as a timer that puts speed and colour back together.
void PhysicalBody::SetSpeedReduce(float percent, float second) {
    if (SpeedReduce != 0) return;
    SpeedReduce = percent;
    OverlayColorSprite(SlowdownColor);
    slowTween = GetApp().GetTweens().Start(
        &GetObject(), TweenSpec{.duration = second, .ease = Ease::Linear, .update = {}, .complete = [this] {
                                    SpeedReduce = 0;
                                    OverlayColorSprite(NormalColor);
                                }});
}

void PhysicalBody::FreezzEff(float P, float time, std::function<void()> action) {
    if (isFrezee) return;
    // EndFreeze divides by this factor, so it must not be 0. With P at 0, a SpeedScale of 1 drops
    // to 0.00001 and returns to about 1. Dividing, instead of restoring a saved value, keeps other
    // factors applied in the meantime.
    if (P == 0) P = 0.00001f;
    isFrezee = true;
    freezeP = P;
    freezeAction = std::move(action);
    SpeedScale = SpeedScale * P;
    // Not tied to the object: a body disabled while frozen still gets its speed back.
    freezeEnd = GetApp().Delay(time, [self = Ref<PhysicalBody>(this)] {
        if (PhysicalBody* body = self.Get()) body->EndFreeze();
    });
}

// The flag is lowered and the action moved out before the call, so the action may freeze the body
// again without its new action being wiped.
void PhysicalBody::EndFreeze() {
    SpeedScale = SpeedScale / freezeP;
    isFrezee = false;
    std::function<void()> action = std::move(freezeAction);
    freezeAction = nullptr;
    if (action) action();
}

// A new poisoning restarts the clock and the tick count instead of adding to the old one. Perk 66
// lengthens it in seconds: 2 seconds with a value of 1 become 3, which makes 6 ticks.
void PhysicalBody::Poison(float time, int fromPlayer) {
    isPoison = true;
    poisonStart = GetApp().Time().Time();
    poisonDuration = time + CombatSeams::PerkValue(fromPlayer, 66);
    poisonTicks = 0;
    poisonFrom = fromPlayer;
    Tweens& tweens = GetApp().GetTweens();
    Object& object = GetObject();
    // The ticks follow game time, not the frames the pulse happens to see: one at the end of
    // every whole cycle within the duration.
    auto due = [this] {
        // The cap keeps a late frame from adding ticks: a duration of 1.2 gives 2, however late
        // this is asked. The small addend absorbs rounding, so 1.49999 / 0.5 = 2.99998 still
        // counts as 3.
        double elapsed = std::min<double>(GetApp().Time().Time() - poisonStart, poisonDuration);
        return static_cast<int>(std::floor(elapsed / PoisonCycle + 1e-4));
    };
    p_timeCountPoison.Run(tweens.Start(
        &object, TweenSpec{.duration = poisonDuration, .ease = Ease::Linear, .update = {}, .complete = [this, due] {
                               // Ticks the pulse has not yet dealt are made up here, before
                               // isPoison falls. The pulse then sees the lowered flag, clears the
                               // glow and stops itself.
                               int ticks = due();
                               while (poisonTicks < ticks) PoisonTick(poisonFrom);
                               isPoison = false;
                           }}));
    p_poison.Run(tweens.Start(&object, TweenSpec{.duration = PoisonCycle / 2,
                                                 .ease = Ease::Linear,
                                                 .loops = -1,
                                                 .loopKind = LoopKind::PingPong,
                                                 .update =
                                                     [this, due](float t) {
                                                         if (!isPoison) {
                                                             SetGlowVal(0);
                                                             p_poison.Cancel();
                                                             return;
                                                         }
                                                         SetGlowVal(2.5f * t);
                                                         int ticks = due();
                                                         while (isPoison && poisonTicks < ticks) PoisonTick(poisonFrom);
                                                     },
                                                 .complete = {}}));
}

// inPoisonTick is up only during DamePercent, so code reached from that call can tell a poison
// tick from another hit. With p68 at 0.5 the first argument is 0.1 * 1.5 = 0.15.
void PhysicalBody::PoisonTick(int fromPlayer) {
    poisonTicks++;
    float p68 = CombatSeams::PerkPercent(fromPlayer, 68);
    inPoisonTick = true;
    DamePercent(0.1f * (1 + p68), 1, 20, fromPlayer);
    inPoisonTick = false;
}

void PhysicalBody::SetColorOutLine(glm::vec4 color) {
    if (!spriteRenderer) return;
    // Read at the call, so a fade begun during another starts from the colour reached so far and
    // does not jump.
    glm::vec4 from = spriteRenderer->material.outlineColour;
    p_colorOutline.Run(GetApp().GetTweens().Start(
        &GetObject(), TweenSpec{.duration = 0.5f,
                                .ease = Ease::Linear,
                                .update =
                                    [this, from, color](float t) {
                                        if (spriteRenderer)
                                            spriteRenderer->material.outlineColour = from + (color - from) * t;
                                    },
                                .complete = {}}));
}

glm::vec4 PhysicalBody::GetColorOutLine() const {
    return spriteRenderer ? spriteRenderer->material.outlineColour : glm::vec4(0);
}

void PhysicalBody::SetGlowVal(float value) {
    // The hit glow peaks at 25: it drives the sprite's flash towards white.
    if (spriteRenderer) spriteRenderer->material.flash = std::clamp(value / 25.0f, 0.0f, 1.0f);
}

// Knockback.

void PhysicalBody::ForceDir(glm::vec2 dir, float force) {
    // dir is not normalised here, so its length scales the push as well.
    if (rig) rig->AddImpulse(dir * RandV2::Bound25Percent(force * 200));
}

void PhysicalBody::ForceAtPoint(glm::vec2 pos, float force) {
    if (!rig) return;
    glm::vec2 origin = GetObject().Position() + glm::vec2(0, 0.06f);
    glm::vec2 away = origin - pos;
    float length = glm::length(away);
    // A source exactly at the origin gives no direction, and the division below would yield NaN.
    // Otherwise distance plays no part, since only the direction of away is kept.
    if (length <= 0) return;
    rig->AddImpulse(away / length * RandV2::Bound25Percent(force * 200));
}

// The force works as a velocity here: (3, 0) moves the body 0.06 along x per call. A stunned body
// skips this, though impulses can still reach it.
void PhysicalBody::PhysicUpdate() {
    if (!rig || isStun) return;
    glm::vec2 force = getForce();
    // A body that pushes itself moves by its force; one that does not is left to its impulses.
    if (force.x != 0 || force.y != 0) rig->MoveTo(GetObject().Position() + force * 0.02f);
}

// Falling.

void PhysicalBody::OnContactEnter(const Contact& contact) {
    Object* other = contact.other.Get();
    if (!contact.trigger || !other || isFalling || !other->CompareTag("Hole")) return;
    // Only the body itself falls in: a trigger it carries (a sword's blade, an attack's reach)
    // passes over a pit without pulling the body after it.
    if (auto* mine = dynamic_cast<Collider*>(contact.selfCollider.Get()); mine && mine->trigger) return;
    for (auto& component : other->Components())
        if (auto* hole = dynamic_cast<IHole*>(component.get())) return FallingAction(*hole, *other);
}

void PhysicalBody::FallingAction(IHole& hole, Object& holeObject) {
    if (isFalling) return;
    FreezzEff(0, TIME_FALLING);
    isFalling = true;
    Object& object = GetObject();
    glm::vec2 scale = object.Local().scale;
    float angle = object.Local().rotation;
    Tweens& tweens = GetApp().GetTweens();
    tweens.Start(&object, TweenSpec{.duration = 0.45f,
                                    .ease = Ease::Linear,
                                    .update =
                                        [this, scale, angle](float t) {
                                            GetObject().SetLocalScale(scale * (1 - t));
                                            // A whole turn ends at the angle it began with, so
                                            // only the scale needs putting back after the fall.
                                            GetObject().SetLocalRotation(angle + 360 * t);
                                        },
                                    .complete = {}});
    // The hole is held by reference to its component, which may be gone when the fall ends.
    Ref<Component> holeRef;
    // A Ref needs the component behind the interface, so it is found again by comparing addresses.
    for (auto& component : holeObject.Components())
        if (dynamic_cast<IHole*>(component.get()) == &hole) holeRef = Ref<Component>(component.get());
    GetApp().Delay(TIME_FALLING, [self = Ref<PhysicalBody>(this), holeRef, scale] {
        PhysicalBody* body = self.Get();
        if (!body) return;
        body->isFalling = false;
        body->GetObject().SetLocalScale(scale);
        bool lava = false;
        // If the hole is gone the cast gives null: the body is not respawned and lava stays false,
        // but the damage below still applies.
        if (auto* held = dynamic_cast<IHole*>(holeRef.Get())) {
            held->Respawn(body->GetObject());
            lava = held->holeType() == IHole::HoleType::Lava;
        }
        body->DamePercent(0.2f, 100);
        if (lava) body->SetOnFire(2, 1, 0.2f);
    });
}

}  // namespace md
