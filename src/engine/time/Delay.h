// Delayed calls: an action after some game (or real) time, owned by an object or the App, and
// dropped when the owner is destroyed or inactive at any frame before it is due. The remaining
// delay can be lengthened while it runs.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Ref.h"

namespace md {

class Object;
class Delays;
class Clock;

/// A handle to one delayed call; stays safe to use after the call ran or was dropped.
class DelayedCall {
public:
    DelayedCall() = default;
    DelayedCall(Delays* delays, uint64_t id) : delays(delays), id(id) {}
    void Lengthen(float seconds) const;
    void Cancel() const;
    bool Pending() const;
    float Remaining() const;

private:
    Delays* delays = nullptr;
    uint64_t id = 0;
};

class Delays {
public:
    explicit Delays(const Clock& clock) : clock(clock) {}

    /// A delay of zero or less is due in the next frame, never in the current one.
    DelayedCall Add(Object* owner, float seconds, std::function<void()> action, bool unscaled = false);
    void Lengthen(uint64_t id, float seconds);
    void Cancel(uint64_t id);
    bool Pending(uint64_t id) const;
    float Remaining(uint64_t id) const;
    void CancelOwner(const Object& owner);

    /// Called by the App once a frame; runs what is due, in the order the calls were added.
    /// A call added in this frame counts its time from the next.
    void Advance();
    void Clear() { entries.clear(); }

private:
    struct Entry {
        uint64_t id;
        Ref<Object> owner;
        bool owned;
        double remaining;
        bool unscaled;
        int64_t addedFrame;
        std::function<void()> action;
        bool done = false;
    };
    Entry* FindEntry(uint64_t id);
    const Entry* FindEntry(uint64_t id) const;

    const Clock& clock;
    std::vector<Entry> entries;
    uint64_t nextId = 1;
};

}  // namespace md
