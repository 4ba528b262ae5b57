// The random generator: the same seed gives the same run, and consecutive seeds unrelated ones.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/time/Random.h"

namespace md {

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random a(42), b(42);
    for (int i = 0; i < 100; i++) EXPECT_EQ(a.NextU64(), b.NextU64());
    a.Seed(7);
    b.Seed(7);
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Random, ConsecutiveSeedsGiveUnrelatedStreams) {
    // The first draw of seeds 1..N, spread over buckets, and compared with its neighbour's.
    constexpr int Seeds = 10000, Buckets = 10;
    std::array<int, Buckets> counts{};
    int sameHalf = 0;
    float previous = Random(0).Value();
    for (int seed = 1; seed <= Seeds; seed++) {
        float value = Random(static_cast<uint64_t>(seed)).Value();
        // The cast cuts off the fraction, so 0.37 goes to bucket 3. The index stays below Buckets
        // because Value() stays below 1.
        counts[static_cast<size_t>(value * Buckets)]++;
        if ((value < 0.5f) == (previous < 0.5f)) sameHalf++;
        previous = value;
    }
    double chiSquare = 0, expected = static_cast<double>(Seeds) / Buckets;
    for (int count : counts) chiSquare += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chiSquare, 27.9) << "p = 0.001 for nine degrees of freedom";
    // Unrelated neighbours land in the same half about 5000 times in 10000. The standard deviation
    // is sqrt(10000 / 4) = 50, so the test allows four of them, 200 either way.
    EXPECT_NEAR(sameHalf, Seeds / 2, 4 * std::sqrt(Seeds / 4.0));
}

TEST(Random, IntegerRangesExcludeTheirMaximumAndFloatRangesIncludeIt) {
    Random random(3);
    std::array<int, 3> seen{};
    for (int i = 0; i < 3000; i++) {
        int value = random.Range(-1, 2);
        ASSERT_GE(value, -1);
        ASSERT_LT(value, 2);
        // Shifts -1, 0 and 1 to the indices 0, 1 and 2.
        seen[static_cast<size_t>(value + 1)]++;
        float f = random.Range(0.25f, 0.5f);
        ASSERT_GE(f, 0.25f);
        ASSERT_LE(f, 0.5f);
        float unit = random.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LT(unit, 1.0f);
    }
    // Each of the three values is expected 1000 times, with a standard deviation of about 26, so
    // 850 leaves ample room for chance.
    for (int count : seen) EXPECT_GT(count, 850);
    // An empty range gives its minimum, even for integers, whose maximum is otherwise excluded.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

}  // namespace md
