/*
 * Deals damage to bodies by trigger contact or by a one-shot overlap query, and runs the effects
 * that go with it. A DamageArea arms itself in two steps: OnEnable resets its state, then
 * StartLate fixes the damage a moment later, and contacts count only after that. Touch finds the
 * damageable body behind a collider, hits it once and remembers it in ListMonster until that list
 * is cleared. Subclasses extend StartLate or ActionEnterArea and rely on the base having run
 * first.
 */
#include "game/combat/areas/DamageArea.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/render/Sprite.h"
#include "engine/scene/App.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/tween/TweenExtention.h"

namespace md {

namespace {

/// The damage interface of what a collider belongs to: its object or the nearest parent.
Idamageable* TargetOf(Object& object) {
    for (Object* at = &object; at; at = at->Parent())
        if (Idamageable* target = Idamageable::Of(*at)) return target;
    return nullptr;
}

// Compares by identity; an entry whose object is gone yields null and so matches nothing.
bool Holds(const std::vector<Ref<Object>>& list, const Object& object) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<Object>& entry) { return entry.Get() == &object; });
}

}  // namespace

void DamageArea::Describe(Type<DamageArea>& type) {
    type.Field("Dame", &DamageArea::Dame)
        .Field("dameP", &DamageArea::dameP)
        .Field("delay", &DamageArea::delay)
        .Field("UpdateRate", &DamageArea::UpdateRate)
        .Field("ShockWaveSpawn", &DamageArea::ShockWaveSpawn)
        .Field("CauseDameAndDestroy", &DamageArea::CauseDameAndDestroy)
        .Field("target", &DamageArea::target)
        .Field("DamePercent", &DamageArea::DamePercent)
        .Field("player", &DamageArea::player);
}

// Flat hits use finalDame, which StartLate copies from Dame, so a call after StartLate changes
// them only once the area is enabled again. Percent hits read Dame directly.
void DamageArea::SetDame(float dame, int owner) {
    Dame = dame;
    player = owner;
    DamePercent = false;
}

// Chosen when the second argument is a bool; unlike the owner overload it leaves player as it was.
void DamageArea::SetDame(float dame, bool damePercent) {
    Dame = dame;
    DamePercent = damePercent;
}

// A reused area starts afresh: earlier hits are forgotten and contacts are ignored until StartLate
// has run. A non-zero delay additionally holds allowDame false for that many seconds.
void DamageArea::OnEnable() {
    allowDame = true;
    started = false;
    ListMonster.clear();
    if (delay != 0) {
        allowDame = false;
        Delay(delay, [this] { allowDame = true; });
    }
    Delay(0, [this] { StartLate(); });
}

// Returns false when the object was switched off meanwhile; started then stays false and overrides
// must stop too. A dameP of -1 means no extra damage, and an UpdateRate of 0 means no repeated
// hits.
bool DamageArea::StartLate() {
    finalDame = Dame;
    if (!GetObject().IsActive()) return false;
    started = true;
    if (dameP != -1) finalDame += GamePlay::GetDameForMon(dameP, 1);
    if (UpdateRate != 0) Start(ClearEvery(UpdateRate));
    if (ShockWaveSpawn)
        if (EffManager* effects = EffManager::s()) effects->Spawn(GetObject().Position(), ShockWaveEffect);
    return true;
}

// Forgetting the hits lets Touch strike bodies that are still inside. With UpdateRate 0.5, a body
// that stays is hit again at its first contact after each half second.
Routine DamageArea::ClearEvery(float seconds) {
    while (true) {
        co_await Seconds(seconds);
        ListMonster.clear();
    }
}

void DamageArea::Touch(const Contact& contact) {
    Object* other = contact.other.Get();
    if (!allowDame || !started || !other) return;
    Idamageable* body = TargetOf(*other);
    // The tag is read from the touching collider's object, while the hit is recorded under the
    // body's object, so a body with several colliders is struck once.
    if (!body || !other->CompareTag(TagOf(target))) return;
    Object& hit = body->getTrans();
    if (Holds(ListMonster, hit)) return;
    if (DamePercent)
        body->DamePercent(Dame, 100);
    else
        body->Damage(finalDame, false, player);
    ListMonster.emplace_back(&hit);
    ActionEnterArea(hit);
    // Other bodies that touch during this tenth of a second are still hit.
    if (CauseDameAndDestroy) Delay(0.1f, [this] { GetApp().Destroy(&GetObject()); });
}

void PosionArea::Describe(Type<PosionArea>& type) { type.Extends<DamageArea>().Field("SlowP", &PosionArea::SlowP); }

// Runs once per recorded hit, so a periodic UpdateRate applies both effects anew. Damageable
// objects without a PhysicalBody take the damage alone.
void PosionArea::ActionEnterArea(Object& collison) {
    if (auto* body = collison.Get<PhysicalBody>()) {
        body->FreezzEff(SlowP, 0.2f);
        body->Poison(3, OwnerId::Nobody);
    }
}

void FireFoot::Describe(Type<FireFoot>& type) { type.Extends<DamageArea>().Field("Child", &FireFoot::Child); }

