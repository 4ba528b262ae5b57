// Thin wrappers over the log: a print with a label, the Roman numerals of levels 1 to 5, the
// monster registry's trace hook (switched off) and a guard against endless loops.
#pragma once

#include <string>
#include <string_view>

#include "base/Log.h"

namespace md {

class DebugMaster {
public:
    static void Print(std::string_view text) { Log::Info("{}", text); }
    /// The object's text (nothing when empty), a blank, then the label.
    static void Print(std::string_view object, std::string_view text) { Log::Info("{} {}", object, text); }
    /// "I" to "V" for 1 to 5; empty otherwise.
    static std::string CovertToRomandNumber(int number) {
        static constexpr const char* Numerals[] = {"I", "II", "III", "IV", "V"};
        return number >= 1 && number <= 5 ? Numerals[number - 1] : "";
    }
};

/// The monster registry's trace, off in every build.
class MonsterTrace {
public:
    static constexpr bool debugMonsterSystem = false;
    static void MS(std::string_view) {}
};

class LogControll {
public:
    /// Counts down; true while the counter stays at 0 or above, else logs "Loop Infinity".
    static bool AntiInfinityLoop(int& counter) {
        if (--counter >= 0) return true;
        Log::Error("Loop Infinity");
        return false;
    }
};

}  // namespace md
