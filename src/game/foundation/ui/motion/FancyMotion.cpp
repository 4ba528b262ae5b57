/*
 * Plays lists of steps, each animating one property of the object, by turning them into tweens.
 * The public entry points choose steps by tag, index or timeline position, and all of them end in
 * StartStep, which resolves the end points, checks the needed component and starts a tween whose
 * updates go through Write. CurrentValue is the reading counterpart of Write and packs a property
 * into a vec3 the same way. The tweens are owned by the object, so cancelling by owner also ends
 * tweens that TweenExtention started on it.
 */
#include "game/foundation/ui/motion/FancyMotion.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/Sprite.h"
#include "engine/scene/App.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/foundation/util/VectorMaster.h"

namespace md {

// Gives the ease that makes a swapped-ends tween retrace the forward one in time, since Out(v) = 1
// - In(1 - v). A quarter into the reverse, OutQuad is 0.4375, leaving 0.5625 of the way, which is
// InQuad at 0.75. Other eases come back unchanged, which is exact for a symmetric one such as
// Linear.
Ease MirrorEase(Ease ease) {
    switch (ease) {
    case Ease::InQuad: return Ease::OutQuad;
    case Ease::OutQuad: return Ease::InQuad;
    case Ease::InCubic: return Ease::OutCubic;
    case Ease::OutCubic: return Ease::InCubic;
    case Ease::InQuart: return Ease::OutQuart;
    case Ease::OutQuart: return Ease::InQuart;
    case Ease::InQuint: return Ease::OutQuint;
    case Ease::OutQuint: return Ease::InQuint;
    case Ease::InSine: return Ease::OutSine;
    case Ease::OutSine: return Ease::InSine;
    case Ease::InExpo: return Ease::OutExpo;
    case Ease::OutExpo: return Ease::InExpo;
    case Ease::InCirc: return Ease::OutCirc;
    case Ease::OutCirc: return Ease::InCirc;
    case Ease::InBounce: return Ease::OutBounce;
    case Ease::OutBounce: return Ease::InBounce;
    case Ease::InBack: return Ease::OutBack;
    case Ease::OutBack: return Ease::InBack;
    case Ease::InElastic: return Ease::OutElastic;
    case Ease::OutElastic: return Ease::InElastic;
    default: return ease;
    }
}

void FancyMotion::Describe(Type<FancyMotion>& type) {
    type.Field("action", &FancyMotion::action)
        .Field("StartLate", &FancyMotion::StartLate)
        .Field("reverseEaseInOut", &FancyMotion::reverseEaseInOut)
        .Field("DisableOnComplete", &FancyMotion::DisableOnComplete)
        .Method("Run", static_cast<void (FancyMotion::*)(const std::string&)>(&FancyMotion::Run))
        .Method("RunReverse", static_cast<void (FancyMotion::*)(const std::string&)>(&FancyMotion::RunReverse));
}

// Writes the default tag into an untagged step, so it needs a mutable step, and later reads of
// step.tag see the filled-in name.
const std::string& FancyMotion::TagOf(MotionAction& step) {
    if (step.tag.empty()) step.tag = DefaultTag;
    return step.tag;
}

void FancyMotion::OnEnable() {
    GetApp().GetTweens().CancelOwner(GetObject());
    // Only sets which tag a later SetTimeline or timeAction looks at; StartOnEnable goes by
    // callOnStart and starts such steps whatever their tag.
    selectTag = DefaultTag;
    if (StartLate)
        Delay(0, [this] { StartOnEnable(); });
    else
        StartOnEnable();
}

void FancyMotion::StartOnEnable() {
    for (MotionAction& step : action) {
        TagOf(step);
        if (step.callOnStart) Run(step);
    }
}

void FancyMotion::OnDisable() { GetApp().GetTweens().CancelOwner(GetObject()); }

void FancyMotion::Run(const std::string& tag) {
    selectTag = tag.empty() ? DefaultTag : tag;
    RunAll();
}

void FancyMotion::RunAll() {
    // Stops the previous run first, or old and new tweens would write the same property. The
    // overloads taking an index or a step do not cancel, so they add to what is playing.
    GetApp().GetTweens().CancelOwner(GetObject());
    for (MotionAction& step : action)
        if (TagOf(step) == selectTag) Run(step);
}

void FancyMotion::Run(int index) { Run(action.at(static_cast<size_t>(index))); }

TweenId FancyMotion::Run(const MotionAction& step) { return StartStep(step, step.delay, false, step.type); }

void FancyMotion::RunReverse(const std::string& tag) {
    selectTag = tag.empty() ? DefaultTag : tag;
    GetApp().GetTweens().CancelOwner(GetObject());
    std::vector<const MotionAction*> steps;
    for (MotionAction& step : action)
        if (TagOf(step) == selectTag) steps.push_back(&step);
    size_t n = steps.size();
    for (size_t k = 0; k < n; k++) {
        const MotionAction& step = *steps[k];
        Ease ease = reverseEaseInOut ? MirrorEase(step.type) : step.type;
        // Delays are handed out in opposite order: steps with delays 0, 0.5 and 1 run backwards
        // with 1, 0.5 and 0, so the step that came last starts first.
        StartStep(step, steps[n - 1 - k]->delay, true, ease);
    }
}

void FancyMotion::SetTimeline(float time, bool isPause) {
    // Setting the same time again leaves the running tweens alone.
    if (time == curTime) return;
    curTime = time;
    GetApp().GetTweens().CancelOwner(GetObject());
    for (MotionAction& step : action) {
        if (TagOf(step) != selectTag) continue;
        float elapsed = time - step.delay;
        if (elapsed <= 0) {
            // The step still lies ahead: with a delay of 1 and a time of 0.4 it waits another 0.6.
            StartStep(step, -elapsed, false, step.type, 0, isPause);
        } else {
            // The share of the step already played: delay 1, length 2 and time 2 give 0.5. A step
            // without length counts as finished, which also avoids dividing by zero. Looping steps
            // may exceed 1, and StartStep reduces that to a position within one pass.
            float gone = step.InTimeOnStart > 0 ? elapsed / step.InTimeOnStart : 1;
            if (step.loopType == MotionAction::LoopType::None) gone = std::min(gone, 1.f);
            StartStep(step, 0, false, step.type, gone, isPause);
        }
    }
}

std::vector<std::string> FancyMotion::GetTag() {
    std::vector<std::string> tags;
    // TagOf runs for each step before step.tag is pushed, so an untagged step is listed under the
    // default tag. Order is that of first appearance.
    for (MotionAction& step : action)
        if (std::find(tags.begin(), tags.end(), TagOf(step)) == tags.end()) tags.push_back(step.tag);
    return tags;
}

// End of the selected sequence: steps of length 1 with delays 0 and 0.5 give 1.5. A looping step
// counts as one pass, and no matching step gives 0.
float FancyMotion::timeAction() {
    float longest = 0;
    for (MotionAction& step : action)
        if (TagOf(step) == selectTag) longest = std::max(longest, step.delay + step.InTimeOnStart);
    return longest;
}

// Positions, sizes and scales use x and y, alphas use x, rotations use z and colours use all
// three. The exception for a missing component is part of the contract: StartStep calls this as a
// check, and the CopyTo methods turn it into false.
glm::vec3 FancyMotion::CurrentValue(MotionAction::Action kind) {
    using A = MotionAction::Action;
    Object& o = GetObject();
    switch (kind) {
    case A::Scale: return {o.Local().scale, 1};
    case A::MoveLocalAddition:
    case A::MoveLocal: return {o.LocalPosition(), 0};
    case A::FadeSprite: {
        Sprite* sprite = o.Get<Sprite>();
        if (!sprite) throw std::runtime_error("FancyMotion: a sprite fade needs a Sprite");
        return {sprite->colour.a, 0, 0};
    }
    case A::FadeImage: {
        UiImage* image = o.Get<UiImage>();
        if (!image) throw std::runtime_error("FancyMotion: an image step needs a UiImage");
        return {image->colour.a, 0, 0};
    }
    case A::ImageColor: {
        UiImage* image = o.Get<UiImage>();
        if (!image) throw std::runtime_error("FancyMotion: an image step needs a UiImage");
        return glm::vec3(image->colour);
    }
    case A::FadeText: {
        UiText* text = o.Get<UiText>();
        if (!text) throw std::runtime_error("FancyMotion: a text fade needs a UiText");
        return {text->colour.a, 0, 0};
    }
    case A::LocalRotateZ:
    case A::LocalRotateZAddition: return {0, 0, o.Local().rotation};
    case A::RectTransfromSize:
    case A::MoveLocalRect: {
        UiRect* rect = o.Get<UiRect>();
        if (!rect) throw std::runtime_error("FancyMotion: a rectangle step needs a UiRect");
        return {kind == A::RectTransfromSize ? rect->size : rect->position, 0};
    }
    }
    throw std::runtime_error("FancyMotion: unknown step kind");
}

// v is an eased value and can leave 0 to 1 with eases such as Back or Elastic. Size and text alpha
// clamp it first, so a size going from 100 to 200 stays at 200 for a v of 1.1.
void FancyMotion::Write(MotionAction::Action kind, glm::vec3 from, glm::vec3 to, float v) {
    using A = MotionAction::Action;
    Object& o = GetObject();
    auto lerp = [&](float a, float b) { return MathMaster::Lerp(a, b, v); };
    switch (kind) {
    case A::Scale: o.SetLocalScale({lerp(from.x, to.x), lerp(from.y, to.y)}); break;
    case A::MoveLocalAddition:
    case A::MoveLocal: o.SetLocalPosition({lerp(from.x, to.x), lerp(from.y, to.y)}); break;
    case A::FadeSprite:
        // Relies on the sprite StartStep stored; the other component kinds look theirs up at each
        // write.
        if (Sprite* sprite = spriteRenderer.Get()) sprite->colour.a = lerp(from.x, to.x);
        break;
    case A::FadeImage:
        // The image may be gone by now; the fade then does nothing.
        if (UiImage* image = o.Get<UiImage>()) image->colour.a = lerp(from.x, to.x);
        break;
    case A::ImageColor:
        // Keeps the present alpha, so a colour step and an image fade can run together.
        if (UiImage* image = o.Get<UiImage>()) image->colour = {VectorMaster::Lerp(from, to, v), image->colour.a};
        break;
    case A::LocalRotateZ: o.SetLocalRotation(lerp(from.z, to.z)); break;
    case A::LocalRotateZAddition: o.SetLocalRotation(o.Local().rotation + lerp(from.z, to.z)); break;
    case A::RectTransfromSize:
        if (UiRect* rect = o.Get<UiRect>()) {
            float c = std::clamp(v, 0.f, 1.f);
            rect->size = {MathMaster::Lerp(from.x, to.x, c), MathMaster::Lerp(from.y, to.y, c)};
        }
        break;
    case A::FadeText:
        if (UiText* text = o.Get<UiText>()) text->colour.a = MathMaster::Lerp(from.x, to.x, std::clamp(v, 0.f, 1.f));
        break;
    case A::MoveLocalRect:
        if (UiRect* rect = o.Get<UiRect>()) rect->position = {lerp(from.x, to.x), lerp(from.y, to.y)};
        break;
    }
}

TweenId FancyMotion::StartStep(const MotionAction& step, float delay, bool backwards, Ease ease, float startAt,
                               bool paused) {
    using A = MotionAction::Action;
    // Write would silently skip a kind its switch does not know, so a bad number is refused here
    // before anything changes.
    if (static_cast<int>(step.actionType) < 0 || static_cast<int>(step.actionType) > 10)
        throw std::runtime_error(fmt::format("FancyMotion: no step kind {}", static_cast<int>(step.actionType)));
    glm::vec3 from = backwards ? step.To : step.from;
    glm::vec3 to = backwards ? step.from : step.To;
    A kind = step.actionType;
    // Applied after the swap, so a backwards step also leaves from the present value and heads for
    // step.from.
    if (step.fromCurrentLocalPosition) {
        glm::vec3 current = CurrentValue(kind);
        if (kind == A::LocalRotateZ || kind == A::LocalRotateZAddition)
            from.z = current.z;
        else
            from = current;
    }
    // The end points are offsets from where the object is now, before any delay: at (5, 0),
    // offsets (0, 0) to (10, 0) run from (5, 0) to (15, 0).
    if (kind == A::MoveLocalAddition) {
        glm::vec3 at(GetObject().LocalPosition(), 0);
        from = VectorMaster::AddPos(at, from);
        to = VectorMaster::AddPos(at, to);
    }
    // The component the kind needs must be there when the step starts.
    if (kind == A::FadeSprite) {
        spriteRenderer = Get<Sprite>();
        if (!spriteRenderer) throw std::runtime_error("FancyMotion: a sprite fade needs a Sprite");
    } else if (kind != A::Scale && kind != A::MoveLocal && kind != A::MoveLocalAddition && kind != A::LocalRotateZ &&
               kind != A::LocalRotateZAddition) {
        // Called only for its exception; the value is not used.
        CurrentValue(kind);
    }
    // Takes effect at once, so during a delay the object already waits in its starting state.
    if (step.SetTransFromOnStart) {
        if (kind == A::LocalRotateZAddition)
            GetObject().SetLocalRotation(GetObject().Local().rotation + from.z);
        else
            Write(kind, from, from, 0);
    }
    TweenSpec spec;
    spec.duration = step.InTimeOnStart;
    spec.delay = std::max(delay, 0.f);
    spec.unscaled = true;
    // The ease is applied here rather than by the tween, so a timeline can start part-way.
    spec.ease = Ease::Linear;
    if (step.loopType != MotionAction::LoopType::None) {
        spec.loops = -1;
        spec.loopKind = step.loopType == MotionAction::LoopType::LoopPingpong ? LoopKind::PingPong : LoopKind::Restart;
    }
    // Drops the completed passes of a loop: 2.25 becomes 0.25.
    float offset = startAt - static_cast<float>(static_cast<int>(startAt));
    // A one-shot step keeps its 1, which the line above would turn into 0 and so show the start
    // instead of the end.
    if (step.loopType == MotionAction::LoopType::None) offset = std::min(startAt, 1.f);
    Ref<FancyMotion> self(this);
    // Linear progress is mapped onto the part still to play before easing: with an offset of 0.5,
    // half-way through the tween evaluates the ease at 0.75.
    spec.update = [self, kind, from, to, ease, offset](float linear) {
        if (FancyMotion* motion = self.Get())
            motion->Write(kind, from, to, Evaluate(ease, offset + (1 - offset) * linear));
    };
    // Each step's tween gets this callback, so the first one to complete switches the object off.
    if (DisableOnComplete)
        spec.complete = [self] {
            if (FancyMotion* motion = self.Get()) motion->GetObject().SetActive(false);
        };
    // Shows the reached state immediately, which is all a paused timeline gets, since no tween
    // follows.
    if (startAt > 0) Write(kind, from, to, Evaluate(ease, offset));
    // 0 is returned when no tween was started. A finished one-shot step leaves here too, so its
    // completion callback does not run.
    if (paused || (step.loopType == MotionAction::LoopType::None && startAt >= 1)) return 0;
    // Keeps the original pace: a one-shot step of length 2 entered at 0.25 has 1.5 left.
    if (offset > 0) spec.duration = step.InTimeOnStart * (1 - offset);
    return GetApp().GetTweens().Start(&GetObject(), std::move(spec));
}

// Stores the object's present value as the step's start. A bad index, an unknown kind or a missing
// component gives false and leaves the step as it was.
bool FancyMotion::CopyToFrom(int index) {
    if (index < 0 || index >= static_cast<int>(action.size())) return false;
    try {
        action[static_cast<size_t>(index)].from = CurrentValue(action[static_cast<size_t>(index)].actionType);
    } catch (const std::runtime_error&) {
        return false;
    }
    return true;
}

// The same for the step's end point, with the same failure cases.
bool FancyMotion::CopyToTo(int index) {
    if (index < 0 || index >= static_cast<int>(action.size())) return false;
    try {
        action[static_cast<size_t>(index)].To = CurrentValue(action[static_cast<size_t>(index)].actionType);
    } catch (const std::runtime_error&) {
        return false;
    }
    return true;
}

MD_COMPONENT(FancyMotion);

}  // namespace md
