/*
 * Checks the small helpers for angles, ranges, lists, random picks, forces, colours and read-only
 * maps, and then the tween helpers that move objects. The pure helpers are called with literal
 * values, while tests that draw random numbers, create objects or let time pass build a
 * GameFixture first. A tween test starts a move, steps the game with Frame or Run and then reads
 * the object's position, often changing something halfway to see whether the move takes it into
 * account.
 */
#include <gtest/gtest.h>

#include "game/foundation/tween/TweenExtention.h"
#include "game/foundation/util/ColorUtils.h"
#include "game/foundation/util/Helpers.h"
#include "game/foundation/util/Utility.h"
#include "game/foundation/util/VectorMaster.h"
#include "support/GameFixture.h"

namespace md {
namespace {

TEST(Helpers, AnglesOfDirectionsRunCounterclockwiseFromZeroTo360) {
    struct Case {
        glm::vec2 dir;
        float degrees;
    };
    // Straight down is 270 and down-right is 315, not -90 and -45, so a helper that returned the
    // signed angle of atan2 would fail on both.
    for (Case c : {Case{{0, -1}, 270}, Case{{1, 0}, 0}, Case{{-1, 0}, 180}, Case{{0, 1}, 90}, Case{{1, -1}, 315}})
        EXPECT_NEAR(GetAngle::GetAngleFromvector(c.dir), c.degrees, 1e-3) << c.dir.x << "," << c.dir.y;
}

TEST(Helpers, ARangeInDegreesConvertsItsBoundsNotTheValue) {
    // The bounds become 0 and about 1.571 radians, so 1 lies inside and 2 outside. Converting the
    // value as well would turn 2 into about 0.035 and let it in.
    EXPECT_TRUE(Utility::InRangeConvertDegToRad(1, 0, 90));
    EXPECT_FALSE(Utility::InRangeConvertDegToRad(2, 0, 90));
    // A value equal to the lower bound counts as inside.
    EXPECT_TRUE(Utility::InRange(5, 5, 6));
}

TEST(Helpers, AFailedSwapLeavesTheListAsItWas) {
    std::vector<int> list{1, 2, 3};
    Utility::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    // The count is shared by the whole process, so the test measures the growth from here instead
    // of assuming zero.
    int errors = Log::ErrorCount();
    Utility::Swap(list, 0, 3);
    // Index 3 is one past the end and -1 lies before the start; each refused swap logs one error,
    // which makes the two expected below.
    Utility::Swap(list, -1, 1);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(Log::ErrorCount(), errors + 2);
    Utility::SwapValues(list, 3, 9);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1})) << "a value that is absent swaps nothing";
}

TEST(Helpers, UnitElementsRepeatNoEntryBeforeEveryEntryHasCome) {
    GameFixture game;
    std::vector<char> list{'a', 'b', 'c'};
    for (int run = 0; run < 20; run++) {
        // Five picks from three entries are one full round and the start of a second. The first
        // three must be a permutation of the list, and picks 3 and 4 must differ as they share the
        // second round. Picks 2 and 3 may be equal, since they belong to different rounds.
        std::vector<char> picks = Utility::GetUnitElements(list, 5);
        ASSERT_EQ(picks.size(), 5u);
        std::vector<char> first(picks.begin(), picks.begin() + 3);
        std::sort(first.begin(), first.end());
        EXPECT_EQ(first, list);
        EXPECT_NE(picks[3], picks[4]);
    }
    EXPECT_TRUE(Utility::GetUnitElements(std::vector<char>{}, 3).empty());
}

TEST(Helpers, DestroyingChildrenLooksAtEachOnceAndCanSpareTheInactive) {
    GameFixture game;
    App& app = game.GetApp();
    Object* parent = app.CreateObject("parent");
    Object* sleeping = app.CreateObject("sleeping", parent);
    sleeping->SetActive(false);
    app.CreateObject("a", parent);
    app.CreateObject("b", parent);
    VectorMaster::DestroyAllChild(*parent, true, false);
    game.Frame();
    // With the flags given above, a and b are gone after a frame while the inactive child stays.
    ASSERT_EQ(parent->Children().size(), 1u);
    EXPECT_EQ(parent->Children()[0], sleeping);
}

TEST(Helpers, AnExplosionPushesOnlyWithinItsRadius) {
    // At a distance equal to the radius the force has already fallen to zero.
    EXPECT_EQ(Utility::ExplosionForce2D({1, 0}, 10, {0, 0}, 1), glm::vec2(0, 0));
    EXPECT_EQ(Utility::ExplosionForce2D({2, 0}, 10, {0, 0}, 1), glm::vec2(0, 0));
    // Halfway out, half of the force is left: 10 * (1 - 0.5 / 1) = 5, pointing away from the
    // centre along y.
    glm::vec2 half = Utility::ExplosionForce2D({0, 0.5f}, 10, {0, 0}, 1);
    EXPECT_NEAR(half.y, 5, 1e-4);
    EXPECT_NEAR(half.x, 0, 1e-6);
}

