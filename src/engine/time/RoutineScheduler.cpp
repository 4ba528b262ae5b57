/*
 * Owns the started routines and moves them on, from Start up to the first wait and from Advance
 * after that. Resume notes the routine in a thread-local pointer, through which SetWait finds the
 * State to store the new wait in. Stopping only sets a mark, and Sweep frees marked and finished
 * routines once the running counter is back at 0. That counter covers both a resumed routine and
 * the whole pass of Advance, so code run from either may start or stop routines.
 */
#include "engine/time/RoutineScheduler.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Object.h"
#include "engine/time/Clock.h"

namespace md {
namespace {

constexpr double TimeEpsilon = 1e-9;

}  // namespace

// Owns the root coroutine only. Nested routines live in the frames of those that await them, so
// destroying the root takes them along, and leaf must not be destroyed by itself.
struct RoutineScheduler::State {
    RoutineId id = 0;
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // the innermost routine, where the wait is
    WaitCondition wait;
    double waited = 0;
    int64_t waitFrame = 0;  // a wait counts from the frame after it began
    Ref<Object> owner;
    bool owned = false;
    Ref<Component> starter;
    bool started = false;  // by a component
    bool stopped = false;
    bool finished = false;
    bool running = false;

    ~State() {
        if (root) root.destroy();
    }
};

namespace {

thread_local RoutineScheduler::State* resuming = nullptr;

std::string Where(const RoutineScheduler::State& state) {
    Object* owner = state.owner.Get();
    return owner ? "Routine on " + owner->Name() : std::string("Routine");
}

}  // namespace

RoutineScheduler::RoutineScheduler(const Clock& clock) : clock(clock) {}
// Defaulted here because destroying the states needs the full State type, which the header only
// declares.
RoutineScheduler::~RoutineScheduler() = default;

void RoutineScheduler::SetWait(std::coroutine_handle<> leaf, WaitCondition condition) {
    if (!resuming) return;
    resuming->leaf = leaf;
    resuming->wait = std::move(condition);
    resuming->waited = 0;
}

RoutineId RoutineScheduler::Start(Routine routine, Object* owner, Component* starter) {
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    auto made = std::make_unique<State>();
    State& state = *made;
    state.id = nextId++;
    state.root = handle;
    state.leaf = handle;
    state.owner = Ref<Object>(owner);
    state.owned = owner != nullptr;
    state.starter = Ref<Component>(starter);
    state.started = starter != nullptr;
    states.push_back(std::move(made));
    // Copied now, since Sweep frees the State at once if the routine ended without waiting.
    RoutineId id = state.id;
    Resume(state);
    Sweep();
    return id;
}

void RoutineScheduler::Resume(State& state) {
    // A routine may start another while it runs, so the outer one is put back afterwards;
    // otherwise its next wait would be lost.
    State* previous = resuming;
    resuming = &state;
    state.running = true;
    running++;
    state.leaf.resume();
    running--;
    state.running = false;
    resuming = previous;
    if (!state.root.done()) {
        state.waitFrame = clock.FrameCount();
        return;
    }
    state.finished = true;
    // The promise caught the exception, so resume did not throw. An error in a nested routine
    // reaches the root through await_resume, which is why only the root is checked.
    if (std::exception_ptr error = state.root.promise().error)
        Guarded([&] { return Where(state); }, [&] { std::rethrow_exception(error); });
}

// Adds this frame's step to waited, so it must be called at most once a frame for each routine.
// Seconds(0.05) begun in frame 10 at time scale 1 counts frames 11, 12 and 13 and is due in 13.
bool RoutineScheduler::Due(State& state, float scaledDelta, float unscaledDelta) {
    if (state.waitFrame >= clock.FrameCount()) return false;
    switch (state.wait.kind) {
    case WaitCondition::Kind::NextFrame: return true;
    case WaitCondition::Kind::GameSeconds:
        state.waited += scaledDelta;
        return state.waited + TimeEpsilon >= state.wait.seconds;
    case WaitCondition::Kind::RealSeconds:
        state.waited += unscaledDelta;
        return state.waited + TimeEpsilon >= state.wait.seconds;
    case WaitCondition::Kind::Until: {
        bool holds = false;
        if (!Guarded([&] { return Where(state) + " (Until)"; }, [&] { holds = state.wait.until(); }))
            state.stopped = true;
        // The condition may itself have stopped the routine, so the mark is checked again.
        return holds && !state.stopped;
    }
    }
    return false;
}

void RoutineScheduler::Advance() {
    float scaled = clock.DeltaTime(), unscaled = clock.UnscaledDeltaTime();
    running++;  // nothing is freed until the pass is over
    // Routines started during the pass have already run to their first wait and are left for the
    // next frame. The vector may grow meanwhile, but each State stays at its own address.
    size_t count = states.size();
    for (size_t i = 0; i < count; i++) {
        State& state = *states[i];
        if (state.stopped || state.finished) continue;
        if (state.owned) {
            Object* owner = state.owner.Get();
            // An inactive owner ends the routine for good rather than pausing it, while the
            // starter below only has to exist.
            if (!owner || !owner->IsActive()) state.stopped = true;
        }
        if (state.started && !state.starter.Get()) state.stopped = true;
        if (state.stopped || !Due(state, scaled, unscaled)) continue;
        Resume(state);
    }
    running--;
    Sweep();
}

void RoutineScheduler::Sweep() {
    // A coroutine may be destroyed only while suspended, and Advance relies on its indices, so
    // freeing waits for the outermost call.
    if (running > 0) return;
    std::erase_if(states, [](const std::unique_ptr<State>& state) {
        return (state->stopped || state->finished) && !state->running;
    });
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& state : states)
        if (state->id == id) state->stopped = true;
    Sweep();
}

void RoutineScheduler::StopOwner(const Object& owner) {
    Handle handle = owner.GetHandle();
    for (auto& state : states)
        if (state->owned && state->owner.GetHandle() == handle) state->stopped = true;
    Sweep();
}

void RoutineScheduler::StopStarter(const Component& starter) {
    Handle handle = starter.GetHandle();
    for (auto& state : states)
        if (state->started && state->starter.GetHandle() == handle) state->stopped = true;
    Sweep();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (auto& state : states)
        if (state->id == id) return !state->stopped && !state->finished;
    return false;
}

size_t RoutineScheduler::Count() const {
    return std::count_if(states.begin(), states.end(), [](auto& state) { return !state->stopped && !state->finished; });
}

void RoutineScheduler::Clear() {
    for (auto& state : states) state->stopped = true;
    Sweep();
}

}  // namespace md
