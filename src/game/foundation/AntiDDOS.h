// A throttle that lets an action through at most once per gap: a button that must not be
// spammed, a message that must not flood the room. It runs on the device's monotonic clock, so
// neither pausing the game nor setting the calendar back changes the gap.
#pragma once

#include <optional>

namespace md {

class AntiDDOS {
public:
    explicit AntiDDOS(float miliGap) : miliGap(miliGap) {}

    /// True when the action may happen now, which restarts the gap; a refusal does not.
    bool ActionAllow();

private:
    float miliGap;
    std::optional<double> startTime;  // seconds on the monotonic clock; none: never allowed yet
};

}  // namespace md
