/*
 * Passes control between nested routines and hands their waits to the scheduler. Awaiting a
 * routine stores the awaiting one as its continuation and switches to it; its end switches back,
 * and await_resume rethrows what it threw. Seconds, Until and the like only fill a WaitCondition,
 * which takes effect when awaited.
 */
#include "engine/time/Routine.h"

#include "engine/time/RoutineScheduler.h"

namespace md {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    std::coroutine_handle<> continuation = finished.promise().continuation;
    // With no parent to go back to, the no-op handle returns control to whoever called resume.
    return continuation ? continuation : std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting) noexcept {
    handle.promise().continuation = awaiting;
    return handle;
}

void Routine::await_resume() {
    if (handle && handle.promise().error) std::rethrow_exception(handle.promise().error);
}

void WaitAwaitable::await_suspend(std::coroutine_handle<Routine::promise_type> routine) noexcept {
    RoutineScheduler::SetWait(routine, std::move(condition));
}

WaitAwaitable Seconds(double seconds) {
    WaitCondition condition;
    condition.kind = WaitCondition::Kind::GameSeconds;
    condition.seconds = seconds;
    return {std::move(condition)};
}

WaitAwaitable RealSeconds(double seconds) {
    WaitCondition condition;
    condition.kind = WaitCondition::Kind::RealSeconds;
    condition.seconds = seconds;
    return {std::move(condition)};
}

WaitAwaitable NextFrame() { return {WaitCondition{}}; }

WaitAwaitable Until(std::function<bool()> condition) {
    WaitCondition wait;
    wait.kind = WaitCondition::Kind::Until;
    wait.until = std::move(condition);
    return {std::move(wait)};
}

}  // namespace md
