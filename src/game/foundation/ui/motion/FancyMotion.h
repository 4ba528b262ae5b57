// A list of steps on one object, each tweening one property (scale, position, rotation, alpha,
// colour, rectangle size or anchored position), grouped into sequences by tag. A sequence is
// played forwards with Run(tag) or backwards with RunReverse(tag); steps with callOnStart play
// by themselves when the object is enabled. The tweens belong to the object, on unscaled time.
#pragma once

#include <glm/vec3.hpp>

#include "game/foundation/ui/motion/BaseMotion.h"
#include "game/foundation/ui/motion/MotionAction.h"

namespace md {

class Sprite;

class FancyMotion : public BaseMotion {
public:
    static void Describe(Type<FancyMotion>& type);

    std::vector<MotionAction> action;
    bool StartLate = false;
    bool reverseEaseInOut = false;
    std::string selectTag = DefaultTag;
    bool DisableOnComplete = false;
    Ref<Sprite> spriteRenderer;
    float curTime = -1;

    void OnEnable() override;
    void OnDisable() override;

    using BaseMotion::Run;
    using BaseMotion::RunReverse;
    void Run(const std::string& tag) override;
    void RunReverse(const std::string& tag) override;
    void SetTimeline(float time, bool isPause) override;
    std::vector<std::string> GetTag() override;
    float GetMaxTime() override { return timeAction(); }
    float timeAction();

    /// Starts every step of selectTag forwards, after cancelling the object's tweens.
    void RunAll();
    void Run(int index);
    /// Starts one step forwards with its own delay and ease.
    TweenId Run(const MotionAction& step);
    bool CopyToFrom(int index);
    bool CopyToTo(int index);

    /// The object's current value of a step kind, as the step stores it.
    glm::vec3 CurrentValue(MotionAction::Action kind);

private:
    /// Starts one step; `startAt` is the fraction of it already gone (for the timeline).
    TweenId StartStep(const MotionAction& step, float delay, bool backwards, Ease ease, float startAt = 0,
                      bool paused = false);
    void Write(MotionAction::Action kind, glm::vec3 from, glm::vec3 to, float v);
    void StartOnEnable();
    static const std::string& TagOf(MotionAction& step);
};

}  // namespace md
