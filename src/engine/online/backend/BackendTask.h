// A backend request in flight. It ends once, with an answer or a failure, and its continuations
// then run at the start of a frame, in the order they were attached; never from another
// thread, and never inside the call that started the request.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/Message.h"

namespace md {

struct BackendResult {
    bool ok = false;
    Json value;         // the answer (null for writes and for a path that holds nothing)
    std::string error;  // why it failed
    /// What kind of failure: the server's code ("refused", "wrongCredentials"...) when it
    /// turned the request down, Unreachable when no answer came.
    std::string code;

    static constexpr const char* Unreachable = "unreachable";
    bool Unanswered() const { return !ok && code == Unreachable; }
};

class BackendDeliveries;

class BackendTask {
public:
    using Continuation = std::function<void(const BackendResult&)>;

    BackendTask() = default;

    bool IsValid() const { return state != nullptr; }
    bool IsDone() const { return state && state->done; }
    bool IsOk() const { return IsDone() && state->result.ok; }
    const BackendResult& Result() const;
    /// Runs in a frame once the task has ended; in the next frame when it already has.
    const BackendTask& Then(Continuation continuation) const;

    // For the client.
    static BackendTask Make(std::weak_ptr<BackendDeliveries> deliveries);
    void Finish(BackendResult result) const;

private:
    struct State {
        std::weak_ptr<BackendDeliveries> deliveries;
        bool done = false;
        BackendResult result;
        std::vector<Continuation> continuations;
    };
    std::shared_ptr<State> state;
};

/// The continuations due, run by the client at the start of a frame.
class BackendDeliveries {
public:
    void Push(std::function<void()> call) { due.push_back(std::move(call)); }
    /// Runs what is due, each guarded; what they attach to ended tasks runs in the next frame.
    void Run();

private:
    std::vector<std::function<void()>> due;
};

}  // namespace md
