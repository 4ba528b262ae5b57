/*
 * Attaches the ending of a backend call to its task and swaps single characters in keys. Both task
 * helpers go through Then and return what it returns, so further continuations can be added.
 */
#include "game/online/backend/BackendUtility.h"

#include <algorithm>

#include "base/Log.h"

namespace md {

const BackendTask& BackendUtility::OnComplete(const BackendTask& process, Action onComplete, Action onError,
                                              bool autoDispose) {
    return process.Then([onComplete = std::move(onComplete), onError = std::move(onError)](const BackendResult& r) {
        if (!r.ok) {
            if (!r.error.empty()) Log::Warn("{}", r.error);
            if (onError) onError();
            return;
        }
        Log::Info("success");
        if (onComplete) onComplete();
    });
}

const BackendTask& BackendUtility::DebugTask(const BackendTask& process) {
    return process.Then([](const BackendResult& result) {
        if (result.ok)
            Log::Info("success");
        else
            Log::Warn("{}", result.error);
    });
}

std::string BackendUtility::ReplaceDot(std::string input, char replace) {
    std::replace(input.begin(), input.end(), '.', replace);
    return input;
}

// Undoes ReplaceDot only if the text did not contain oldChar before: with '_', "a_b.c" becomes
// "a_b_c" and comes back as "a.b.c".
std::string BackendUtility::AddDot(std::string input, char oldChar) {
    std::replace(input.begin(), input.end(), oldChar, '.');
    return input;
}

}  // namespace md
