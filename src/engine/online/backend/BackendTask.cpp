/*
 * Ends a task once and hands its continuations to the shared delivery queue, which runs them later
 * from Run. Copies of a task share one state, so finishing one copy ends them all. Each queued
 * call holds that state, which keeps the result alive until delivery.
 */
#include "engine/online/backend/BackendTask.h"

#include "engine/scene/Guard.h"

namespace md {

const BackendResult& BackendTask::Result() const {
    static const BackendResult pending{false, nullptr, "not finished", ""};
    return IsDone() ? state->result : pending;
}

BackendTask BackendTask::Make(std::weak_ptr<BackendDeliveries> deliveries) {
    BackendTask task;
    task.state = std::make_shared<State>();
    task.state->deliveries = std::move(deliveries);
    return task;
}

const BackendTask& BackendTask::Then(Continuation continuation) const {
    if (!state || !continuation) return *this;
    if (!state->done) {
        state->continuations.push_back(std::move(continuation));
    } else if (auto deliveries = state->deliveries.lock()) {
        // Queued even though the result is known, so that a continuation does not run inside Then.
        deliveries->Push([state = state, continuation = std::move(continuation)] { continuation(state->result); });
    }
    return *this;
}

void BackendTask::Finish(BackendResult result) const {
    if (!state || state->done) return;
    state->done = true;
    state->result = std::move(result);
    auto deliveries = state->deliveries.lock();
    if (!deliveries) return;
    for (Continuation& continuation : state->continuations)
        deliveries->Push([state = state, continuation = std::move(continuation)] { continuation(state->result); });
    state->continuations.clear();
}

void BackendDeliveries::Run() {
    std::vector<std::function<void()>> now;
    // The swap empties the queue first: a continuation that pushes more adds to the next run, not
    // to the list being walked.
    now.swap(due);
    for (auto& call : now) Guarded([] { return std::string("backend continuation"); }, call);
}

}  // namespace md
