// A value that the game would call static, kept once per App so that several Apps can run in
// one process and a new App starts from the defaults:
//     static inline AppLocal<bool> isMultiplay{false};
#pragma once

#include <any>
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace md {

/// Storage for every AppLocal of one App, indexed by the AppLocal's number.
class AppLocalStore {
public:
    std::any& Slot(size_t index);

private:
    // A deque keeps every value where it is when the store grows: a small value lives inside
    // its std::any, so a vector's growth would move it under a reference that a caller holds.
    std::deque<std::any> slots;
};

AppLocalStore& CurrentAppLocals();
size_t NextAppLocalIndex();

template <class T>
class AppLocal {
public:
    AppLocal() : AppLocal(T{}) {}
    template <class... Args>
    explicit AppLocal(Args&&... args) : initial(std::forward<Args>(args)...), index(NextAppLocalIndex()) {}

    T& Get() {
        std::any& slot = CurrentAppLocals().Slot(index);
        if (!slot.has_value()) slot.template emplace<T>(initial);
        return *std::any_cast<T>(&slot);
    }
    T& operator*() { return Get(); }
    T* operator->() { return &Get(); }
    operator T&() { return Get(); }
    AppLocal& operator=(const T& value) {
        Get() = value;
        return *this;
    }

private:
    T initial;
    size_t index;
};

}  // namespace md
