// The one log of the program. Lines go to every sink; the engine's own sink counts errors,
// and a test fails when anything logged an exception.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace md {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warn(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    /// An exception caught where the engine calls into game code: always a defect.
    static void Exception(std::string_view where, std::string_view what);

    static void Write(LogLevel level, std::string text);

    /// Adds a sink and returns its id; sinks run on the thread that logs.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Whether lines also go to standard error (on by default).
    static void SetEcho(bool echo);
    static int ExceptionCount();
    static int ErrorCount();
};

}  // namespace md
