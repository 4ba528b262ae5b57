/*
 * Plays many motions as one. RunAnimationOnChild walks its subtree afresh on each call, hands the
 * tag to the motions it finds, then queues any hide or destroy for when the longest one ends.
 * ControlMotionGroup looks up a group by tag and queues one start per entry. Both begin a Run by
 * cancelling the tweens and delays owned by their own object, which drops the pending hides or
 * starts of an earlier play.
 */
#include "game/foundation/ui/motion/MotionGroups.h"

#include <algorithm>

#include "engine/scene/App.h"

namespace md {

namespace {

void CollectMotions(Object& node, std::vector<FancyMotion*>& out) {
    for (Object* child : node.Children()) CollectMotions(*child, out);
    if (FancyMotion* motion = node.Get<FancyMotion>()) out.push_back(motion);
}

// Delays are cancelled as well as tweens because the timed hides and the delayed starts are queued
// with the object as their owner.
void CancelOwned(Object& object) {
    object.GetApp().GetTweens().CancelOwner(object);
    object.GetApp().GetDelays().CancelOwner(object);
}

}  // namespace

// The casts pick the one-string form: Run and RunReverse are overloaded, so a bare member pointer
// would be ambiguous.
void RunAnimationOnChild::Describe(Type<RunAnimationOnChild>& type) {
    type.Field("runOnEnable", &RunAnimationOnChild::runOnEnable)
        .Field("disableAfterRun", &RunAnimationOnChild::disableAfterRun)
        .Field("disableAfterRunReverse", &RunAnimationOnChild::disableAfterRunReverse)
        .Field("destroyAffterRunReverse", &RunAnimationOnChild::destroyAffterRunReverse)
        .Field("disableAffterRunOnStart", &RunAnimationOnChild::disableAffterRunOnStart)
        .Method("Run", static_cast<void (RunAnimationOnChild::*)(const std::string&)>(&RunAnimationOnChild::Run))
        .Method("RunReverse",
                static_cast<void (RunAnimationOnChild::*)(const std::string&)>(&RunAnimationOnChild::RunReverse));
}

std::vector<FancyMotion*> RunAnimationOnChild::Motions() const {
    std::vector<FancyMotion*> motions;
    CollectMotions(GetObject(), motions);
    return motions;
}

void RunAnimationOnChild::OnEnable() {
    if (runOnEnable) Run(DefaultTag);
    // Has to follow Run, which cancels the object's delays and would drop this hide if it were
    // queued first. In the same way, a later Run before the time is up calls this hide off.
    if (disableAffterRunOnStart) {
        Object* object = &GetObject();
        GetApp().Delay(TimeAction(), [object] { object->SetActive(false); }, object);
    }
}

void RunAnimationOnChild::Run(const std::string& tag, bool isReverse) {
    Object& object = GetObject();
    CancelOwned(object);
    for (FancyMotion* motion : Motions()) {
        if (isReverse)
            motion->RunReverse(tag);
        else
            motion->Run(tag);
    }
    // With motions of 0.5 and 1.2, the hide or destroy below waits 1.2.
    float longest = TimeAction();
    // Either flag switches the object on, whichever the direction, since an earlier play may have
    // left it hidden.
    if (disableAfterRun || disableAfterRunReverse) object.SetActive(true);
    if ((!isReverse && disableAfterRun) || (isReverse && disableAfterRunReverse)) {
        Object* target = &object;
        GetApp().Delay(longest, [target] { target->SetActive(false); }, target);
    }
    if (isReverse && destroyAffterRunReverse) {
        // The timed destroy belongs to the App, so a later play does not cancel it.
        Ref<Object> target(&object);
        GetApp().Delay(longest, [target] {
            // The object may have been destroyed by other means while the delay ran, so the Ref is
            // checked first.
            if (Object* gone = target.Get()) gone->GetApp().Destroy(gone);
        });
    }
}

void RunAnimationOnChild::SetTimeline(float time, bool isPause) {
    for (FancyMotion* motion : Motions()) motion->SetTimeline(time, isPause);
}

// Lists each tag once, in the order first met: {Default, Open} and {Open, Close} give Default,
// Open, Close.
std::vector<std::string> RunAnimationOnChild::GetTag() {
    std::vector<std::string> tags;
    for (FancyMotion* motion : Motions())
        for (const std::string& tag : motion->GetTag())
            if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
    return tags;
}

// Zero when the subtree has no motion, so a timed hide then gets a delay of zero.
float RunAnimationOnChild::TimeAction() {
    float longest = 0;
    for (FancyMotion* motion : Motions()) longest = std::max(longest, motion->timeAction());
    return longest;
}

void ControlMotionGroup::Describe(Type<ControlMotionGroup>& type) {
    type.Field("animateControlls", &ControlMotionGroup::animateControlls)
        .Method("Run", static_cast<void (ControlMotionGroup::*)(const std::string&)>(&ControlMotionGroup::Run));
}

// Plays the first group with a matching tag and ignores later ones of the same name. A tag without
// a group still cancels the pending starts but queues nothing.
void ControlMotionGroup::Run(const std::string& tag) {
    Object& object = GetObject();
    CancelOwned(object);
    for (TagList<AnimateControll>& group : animateControlls) {
        // Written back to the stored group, so GetTag reports DefaultTag for it from then on.
        if (group.tag.empty()) group.tag = DefaultTag;
        if (group.tag != tag) continue;
        for (const AnimateControll& entry : group.list) {
            // The entry is copied into locals because the callback runs later, when the list may
            // have changed.
            Ref<BaseMotion> target = entry.onChild;
            std::string entryTag = entry.tag;
            bool reverse = entry.isReverse;
            GetApp().Delay(
                entry.delay,
                [target, entryTag, reverse] {
                    if (BaseMotion* motion = target.Get()) {
                        if (reverse)
                            motion->RunReverse(entryTag);
                        else
                            motion->Run(entryTag);
                    }
                },
                &object);
        }
        return;
    }
}

std::vector<std::string> ControlMotionGroup::GetTag() {
    std::vector<std::string> tags;
    tags.reserve(animateControlls.size());
    for (const TagList<AnimateControll>& group : animateControlls) tags.push_back(group.tag);
    return tags;
}

MD_COMPONENT(RunAnimationOnChild);
MD_COMPONENT(ControlMotionGroup);

}  // namespace md
