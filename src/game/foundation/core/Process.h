// The game's timer and tween handle. A Process holds at most one running tween: starting a new
// one cancels the old one without its completion. Its static helpers call an action after a
// delay of game time (dropped if a given object dies or goes inactive first), and wait until a
// condition holds, polling in the frame at a given interval up to a time-out.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/time/Routine.h"
#include "engine/time/Tween.h"

namespace md {

class Object;

class Process {
public:
    static constexpr TweenId None = 0;

    /// Cancels the held tween (without its completion) and holds this one.
    TweenId Run(TweenId tween);
    /// As Run, but the held tween is cancelled only if it animates `object`.
    TweenId Run(const Object& object, TweenId tween);
    void Cancel();
    TweenId Held() const { return curProcess; }
    static std::vector<Process> Arr(int length) { return std::vector<Process>(static_cast<size_t>(length)); }

    /// Calls action after `time` seconds of game time; paused while the time scale is 0.
    static void Wait(std::function<void()> action, float time);
    /// The same, dropped when `owner` is destroyed or inactive at any frame before the call.
    static void Wait(Object& owner, std::function<void()> action, float time);
    /// The routine behind both, for callers that run it themselves.
    static Routine WaitForSec(std::function<void()> action, float time);

    /// Awaitable: true once condition() holds, checked every `frequencyMs` of unscaled time;
    /// false when `timeoutMs` passes first (-1: never) or the condition throws, which is logged.
    struct ConditionWait;
    static ConditionWait WaitUntil(std::function<bool()> condition, int frequencyMs, int timeoutMs);

private:
    TweenId curProcess = None;
};

struct Process::ConditionWait {
    struct State {
        std::function<bool()> condition;
        double frequency, deadline, nextPoll;
        bool held = false;
    };
    std::shared_ptr<State> state;
    WaitAwaitable wait;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> routine) noexcept { wait.await_suspend(routine); }
    bool await_resume() const noexcept { return state->held; }
};

/// The same delayed calls with the arguments in other orders.
class ProcessExtention {
public:
    static void Wait(Object& owner, float time, std::function<void()> action) {
        Process::Wait(owner, std::move(action), time);
    }
    static void Wait(std::function<void()> action, float time) { Process::Wait(std::move(action), time); }
    static void Wait(float time, std::function<void()> action) { Process::Wait(std::move(action), time); }
    static Routine WaitForSec(std::function<void()> action, float time) {
        return Process::WaitForSec(std::move(action), time);
    }
};

}  // namespace md
