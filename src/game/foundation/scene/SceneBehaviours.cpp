/*
 * Small behaviours that move, scale, spawn, show or remove their own object, mostly as soon as it
 * is created, enabled or first updated. Several do their work in a zero-delay call made on enable,
 * and read their fields only when that call runs. Movement and scaling are handed to tweens, whose
 * callbacks hold references and check them, since the object may be gone before the tween ends.
 * Spawning goes through the effect pool and is skipped when there is no pool. The editor-only
 * behaviours share one content setting.
 */
#include "game/foundation/scene/SceneBehaviours.h"

#include <glm/geometric.hpp>

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/effects/UnitID.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/tween/TweenExtention.h"

namespace md {

namespace {

/// Shrinks the object to nothing after a wait, easing in with a back swing.
void ScaleTo0(Object& object, float after, float over) {
    // The starting scale is read now, before the wait, so a change of scale during the wait is
    // overwritten once the tween updates.
    TweenSpec spec;
    spec.delay = after;
    spec.ease = Ease::InBack;
    glm::vec2 start = object.Local().scale;
    spec.duration = over;
    // The back ease first dips below 0, so the object swells before it shrinks: v = -0.1 gives 1.1
    // times the starting scale, v = 1 gives nothing.
    spec.update = [target = Ref<Object>(&object), start](float v) {
        if (Object* o = target.Get()) o->SetLocalScale(start * (1 - v));
    };
    object.GetApp().GetTweens().Start(&object, std::move(spec));
}

}  // namespace

// The first entry wins when a tag occurs twice. The pointer refers into animatorTags, so it holds
// only until that list changes; callers must handle null for an unknown tag.
const std::string* AnimatorTagManager::Find(const std::string& tag) const {
    for (const AnimatorTag& entry : animatorTags)
        if (entry.tag == tag) return &entry.runtimeAnimatorController;
    Log::Error("Cant Find Animator");
    return nullptr;
}

// Counts as false when the content has no such setting, so editor-only objects stay hidden or are
// removed by default.
bool InEditor() { return App::Current().GetContent().Setting<bool>("editor", false); }

void AutoMovingObject::Describe(Type<AutoMovingObject>& type) {
    type.Field("speed", &AutoMovingObject::speed)
        .Field("onComplete", &AutoMovingObject::onComplete)
        .Field("targetTrans", &AutoMovingObject::targetTrans)
        .Field("targetPos", &AutoMovingObject::targetPos)
        .Field("from", &AutoMovingObject::from);
}

void AutoMovingObject::OnEnable() {
    Delay(0, [this] {
        // A distance of 10 at speed 5 takes 2 seconds. A speed of 0 or less gives a duration of 0
        // instead of a division by zero.
        float seconds = speed > 0 ? glm::distance(from, targetPos) / speed : 0;
        TweenSpec spec;
        // Holds a reference instead of this, because the component may be destroyed while the move
        // is running; onComplete is then not invoked.
        spec.complete = [self = Ref<AutoMovingObject>(this)] {
            if (AutoMovingObject* mover = self.Get()) InvokeAll(mover->onComplete);
        };
        TweenExtention::Move(GetObject(), from, targetPos, seconds, std::move(spec));
    });
}

void AutoMovingObject::Spawn(const UnitID& spawnOb) {
    if (EffManager* pool = EffManager::s()) pool->Spawn(spawnOb, GetObject().Position());
}

void AutoSpawnInTime::Describe(Type<AutoSpawnInTime>& type) {
    type.Field("delay", &AutoSpawnInTime::delay).Field("ObjectToSpawn", &AutoSpawnInTime::ObjectToSpawn);
}

void AutoSpawnInTime::OnPhysicsStep() {
    double now = GetApp().Time().Time();
    if (now < time) return;
    // Counted from now and not from the missed due time: with a delay of 2, a step at 5.01 makes
    // the next one due at 7.01. It is set before the checks below, so a missing template or pool
    // also waits a full delay before the next try.
    time = now + delay;
    const UnitID* unit = ObjectToSpawn.target ? ObjectToSpawn.target->Get<UnitID>() : nullptr;
    EffManager* pool = EffManager::s();
    if (unit && pool) pool->Spawn(*unit, GetObject().Position());
}

void BackToParentAffterTime::Describe(Type<BackToParentAffterTime>& type) {
    type.Field("time", &BackToParentAffterTime::time);
}

void BackgroundRandom::Describe(Type<BackgroundRandom>& type) {
    type.Field("backroundMappings", &BackgroundRandom::backroundMappings).Field("images", &BackgroundRandom::images);
}

void BackgroundRandom::OnEnable() {
    // The upper bound is excluded, so r is 0 to 6. getIndex must turn each of these into a valid
    // index of backroundMappings, as at() throws otherwise.
    int r = RandV2::EngineRange(0, 7);
    const BackroundMapping& mapping = backroundMappings.at(static_cast<size_t>(getIndex(r)));
    // Images and sprites are paired by position. A mapping needs a sprite for every slot whose
    // image is alive; slots with no image are passed over.
    for (size_t i = 0; i < images.size(); i++)
        if (UiImage* image = images[i].Get()) image->image = mapping.sprites.at(i);
}

// The object is destroyed, not just deactivated, so it cannot be switched on again later.
void DisableOnAwke::OnCreate() { GetApp().Destroy(&GetObject()); }

void EnableGameObEditor::Describe(Type<EnableGameObEditor>& type) {
    type.Field("lateStart", &EnableGameObEditor::lateStart).Field("isDisable", &EnableGameObEditor::isDisable);
}

void EnableGameObEditor::OnCreate() {
    if (lateStart)
        Delay(0, [this] { Apply(); });
    else
        Apply();
}

// isDisable wins over the editor setting: with it the object is off everywhere, without it the
// object is on only in the editor.
void EnableGameObEditor::Apply() { GetObject().SetActive(!isDisable && InEditor()); }

void EnableImageAffterTime::Describe(Type<EnableImageAffterTime>& type) {
    type.Field("image", &EnableImageAffterTime::image).Field("time", &EnableImageAffterTime::time);
}

void EnableImageAffterTime::OnCreate() {
    // Until the wait is over the image is faint and takes no raycasts; EnableLater restores both.
    if (UiImage* shown = image.Get()) {
        shown->raycastTarget = false;
        shown->colour.a = 0.3f;
    }
    Start(EnableLater());
}

Routine EnableImageAffterTime::EnableLater() {
    // Whole milliseconds, as the wait is counted.
    co_await RealSeconds(static_cast<double>(static_cast<int>(time * 1000)) / 1000);
    // Looked up again, as the image may have been destroyed during the wait. A time of 1.2345
    // waits 1.234 seconds.
    if (UiImage* shown = image.Get()) {
        shown->raycastTarget = true;
        shown->colour.a = 1;
    }
}

void MoveToTarget::Describe(Type<MoveToTarget>& type) { type.Field("target", &MoveToTarget::target); }

void MoveToTarget::OnFirstFrame() {
    // The goal's position is read once, here, so a target that moves afterwards is not followed.
    if (Object* goal = target.Get()) TweenExtention::Move(GetObject(), goal->Position(), 0.1f);
}

void OnlyEditor::Describe(Type<OnlyEditor>& type) { type.Field("useDisable", &OnlyEditor::useDisable); }

void OnlyEditor::OnFirstFrame() {
    if (InEditor()) return;
    // With useDisable the object stays in the scene and can be activated later; without it, it is
    // gone for good.
    if (useDisable)
        GetObject().SetActive(false);
    else
        GetApp().Destroy(&GetObject());
}

void RandomGrass::Describe(Type<RandomGrass>& type) {
    type.Field("pos", &RandomGrass::pos).Field("trees", &RandomGrass::trees);
}

void RandomGrass::OnFirstFrame() {
    if (pos.size() < 3 || !pos[0] || !pos[1] || !pos[2]) {
        Log::Error("RandomGrass on \"{}\" needs three corners", GetObject().Name());
        return;
    }
    // The x range runs between the first two corners and the y range between the last two, in
    // either order: (0, 0), (8, 0), (8, 5) fill x 0 to 8 and y 0 to 5.
    glm::vec2 a = pos[0]->Position(), b = pos[1]->Position(), c = pos[2]->Position();
    for (const Trees& kind : trees) {
        // The maximum is excluded: min 2 and max 5 give 2, 3 or 4 copies.
        int n = RandV2::EngineRange(kind.min, kind.max);
        // The template is tested in the loop condition, so a kind without one places nothing and
        // the next kind still gets its turn.
        for (int i = 0; i < n && kind.ob.target; i++) {
            float x = RandV2::EngineRange(std::min(a.x, b.x), std::max(a.x, b.x));
            float y = RandV2::EngineRange(std::min(b.y, c.y), std::max(b.y, c.y));
            Object* copy = GetApp().Instantiate(*kind.ob.target, glm::vec2(x, y));
            copy->SetParent(&GetObject(), true);
        }
    }
}

void ScaleGameOb::Describe(Type<ScaleGameOb>& type) {
    type.Field("ScaleOnstart", &ScaleGameOb::ScaleOnstart)
        .Field("To", &ScaleGameOb::To)
        .Field("InTimeOnStart", &ScaleGameOb::InTimeOnStart)
        .Field("AfterTime", &ScaleGameOb::AfterTime)
        .Field("InTime", &ScaleGameOb::InTime)
        .Field("TimeAffter", &ScaleGameOb::TimeAffter)
        .Field("TimeToScale", &ScaleGameOb::TimeToScale)
        .Field("ControllYOnStart", &ScaleGameOb::ControllYOnStart)
        .Field("YInTime", &ScaleGameOb::YInTime)
        .Field("FromY", &ScaleGameOb::FromY)
        .Field("MoveYType", &ScaleGameOb::MoveYType)
        .Field("SpriteFadeAffter", &ScaleGameOb::SpriteFadeAffter)
        .Field("spriteRenderer", &ScaleGameOb::spriteRenderer);
}

void ScaleGameOb::OnEnable() {
    Delay(0, [this] { StartLate(); });
}

void ScaleGameOb::StartLate() {
    Object& object = GetObject();
    // The object may have been deactivated between its enable and this call; no tween is started
    // then.
    if (!object.IsActiveSelf()) return;
    if (ScaleOnstart) TweenExtention::Scale(object, {0, 0}, To, InTimeOnStart);
    if (AfterTime) ScaleTo0(object, TimeAffter, TimeToScale);
    if (SpriteFadeAffter) {
        TweenSpec fade;
        fade.duration = TimeToScale;
        // Captures the sprite reference itself and not this component, so the callback needs only
        // the sprite to be alive.
        fade.update = [shown = spriteRenderer](float v) {
            if (Sprite* sprite = shown.Get()) sprite->colour.a = 1 - v;
        };
        GetApp().GetTweens().Start(&object, std::move(fade));
    }
    if (ControllYOnStart) {
        // The present local height is where the move ends, and FromY is an offset from it: y = 2
        // with FromY = -1 moves from 1 to 2.
        float y = object.LocalPosition().y;
        TweenSpec move;
        move.ease = MoveYType;
        TweenExtention::MoveLocalY(object, y + FromY, y, YInTime, move);
    }
}

void ScaleGameObTo0InTime::Describe(Type<ScaleGameObTo0InTime>& type) {
    type.Field("InTime", &ScaleGameObTo0InTime::InTime)
        .Field("TimeAffter", &ScaleGameObTo0InTime::TimeAffter)
        .Field("TimeToScale", &ScaleGameObTo0InTime::TimeToScale);
}

void ScaleGameObTo0InTime::OnEnable() {
    Delay(0, [this] {
        // Checked when the delayed call runs, so an object switched off right after its enable
        // keeps its scale.
        if (GetObject().IsActiveSelf()) ScaleTo0(GetObject(), TimeAffter, TimeToScale);
    });
}

void UnParent::OnEnable() {
    // Runs on each enable, so an object that was given a parent again while disabled is detached
    // anew.
    Delay(0, [this] { GetObject().SetParent(nullptr, true); });
}

MD_COMPONENT(AutoMovingObject);
MD_COMPONENT(AutoSpawnInTime);
MD_COMPONENT(BackToParentAffterTime);
MD_COMPONENT(BackgroundRandom);
MD_COMPONENT(DisableOnAwke);
MD_COMPONENT(EnableGameObEditor);
MD_COMPONENT(EnableImageAffterTime);
MD_COMPONENT(MoveToTarget);
MD_COMPONENT(OnlyEditor);
MD_COMPONENT(RandomGrass);
MD_COMPONENT(ScaleGameOb);
MD_COMPONENT(ScaleGameObTo0InTime);
MD_COMPONENT(UnParent);

}  // namespace md
