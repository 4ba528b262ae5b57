// The three times a game has: game time (scaled, advances in fixed frames), real time (the
// platform's monotonic clock) and calendar time (the platform's wall clock, which a player can
// set back). Game code reads them only here, never from the system.
#pragma once

#include <cstdint>

namespace md {

class Clock {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;
    static constexpr double PhysicsStepSeconds = 0.02;

    /// Seconds of game time since the App started; advances by DeltaTime each frame.
    double Time() const { return time; }
    /// This frame's game time step: FrameSeconds × TimeScale().
    float DeltaTime() const { return static_cast<float>(FrameSeconds * timeScale); }
    /// This frame's step unaffected by the time scale.
    float UnscaledDeltaTime() const { return static_cast<float>(FrameSeconds); }
    /// Game time that ignores the time scale, for UI motion.
    double UnscaledTime() const { return unscaledTime; }
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale < 0 ? 0 : scale; }
    int64_t FrameCount() const { return frameCount; }

    /// The platform's monotonic seconds: never goes back.
    double RealTime() const { return realTime; }
    /// Milliseconds since 1970 by the device's wall clock.
    int64_t CalendarMillis() const { return calendarMillis; }

    /// Called by the App at the start of each fixed frame.
    void AdvanceFrame(double platformRealTime, int64_t platformCalendarMillis) {
        time += FrameSeconds * timeScale;
        unscaledTime += FrameSeconds;
        frameCount++;
        realTime = platformRealTime;
        calendarMillis = platformCalendarMillis;
    }

    /// Physics time consumed so far; the App runs steps while it trails Time().
    double physicsTime = 0;

private:
    double time = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
    double realTime = 0;
    int64_t calendarMillis = 0;
};

}  // namespace md
