/*
 * Keeps a list of tweens and moves them on each Advance: elapsed time becomes a progress from 0 to
 * 1, which is eased and handed to the update callback. Ids only rise and entries are appended, so
 * the list stays sorted by id and can be bisected. Cancelling and finishing just set a done flag;
 * Advance erases flagged entries after its loop, so a callback may start or cancel tweens while
 * the loop runs.
 */
#include "engine/time/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Guard.h"
#include "engine/scene/Object.h"
#include "engine/time/Clock.h"

namespace md {

struct Tweens::Entry {
    TweenId id;
    Ref<Object> owner;
    // Tells a tween that never had an owner from one whose owner has gone, since the Ref gives
    // null for both.
    bool owned;
    TweenSpec spec;
    int64_t startFrame;
    // Includes the delay: with a delay of 1 and a duration of 2, an elapsed 2.5 is 1.5 into the
    // motion.
    double elapsed = 0;
    bool paused = false;
    bool done = false;
};

Tweens::Tweens(const Clock& clock) : clock(clock) {}
Tweens::~Tweens() = default;

TweenId Tweens::Start(Object* owner, TweenSpec spec) {
    TweenId id = nextId++;
    // Each entry has its own allocation, so the reference Advance holds stays valid when a
    // callback's Start makes the vector grow.
    entries.push_back(
        std::make_unique<Entry>(Entry{id, Ref<Object>(owner), owner != nullptr, std::move(spec), clock.FrameCount()}));
    return id;
}

TweenId Tweens::Punch(Object* owner, glm::vec2 strength, float duration, int vibrato, float elasticity,
                      std::function<void(glm::vec2)> update, bool unscaled) {
    TweenSpec spec;
    spec.duration = duration;
    spec.ease = Ease::Linear;
    spec.unscaled = unscaled;
    vibrato = std::max(1, vibrato);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // Out along strength, back past zero by elasticity, `vibrato` times, dying away to zero.
    spec.update = [=, update = std::move(update)](float t) {
        // With vibrato 2 and elasticity 0.5, t = 0.125 gives a swing of 1 and an offset of 0.875 ×
        // strength; t = 0.375 gives -1, cut to -0.5, and an offset of -0.3125 × strength.
        float swing = std::sin(t * std::numbers::pi_v<float> * 2 * static_cast<float>(vibrato));
        if (swing < 0) swing *= elasticity;
        update(strength * swing * (1 - t));
    };
    return Start(owner, std::move(spec));
}

Tweens::Entry* Tweens::FindEntry(TweenId id) const {
    auto found =
        std::lower_bound(entries.begin(), entries.end(), id,
                         [](const std::unique_ptr<Entry>& entry, TweenId wanted) { return entry->id < wanted; });
    // A done entry counts as missing even though it stays in the list until the next Advance.
    return found != entries.end() && (*found)->id == id && !(*found)->done ? found->get() : nullptr;
}

void Tweens::Cancel(TweenId id) {
    if (Entry* entry = FindEntry(id)) entry->done = true;
}

void Tweens::CancelOwner(const Object& owner) {
    for (auto& entry : entries)
        if (entry->owned && entry->owner.GetHandle() == owner.GetHandle()) entry->done = true;
}

void Tweens::CancelGroup(uint64_t group) {
    // Zero is the default group, so without this test it would cancel every ungrouped tween.
    if (group == 0) return;
    for (auto& entry : entries)
        if (entry->spec.group == group) entry->done = true;
}

void Tweens::Finish(Entry& entry, bool runComplete) {
    // Set before the callback, so that inside it the tween no longer counts as running and
    // completing it again does nothing.
    entry.done = true;
    if (runComplete && entry.spec.complete) Guarded([] { return std::string("Tween.complete"); }, entry.spec.complete);
}

namespace {

// Where a tween that has run all its loops rests: a ping-pong of an even count is back at 0.
float FinalProgress(const TweenSpec& spec) {
    // Two ping-pong loops go up and down and rest at 0; three rest at 1.
    bool back = spec.loopKind == LoopKind::PingPong && spec.loops > 0 && spec.loops % 2 == 0;
    return back ? 0.0f : 1.0f;
}

}  // namespace

void Tweens::Complete(TweenId id) {
    Entry* entry = FindEntry(id);
    if (!entry) return;
    // The target gets its resting value before the completion runs. If the update fails, the tween
    // ends without its completion.
    if (entry->spec.update) {
        float value = Evaluate(entry->spec.ease, FinalProgress(entry->spec));
        if (!Guarded([] { return std::string("Tween.update"); }, [&] { entry->spec.update(value); })) {
            entry->done = true;
            return;
        }
    }
    Finish(*entry, true);
}

void Tweens::SetPaused(TweenId id, bool paused) {
    if (Entry* entry = FindEntry(id)) entry->paused = paused;
}

bool Tweens::IsRunning(TweenId id) const { return FindEntry(id) != nullptr; }

bool Tweens::Animates(TweenId id, const Object& owner) const {
    Entry* entry = FindEntry(id);
    return entry && entry->owned && entry->owner.GetHandle() == owner.GetHandle();
}

void Tweens::Advance() {
    int64_t frame = clock.FrameCount();
    double scaled = clock.DeltaTime(), unscaled = clock.UnscaledDeltaTime();
    // By index: a callback may start tweens, which move from the next frame.
    size_t count = entries.size();
    for (size_t i = 0; i < count; i++) {
        Entry& entry = *entries[i];
        if (entry.done || entry.paused || entry.startFrame >= frame) continue;
        if (entry.owned && !entry.owner.Get()) {
            entry.done = true;  // its owner is gone: it ends without a word
            continue;
        }
        const TweenSpec& spec = entry.spec;
        entry.elapsed += spec.unscaled ? unscaled : scaled;
        double active = entry.elapsed - spec.delay;
        if (active < 0) continue;
        bool finished;
        float progress;
        // Avoids dividing by zero: such a tween jumps to its resting value once the delay is over,
        // even when it loops for ever.
        if (spec.duration <= 0) {
            finished = true;
            progress = FinalProgress(spec);
        } else {
            double cycles = active / spec.duration;
            int64_t cycle = static_cast<int64_t>(std::floor(cycles));
            // A negative count never finishes, and 0 loops run as one.
            finished = spec.loops >= 0 && cycle >= std::max(1, spec.loops);
            if (finished) {
                progress = FinalProgress(spec);
            } else {
                // With a duration of 2, an active time of 2.5 is 1.25 cycles: cycle 1, progress
                // 0.25. A ping-pong runs odd cycles backwards, so it shows 0.75.
                progress = static_cast<float>(cycles - static_cast<double>(cycle));
                if (spec.loopKind == LoopKind::PingPong && cycle % 2 == 1) progress = 1 - progress;
            }
        }
        if (spec.update) {
            float value = Evaluate(spec.ease, progress);
            if (!Guarded([] { return std::string("Tween.update"); }, [&] { entry.spec.update(value); })) {
                entry.done = true;
                continue;
            }
        }
        if (finished) Finish(entry, true);
    }
    // Erasing waits until here because the loop goes by index; it also keeps the order that
    // FindEntry needs.
    std::erase_if(entries, [](const std::unique_ptr<Entry>& entry) { return entry->done; });
}

void Tweens::Clear() { entries.clear(); }

}  // namespace md
