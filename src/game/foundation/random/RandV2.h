// Every chance roll and weighted choice of the game. Draws use the App's random generator;
// the two reseeding draws (`Rand`) reseed it from the persisted draw counter `order`, which
// changes the sequence every later draw sees.
#pragma once

#include <vector>

namespace md {

class RandV2 {
public:
    /// Bakes the weights in place into running totals, then draws a weighted index: the first
    /// whose total reaches a float drawn in [0, total]; -1 when none does (negative weights).
    static int getRandomIndexWithRate(std::vector<float>& weights);
    static int GetRandIndexRate(std::vector<float>& weights) { return getRandomIndexWithRate(weights); }
    /// Integer weights, left as they are; the draw is the reseeding `Rand(0, total)`.
    static int getRandomIndexWithRate(const std::vector<int>& weights);

    /// Replaces each weight by the sum of it and all before it.
    static std::vector<float>& Bake(std::vector<float>& weights);
    static std::vector<int>& Bake(std::vector<int>& weights);
    /// Draws from weights already baked; logs "error" and returns -1 when no index is reached.
    static int GetRandIndexBakedRate(const std::vector<float>& baked);
    /// Integer form: r in [0, last) with last excluded, so the first entries win by one unit.
    static int GetRandIndexBakedRate(const std::vector<int>& baked);

    /// True when p is at least a float drawn in [0, 100].
    static bool Rand100(float p);
    /// True when p is at least an integer drawn in 0..100 (101 values).
    static bool Rand100(int p);
    static bool Rand01(float p);
    static bool YesNoRand();
    /// A draw in [0.75 p, 1.25 p]: the jitter of timers, forces and delays.
    static float Bound25Percent(float p);
    static float RandBound(float p, float lower, float upper);

    /// Reseeding integer draw in [from, to): bumps `order`, reseeds from it plus one of 100
    /// offsets taken from the device clock, then draws.
    static int Rand(int from, int to);
    /// Reseeding float draw in [from, to]: a pure function of `order`, which it bumps.
    static float Rand(float from, float to);

    /// The persisted draw counter (preference "order", a plain key; 0 when absent).
    static int order();
    static void setOrder(int value);

    /// Plain draws from the App's generator: [min, max) for ints, [min, max] for floats.
    static int EngineRange(int minInclusive, int maxExclusive);
    static float EngineRange(float minInclusive, float maxInclusive);
};

}  // namespace md
