// Waiting is a coroutine. A Routine is started on an owner (an object, or the App) by
// Component::Start or App::Start, advances once a frame after OnFrame, and ends with its owner.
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

namespace md {

using RoutineId = uint64_t;

/// What a suspended routine waits for. The scheduler checks it each frame.
struct WaitCondition {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until, Child } kind = Kind::NextFrame;
    double seconds = 0;                    // for the timed kinds: how long, from the moment of the wait
    std::function<bool()> until;           // for Until: resume once this holds
    struct RoutineState* child = nullptr;  // for Child: resume once it has finished
};

class Routine {
public:
    struct promise_type {
        WaitCondition wait;
        std::exception_ptr error;
        std::coroutine_handle<> continuation;  // a parent routine that co_awaits this one
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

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

    /// Awaiting a routine from another runs it as a part of the awaiting one, to its end.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting) noexcept;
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
