/*
 * Weighted choices turn weights into running totals, draw a number up to the last total and take
 * the first entry that reaches it. Plain rolls compare a threshold with one draw from the App's
 * generator. The two Rand overloads first advance the saved counter and reseed that same
 * generator, so calling them also writes to the preferences.
 */
#include "game/foundation/random/RandV2.h"

#include "base/Log.h"
#include "engine/scene/App.h"
#include "engine/store/SaveStore.h"

namespace md {
namespace {

constexpr const char* OrderKey = "order";

Random& Engine() { return App::Current().Rand(); }

// Weights 1, 3, 6 are baked to 1, 4, 10: r = 4 gives index 1 and r = 4.5 gives index 2. The result
// is -1 when r is above every total.
template <class Number>
int FirstReaching(const std::vector<Number>& baked, float r) {
    for (size_t i = 0; i < baked.size(); i++)
        if (static_cast<float>(baked[i]) >= r) return static_cast<int>(i);
    return -1;
}

}  // namespace

int RandV2::EngineRange(int minInclusive, int maxExclusive) { return Engine().Range(minInclusive, maxExclusive); }
float RandV2::EngineRange(float minInclusive, float maxInclusive) { return Engine().Range(minInclusive, maxInclusive); }

std::vector<float>& RandV2::Bake(std::vector<float>& weights) {
    for (size_t i = 1; i < weights.size(); i++) weights[i] += weights[i - 1];
    return weights;
}

std::vector<int>& RandV2::Bake(std::vector<int>& weights) {
    for (size_t i = 1; i < weights.size(); i++) weights[i] += weights[i - 1];
    return weights;
}

// Refill the vector before each call, as it comes back baked: weights {1, 2, 3} become {1, 3, 6},
// and a second call would make them {1, 4, 10}.
int RandV2::getRandomIndexWithRate(std::vector<float>& weights) {
    Bake(weights);
    if (weights.empty()) return -1;
    return FirstReaching(weights, EngineRange(0.0f, weights.back()));
}

int RandV2::getRandomIndexWithRate(const std::vector<int>& weights) {
    std::vector<int> baked = weights;
    Bake(baked);
    if (baked.empty()) return -1;
    return FirstReaching(baked, static_cast<float>(Rand(0, baked.back())));
}

int RandV2::GetRandIndexBakedRate(const std::vector<float>& baked) {
    // The empty test comes first because back() needs an element.
    int index = baked.empty() ? -1 : FirstReaching(baked, EngineRange(0.0f, baked.back()));
    if (index < 0) Log::Error("error");
    return index;
}

int RandV2::GetRandIndexBakedRate(const std::vector<int>& baked) {
    int index = baked.empty() ? -1 : FirstReaching(baked, static_cast<float>(EngineRange(0, baked.back())));
    if (index < 0) Log::Error("error");
    return index;
}

bool RandV2::Rand100(float p) { return p >= EngineRange(0.0f, 100.0f); }
// Both ends count: p = 50 is true for draws 0 to 50, 51 of the 101 values.
bool RandV2::Rand100(int p) { return p >= EngineRange(0, 101); }
bool RandV2::Rand01(float p) { return p >= EngineRange(0.0f, 1.0f); }
bool RandV2::YesNoRand() { return EngineRange(0, 2) == 0; }
float RandV2::Bound25Percent(float p) { return RandBound(p, 0.75f, 1.25f); }
float RandV2::RandBound(float p, float lower, float upper) { return EngineRange(p * lower, p * upper); }

int RandV2::order() { return App::Current().Get<Preferences>().Load(OrderKey, 0); }
void RandV2::setOrder(int value) { App::Current().Get<Preferences>().Save(OrderKey, value); }

int RandV2::Rand(int from, int to) {
    // Saved before the draw, so the next call, even after a restart, moves on to a new counter
    // value; the first call on a fresh store uses 1.
    setOrder(order() + 1);
    int seed = order();
    // The offset stands for a fresh generator seeded by the clock: one of 100 values that the
    // device's calendar time picks, so the platform's clock (settable in tests) decides it.
    Random fresh(static_cast<uint64_t>(App::Current().Time().CalendarMillis()));
    int offset = static_cast<int>(fresh.Value() * 100);
    Engine().Seed(static_cast<uint32_t>(seed + offset));
    return EngineRange(from, to);
}

float RandV2::Rand(float from, float to) {
    setOrder(order() + 1);
    uint32_t seed = static_cast<uint32_t>(order());
    Engine().Seed(seed);
    // k lies in 0..2147483646 and follows from the counter alone; no clock enters this overload.
    uint32_t k = static_cast<uint32_t>(EngineRange(0, 2147483647));
    Engine().Seed(seed + k);  // wraps on overflow, as a 32-bit sum does
    return EngineRange(from, to);
}

}  // namespace md
