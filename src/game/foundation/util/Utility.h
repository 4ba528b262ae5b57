// Ranges, turning towards a target, random picks without repeats, list swaps and component
// look-ups that report whether they found something.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "base/Log.h"
#include "engine/scene/Object.h"
#include "game/foundation/random/RandV2.h"

namespace md {

class Utility {
public:
    static float Divide100(float x) { return x / 100; }
    static bool InRange(float x, float lower, float higer) { return lower <= x && x <= higer; }
    /// The bounds are in degrees, x in radians.
    static bool InRangeConvertDegToRad(float x, float lower, float higer) {
        return lower * DegToRad <= x && x <= higer * DegToRad;
    }
    /// Turns t about its z axis so that its local x axis points at the target.
    static void LookAt2DTarget(Object& t, glm::vec2 target);
    /// Turns t about its z axis by the angle of dir, relative to its current rotation.
    static void RoatateAtDir(Object& t, glm::vec2 dir);
    /// The force an explosion gives a body at bodyPosition: along the line from the explosion,
    /// falling linearly to nothing at the radius. The physics applies it to the body.
    static glm::vec2 ExplosionForce2D(glm::vec2 bodyPosition, float explosionForce, glm::vec2 explosionPosition,
                                      float explosionRadius);

    /// num entries drawn from a pool that refills from list when it runs dry, so no entry
    /// repeats before every entry has come once.
    template <class T>
    static std::vector<T> GetUnitElements(const std::vector<T>& list, int num) {
        std::vector<T> result;
        if (list.empty()) return result;
        std::vector<T> pool = list;
        for (int i = 0; i < num; i++) {
            if (pool.empty()) pool = list;
            int pick = RandV2::EngineRange(0, static_cast<int>(pool.size()));
            result.push_back(pool[static_cast<size_t>(pick)]);
            pool.erase(pool.begin() + pick);
        }
        return result;
    }

    /// Swaps two entries found by value (their first places); unchanged when either is absent.
    template <class T>
    static std::vector<T>& SwapValues(std::vector<T>& list, const T& a, const T& b) {
        auto at = std::find(list.begin(), list.end(), a);
        auto bt = std::find(list.begin(), list.end(), b);
        if (at != list.end() && bt != list.end()) std::iter_swap(at, bt);
        return list;
    }
    /// Exchanges two entries by index. A bad index logs the count and both indexes and leaves
    /// the list as it was.
    template <class T>
    static std::vector<T>& Swap(std::vector<T>& list, int indexA, int indexB) {
        int count = static_cast<int>(list.size());
        if (indexA < 0 || indexB < 0 || indexA >= count || indexB >= count) {
            Log::Error("{} {} {}", count, indexA, indexB);
            return list;
        }
        std::swap(list[static_cast<size_t>(indexA)], list[static_cast<size_t>(indexB)]);
        return list;
    }

    template <class T>
    static bool TryGetComponentInChildren(const Object& me, T*& t) {
        t = me.GetInChildren<T>(true);
        return t != nullptr;
    }
    template <class T>
    static bool TryGetComponentInParent(const Object& me, T*& t) {
        t = me.GetInParent<T>();
        return t != nullptr;
    }
    template <class T>
    static bool TryGetComponents(const Object& me, std::vector<T*>& t) {
        t = me.GetAll<T>();
        return !t.empty();
    }
    template <class T>
    static bool TryGetComponentsInChildren(const Object& me, std::vector<T*>& t) {
        t = me.GetAllInChildren<T>(true);
        return !t.empty();
    }
    template <class T>
    static bool TryGetComponentsInParent(const Object& me, std::vector<T*>& t) {
        t.clear();
        for (const Object* at = &me; at; at = at->Parent())
            for (T* found : at->GetAll<T>()) t.push_back(found);
        return !t.empty();
    }
    /// An editor marker; nothing in the running game.
    static void SetDirty(const Object&) {}

    static constexpr float DegToRad = 0.017453292f;
    static constexpr float RadToDeg = 57.29578f;
};

}  // namespace md
