/*
 * Checks the weighted draws and chance rolls of RandV2 and the ObjectRate tables. Draws need a
 * running game, because RandV2 keeps a counter in the stored preferences. Random results are
 * tested by repeating them and setting bounds far from the expected counts. Exact values are
 * expected only where the outcome is certain or the counter has been set.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/scene/App.h"
#include "engine/store/SaveStore.h"
#include "game/foundation/random/ObjectRate.h"
#include "game/foundation/random/RandV2.h"
#include "support/GameFixture.h"

namespace md {
namespace {

/// Counts which indexes a draw gives over many tries.
template <class Draw>
std::map<int, int> Tally(int tries, Draw draw) {
    // An index that is never drawn gets no entry, which is why the tests can ask count and size
    // about missing ones.
    std::map<int, int> counts;
    for (int i = 0; i < tries; i++) counts[draw()]++;
    return counts;
}

TEST(RandV2, AZeroWeightIsNeverDrawnExceptAtTheFirstPlace) {
    GameFixture game;
    auto middle = Tally(2000, [] {
        // The list is built anew for each draw, so a draw that changed its weights could not
        // affect the next.
        std::vector<float> weights{1, 0, 1};
        return RandV2::getRandomIndexWithRate(weights);
    });
    EXPECT_EQ(middle.count(1), 0u);
    // Each side is expected about 1000 times in 2000 draws, so 800 leaves ample room for chance.
    EXPECT_GT(middle[0], 800);
    EXPECT_GT(middle[2], 800);
    auto first = Tally(2000, [] {
        std::vector<float> weights{0, 5};
        return RandV2::getRandomIndexWithRate(weights);
    });
    EXPECT_LT(first[0], 5);  // only a draw of exactly 0
}

TEST(RandV2, BakingLeavesRunningTotalsAndIntegerDrawsFavourTheFirstEntriesByOne) {
    GameFixture game;
    std::vector<int> weights{3, 1};
    // Baking works in place: 3 and 1 become the totals 3 and 3 + 1 = 4, and the draws below use
    // the same list. The first total that is not below r wins, so an r of 3 still gives index 0.
    EXPECT_EQ(RandV2::Bake(weights), (std::vector<int>{3, 4}));
    auto counts = Tally(500, [&] { return RandV2::GetRandIndexBakedRate(weights); });
    EXPECT_EQ(counts.size(), 1u);  // r is 0..3, so index 1 never comes
    EXPECT_EQ(counts[0], 500);
}

TEST(RandV2, ADrawThatReachesNoIndexLogsErrorAndGivesMinusOne) {
    GameFixture game;
    // The list is passed as if already baked, so its last entry is taken as the sum and sets the
    // range of the draw.
    std::vector<float> negative{-3, -2};  // r lies in [-2, 0], which no total reaches
    EXPECT_EQ(RandV2::GetRandIndexBakedRate(negative), -1);
}

TEST(RandV2, ChanceRollsHoldAtTheirEdges) {
    GameFixture game;
    for (int i = 0; i < 200; i++) {
        EXPECT_TRUE(RandV2::Rand100(100));
        EXPECT_TRUE(RandV2::Rand01(1.0f));
        EXPECT_EQ(RandV2::Bound25Percent(0), 0);
        // A quarter of 4 is 1, so the result stays between 3 and 5.
        float jitter = RandV2::Bound25Percent(4);
        EXPECT_GE(jitter, 3.0f);
        EXPECT_LE(jitter, 5.0f);
    }
}

TEST(RandV2, TheFloatReseedingDrawIsAPureFunctionOfTheStoredCounter) {
    GameFixture game;
    Preferences& preferences = game.GetApp().Get<Preferences>();
    // Each draw seeds itself from this counter and moves it on by one. Putting 41 back repeats the
    // first value, and the draw after that works from 42 and differs.
    preferences.Save("order", 41);
    float first = RandV2::Rand(0.0f, 1.0f);
    EXPECT_EQ(RandV2::order(), 42);
    preferences.Save("order", 41);
    EXPECT_EQ(RandV2::Rand(0.0f, 1.0f), first);
    float next = RandV2::Rand(0.0f, 1.0f);
    EXPECT_NE(next, first);
}

TEST(RandV2, TheCounterSurvivesARestart) {
    GameFixture game;
    RandV2::Rand(0, 10);
    // The integer and the float draw share one counter, so the two calls leave it at 2.
    RandV2::Rand(0.0f, 1.0f);
    game.Frame();  // the frame's writes commit
    game.Restart();
    EXPECT_EQ(RandV2::order(), 2);
}

TEST(ObjectRate, TheBagGivesEveryEntryOncePerCycle) {
    GameFixture game;
    ObjectRate<std::string> table;
    // The weights are far apart on purpose: they must not let an entry come twice, or not at all,
    // within a cycle of three.
    table.ObjectList = {{5, "slime"}, {1, "bat"}, {0.5f, "skeleton"}};
    for (int cycle = 0; cycle < 20; cycle++) {
        std::set<std::string> seen;
        for (int i = 0; i < 3; i++) seen.insert(table.RandObUnit());
        EXPECT_EQ(seen.size(), 3u);
    }
    // With a single entry a repeat cannot be avoided, so the bag has to give it again each time.
    ObjectRate<std::string> single;
    single.ObjectList = {{1, "boss"}};
    for (int i = 0; i < 5; i++) EXPECT_EQ(single.RandObUnit(), "boss");
}

TEST(ObjectRate, LookupsByIdAndTagFindTheirEntriesOrNothing) {
    GameFixture game;
    ObjectRateWithID<std::string> bosses;
    bosses.ObjectList = {{"crypt", 1, 1, "ghost_king"}, {"desert", 2, 1, "desert_hunter"}, {"crypt", 3, 1, "seeker"}};
    EXPECT_EQ(bosses.getOb(2), "desert_hunter");
    EXPECT_EQ(bosses.getOb(9), "");
    std::set<std::string> crypt;
    // The explicit std::string selects the lookup by tag instead of by id. A hundred draws make it
    // practically certain that both entries of the crypt turn up.
    for (int i = 0; i < 100; i++) crypt.insert(bosses.getOb(std::string("crypt")));
    EXPECT_EQ(crypt, (std::set<std::string>{"ghost_king", "seeker"}));
    EXPECT_EQ(bosses.getOb(std::string("ice")), "");
}

}  // namespace
}  // namespace md
