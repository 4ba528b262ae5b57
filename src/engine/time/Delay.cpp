/*
 * Keeps actions until their time is up and runs them from Advance. A DelayedCall holds just a
 * pointer to its Delays and an id, and looks the entry up on each use, so a handle whose call is
 * gone does nothing and reads false or 0; the Delays must outlive its handles. Cancelling only
 * marks an entry done, and Advance erases the marked ones after its loop, so positions hold while
 * actions run.
 */
#include "engine/time/Delay.h"

#include <algorithm>

#include "engine/scene/Guard.h"
#include "engine/scene/Object.h"
#include "engine/time/Clock.h"

namespace md {
namespace {

constexpr double TimeEpsilon = 1e-9;

}  // namespace

void DelayedCall::Lengthen(float seconds) const {
    if (delays) delays->Lengthen(id, seconds);
}
void DelayedCall::Cancel() const {
    if (delays) delays->Cancel(id);
}
bool DelayedCall::Pending() const { return delays && delays->Pending(id); }
float DelayedCall::Remaining() const { return delays ? delays->Remaining(id) : 0; }

DelayedCall Delays::Add(Object* owner, float seconds, std::function<void()> action, bool unscaled) {
    uint64_t id = nextId++;
    // The owned flag is kept apart from the Ref, so that a call added without an owner is not
    // dropped like one whose owner is gone.
    entries.push_back(Entry{id, Ref<Object>(owner), owner != nullptr, std::max(0.0f, seconds), unscaled,
                            clock.FrameCount(), std::move(action)});
    return DelayedCall(this, id);
}

Delays::Entry* Delays::FindEntry(uint64_t id) {
    // Entries stay in the order of their ids.
    auto found = std::lower_bound(entries.begin(), entries.end(), id,
                                  [](const Entry& entry, uint64_t wanted) { return entry.id < wanted; });
    // A marked entry counts as gone even before it is erased, so Pending is already false inside
    // the call's own action.
    return found != entries.end() && found->id == id && !found->done ? &*found : nullptr;
}

const Delays::Entry* Delays::FindEntry(uint64_t id) const { return const_cast<Delays*>(this)->FindEntry(id); }

void Delays::Lengthen(uint64_t id, float seconds) {
    if (Entry* entry = FindEntry(id)) entry->remaining += seconds;
}

void Delays::Cancel(uint64_t id) {
    if (Entry* entry = FindEntry(id)) entry->done = true;
}

bool Delays::Pending(uint64_t id) const { return FindEntry(id) != nullptr; }

float Delays::Remaining(uint64_t id) const {
    const Entry* entry = FindEntry(id);
    return entry ? static_cast<float>(std::max(0.0, entry->remaining)) : 0.0f;
}

void Delays::CancelOwner(const Object& owner) {
    for (Entry& entry : entries)
        if (entry.owned && entry.owner.GetHandle() == owner.GetHandle()) entry.done = true;
}

void Delays::Advance() {
    int64_t frame = clock.FrameCount();
    double scaled = clock.DeltaTime(), unscaled = clock.UnscaledDeltaTime();
    // By index: an action may add calls, which wait for the next frame.
    size_t count = entries.size();
    for (size_t i = 0; i < count; i++) {
        if (entries[i].done || entries[i].addedFrame >= frame) continue;
        if (entries[i].owned) {
            Object* owner = entries[i].owner.Get();
            if (!owner || !owner->IsActive()) {
                entries[i].done = true;
                continue;
            }
        }
        entries[i].remaining -= entries[i].unscaled ? unscaled : scaled;
        if (entries[i].remaining > TimeEpsilon) continue;
        entries[i].done = true;
        // Moved out, and the label built, before the run: the action may add calls, which can move
        // the entries in memory, or destroy its owner.
        std::function<void()> action = std::move(entries[i].action);
        Object* owner = entries[i].owned ? entries[i].owner.Get() : nullptr;
        std::string where = owner ? "Delay on " + owner->Name() : std::string("Delay");
        if (action) Guarded([&] { return where; }, action);
    }
    std::erase_if(entries, [](const Entry& entry) { return entry.done; });
}

}  // namespace md
