// Counts the log lines that begin with a text, for stories that expect a line to be logged.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/Log.h"

namespace md {

class LogCounter {
public:
    LogCounter() {
        sink = Log::AddSink([this](const LogLine& line) { lines.push_back(line.text); });
    }
    ~LogCounter() { Log::RemoveSink(sink); }
    LogCounter(const LogCounter&) = delete;
    LogCounter& operator=(const LogCounter&) = delete;
    int Count(std::string_view start) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& line) { return line.starts_with(start); }));
    }

private:
    int sink = 0;
    std::vector<std::string> lines;
};

}  // namespace md
