// References to objects and components that cannot dangle: an index and a generation into the
// App's handle table. A destroyed target reads as empty; -> on an empty reference throws.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace md {

struct Handle {
    uint32_t index = 0;  // 0 is never used, so a default handle is empty
    uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};

/// Everything a Ref can point at: objects and components.
class Handled {
public:
    Handled() = default;
    Handled(const Handled&) = delete;
    Handled& operator=(const Handled&) = delete;
    virtual ~Handled() = default;

    Handle GetHandle() const { return handle; }

private:
    friend class HandleTable;
    Handle handle;
};

/// The slots behind every Ref of one App. Freed slots are reused with a new generation.
class HandleTable {
public:
    HandleTable() { slots.push_back({}); }

    void Add(Handled& target) {
        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back({});
        }
        slots[index].target = &target;
        target.handle = {index, slots[index].generation};
    }

    void Remove(Handled& target) {
        Handle handle = target.handle;
        if (Find(handle) != &target) return;
        slots[handle.index].target = nullptr;
        slots[handle.index].generation++;
        freeSlots.push_back(handle.index);
        target.handle = {};
    }

    Handled* Find(Handle handle) const {
        if (handle.index == 0 || handle.index >= slots.size()) return nullptr;
        const Slot& slot = slots[handle.index];
        return slot.generation == handle.generation ? slot.target : nullptr;
    }

private:
    struct Slot {
        Handled* target = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
};

/// The table of the App that is current on this thread (see App::Current).
HandleTable& CurrentHandles();

class EmptyReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle(target ? static_cast<const Handled*>(target)->GetHandle() : Handle{}) {}

    T* Get() const {
        if (handle.index == 0) return nullptr;
        return static_cast<T*>(CurrentHandles().Find(handle));
    }
    T* operator->() const {
        T* target = Get();
        if (!target) throw EmptyReference("empty reference");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return handle == other.handle; }
    bool operator==(const T* other) const { return Get() == other; }

    /// The same target seen as another type, or empty when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    Handle GetHandle() const { return handle; }
    void Reset() { handle = {}; }

private:
    Handle handle;
};

}  // namespace md
