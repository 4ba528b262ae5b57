/*
 * Checks Process, which holds a running tween and offers timed and conditional waits, and the
 * Singleton lookup. All of it runs on an App without the game around it, advanced by App::Step at
 * 60 steps a second. The tests count completions and polls over a known number of steps. The
 * Singleton tests change which instances exist or are active and ask again each time.
 */
#include <gtest/gtest.h>

#include "engine/scene/App.h"
#include "game/foundation/core/Process.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class SingletonProbe : public Singleton<SingletonProbe> {
public:
    static void Describe(Type<SingletonProbe>&) {}
};
MD_COMPONENT(SingletonProbe);

namespace {

class ProcessFixture : public ::testing::Test {
protected:
    ProcessFixture() : scope(app) {}
    void Frames(int count) {
        for (int i = 0; i < count; i++) app.Step();
    }
    // The App is declared before its scope, so it is built first and destroyed last; the scope
    // refers to it and must not outlive it.
    App app{AppConfig{}};
    App::Scope scope;
};

TEST_F(ProcessFixture, ANewTweenCancelsTheHeldOneWithoutItsCompletion) {
    Process process;
    int firstDone = 0, secondDone = 0;
    auto tween = [&](int& done) {
        TweenSpec spec;
        spec.duration = 0.1f;
        spec.complete = [&done] { done++; };
        return app.GetTweens().Start(nullptr, spec);
    };
    process.Run(tween(firstDone));
    // The second tween replaces the first before any step has run. Twenty steps last about 0.33 s,
    // long enough for both to complete if the first were still alive.
    process.Run(tween(secondDone));
    Frames(20);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    process.Cancel();
    EXPECT_EQ(process.Held(), Process::None);
}

TEST_F(ProcessFixture, AnOwnedWaitIsDroppedWhenItsOwnerWasInactiveAtAnyFrameBeforeIt) {
    Object* owner = app.CreateObject("owner");
    int calls = 0;
    Process::Wait(*owner, [&] { calls++; }, 0.2f);
    Frames(3);
    // One inactive step during the wait is enough to drop the call, even though the owner is
    // active again when it would be due.
    owner->SetActive(false);
    Frames(1);
    owner->SetActive(true);
    Frames(20);
    EXPECT_EQ(calls, 0);
    // The same wait without an owner does fire, which shows that 20 steps are long enough.
    Process::Wait([&] { calls++; }, 0.2f);
    Frames(20);
    EXPECT_EQ(calls, 1);
}

// Stores the outcome of a wait where the test can see it. An empty result means still waiting,
// which false could not express. The result is held by reference and must outlive the routine.
Routine AwaitCondition(std::function<bool()> condition, int frequency, int timeout, std::optional<bool>& result) {
    result = co_await Process::WaitUntil(std::move(condition), frequency, timeout);
}

TEST_F(ProcessFixture, WaitUntilPollsAtItsIntervalAndStopsAtItsTimeOut) {
    int polls = 0;
    bool ready = false;
    std::optional<bool> result;
    app.Start(AwaitCondition([&] { return polls++, ready; }, 100, -1, result));
    Frames(60);  // one second: about ten polls, not sixty
    EXPECT_GE(polls, 9);
    EXPECT_LE(polls, 11);
    ready = true;
    Frames(10);
    EXPECT_EQ(result, true);

    std::optional<bool> timedOut;
    app.Start(AwaitCondition([] { return false; }, 50, 500, timedOut));
    // 25 steps are about 0.42 s, before the limit of 500 ms; ten more make about 0.58 s.
    Frames(25);
    EXPECT_FALSE(timedOut.has_value());
    Frames(10);
    EXPECT_EQ(timedOut, false);
}

TEST_F(ProcessFixture, AConditionThatThrowsFailsTheWait) {
    std::optional<bool> result;
    // The exception does not leave App::Step; it ends the wait with false, as a time-out does.
    app.Start(AwaitCondition([]() -> bool { throw std::runtime_error("gone"); }, 10, -1, result));
    Frames(2);
    EXPECT_EQ(result, false);
}

TEST_F(ProcessFixture, TheSingletonFindsTheActiveInstanceAndSearchesAgainOnceItIsGone) {
    EXPECT_EQ(SingletonProbe::s(), nullptr);
    Object* hidden = app.CreateObject("hidden");
    hidden->SetActive(false);
    hidden->Add<SingletonProbe>();
    EXPECT_EQ(SingletonProbe::s(), nullptr);  // inactive objects are not found
    SingletonProbe* shown = app.CreateObject("shown")->Add<SingletonProbe>();
    EXPECT_EQ(SingletonProbe::s(), shown);
    // The lookup right after this has no step in between, so a destroyed instance must stop being
    // returned at once.
    app.Destroy(&shown->GetObject());
    EXPECT_EQ(SingletonProbe::s(), nullptr);
    hidden->SetActive(true);
    EXPECT_EQ(SingletonProbe::s(), hidden->Get<SingletonProbe>());
}

TEST_F(ProcessFixture, ANewAppStartsWithAnEmptySingletonSlot) {
    SingletonProbe* first = app.CreateObject("chest")->Add<SingletonProbe>();
    EXPECT_EQ(SingletonProbe::s(), first);
    App other{AppConfig{}};
    // The lookup goes by the App in scope, so the instance of the first App is not seen from the
    // second.
    App::Scope otherScope(other);
    EXPECT_EQ(SingletonProbe::s(), nullptr);
}

}  // namespace
}  // namespace md
