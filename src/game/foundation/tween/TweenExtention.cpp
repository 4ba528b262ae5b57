/*
 * Builds tweens whose update callback interpolates between two end points and writes the result to
 * an object, then starts them on the app's tween service with that object as owner. Moves go
 * through Drive, which clamps the progress value; rotation and scale build their callback
 * themselves and leave it unclamped. The callbacks hold a Ref rather than a plain reference,
 * because a tween can outlive its object. The duration and update in the caller's spec are
 * overwritten, and the rest is passed on.
 */
#include "game/foundation/tween/TweenExtention.h"

#include <algorithm>

#include "engine/scene/App.h"
#include "engine/ui/UiRect.h"

namespace md {

template <class F>
TweenId TweenExtention::Drive(Object& obj, float t, TweenSpec spec, F apply) {
    spec.duration = t;
    spec.update = [target = Ref<Object>(&obj), apply = std::move(apply)](float v) {
        // An update after the object was destroyed does nothing.
        if (Object* object = target.Get()) apply(*object, std::clamp(v, 0.f, 1.f));
    };
    return obj.GetApp().GetTweens().Start(&obj, std::move(spec));
}

TweenId TweenExtention::Move(Object& obj, glm::vec2 from, glm::vec2 to, float t, TweenSpec spec) {
    return Drive(obj, t, std::move(spec), [from, to](Object& o, float v) { o.SetPosition(from + (to - from) * v); });
}

TweenId TweenExtention::Move(Object& obj, glm::vec2 to, float t, TweenSpec spec) {
    // The start is read at the call, not when a delay in the spec runs out.
    return Move(obj, obj.Position(), to, t, std::move(spec));
}

TweenId TweenExtention::AddMove(Object& obj, glm::vec2 to, float t, TweenSpec spec) {
    // Here `to` is an offset: an object at (3, 4) given (1, 0) ends at (4, 4).
    return Move(obj, obj.Position() + to, t, std::move(spec));
}

TweenId TweenExtention::Move(Object& transform, const Object& to, float time, TweenSpec spec) {
    glm::vec2 from = transform.Position();
    // The start is fixed but the end is read at every update: from x = 0, a target at 10 gives 5
    // half-way, and if it has reached 20 by the end the object lands on 20. Once the target is
    // destroyed the object stays where it was last put.
    return Drive(transform, time, std::move(spec),
                 [from, target = Ref<Object>(const_cast<Object*>(&to))](Object& o, float v) {
                     if (const Object* at = target.Get()) o.SetPosition(from + (at->Position() - from) * v);
                 });
}

TweenId TweenExtention::MoveLocal(Object& obj, glm::vec2 from, glm::vec2 to, float t, TweenSpec spec) {
    return Drive(obj, t, std::move(spec),
                 [from, to](Object& o, float v) { o.SetLocalPosition(from + (to - from) * v); });
}

TweenId TweenExtention::MoveLocal(UiRect& rectTransform, glm::vec2 from, glm::vec2 to, float t, TweenSpec spec) {
    // The rectangle is looked up again at each update, so no reference to rectTransform outlives
    // this call.
    return Drive(rectTransform.GetObject(), t, std::move(spec), [from, to](Object& o, float v) {
        if (auto* rect = o.Get<UiRect>()) rect->position = from + (to - from) * v;
    });
}

TweenId TweenExtention::MoveY(Object& obj, float from, float to, float t, TweenSpec spec) {
    return Drive(obj, t, std::move(spec),
                 [from, to](Object& o, float v) { o.SetPosition({o.Position().x, from + (to - from) * v}); });
}

TweenId TweenExtention::MoveLocalY(Object& obj, float from, float to, float t, TweenSpec spec) {
    return Drive(obj, t, std::move(spec),
                 [from, to](Object& o, float v) { o.SetLocalPosition({o.LocalPosition().x, from + (to - from) * v}); });
}

TweenId TweenExtention::MoveLocalX(Object& obj, float from, float to, float t, TweenSpec spec) {
    // y is read back at each update instead of being captured, so a MoveLocalY running at the same
    // time is not overwritten.
    return Drive(obj, t, std::move(spec),
                 [from, to](Object& o, float v) { o.SetLocalPosition({from + (to - from) * v, o.LocalPosition().y}); });
}

TweenId TweenExtention::RotateLocalZ(Object& obj, float from, float to, float t, TweenSpec spec) {
    spec.duration = t;
    // Without the clamp an overshooting ease shows: from 0 to 90, a v of 1.1 gives 99. The
    // interpolation is purely numeric, so 350 to 10 runs down through 180.
    spec.update = [target = Ref<Object>(&obj), from, to](float v) {
        if (Object* o = target.Get()) o->SetLocalRotation(from + (to - from) * v);
    };
    return obj.GetApp().GetTweens().Start(&obj, std::move(spec));
}

TweenId TweenExtention::RotateLocalZ(Object& obj, float to, float t, TweenSpec spec) {
    return RotateLocalZ(obj, obj.Local().rotation, to, t, std::move(spec));
}

TweenId TweenExtention::Scale(Object& obj, glm::vec2 from, glm::vec2 to, float t, TweenSpec spec) {
    obj.SetLocalScale(from);
    spec.duration = t;
    spec.update = [target = Ref<Object>(&obj), from, to](float v) {
        if (Object* o = target.Get()) o->SetLocalScale(from + (to - from) * v);
    };
    return obj.GetApp().GetTweens().Start(&obj, std::move(spec));
}

TweenId TweenExtention::ScaleX(Object& obj, float from, float to, float t, TweenSpec spec) {
    // Only this first write forces y to 1; the updates read y back and keep whatever it has
    // become.
    obj.SetLocalScale({from, 1});
    spec.duration = t;
    spec.update = [target = Ref<Object>(&obj), from, to](float v) {
        if (Object* o = target.Get()) o->SetLocalScale({from + (to - from) * v, o->Local().scale.y});
    };
    return obj.GetApp().GetTweens().Start(&obj, std::move(spec));
}

}  // namespace md
