/*
 * Counts, prints and distributes log lines through one shared state. Info, Warn, Error and
 * Exception all end in Write, which takes the mutex to print and to copy the sink list, then calls
 * the sinks without it.
 */
#include "base/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace md {
namespace {

// Lines can come from the few threads that the platform layer runs, so the sink list is locked.
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool echo = true;
    // Atomic because Write raises the counters, and the getters read them, without the mutex.
    std::atomic<int> exceptions{0};
    std::atomic<int> errors{0};
};

LogState& State() {
    // Built on first use, which C++ makes thread-safe, so code that logs during static
    // initialization finds it ready.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    case LogLevel::Exception: return "exception: ";
    }
    return "";
}

}  // namespace

void Log::Exception(std::string_view where, std::string_view what) {
    Write(LogLevel::Exception, fmt::format("{}: {}", where, what));
}

void Log::Write(LogLevel level, std::string text) {
    LogState& state = State();
    if (level == LogLevel::Exception) state.exceptions++;
    if (level == LogLevel::Error) state.errors++;
    LogLine line{level, std::move(text)};
    // The sinks run from a copy after the lock is released, so a sink may itself log or add and
    // remove sinks; under the lock that would deadlock. In return, a sink removed meanwhile by
    // another thread can still get this line.
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(state.mutex);
        if (state.echo) std::fprintf(stderr, "%s%s\n", Prefix(level), line.text.c_str());
        for (auto& [id, sink] : state.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(line);
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.emplace_back(state.nextId, std::move(sink));
    // Ids count up from 1 and are not reused, so a stale id can't remove a newer sink.
    return state.nextId++;
}

void Log::RemoveSink(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](auto& entry) { return entry.first == id; });
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

int Log::ExceptionCount() { return State().exceptions; }
int Log::ErrorCount() { return State().errors; }

}  // namespace md
