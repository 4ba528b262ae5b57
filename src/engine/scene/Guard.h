// Every call from the engine into component code goes through Guarded: an exception is logged
// with where it happened and the frame goes on.
#pragma once

#include <exception>
#include <string>

#include "base/Log.h"

namespace md {

/// Runs call; on an exception logs it with where() (built only then) and returns false.
template <class Where, class Call>
bool Guarded(Where&& where, Call&& call) noexcept {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        Log::Exception(where(), error.what());
    } catch (...) {
        Log::Exception(where(), "unknown exception");
    }
    return false;
}

}  // namespace md