// Passes on Dame as set, without the dameP share, before the copy is made. Child is looked up
// again after the wait because it may be gone; for flames at x 0 and 2 the copy lands at x 1.
bool FireFoot::StartLate() {
    if (!DamageArea::StartLate()) return false;
    if (!Child) return true;
    if (ISetDame* next = ISetDame::InChildren(*Child)) next->SetDame(Dame, OwnerId::Nobody);
    Delay(0.15f, [this] {
        Object* child = Child.Get();
        if (!child) return;
        glm::vec2 middle = (GetObject().Position() + child->Position()) * 0.5f;
        float rotation = child->Rotation();
        if (Object* copy = GetApp().Instantiate(*child, middle)) copy->SetRotation(rotation);
    });
    return true;
}

bool ShockWaveEnchantment::StartLate() {
    if (!DamageArea::StartLate()) return false;
    TweenSpec spec;
    spec.ease = Ease::OutCubic;
    // The end point is a fixed local position, not an offset from the start.
    TweenExtention::MoveLocal(GetObject(), GetObject().LocalPosition(), {0.23f, 4.94f}, 0.5f, spec);
    return true;
}

void DameAreaV2::Describe(Type<DameAreaV2>& type) {
    type.Field("dame", &DameAreaV2::dame)
        .Field("target", &DameAreaV2::target)
        .Field("coll2D", &DameAreaV2::coll2D)
        .Field("triggerDameOnSpawn", &DameAreaV2::triggerDameOnSpawn)
        .Field("force", &DameAreaV2::force);
}

void DameAreaV2::OnEnable() {
    if (triggerDameOnSpawn) Delay(0.05f, [this] { TriggerDame(); });
}

void DameAreaV2::TriggerDame() {
    Collider* shape = coll2D.Get();
    if (!shape) return;
    Object& object = shape->GetObject();
    Physics& physics = GetApp().Get<Physics>();
    glm::vec2 center = object.ToWorld(shape->offset);
    glm::vec2 scale = object.LossyScale();
    std::vector<Collider*> found;
    // A circle grows by its larger axis: radius 0.5 at scale (2, -3) queries 1.5. A collider that
    // is neither circle nor box finds nothing.
    if (auto* circle = dynamic_cast<Circle*>(shape))
        found = physics.OverlapCircle(center, circle->radius * std::max(std::abs(scale.x), std::abs(scale.y)));
    else if (auto* box = dynamic_cast<Box*>(shape))
        found = physics.OverlapBox(center, box->size * glm::abs(scale), object.Rotation() + box->angle);
    // TargetType numbers Player 0 and enemy 1, the reverse of DamageArea::Target, so stored
    // numbers cannot be swapped between the two.
    const char* tag = target == TargetType::Player ? "Player" : "enemy";
    glm::vec2 at = GetObject().Position();
    int seen = 0;
    for (Collider* collider : found) {
        if (collider == shape) continue;
        // The limit of ten counts colliders other than the blast's own, before the body and tag
        // are checked.
        if (seen++ >= MAX_OB) break;
        auto* body = collider->GetObject().GetInParent<PhysicalBody>();
        if (!body || !body->GetObject().CompareTag(tag)) continue;
        body->Damage(dame, false, OwnerId::Environment);
        body->ForceAtPoint(at, force);
    }
}

void ShockWave::OnFirstFrame() {
    Delay(1, [this] { GetApp().Destroy(&GetObject()); });
}

void ShockWave::OnContactEnter(const Contact& contact) {
    Object* other = contact.other.Get();
    if (!other || !other->CompareTag("enemy") || Holds(monster, *other)) return;
    monster.emplace_back(other);
    if (Idamageable* body = TargetOf(*other)) body->Damage(Dame, false, OwnerId::Environment);
}

void SmallShockWave::OnEnable() {
    Object& object = GetObject();
    float r = RandV2::EngineRange(0.4f, 0.6f);
    TweenSpec grow;
    grow.ease = Ease::OutCubic;
    TweenExtention::Scale(object, {0.05f, 0.05f}, {r, r}, 0.5f, grow);
    if (auto* sprite = Get<Sprite>()) {
        glm::vec4 from = sprite->colour;
        glm::vec4 to{1, 1, 1, 100 / 255.0f};
        TweenSpec fade;
        fade.duration = 0.7f;
        fade.ease = Ease::Linear;
        // The tween holds a Ref so that it stops writing once the sprite is gone. Starting from
        // alpha 1, halfway gives about 0.70 on the way to 0.39.
        fade.update = [self = Ref<Sprite>(sprite), from, to](float t) {
            if (Sprite* held = self.Get()) held->colour = from + (to - from) * t;
        };
        GetApp().GetTweens().Start(&object, std::move(fade));
    }
}

void AutoSetDame::OnFirstFrame() {
    if (ISetDame* area = ISetDame::Of(GetObject())) area->SetDame(dame, OwnerId::Environment);
}

void ShieldPhysic::Death() {
    // Read before the base call, which may change isDead, so the animation plays for the first
    // death only.
    bool wasDead = isDead;
    PhysicalBody::Death();
    if (!wasDead && animator) animator->Play("death");
}

void ShieldPhysic::DestroyGameOb() { GetObject().SetActive(false); }

MD_COMPONENT(DamageArea);
MD_COMPONENT(PosionArea);
MD_COMPONENT(FireFoot);
MD_COMPONENT(ShockWaveEnchantment);
MD_COMPONENT(DameAreaV2);
MD_COMPONENT(ShockWave);
MD_COMPONENT(SmallShockWave);
MD_COMPONENT(AutoSetDame);
MD_COMPONENT(ShieldPhysic);

}  // namespace md
