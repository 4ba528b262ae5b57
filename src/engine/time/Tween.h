// One tween system for every animation of values: UI motion, punches, fades, counters.
// A tween has an owner (an object, or none for the App) and ends with it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Ref.h"

namespace md {

class Object;
class Clock;

/// The easing curves, numbered as content stores them (0 is unused).
enum class Ease : int {
    None = 0,
    Linear = 1,
    OutQuad = 2,
    InQuad = 3,
    InOutQuad = 4,
    InCubic = 5,
    OutCubic = 6,
    InOutCubic = 7,
    InQuart = 8,
    OutQuart = 9,
    InOutQuart = 10,
    InQuint = 11,
    OutQuint = 12,
    InOutQuint = 13,
    InSine = 14,
    OutSine = 15,
    InOutSine = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InBounce = 23,
    OutBounce = 24,
    InOutBounce = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InElastic = 29,
    OutElastic = 30,
    InOutElastic = 31,
    Spring = 32,
    Shake = 33,
    Punch = 34,
    Once = 35,
    Clamp = 36,
    PingPong = 37,
    Custom = 38,
};

/// The eased progress for t in [0, 1]; overshooting eases leave [0, 1].
float Evaluate(Ease ease, float t);

enum class LoopKind { Restart, PingPong };

using TweenId = uint64_t;

struct TweenSpec {
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: for ever
    LoopKind loopKind = LoopKind::Restart;
    bool unscaled = false;              // runs on unscaled time, so it moves while the game is paused
    uint64_t group = 0;                 // callers' own id for cancelling a family of tweens (0: none)
    std::function<void(float)> update;  // called with the eased progress
    std::function<void()> complete;
};

class Tweens {
public:
    explicit Tweens(const Clock& clock);
    ~Tweens();

    /// Starts a tween; owner may be null (the App owns it).
    TweenId Start(Object* owner, TweenSpec spec);
    /// A damped oscillation about zero: update(offset) with offset = strength × shake(t).
    TweenId Punch(Object* owner, glm::vec2 strength, float duration, int vibrato, float elasticity,
                  std::function<void(glm::vec2)> update, bool unscaled = false);
    /// Cancels without the completion callback. Safe on a finished or unknown id.
    void Cancel(TweenId id);
    void CancelOwner(const Object& owner);
    void CancelGroup(uint64_t group);
    /// Runs the completion now and ends it.
    void Complete(TweenId id);
    void SetPaused(TweenId id, bool paused);
    bool IsRunning(TweenId id) const;
    bool Animates(TweenId id, const Object& owner) const;

    /// Called by the App once a frame. A tween started in this frame moves from the next.
    void Advance();
    void Clear();

private:
    struct Entry;
    Entry* FindEntry(TweenId id) const;
    void Finish(Entry& entry, bool runComplete);

    const Clock& clock;
    std::vector<std::unique_ptr<Entry>> entries;
    TweenId nextId = 1;
};

}  // namespace md
