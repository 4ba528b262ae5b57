// Motions over many objects: RunAnimationOnChild plays a tag on every FancyMotion of its
// subtree at once and can hide or destroy its object when the longest one ends;
// ControlMotionGroup starts other motions after their own delays.
#pragma once

#include "engine/time/Delay.h"
#include "game/foundation/ui/motion/FancyMotion.h"
#include "game/foundation/util/Helpers.h"

namespace md {

class RunAnimationOnChild : public BaseMotion {
public:
    static void Describe(Type<RunAnimationOnChild>& type);

    bool runOnEnable = false;
    bool disableAfterRun = false;
    bool disableAfterRunReverse = false;
    bool destroyAffterRunReverse = false;
    bool disableAffterRunOnStart = false;

    void OnEnable() override;

    using BaseMotion::Run;
    using BaseMotion::RunReverse;
    void Run(const std::string& tag) override { Run(tag, false); }
    void RunReverse(const std::string& tag) override { Run(tag, true); }
    void Run(const std::string& tag, bool isReverse);
    void SetTimeline(float time, bool isPause) override;
    std::vector<std::string> GetTag() override;
    float GetMaxTime() override { return TimeAction(); }
    float TimeAction();

private:
    /// The first FancyMotion of every node, children before their parent.
    std::vector<FancyMotion*> Motions() const;
};

/// One motion that a group starts: the tag to play on it, after a delay, in which direction.
struct AnimateControll {
    std::string tag;
    Ref<BaseMotion> onChild;
    float delay = 0;
    bool isReverse = false;
};

template <>
struct RecordFields<AnimateControll> {
    static constexpr auto fields =
        std::make_tuple(Member("tag", &AnimateControll::tag), Member("onChild", &AnimateControll::onChild),
                        Member("delay", &AnimateControll::delay), Member("isReverse", &AnimateControll::isReverse));
};

template <>
struct RecordFields<TagList<AnimateControll>> {
    static constexpr auto fields =
        std::make_tuple(Member("tag", &TagList<AnimateControll>::tag), Member("list", &TagList<AnimateControll>::list));
};

class ControlMotionGroup : public BaseMotion {
public:
    static void Describe(Type<ControlMotionGroup>& type);

    std::vector<TagList<AnimateControll>> animateControlls;

    using BaseMotion::Run;
    using BaseMotion::RunReverse;
    void Run(const std::string& tag) override;
    /// The same as Run: each entry's direction is its own.
    void RunReverse(const std::string& tag) override { Run(tag); }
    std::vector<std::string> GetTag() override;
};

}  // namespace md
