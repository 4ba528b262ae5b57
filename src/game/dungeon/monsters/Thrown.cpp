/*
 * Moves two thrown objects along straight tweens and ends each with an effect on what it meets.
 * Both launch through Fly, whose arrival callback starts the ending: the net shrinks away, the
 * flask bursts. A net that touches a player first drops its flight and holds for TrapSeconds
 * before the same shrink, with the despawn flag keeping later contacts from trapping again.
 */
#include "game/dungeon/monsters/Thrown.h"

#include <cmath>

#include "engine/scene/App.h"
#include "game/combat/bodies/PhysicalBody.h"
#include "game/combat/damage/Damage.h"
#include "game/foundation/effects/EffManager.h"

namespace md {

namespace {

float Distance(glm::vec2 a, glm::vec2 b) {
    glm::vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

/// Moves an object in a straight line to a point at a speed; then calls arrived.
TweenId Fly(Object& object, glm::vec2 to, float speed, std::function<void()> arrived) {
    glm::vec2 from = object.Position();
    // A distance of 6 at speed 1.2 takes 5 seconds; a speed of zero or less gives a duration of 0
    // instead of a division by zero.
    float seconds = speed > 0 ? Distance(from, to) / speed : 0;
    return object.GetApp().GetTweens().Start(
        &object, TweenSpec{.duration = seconds,
                           .ease = Ease::Linear,
                           .update = [&object, from, to](float t) { object.SetPosition(from + (to - from) * t); },
                           .complete = std::move(arrived)});
}

}  // namespace

void NetKuaToa::Describe(Type<NetKuaToa>& type) {
    type.Field("speed", &NetKuaToa::speed).Field("animator", &NetKuaToa::animator);
}

void NetKuaToa::OnCreate() {
    if (!animator) animator = Ref<SpriteAnimator>(GetInChildren<SpriteAnimator>(true));
}

void NetKuaToa::Setup(glm::vec2 pos) {
    despawn = false;
    // DespawnNet shrinks the object to nothing before handing it to the pool, so a reused net
    // needs its full scale back.
    GetObject().SetLocalScale({1, 1});
    if (animator) animator->Restart("fly");
    process.Run(Fly(GetObject(), pos, speed, [this] { DespawnNet(); }));
}

void NetKuaToa::OnContactEnter(const Contact& contact) {
    Object* other = contact.other.Get();
    if (despawn || !other || !other->CompareTag("Player")) return;
    despawn = true;
    // The flight must end here, or its arrival would start the shrink while the player is still
    // held.
    process.Cancel();
    if (animator) animator->Restart("trapped");
    if (auto* body = other->Get<PhysicalBody>()) body->Stun(TrapSeconds);
    Delay(TrapSeconds, [this] { DespawnNet(); });
}

void NetKuaToa::DespawnNet() {
    despawn = true;
    Object& object = GetObject();
    // The shrink is measured from the scale at this moment, so it ends at zero from any starting
    // size.
    glm::vec2 from = object.Local().scale;
    process.Run(GetApp().GetTweens().Start(
        &object, TweenSpec{.duration = 0.5f,
                           .ease = Ease::InCubic,
                           .update = [this, from](float t) { GetObject().SetLocalScale(from * (1 - t)); },
                           .complete =
                               [this] {
                                   if (EffManager* effects = EffManager::s())
                                       effects->PoolDespawn(GetObject(), PoolSlot);
                                   else
                                       GetApp().Destroy(&GetObject());
                               }}));
}

void WizardPotion::Describe(Type<WizardPotion>& type) {
    type.Field("speed", &WizardPotion::speed).Field("Spawn", &WizardPotion::Spawn);
}

void WizardPotion::SetPoition(float value, Object& target) {
    dame = value;
    // The target's position is read once at the throw, so a target that walks on is not followed.
    Fly(GetObject(), target.Position(), speed, [this] { Burst(); });
}

void WizardPotion::Burst() {
    glm::vec2 at = GetObject().Position();
    if (Spawn)
        if (Object* area = GetApp().Instantiate(*Spawn.target, at))
            if (ISetDame* setDame = ISetDame::Of(*area)) setDame->SetDame(dame, OwnerId::Environment);
    if (EffManager* effects = EffManager::s()) effects->Spawn(at, SplashEffect);
    GetApp().Destroy(&GetObject());
}

MD_COMPONENT(NetKuaToa);
MD_COMPONENT(WizardPotion);

}  // namespace md
