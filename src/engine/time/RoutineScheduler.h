// Runs the App's routines: resumes each once a frame when what it waits for holds, in the
// order they were started, and frees a stopped routine only once it is not running.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace md {

class Clock;
class Component;
class Object;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock);
    ~RoutineScheduler();

    /// Runs the routine at once up to its first wait. owner null: the App owns it. starter:
    /// the component that started it, whose destruction also ends it.
    RoutineId Start(Routine routine, Object* owner, Component* starter);
    void Stop(RoutineId id);
    void StopOwner(const Object& owner);
    void StopStarter(const Component& starter);
    bool IsRunning(RoutineId id) const;
    size_t Count() const;

    /// Called by the App once a frame, after OnFrame.
    void Advance();
    /// Destroys every routine; only when none runs (the App's end).
    void Clear();

    /// Records what the routine being resumed on this thread now waits for, and in which of
    /// its nested routines.
    static void SetWait(std::coroutine_handle<> leaf, WaitCondition condition);

    struct State;  // one started routine (defined in the .cpp)

private:
    void Resume(State& state);
    bool Due(State& state, float scaledDelta, float unscaledDelta);
    void Sweep();

    const Clock& clock;
    std::vector<std::unique_ptr<State>> states;
    RoutineId nextId = 1;
    int running = 0;
};

}  // namespace md
