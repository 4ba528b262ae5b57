// The base of the long-lived scene services and panels: each is reached through its static
// `s()`, which finds the instance among the loaded scene's active objects on first use and
// remembers it. The slot holds a reference only, so an instance that dies with its scene reads
// as empty, and the next read searches again.
#pragma once

#include "engine/scene/App.h"
#include "engine/scene/AppLocal.h"

namespace md {

template <class T>
class Singleton : public Component {
public:
    static T* s() {
        if (T* held = slot->Get()) return held;
        T* found = App::Current().FindAny<T>();
        *slot = Ref<T>(found);
        return found;
    }
    static void SetS(T* instance) { *slot = Ref<T>(instance); }
    /// Destroys the component `s()` (not its object) at the end of the frame; it reads as gone
    /// at once. The engine frees nothing in the middle of a frame, so the immediate form is the
    /// same.
    static void Destroy() {
        if (T* held = s()) App::Current().Destroy(held);
    }
    static void DestroyImmediate() { Destroy(); }

private:
    static inline AppLocal<Ref<T>> slot{};
};

}  // namespace md
