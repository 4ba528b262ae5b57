// The order of one frame, values kept per App, and signals.
#include <gtest/gtest.h>

#include "engine/scene/App.h"
#include "engine/scene/Signal.h"

namespace md {

namespace {
// One list for service and component alike, so it records the order between them too.
std::vector<std::string> steps;
}

/// Notes the frame's hooks that services get.
class NotingService : public Service {
public:
    explicit NotingService(App&) {}
    void OnFrameStart() override { steps.push_back("start"); }
    void OnPhysicsSolve() override { steps.push_back("solve"); }
    void OnPhysicsContacts() override { steps.push_back("contacts"); }
    void OnFrameCommit() override { steps.push_back("commit"); }
    void OnDraw() override { steps.push_back("draw"); }
};

/// Notes the frame's hooks that components get, and starts one of each kind of waiting.
class NotingComponent : public Component {
public:
    void OnFirstFrame() override { steps.push_back("first"); }
    void OnPhysicsStep() override { steps.push_back("physics"); }
    void OnFrame() override {
        steps.push_back("frame");
        if (started) return;
        started = true;
        Start(Note());
        // A delay of 0 still waits for the next frame, as do the rest of the routine and the
        // tween's first update: the first frame's list has none of them.
        Delay(0, [] { steps.push_back("delay"); });
        TweenSpec spec;
        spec.duration = 1;
        spec.update = [](float) { steps.push_back("tween"); };
        GetApp().GetTweens().Start(&GetObject(), spec);
    }
    void OnLateFrame() override { steps.push_back("late"); }

private:
    Routine Note() {
        co_await NextFrame();
        steps.push_back("routine");
    }
    bool started = false;
};
MD_COMPONENT(NotingComponent);

TEST(Frame, RunsInputPhysicsFrameWaitingLateCommitThenDraws) {
    steps.clear();
    App app({});
    app.Get<NotingService>();
    app.CreateObject("object")->Add<NotingComponent>();
    // The first 1/60 s is shorter than a physics step of 1/50 s, so no physics entries appear. The
    // second frame brings the total to 0.033 s, enough for one step.
    EXPECT_EQ(app.Advance(1.0 / 60), 1);
    EXPECT_EQ(steps, (std::vector<std::string>{"start", "first", "frame", "late", "commit", "draw"}));
    steps.clear();
    EXPECT_EQ(app.Advance(1.0 / 60), 1);
    EXPECT_EQ(steps, (std::vector<std::string>{"start", "physics", "solve", "contacts", "frame", "routine", "delay",
                                               "tween", "late", "commit", "draw"}));
}

TEST(Frame, FallingBehindCatchesUpAFewFramesAndDropsTheRest) {
    App app({});
    EXPECT_EQ(app.Advance(0.5 / 60), 0);
    EXPECT_EQ(app.Advance(0.5 / 60), 1);
    // Ten seconds would be 600 frames. What is over the limit is dropped and not owed, so the next
    // 1/60 s runs a single frame.
    EXPECT_EQ(app.Advance(10.0), App::MaxCatchUpFrames);
    EXPECT_EQ(app.Advance(1.0 / 60), 1);
    EXPECT_EQ(app.Time().FrameCount(), 2 + App::MaxCatchUpFrames);
}

TEST(AppLocal, EachAppStartsFromTheDefaultAndKeepsItsOwnValue) {
    // One variable serves all three apps; the current scope decides whose value it reads or
    // writes.
    static AppLocal<int> lives{3};
    App first({});
    App second({});
    {
        App::Scope scope(first);
        lives = 1;
    }
    {
        App::Scope scope(second);
        EXPECT_EQ(*lives, 3);
        lives = 5;
    }
    App::Scope scope(first);
    EXPECT_EQ(*lives, 1);
    App third({});
    App::Scope inner(third);
    EXPECT_EQ(*lives, 3);
}

TEST(Signal, ListenersHearUntilTheirConnectionEndsEvenDuringAnEmit) {
    Signal<int> changed;
    std::vector<int> heard;
    Connection second;
    Connection first = changed.Connect([&](int value) {
        heard.push_back(value);
        // Ends the second listener during the emit and before its turn, so -1 is never heard. The
        // variable is declared earlier, still empty, so that this lambda can capture it.
        second.Disconnect();
    });
    second = changed.Connect([&](int value) { heard.push_back(-value); });
    changed.Emit(1);
    {
        // Disconnects at the end of the block, so it hears 2 as 20 but not the 3.
        Connection scoped = changed.Connect([&](int value) { heard.push_back(value * 10); });
        changed.Emit(2);
    }
    changed.Emit(3);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 20, 3}));
}

}  // namespace md
