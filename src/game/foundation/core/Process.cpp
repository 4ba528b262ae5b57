/*
 * Tracks one tween at a time so that starting another can replace it, and offers delayed actions
 * and a polled wait on a condition. The tween side keeps only an id, with None for nothing
 * tracked; the waits are independent of it, so Cancel does not stop them.
 */
#include "game/foundation/core/Process.h"

#include "base/Log.h"
#include "engine/scene/App.h"

namespace md {

TweenId Process::Run(TweenId tween) {
    Cancel();
    curProcess = tween;
    return tween;
}

// Cancels the earlier tween only if it animates this object. One that animates something else runs
// on, but is no longer tracked, so a later Cancel will not reach it.
TweenId Process::Run(const Object& object, TweenId tween) {
    Tweens& tweens = App::Current().GetTweens();
    if (curProcess != None && tweens.Animates(curProcess, object)) tweens.Cancel(curProcess);
    curProcess = tween;
    return tween;
}

void Process::Cancel() {
    if (curProcess == None) return;
    App::Current().GetTweens().Cancel(curProcess);
    // Forgetting the id makes a second Cancel do nothing.
    curProcess = None;
}

void Process::Wait(std::function<void()> action, float time) { App::Current().Delay(time, std::move(action)); }

void Process::Wait(Object& owner, std::function<void()> action, float time) {
    App::Current().Delay(time, std::move(action), &owner);
}

// Arguments by value: the routine keeps them alive while it waits.
Routine Process::WaitForSec(std::function<void()> action, float time) {
    co_await Seconds(time);
    if (action) action();
}

// Times are turned into seconds of unscaled time, so 200 ms becomes 0.2. A negative timeout sets
// no deadline, and the first check is due at once.
Process::ConditionWait Process::WaitUntil(std::function<bool()> condition, int frequencyMs, int timeoutMs) {
    const Clock& clock = App::Current().Time();
    double now = clock.UnscaledTime();
    // Shared by the poll and the returned wait, so the result in `held` can be read after the wait
    // ends.
    auto state = std::make_shared<ConditionWait::State>(ConditionWait::State{
        std::move(condition), frequencyMs / 1000.0, timeoutMs < 0 ? -1 : now + timeoutMs / 1000.0, now});
    auto poll = [state, &clock] {
        double at = clock.UnscaledTime();
        // Tested before the condition: on timeout the wait ends without asking again, and `held`
        // keeps the last check's result.
        if (state->deadline >= 0 && at >= state->deadline) return true;
        if (at < state->nextPoll) return false;
        state->nextPoll = at + state->frequency;
        try {
            state->held = state->condition();
        } catch (const std::exception& error) {
            Log::Error("wait until: the condition failed: {}", error.what());
            // A condition that throws ends the wait instead of being asked, and logged, at each
            // poll.
            return true;
        }
        return state->held;
    };
    return ConditionWait{state, Until(poll)};
}

}  // namespace md
