// Shortcuts that start one tween on an object and return its id, so callers can hand it to a
// Process handle. Most drive a value from 0 to 1 and place the object on every update, clamped
// to the end points, which leaves the other coordinates live (a move along y keeps whatever
// moves x) or follows a moving target. Each shortcut takes the TweenSpec to start from, so callers
// set the ease, delay, loops and completion on it; the shortcuts set none.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Ref.h"
#include "engine/time/Tween.h"

namespace md {

class Object;
class UiRect;

class TweenExtention {
public:
    static TweenId Move(Object& obj, glm::vec2 from, glm::vec2 to, float t, TweenSpec spec = {});
    static TweenId Move(Object& obj, glm::vec2 to, float t, TweenSpec spec = {});
    static TweenId AddMove(Object& obj, glm::vec2 to, float t, TweenSpec spec = {});
    /// Follows `to` while it moves: the object arrives where the target is at the end.
    static TweenId Move(Object& transform, const Object& to, float time, TweenSpec spec = {});
    static TweenId MoveLocal(Object& obj, glm::vec2 from, glm::vec2 to, float t, TweenSpec spec = {});
    /// On a UI rectangle's position; the tween belongs to the rectangle's object.
    static TweenId MoveLocal(UiRect& rectTransform, glm::vec2 from, glm::vec2 to, float t, TweenSpec spec = {});
    static TweenId MoveY(Object& obj, float from, float to, float t, TweenSpec spec = {});
    static TweenId MoveLocalY(Object& obj, float from, float to, float t, TweenSpec spec = {});
    static TweenId MoveLocalX(Object& obj, float from, float to, float t, TweenSpec spec = {});
    static TweenId moveLocalX(Object& obj, float from, float to, float t, TweenSpec spec = {}) {
        return MoveLocalX(obj, from, to, t, std::move(spec));
    }
    /// From `from` to `to` itself, not clamped.
    static TweenId RotateLocalZ(Object& obj, float from, float to, float t, TweenSpec spec = {});
    static TweenId RotateLocalZ(Object& obj, float to, float t, TweenSpec spec = {});
    /// Sets the scale to from at once, then tweens it to `to`.
    static TweenId Scale(Object& obj, glm::vec2 from, glm::vec2 to, float t, TweenSpec spec = {});
    /// Sets the scale to (from, 1) at once, then tweens x to `to`.
    static TweenId ScaleX(Object& obj, float from, float to, float t, TweenSpec spec = {});
    static void voidConvert(TweenId) {}

private:
    /// A 0-to-1 tween on obj whose clamped value goes to `apply` while obj lives.
    template <class F>
    static TweenId Drive(Object& obj, float t, TweenSpec spec, F apply);
};

}  // namespace md
