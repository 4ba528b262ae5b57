// Small vector and placement helpers that the whole game uses: interpolation, component edits,
// random offsets and operations on an object's children. Positions are 2D; the engine has no z.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace md {

class Object;

class MathMaster {
public:
    /// (1 - t)·a + b·t, not clamped.
    static float Lerp(float a, float b, float t) { return (1 - t) * a + b * t; }
};

class VectorMaster {
public:
    template <class V>
    static V Lerp(const V& from, const V& to, float t) {
        return (1 - t) * from + t * to;
    }
    template <class V>
    static V& Lerp(V& res, const V& from, const V& to, float t) {
        res = Lerp(from, to, t);
        return res;
    }
    template <class V>
    static V Reverse(const V& v) {
        return -v;
    }
    static glm::vec4 ConvertToColor(glm::vec3 v) { return {v, 1}; }
    static glm::vec4& ConvertToColor(glm::vec3 v, glm::vec4& color) {
        color = {v, color.a};
        return color;
    }
    static void CorlorToVec(glm::vec4 color, glm::vec3& v) { v = glm::vec3(color); }
    static glm::vec2 position(const Object& obj);
    template <class V>
    static V SetX(V v, float x) {
        v.x = x;
        return v;
    }
    template <class V>
    static V SetY(V v, float y) {
        v.y = y;
        return v;
    }
    static glm::vec3 SetZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }
    static glm::vec3 Edit(glm::vec3, float x, float y, float z) { return {x, y, z}; }
    template <class V>
    static V AddX(V v, float x) {
        v.x += x;
        return v;
    }
    template <class V>
    static V AddY(V v, float y) {
        v.y += y;
        return v;
    }
    template <class V>
    static V AddXY(V v, float x, float y) {
        v.x += x, v.y += y;
        return v;
    }
    template <class V>
    static V AddPos(V v, float x, float y) {
        return AddXY(v, x, y);
    }
    /// w's z, if any, is ignored.
    template <class V, class W>
    static V AddPos(V v, const W& w) {
        return AddXY(v, w.x, w.y);
    }
    static bool InCircle(glm::vec3 a, glm::vec3 b, float r);
    static bool InCircle(glm::vec2 a, glm::vec2 b, float r) { return InCircle(glm::vec3(a, 0), glm::vec3(b, 0), r); }
    static glm::vec2 ToVector2(glm::vec3 v) { return {v.x, v.y}; }
    static Object& SetPosX(Object& transform, float x);
    static Object& SetLocalPosY(Object& transform, float y);
    static void SetX(Object& obj, float x) { SetPosX(obj, x); }
    /// The world position one unit along the object's right.
    static glm::vec2 RightAhead(const Object& transform);
    static void SetActiveAllChild(Object& transform, bool active);
    /// Destroys the direct children (only the active ones unless destroyDisabeObject). Every
    /// child is looked at once; destruction always happens at the end of the frame.
    static void DestroyAllChild(Object& transform, bool destroyImediate, bool destroyDisabeObject);
    /// pos + a uniform offset in [-range, range] per axis, drawn x, y (then z).
    static glm::vec3 RandPos(glm::vec3 pos, float range);
    static glm::vec2 RandPos(glm::vec2 pos, float range);
    /// pos + (±mx, ±my) with each magnitude in [min, max]: sign x, size x, sign y, size y.
    static glm::vec2 RangePosDonut(glm::vec2 pos, float min, float max);
};

}  // namespace md
