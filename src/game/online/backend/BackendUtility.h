// The task helpers through which every backend call reports how it ended. Continuations run in
// the frame, never on another thread, and "success" is logged only for a success.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/online/backend/BackendTask.h"

namespace md {

class BackendUtility {
public:
    using Action = std::function<void()>;

    /// When the task ends: on failure logs its error and runs onError, on success logs
    /// "success" and runs onComplete; either may be empty. Tasks are shared and freed with
    /// their last holder, so the task stays usable whatever autoDispose says.
    static const BackendTask& OnComplete(const BackendTask& process, Action onComplete, Action onError = {},
                                         bool autoDispose = true);
    /// For writes whose outcome nobody waits for: logs the error of a failure, "success" for a
    /// success.
    static const BackendTask& DebugTask(const BackendTask& process);
    /// Lets an unobserved task go on by itself.
    static void DisposeTask(const BackendTask& process) {}

    static std::string ReplaceDot(std::string input, char replace);
    static std::string AddDot(std::string input, char oldChar);
    template <class Key, class Value>
    static void RenameKey(std::map<Key, Value>& dic, const Key& fromKey, const Key& toKey) {
        auto found = dic.find(fromKey);
        if (found == dic.end()) return;
        Value value = std::move(found->second);
        dic.erase(found);
        dic[toKey] = std::move(value);
    }
};

}  // namespace md
