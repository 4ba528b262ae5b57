// Routines and delayed calls on game time and on real time, with the game running or paused.
#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/scene/App.h"

namespace md {

namespace {

// The routine keeps a reference to the caller's variable across its wait, so that variable must
// outlive the routine. It stores the number of the frame in which it resumed. App::Current() needs
// an App::Scope to be in force at that moment.
Routine WaitGame(double seconds, int64_t& at) {
    co_await Seconds(seconds);
    at = App::Current().Time().FrameCount();
}

Routine WaitReal(double seconds, int64_t& at) {
    co_await RealSeconds(seconds);
    at = App::Current().Time().FrameCount();
}

// Both waits write to the same variable, and the later one wins. Run in turn they end at 15 + 15 =
// 30 frames; started together they would both end at 15.
Routine WaitNested(int64_t& at) {
    co_await WaitGame(0.25, at);
    co_await WaitGame(0.25, at);
}

Routine WaitUntilFrame(int64_t frame, int64_t& at) {
    // The frame number is copied into the condition, which is asked again until it holds. It reads
    // the frame count, not game time, so a pause does not hold it up.
    co_await Until([frame] { return App::Current().Time().FrameCount() >= frame; });
    at = App::Current().Time().FrameCount();
}

enum class Waiter { RoutineGame, RoutineReal, RoutineNested, RoutineUntil, DelayGame, DelayReal };

struct WaitCase {
    const char* story;
    Waiter waiter;
    float seconds;
    float timeScale;
    int64_t expectedFrame;  // -1: never within the test's two seconds
};

// On game time the expected frame is seconds × 60 / scale, so 0.5 s at double scale is frame 15.
// Real time leaves the scale out. The nested and the until cases do not read the seconds.
const WaitCase waits[] = {
    {"a routine waits on game time", Waiter::RoutineGame, 0.5f, 1, 30},
    {"a routine on game time stands still while paused", Waiter::RoutineGame, 0.5f, 0, -1},
    {"a routine on game time runs twice as fast at double scale", Waiter::RoutineGame, 0.5f, 2, 15},
    {"a routine on real time runs while paused", Waiter::RoutineReal, 0.5f, 0, 30},
    {"nested routines run one after the other", Waiter::RoutineNested, 0, 1, 30},
    {"a delayed call waits on game time", Waiter::DelayGame, 0.5f, 1, 30},
    {"a delayed call on game time stands still while paused", Waiter::DelayGame, 0.5f, 0, -1},
    {"a delayed call on real time runs while paused", Waiter::DelayReal, 0.5f, 0, 30},
    {"a delay of zero is the next frame, paused or not", Waiter::DelayGame, 0, 0, 1},
    {"a routine waiting zero seconds resumes next frame", Waiter::RoutineGame, 0, 1, 1},
    {"a routine waits until a condition holds, paused or not", Waiter::RoutineUntil, 0, 0, 10},
};

}  // namespace

class Waiting : public testing::TestWithParam<WaitCase> {};

TEST_P(Waiting, ResumesInTheRightFrame) {
    const WaitCase& c = GetParam();
    App app({});
    App::Scope scope(app);
    app.Time().SetTimeScale(c.timeScale);
    // Stays at -1 when the wait never ends, which is what the paused cases expect.
    int64_t at = -1;
    switch (c.waiter) {
    case Waiter::RoutineGame: app.Start(WaitGame(c.seconds, at)); break;
    case Waiter::RoutineReal: app.Start(WaitReal(c.seconds, at)); break;
    case Waiter::RoutineNested: app.Start(WaitNested(at)); break;
    case Waiter::RoutineUntil: app.Start(WaitUntilFrame(10, at)); break;
    case Waiter::DelayGame: app.Delay(c.seconds, [&] { at = app.Time().FrameCount(); }); break;
    case Waiter::DelayReal: app.DelayUnscaled(c.seconds, [&] { at = app.Time().FrameCount(); }); break;
    }
    // Two seconds of frames, far beyond the latest expected frame, 30.
    for (int i = 0; i < 120; i++) app.Step();
    EXPECT_EQ(at, c.expectedFrame) << c.story;
}

INSTANTIATE_TEST_SUITE_P(Cases, Waiting, testing::ValuesIn(waits));

TEST(Delays, AreDroppedWhenTheOwnerIsInactiveBeforeTheyAreDueAndCanBeLengthened) {
    App app({});
    App::Scope scope(app);
    Object* owner = app.CreateObject("owner");
    int dropped = 0, lengthened = 0;
    DelayedCall first = app.Delay(0.5f, [&] { dropped++; }, owner);
    DelayedCall second = app.Delay(0.5f, [&] { lengthened = static_cast<int>(app.Time().FrameCount()); });
    for (int i = 0; i < 10; i++) app.Step();
    // One inactive frame is enough: the call, due at frame 30, is dropped for good, and making the
    // owner active again does not bring it back.
    owner->SetActive(false);
    app.Step();
    owner->SetActive(true);
    // Adds to the time still left: 0.5 s + 0.5 s from the start is frame 60, within the 111 frames
    // stepped in all.
    second.Lengthen(0.5f);
    for (int i = 0; i < 100; i++) app.Step();
    EXPECT_EQ(dropped, 0);
    EXPECT_FALSE(first.Pending());
    EXPECT_EQ(lengthened, 60);
    EXPECT_FALSE(second.Pending());
}

// Runs up to its first co_await when it is started, so it counts one tick before any frame has
// passed.
Routine Ticks(int& ticks) {
    while (true) {
        ticks++;
        co_await NextFrame();
    }
}

Routine StopsItself(int& ticks) {
    ticks++;
    // The body is still running when it is stopped, so it must be able to go on to the co_await
    // below; the second tick must never come.
    App::Current().StopRoutine(1);  // the first routine started in this App: itself
    co_await NextFrame();
    ticks++;
}

Routine Throws(int& ticks) {
    ticks++;
    co_await NextFrame();
    throw std::runtime_error("broken on purpose");
}

TEST(Routines, StopByIdOrOwnerEvenFromInsideAndAnExceptionEndsOnlyThatRoutine) {
    App app({});
    App::Scope scope(app);
    int self = 0, ticking = 0, owned = 0, throwing = 0;
    RoutineId selfId = app.Start(StopsItself(self));
    // StopsItself names its own id as 1, so it has to be the first routine started.
    ASSERT_EQ(selfId, 1u);
    RoutineId tickId = app.Start(Ticks(ticking));
    Object* owner = app.CreateObject("owner");
    app.Start(Ticks(owned), owner);
    Log::SetEcho(false);
    // The count is a running total that other tests may have raised, so only the difference is
    // compared.
    int exceptions = Log::ExceptionCount();
    app.Start(Throws(throwing));
    for (int i = 0; i < 3; i++) app.Step();
    Log::SetEcho(true);
    app.StopRoutine(tickId);
    app.StopRoutines(*owner);
    for (int i = 0; i < 3; i++) app.Step();
    EXPECT_EQ(self, 1);
    EXPECT_EQ(ticking, 4) << "once at the start and once in each of three frames";
    EXPECT_EQ(owned, 4);
    EXPECT_EQ(throwing, 1);
    EXPECT_EQ(Log::ExceptionCount(), exceptions + 1);
    // Nothing may be left behind by any of the four endings: stopped from inside, stopped by id,
    // stopped through the owner, and ended by an exception.
    EXPECT_EQ(app.Routines().Count(), 0u);
}

}  // namespace md

