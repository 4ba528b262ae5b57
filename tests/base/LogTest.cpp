/*
 * Checks that a sink receives formatted lines until it is removed, and that an exception is both
 * logged and counted.
 */
#include <gtest/gtest.h>

#include "base/Log.h"

namespace md {

TEST(Log, SinksHearEveryLineAndExceptionsAreCounted) {
    std::vector<LogLine> heard;
    int sink = Log::AddSink([&](const LogLine& line) { heard.push_back(line); });
    Log::SetEcho(false);
    // Compared as a difference, since other tests may have logged exceptions before.
    int before = Log::ExceptionCount();
    Log::Info("loaded {} rooms", 3);
    Log::Exception("Spikes.OnFrame", "empty reference");
    Log::RemoveSink(sink);
    Log::Info("not heard");
    Log::SetEcho(true);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].text, "loaded 3 rooms");
    EXPECT_EQ(heard[1].level, LogLevel::Exception);
    EXPECT_EQ(Log::ExceptionCount(), before + 1);
}

}  // namespace md
