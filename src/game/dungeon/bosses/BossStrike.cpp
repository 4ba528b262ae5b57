/*
 * Deals a blow from an object of its own, once per hero per showing. OnEnable forgets the heroes
 * already struck and, unless the blow works by contact, arms the delayed Strike. Strike and
 * OnContactEnter both end in Hit, which finds the hero and applies damage and push.
 */
#include "game/dungeon/bosses/BossStrike.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/App.h"
#include "game/combat/damage/Damage.h"
#include "game/dungeon/monsters/EnemyAIATK.h"
#include "game/foundation/balance/GamePlay.h"

namespace md {

void BossStrike::Describe(Type<BossStrike>& type) {
    type.Field("dameScale", &BossStrike::dameScale)
        .Field("delay", &BossStrike::delay)
        .Field("onContact", &BossStrike::onContact)
        .Field("force", &BossStrike::force);
}
MD_COMPONENT(BossStrike);

void BossStrike::OnEnable() {
    struck.clear();
    // A timer left from an earlier showing would otherwise strike during the new one.
    pending.Cancel();
    if (!onContact) pending = Delay(delay, [this] { Strike(); });
}

void BossStrike::OnContactEnter(const Contact& contact) {
    if (!onContact) return;
    if (Object* other = contact.other.Get()) Hit(*other);
}

void BossStrike::Strike() {
    auto* shape = Get<Circle>();
    if (!shape) return;
    Object& object = GetObject();
    glm::vec2 scale = object.LossyScale();
    // The larger axis decides, and abs allows for mirrored objects: radius 0.5 at scale (2, -3)
    // gives 1.5.
    float radius = shape->radius * std::max(std::abs(scale.x), std::abs(scale.y));
    for (Collider* collider : GetApp().Get<Physics>().OverlapCircle(object.ToWorld(shape->offset), radius))
        if (collider != shape) Hit(collider->GetObject());
}

void BossStrike::Hit(Object& other) {
    // A collider may sit on a child of the hero, so the search climbs to the tagged parent.
    // Several colliders of one hero thus count as one.
    Object* hero = &other;
    while (hero && !hero->CompareTag("Player")) hero = hero->Parent();
    if (!hero) return;
    for (const Ref<Object>& done : struck)
        if (done.Get() == hero) return;
    Idamageable* damageable = EnemyAIATK::FindDamageable(*hero);
    if (!damageable) return;
    // Noted only after something damageable was found, so an attempt without one does not use up
    // the hero's single hit.
    struck.emplace_back(hero);
    damageable->Damage(GamePlay::GetDameForMon(dameScale, 1), false, OwnerId::Environment);
    if (force != 0) damageable->ForceAtPoint(GetObject().Position(), force);
}

}  // namespace md
