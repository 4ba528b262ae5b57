/*
 * Checks the motions of the user interface. A FancyMotion plays those of its MotionAction steps
 * that carry the selected tag, RunAnimationOnChild plays the motions on its own object and below
 * it as one, and ControlMotionGroup starts other motions after delays of its own. The tests build
 * steps with Step, start them, and advance the game to moments just before and just after a step
 * should begin or end. Position, scale, rotation, size or alpha then tells which steps have run.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/foundation/ui/motion/MotionGroups.h"
#include "support/GameFixture.h"

namespace md {
namespace {

// Builds a step that waits for an explicit Run, since callOnStart is off. The tag keeps its
// default, which the tests select as "Default" unless they set another one.
MotionAction Step(MotionAction::Action kind, glm::vec3 from, glm::vec3 to, float delay, float time,
                  Ease ease = Ease::Linear) {
    MotionAction step;
    step.actionType = kind;
    step.from = from;
    step.To = to;
    step.delay = delay;
    step.InTimeOnStart = time;
    step.type = ease;
    step.callOnStart = false;
    return step;
}

// Holds the game for a test. The objects belong to that game's App, so pointers from Make must not
// be used after this struct is gone.
struct Motions {
    GameFixture game;
    Object* Make(const std::string& name, Object* parent = nullptr) { return game.GetApp().CreateObject(name, parent); }
};

TEST(FancyMotion, PlayedBackwardsEachStepTakesTheDelayOfItsMirror) {
    Motions m;
    Object* panel = m.Make("panel");
    auto* rect = panel->Add<UiRect>();
    auto* motion = panel->Add<FancyMotion>();
    using A = MotionAction::Action;
    // A moves x, B scales, C turns: each leaves its own trace.
    motion->action = {Step(A::MoveLocal, {0, 0, 0}, {1, 0, 0}, 0, 0.3f),
                      Step(A::Scale, {1, 1, 1}, {2, 2, 1}, 0.3f, 0.3f),
                      Step(A::LocalRotateZ, {0, 0, 0}, {0, 0, 90}, 0.6f, 0.2f)};
    (void)rect;
    // The panel is put where the forward run would have left it, so that playing backwards starts
    // from the true end state.
    panel->SetLocalPosition({1, 0});
    panel->SetLocalScale({2, 2});
    panel->SetLocalRotation(90);
    // The delays 0, 0.3 and 0.6 are handed out in mirrored order: C runs from 0 to 0.2 s, B from
    // 0.3 to 0.6 s and A from 0.6 to 0.9 s. The checks below fall at 0.25, 0.6 and 0.95 s.
    motion->RunReverse("Default");
    m.game.Run(0.25s);
    EXPECT_NEAR(panel->Local().rotation, 0, 1) << "C runs first, at once";
    EXPECT_NEAR(panel->LocalPosition().x, 1, 1e-4) << "A waits for 0.6 s";
    m.game.Run(0.35s);
    // This check falls right at the end of B, so the tolerance is wide enough for a last frame
    // still to come.
    EXPECT_NEAR(panel->Local().scale.x, 1, 0.05) << "B ran from 0.3 s";
    m.game.Run(0.35s);
    EXPECT_NEAR(panel->LocalPosition().x, 0, 1e-3) << "A ends at 0.9 s";
}

TEST(FancyMotion, AnEmptyTagMeansDefaultAndStepsRunOnUnscaledTime) {
    Motions m;
    Object* button = m.Make("button");
    auto* motion = button->Add<FancyMotion>();
    motion->action = {Step(MotionAction::Action::MoveLocal, {0, 0, 0}, {1, 0, 0}, 0, 0.5f)};
    motion->action[0].tag = "";
    m.game.GetApp().Time().SetTimeScale(0);
    // Both the argument and the step's own tag are empty, and running replaces both with
    // "Default"; otherwise the step would not match the selection.
    motion->Run("");
    m.game.Frames(40);
    EXPECT_EQ(motion->selectTag, "Default");
    EXPECT_NEAR(button->LocalPosition().x, 1, 1e-4) << "it moved while the game was paused";
    EXPECT_EQ(motion->action[0].tag, "Default");
}

TEST(FancyMotion, MirroredEasesSwapInAndOutOnly) {
    struct Case {
        Ease ease, mirrored;
    };
    // Playing a curve backwards turns its slow end into its slow start, so In and Out trade
    // places. The InOut eases and Linear are symmetric and stay as they are, and Spring is kept
    // too.
    for (Case c :
         {Case{Ease::OutCirc, Ease::InCirc}, Case{Ease::InQuad, Ease::OutQuad}, Case{Ease::InOutQuad, Ease::InOutQuad},
          Case{Ease::InOutElastic, Ease::InOutElastic}, Case{Ease::OutElastic, Ease::InElastic},
          Case{Ease::Linear, Ease::Linear}, Case{Ease::Spring, Ease::Spring}})
        EXPECT_EQ(MirrorEase(c.ease), c.mirrored) << static_cast<int>(c.ease);
}

TEST(FancyMotion, TheLongestStepOfTheSelectedTagIsItsTime) {
    Motions m;
    auto* motion = m.Make("m")->Add<FancyMotion>();
    motion->action = {Step(MotionAction::Action::Scale, {}, {}, 0.2f, 0.5f)};
    motion->action[0].tag = "Open";
    // The selected tag is still "Default" before the first Run, so the step tagged "Open" does not
    // count.
    EXPECT_EQ(motion->timeAction(), 0) << "nothing is tagged Default";
    motion->Run("Open");
    // A step's time includes its delay: 0.2 + 0.5 = 0.7.
    EXPECT_FLOAT_EQ(motion->timeAction(), 0.7f);
    EXPECT_EQ(motion->GetTag(), std::vector<std::string>{"Open"});
}

TEST(FancyMotion, AnAddedRotationKeepsTurningAndASizeNeverOvershoots) {
    Motions m;
    Object* wheel = m.Make("wheel");
    auto* spin = wheel->Add<FancyMotion>();
    // For this kind the vector is an amount added on each update, not an end point, so 10 frames
    // of 2 degrees give 20. Equal ends keep the amount constant.
    spin->action = {Step(MotionAction::Action::LocalRotateZAddition, {0, 0, 2}, {0, 0, 2}, 0, 0.5f)};
    spin->Run();
    m.game.Frames(10);
    EXPECT_NEAR(wheel->Local().rotation, 20, 0.01) << "2 degrees an update";

    Object* box = m.Make("box");
    auto* rect = box->Add<UiRect>();
    auto* grow = box->Add<FancyMotion>();
    // Both steps use the same overshooting ease and duration, so the difference measured below
    // comes from the kind of step alone: the size is held at its end value while the move passes
    // it.
    grow->action = {Step(MotionAction::Action::RectTransfromSize, {10, 10, 0}, {20, 20, 0}, 0, 0.5f, Ease::OutBack),
                    Step(MotionAction::Action::MoveLocal, {0, 0, 0}, {1, 0, 0}, 0, 0.5f, Ease::OutBack)};
    grow->Run();
    float largest = 0, farthest = 0;
    for (int i = 0; i < 40; i++) {
        m.game.Frame();
        largest = std::max(largest, rect->size.x);
        farthest = std::max(farthest, box->LocalPosition().x);
    }
    EXPECT_LE(largest, 20.f);
    EXPECT_GT(farthest, 1.01f) << "a move follows the overshoot";
}

TEST(FancyMotion, EnablingPlaysTheStepsMarkedToStartWhateverTheirTag) {
    Motions m;
    Object* icon = m.Make("icon");
    // The object stays inactive while its parts are set up, so that enabling it finds the step and
    // its flags in place.
    icon->SetActive(false);
    auto* image = icon->Add<UiImage>();
    auto* motion = icon->Add<FancyMotion>();
    // A fade reads its alpha from the x component, here from 0 to 1.
    motion->action = {Step(MotionAction::Action::FadeImage, {0, 0, 0}, {1, 0, 0}, 0, 0.2f)};
    motion->action[0].tag = "Pulse";
    motion->action[0].callOnStart = true;
    motion->action[0].SetTransFromOnStart = true;
    icon->SetActive(true);
    EXPECT_EQ(image->colour.a, 0) << "the start value at once";
    m.game.Run(0.3s);
    EXPECT_NEAR(image->colour.a, 1, 1e-4);
}

TEST(RunAnimationOnChild, HidesWhenTheLongestMotionEndsUnlessPlayedAgain) {
    Motions m;
    Object* panel = m.Make("panel");
    auto* runner = panel->Add<RunAnimationOnChild>();
    runner->disableAfterRun = true;
    auto* inner = m.Make("inner", panel)->Add<FancyMotion>();
    inner->action = {Step(MotionAction::Action::Scale, {0, 0, 1}, {1, 1, 1}, 0.3f, 0.5f)};
    auto* own = panel->Add<FancyMotion>();
    own->action = {Step(MotionAction::Action::MoveLocal, {0, 0, 0}, {1, 0, 0}, 0, 0.2f)};
    runner->Run("Default");
    // The inner motion takes 0.3 + 0.5 = 0.8 s and the panel's own 0.2 s; the longest one decides
    // when the panel is hidden. The checks at 0.75 and 0.85 s stand on either side of it.
    EXPECT_FLOAT_EQ(runner->TimeAction(), 0.8f);
    m.game.Run(0.75s);
    EXPECT_TRUE(panel->IsActive());
    m.game.Run(0.1s);
    EXPECT_FALSE(panel->IsActiveSelf());

    panel->SetActive(true);
    runner->Run("Default");
    m.game.Run(0.4s);
    // The hide is still pending here, 0.4 s into its 0.8 s. The full second that follows passes
    // that moment, so a timer left running would switch the panel off.
    runner->RunReverse("Default");
    m.game.Run(1s);
    EXPECT_TRUE(panel->IsActive()) << "playing backwards cancelled the hide";
}

TEST(RunAnimationOnChild, ATimelineReachesEveryNestedMotion) {
    Motions m;
    Object* root = m.Make("root");
    auto* runner = root->Add<RunAnimationOnChild>();
    Object* a = m.Make("a", root);
    Object* b = m.Make("b", a);
    for (Object* node : {a, b}) {
        auto* motion = node->Add<FancyMotion>();
        motion->action = {Step(MotionAction::Action::MoveLocal, {0, 0, 0}, {2, 0, 0}, 0, 1)};
    }
    runner->SetTimeline(0.5f, true);
    // Half of the way from 0 to 2 is 1. Local positions are compared because b is a child of a and
    // would otherwise also carry a's shift.
    EXPECT_NEAR(a->LocalPosition().x, 1, 1e-4);
    EXPECT_NEAR(b->LocalPosition().x, 1, 1e-4);
    // If the timeline kept playing, this half second would bring x to 2.
    m.game.Run(0.5s);
    EXPECT_NEAR(b->LocalPosition().x, 1, 1e-4) << "paused there";
}

TEST(ControlMotionGroup, StartsItsMotionsAfterTheirDelaysAndAnEmptyTagPlaysNothing) {
    Motions m;
    Object* group = m.Make("group");
    auto* control = group->Add<ControlMotionGroup>();
    Object* target = m.Make("target");
    auto* motion = target->Add<FancyMotion>();
    motion->action = {Step(MotionAction::Action::MoveLocal, {0, 0, 0}, {1, 0, 0}, 0, 0.1f)};
    control->animateControlls = {{"", {AnimateControll{"Default", Ref<BaseMotion>(motion), 0.5f, false}}}};
    // Unlike FancyMotion::Run, the group does not take an empty argument as "Default". Its own
    // empty tag is a different matter: it is reported as "Default" at the end.
    control->Run("");
    m.game.Run(1s);
    EXPECT_EQ(target->LocalPosition().x, 0);
    control->Run("Default");
    // The motion waits 0.5 s and then moves for 0.1 s, so nothing has moved at 0.4 s and all is
    // done at 0.7 s.
    m.game.Run(0.4s);
    EXPECT_EQ(target->LocalPosition().x, 0);
    m.game.Run(0.3s);
    EXPECT_NEAR(target->LocalPosition().x, 1, 1e-4);
    EXPECT_EQ(control->GetTag(), std::vector<std::string>{"Default"});
}

}  // namespace
}  // namespace md