namespace md {

Routine ThrowsLater() {
    co_await NextFrame();
    throw std::runtime_error("broken on purpose");
}

// The exception comes out of the co_await and nothing here catches it, so the increment is never
// reached.
Routine AwaitsAThrower(int& after) {
    co_await ThrowsLater();
    after++;
}

/// Ticks a routine from OnEnable, as game code does.
class Ticker : public Component {
public:
    void OnEnable() override { Start(Count()); }
    int ticks = 0;

private:
    // The routine uses the component's own members after each wait, so it must not outlive the
    // component.
    Routine Count() {
        while (true) {
            ticks++;
            co_await NextFrame();
        }
    }
};
MD_COMPONENT(Ticker);

TEST(Routines, AnExceptionInANestedRoutineEndsTheWholeRoutine) {
    App app({});
    App::Scope scope(app);
    int after = 0;
    Log::SetEcho(false);
    int exceptions = Log::ExceptionCount();
    RoutineId id = app.Start(AwaitsAThrower(after));
    for (int i = 0; i < 3; i++) app.Step();
    Log::SetEcho(true);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(app.RoutineRunning(id));
    // Two routines end, but the exception is logged once, not once for each level.
    EXPECT_EQ(Log::ExceptionCount(), exceptions + 1);
}

TEST(Routines, AComponentsRoutineEndsWhenItsObjectIsDeactivated) {
    App app({});
    App::Scope scope(app);
    Object* object = app.CreateObject("object");
    Ticker* ticker = object->Add<Ticker>();
    app.Step();
    object->SetActive(false);
    for (int i = 0; i < 3; i++) app.Step();
    // One tick when the routine starts and one in the next frame; the three inactive frames add
    // none.
    EXPECT_EQ(ticker->ticks, 2);
    object->SetActive(true);  // OnEnable starts a fresh one
    app.Step();
    // The fresh routine adds two in the same way. Were the old one still alive, there would be
    // more ticks and a count of 2 below.
    EXPECT_EQ(ticker->ticks, 4);
    EXPECT_EQ(app.Routines().Count(), 1u);
}

}  // namespace md