TEST(Helpers, ADonutOffsetKeepsEachCoordinateBetweenItsBounds) {
    GameFixture game;
    for (int i = 0; i < 200; i++) {
        // The bounds hold for each axis on its own, so x lands in 0.5 to 0.8 or in 1.2 to 1.5, and
        // so does y. A corner can therefore lie about 0.71 from the centre, farther than 0.5. The
        // small margin absorbs float rounding.
        glm::vec2 at = VectorMaster::RangePosDonut({1, 1}, 0.2f, 0.5f);
        EXPECT_GE(std::abs(at.x - 1), 0.2f - 1e-5f);
        EXPECT_LE(std::abs(at.x - 1), 0.5f + 1e-5f);
        EXPECT_GE(std::abs(at.y - 1), 0.2f - 1e-5f);
        EXPECT_LE(std::abs(at.y - 1), 0.5f + 1e-5f);
    }
}

TEST(Helpers, BrightnessEditsMakeAColourOpaque) {
    glm::vec4 scaled = ColorUtils::ScaleV({0.5f, 0.25f, 0.25f, 0.5f}, 2);
    EXPECT_EQ(scaled.a, 1);
    EXPECT_NEAR(scaled.r, 1, 1e-5);
    EXPECT_NEAR(scaled.g, 0.5f, 1e-5);
    EXPECT_EQ(ColorUtils::SetV({1, 0, 0, 0.2f}, 0.5f), glm::vec4(0.5f, 0, 0, 1));
    // The new colour gives only its RGB; the alpha of 0.3 comes from the old one.
    EXPECT_EQ(ColorUtils::SetRGB({0, 0, 0, 0.3f}, {1, 1, 1, 1}), glm::vec4(1, 1, 1, 0.3f));
    EXPECT_EQ(ColorUtils::SetColor("5", "#ff0000"), "<color=#ff0000>5</color>");
}

TEST(Helpers, AReadOnlyDictionaryReadsThroughAndRefusesChanges) {
    std::map<std::string, int> map{{"a", 1}};
    ReadOnlyDictionary<std::string, int> view(map);
    int value = 0;
    EXPECT_TRUE(view.TryGetValue("a", value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(view.ContainsKey("b"));
    map["b"] = 2;
    EXPECT_EQ(view.Count(), 2u) << "a view, not a copy";
    // A try block instead of EXPECT_THROW lets the test compare the message too.
    try {
        view.Add("c", 3);
        FAIL() << "a change went through";
    } catch (const std::logic_error& refused) {
        EXPECT_STREQ(refused.what(), "This dictionary is read-only");
    }
}

TEST(TweenExtention, AMoveAlongYLeavesXToWhateverElseMovesIt) {
    GameFixture game;
    Object* object = game.GetApp().CreateObject("o");
    TweenExtention::MoveY(*object, 0, 1, 1);
    game.Run(0.5s);
    // Only x is written here. A tween that set the whole position would pull x back to 0 on its
    // next update.
    object->SetPosition({3, object->Position().y});
    game.Run(0.6s);
    EXPECT_EQ(object->Position(), glm::vec2(3, 1));
}

TEST(TweenExtention, AMoveToAnObjectArrivesWhereItIsAtTheEnd) {
    GameFixture game;
    Object* object = game.GetApp().CreateObject("o");
    Object* target = game.GetApp().CreateObject("t");
    target->SetPosition({1, 0});
    TweenExtention::Move(*object, *target, 1);
    game.Run(0.5s);
    // The target moves while the tween is halfway, so an end point fixed at the start would leave
    // the object at {1, 0}.
    target->SetPosition({2, 2});
    game.Run(0.6s);
    EXPECT_NEAR(object->Position().x, 2, 1e-4);
    EXPECT_NEAR(object->Position().y, 2, 1e-4);
}

TEST(TweenExtention, AnOvershootingEaseStopsAtTheEndPoint) {
    GameFixture game;
    Object* object = game.GetApp().CreateObject("o");
    TweenSpec spec;
    spec.ease = Ease::OutBack;
    TweenExtention::Move(*object, {0, 0}, {1, 0}, 0.5f, spec);
    TweenExtention::AddMove(*game.GetApp().CreateObject("p"), {1, 1}, 0.5f);
    float farthest = 0;
    // Forty frames last about 0.67 s and outlive the 0.5 s move. The largest x is taken frame by
    // frame because an overshoot of OutBack shows only in mid-flight and is gone at the end.
    for (int i = 0; i < 40; i++) {
        game.Frame();
        farthest = std::max(farthest, object->Position().x);
    }
    EXPECT_FLOAT_EQ(farthest, 1);
}

}  // namespace
}  // namespace md
