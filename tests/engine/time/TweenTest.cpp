// Tweens: the eases at their end points, loops, ping-pong, owners, pausing and cancelling.
#include <gtest/gtest.h>

#include "engine/scene/App.h"

namespace md {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneOrBackAtZero) {
    // Walks the enum by number, so a new ease is covered only if it stands between None and
    // Custom, and the values there must have no gaps.
    for (int i = static_cast<int>(Ease::None); i <= static_cast<int>(Ease::Custom); i++) {
        Ease ease = static_cast<Ease>(i);
        // These three are displacements that come back to where they began, so they end at 0; the
        // other curves end at 1.
        bool returns = ease == Ease::Shake || ease == Ease::Punch || ease == Ease::PingPong;
        EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-4f) << "ease " << i;
        EXPECT_NEAR(Evaluate(ease, 1), returns ? 0 : 1, 1e-4f) << "ease " << i;
    }
    EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 0.5f), 0.765625f, 1e-6f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0) << "back eases overshoot";
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1) << "elastic eases overshoot";
}

TEST(Tweens, APingPongLoopGoesThereAndBackAndCompletesOnce) {
    App app({});
    App::Scope scope(app);
    std::vector<float> values;
    int completed = 0;
    TweenSpec spec;
    spec.duration = 0.5f;
    spec.ease = Ease::Linear;
    spec.loops = 2;
    spec.loopKind = LoopKind::PingPong;
    spec.update = [&](float value) { values.push_back(value); };
    spec.complete = [&] { completed++; };
    app.GetTweens().Start(nullptr, spec);
    for (int i = 0; i < 90; i++) app.Step();
    // Two loops of 0.5 s are 60 frames with one update each. The 30 steps after that must add
    // nothing.
    ASSERT_EQ(values.size(), 60u);
    // The first update comes after one frame, so values[i] stands at frame i + 1: index 14 is 15 /
    // 30 = 0.5 on the way out, and index 44 is 15 frames into the way back.
    EXPECT_NEAR(values[14], 0.5f, 1e-3f);
    EXPECT_NEAR(values[28], 1 - 1.0f / 30, 1e-3f);
    EXPECT_NEAR(values[29], 1, 1e-3f) << "the turn, at 0.5 s";
    EXPECT_NEAR(values[30], 1 - 1.0f / 30, 1e-3f);
    EXPECT_NEAR(values[44], 0.5f, 1e-3f);
    EXPECT_EQ(values.back(), 0);
    EXPECT_EQ(completed, 1);
}

TEST(Tweens, DelayUnscaledTimePauseOwnerGroupAndComplete) {
    App app({});
    App::Scope scope(app);
    // With game time stopped, a tween can move only if it runs on unscaled time.
    app.Time().SetTimeScale(0);
    Object* owner = app.CreateObject("owner");
    // Starting at -1 tells a tween that was never updated from one that was updated with its start
    // value, 0.
    float delayed = -1, unscaled = -1, scaled = -1, owned = -1, grouped = -1, paused = -1;
    int completions = 0;
    auto make = [&](float& into, float delay, bool isUnscaled, uint64_t group = 0) {
        TweenSpec spec;
        spec.duration = 0.5f;
        spec.delay = delay;
        spec.unscaled = isUnscaled;
        spec.group = group;
        spec.ease = Ease::Linear;
        // Capturing the reference parameter by reference binds to the caller's float, so the spec
        // stays valid after make returns, as long as that float lives.
        spec.update = [&into](float value) { into = value; };
        spec.complete = [&] { completions++; };
        return spec;
    };
    Tweens& tweens = app.GetTweens();
    tweens.Start(nullptr, make(delayed, 0.25f, true));
    tweens.Start(nullptr, make(unscaled, 0, true));
    tweens.Start(nullptr, make(scaled, 0, false));
    tweens.Start(owner, make(owned, 0, true));
    tweens.Start(nullptr, make(grouped, 0, true, 7));
    TweenId pause = tweens.Start(nullptr, make(paused, 0, true));
    // After 15 frames, 0.25 s, the undelayed unscaled tweens are halfway and the delayed one is
    // just through its delay.
    for (int i = 0; i < 15; i++) app.Step();
    tweens.SetPaused(pause, true);
    tweens.CancelGroup(7);
    app.Destroy(owner);
    for (int i = 0; i < 15; i++) app.Step();
    // 30 frames are 0.5 s: 0.25 s of delay, then half of the 0.5 s duration.
    EXPECT_NEAR(delayed, 0.5f, 1e-3f);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(scaled, 0) << "game time is paused: it stands at its start";
    EXPECT_NEAR(owned, 0.5f, 1e-3f) << "its owner went, and it ended without a word";
    EXPECT_NEAR(grouped, 0.5f, 1e-3f);
    EXPECT_NEAR(paused, 0.5f, 1e-3f);
    EXPECT_TRUE(tweens.IsRunning(pause));
    tweens.Complete(pause);
    EXPECT_EQ(paused, 1);
    EXPECT_FALSE(tweens.IsRunning(pause));
    // One completion is the unscaled tween's own end, the other the call to Complete. Cancelling a
    // group or destroying an owner does not call complete.
    EXPECT_EQ(completions, 2);
}

TEST(Tweens, APunchSwingsOutAndSettlesAtZero) {
    App app({});
    App::Scope scope(app);
    std::vector<glm::vec2> offsets;
    app.GetTweens().Punch(nullptr, {0.1f, 0}, 0.5f, 3, 0.5f, [&](glm::vec2 offset) { offsets.push_back(offset); });
    for (int i = 0; i < 40; i++) app.Step();
    // The punch lasts 0.5 s, 30 updates; the last ten steps must bring no more.
    ASSERT_EQ(offsets.size(), 30u);
    float most = 0, least = 0;
    for (glm::vec2 offset : offsets) most = std::max(most, offset.x), least = std::min(least, offset.x);
    EXPECT_GT(most, 0.05f);
    EXPECT_LT(least, 0);
    // The swing back has to be there, but smaller than the swing out.
    EXPECT_GT(least, -most) << "elasticity damps the swing back";
    EXPECT_NEAR(offsets.back().x, 0, 1e-6f);
}

}  // namespace md
