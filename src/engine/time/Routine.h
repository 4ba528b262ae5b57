// Waiting is a coroutine. A Routine is started on an owner (an object, or the App) by
// Component::Start or App::Start, runs at once to its first wait, then advances once a frame
// after OnFrame, and ends with its owner. An exception inside it is logged and ends it.
// A routine is never destroyed while it runs: stopping marks it, and it is freed after it yields.
//
//     Routine Pulse() {
//         while (true) {
//             co_await Seconds(period);
//             blades->SetActive(!blades->IsActive());
//         }
//     }
//
// A lambda that captures must not itself be a coroutine: its captures die before the routine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace md {

using RoutineId = uint64_t;

/// What a suspended routine waits for. The scheduler checks it each frame.
struct WaitCondition {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until } kind = Kind::NextFrame;
    double seconds = 0;           // for the timed kinds: how long, from the frame after the wait
    std::function<bool()> until;  // for Until: resume once this holds
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        /// A routine awaited by another hands control back to it; a top routine stops here.
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::exception_ptr error;
        std::coroutine_handle<> continuation;  // a parent routine that co_awaits this one
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle handle) : handle(handle) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle) handle.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle); }
    Handle Release() { return std::exchange(handle, {}); }

    /// Awaiting a routine from another runs it at once as a part of the awaiting one, to its
    /// end; an exception in it goes on in the awaiting one.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept;
    void await_resume();

private:
    Handle handle;
};

// Awaitables. Each suspends the routine until its condition holds.
struct WaitAwaitable {
    WaitCondition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> routine) noexcept;
    void await_resume() const noexcept {}
};

/// Seconds of scaled game time: does not advance while the time scale is 0. Zero or less: next frame.
WaitAwaitable Seconds(double seconds);
/// Seconds of real time, for UI that moves while the game is paused.
WaitAwaitable RealSeconds(double seconds);
WaitAwaitable NextFrame();
/// Resumes in the first frame in which condition() is true, checked once a frame.
WaitAwaitable Until(std::function<bool()> condition);

}  // namespace md
