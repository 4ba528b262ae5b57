// What every fuzz program shares: the environment the tests run in (no display, no sound card,
// the repository's content), quiet logs, and the rule that a reader answers bad input with a
// clear error: an exception logged while reading it is the program's fault, not the input's.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Log.h"

namespace md::fuzz {

inline void SetUpEnvironment() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("MORROWDEEP_CONTENT", MORROWDEEP_SOURCE_CONTENT, 0);
    setenv("MORROWDEEP_BAKED", MORROWDEEP_BAKED_CONTENT, 0);
    // MORROWDEEP_FUZZ_LOG=1 shows what the readers log, to see why an input was refused.
    const char* log = std::getenv("MORROWDEEP_FUZZ_LOG");
    Log::SetEcho(log && *log == '1');
}

/// Stops the run, so that the fuzzer keeps the input, when `fault` holds.
inline void Require(bool holds, std::string_view fault) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(fault.size()), fault.data());
    std::abort();
}

/// Fails when the input made anything log an exception.
class NoExceptions {
public:
    NoExceptions() : before(Log::ExceptionCount()) {}
    ~NoExceptions() { Require(Log::ExceptionCount() == before, "an exception was logged while reading the input"); }

private:
    int before;
};

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace md::fuzz
