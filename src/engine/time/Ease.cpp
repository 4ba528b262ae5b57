// The easing curves: the standard Penner equations, and a few shaped curves of our own.
#include <cmath>
#include <numbers>

#include "engine/time/Tween.h"

namespace md {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float BackOvershoot = 1.70158f;
// InOut halves the curve's height, so the pull-back is made stronger to match: InBack dips to
// about -0.1, InBackStrong to about -0.2, which InOut halves to -0.1 again.
constexpr float BackInOutOvershoot = BackOvershoot * 1.525f;
constexpr float ElasticPeriod = 0.3f;
constexpr float ElasticInOutPeriod = 0.45f;

// Four parabolas of equal steepness that meet at height 1. The first reaches 1 at t = 1 / 2.75,
// since 7.5625 is 2.75 squared; the later ones dip to 0.75, 0.9375 and 0.984375, and the last is
// back at 1 when t is 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

// Plays the curve at double speed and half height, then the same turned around; in(1) must be 1
// for the halves to meet at 0.5. With InQuad, 0.25 gives 0.125 and 0.75 gives 0.875.
float InOut(float t, float (*in)(float)) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InQuint(float t) { return t * t * t * t * t; }
float InSine(float t) { return 1 - std::cos(t * Pi / 2); }
// Without the test, t = 0 would give 2 to the power -10, about 0.001, instead of 0.
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float InCirc(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float InBack(float t) { return t * t * ((BackOvershoot + 1) * t - BackOvershoot); }
float InBackStrong(float t) { return t * t * ((BackInOutOvershoot + 1) * t - BackInOutOvershoot); }
float InElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    // A quarter period of shift puts the sine at its peak when t is 1, so the curve runs into 1
    // without a jump.
    float s = ElasticPeriod / 4;
    return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * Pi / ElasticPeriod);
}
float InElasticInOut(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    float s = ElasticInOutPeriod / 4;
    return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * Pi / ElasticInOutPeriod);
}
float Out(float t, float (*in)(float)) { return 1 - in(1 - t); }

// Overshoots and settles at 1.
float Spring(float t) {
    // At t = 1 the power term is 0 and the last factor is 1, which leaves t itself.
    return (std::sin(t * Pi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
}

// Both leave from 0 and come back to it: a decaying swing, for a value that jolts and returns.
constexpr int ShakeSwings = 4;
constexpr int PunchSwings = 2;
float Swing(float t, int swings) { return std::sin(t * Pi * 2 * swings) * (1 - t); }

}  // namespace

// The input is clamped but the result is not: Back, Elastic, Spring, Shake and Punch leave the
// range 0 to 1 on their way, and PingPong, Shake and Punch end at 0 rather than 1.
float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::None:
    case Ease::Linear:
    case Ease::Once:
    case Ease::Clamp:
    case Ease::Custom: return t;
    case Ease::PingPong: return t < 0.5f ? 2 * t : 2 - 2 * t;
    case Ease::InQuad: return InQuad(t);
    case Ease::OutQuad: return Out(t, InQuad);
    case Ease::InOutQuad: return InOut(t, InQuad);
    case Ease::InCubic: return InCubic(t);
    case Ease::OutCubic: return Out(t, InCubic);
    case Ease::InOutCubic: return InOut(t, InCubic);
    case Ease::InQuart: return InQuart(t);
    case Ease::OutQuart: return Out(t, InQuart);
    case Ease::InOutQuart: return InOut(t, InQuart);
    case Ease::InQuint: return InQuint(t);
    case Ease::OutQuint: return Out(t, InQuint);
    case Ease::InOutQuint: return InOut(t, InQuint);
    case Ease::InSine: return InSine(t);
    case Ease::OutSine: return Out(t, InSine);
    case Ease::InOutSine: return InOut(t, InSine);
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return t >= 1 ? 1 : Out(t, InExpo);
    case Ease::InOutExpo: return InOut(t, InExpo);
    case Ease::InCirc: return InCirc(t);
    case Ease::OutCirc: return Out(t, InCirc);
    case Ease::InOutCirc: return InOut(t, InCirc);
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, InBounce);
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return Out(t, InBack);
    case Ease::InOutBack: return InOut(t, InBackStrong);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return Out(t, InElastic);
    case Ease::InOutElastic: return InOut(t, InElasticInOut);
    case Ease::Spring: return Spring(t);
    case Ease::Shake: return Swing(t, ShakeSwings);
    case Ease::Punch: return Swing(t, PunchSwings);
    }
    return t;
}

}  // namespace md
