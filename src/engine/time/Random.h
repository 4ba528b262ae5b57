// The App's seedable random generator. Seeds are mixed well (the game reseeds with consecutive
// numbers and still needs unrelated streams). Same seed, same sequence, on every platform.
#pragma once

#include <cstdint>

namespace md {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t NextU64();
    /// In [0, 1).
    float Value();
    /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    bool Chance(float probability) { return Value() < probability; }

private:
    uint64_t state[4]{};
};

}  // namespace md
