/*
 * Expands a seed into four words of state and draws numbers from them. A draw takes one NextU64,
 * whether it makes an integer or a float, so the kind of draw does not change how far the sequence
 * moves. The exception is an empty integer range, which draws nothing.
 */
#include "engine/time/Random.h"

#include <algorithm>

namespace md {
namespace {

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

constexpr int FloatBits = 24;  // a float's mantissa holds 24 bits exactly

}  // namespace

void Random::Seed(uint64_t seed) {
    // splitmix64 spreads consecutive seeds over unrelated states (and never gives all zeros).
    for (uint64_t& word : state) word = SplitMix64(seed);
}

uint64_t Random::NextU64() {
    // xoshiro256**
    uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

float Random::Value() {
    // The largest draw gives (2^24 - 1) / 2^24, which a float holds exactly, so rounding cannot
    // lift it to 1.
    return static_cast<float>(NextU64() >> (64 - FloatBits)) / static_cast<float>(1u << FloatBits);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Scales the upper 32 bits to the span without a division: a draw of 2^31 with span 6 picks 3.
    uint64_t pick = ((NextU64() >> 32) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<int64_t>(pick));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // Dividing by 2^24 - 1 lets unit reach 1, so the upper end can be drawn.
    float unit = static_cast<float>(NextU64() >> (64 - FloatBits)) / static_cast<float>((1u << FloatBits) - 1);
    float value = minInclusive + (maxInclusive - minInclusive) * unit;
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

}  // namespace md
