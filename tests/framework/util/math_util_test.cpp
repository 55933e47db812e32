/*
 * Calls the math, easing, collection and enum helpers directly with literal inputs, the limits of
 * their types and values that are no number, and pins the exact answers. Geometry is tested in the
 * XZ plane. Interpolation of whole numbers is also swept over 4097 times against a long double
 * reference. The shuffle test depends on state shared by the whole process, so it seeds and resets
 * that state itself before each of its runs.
 */
#include "framework/util/math_util.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "engine/core/app_static.h"
#include "engine/core/random.h"
#include "engine/core/scalar.h"
#include "framework/logging/log.h"
#include "framework/util/collections_util.h"
#include "framework/util/ease_util.h"
#include "framework/util/enum_util.h"

namespace Tessark {
namespace {

Vector3 Towards(float degrees, float distance) {
    return Vector3{std::cos(degrees * Math::DEG_TO_RAD), 0, std::sin(degrees * Math::DEG_TO_RAD)} * distance;
}

TEST(MathUtil, ASectorMayCrossAngleZeroAndIsTouchedAtItsEdges) {
    const auto touches = [](Vector3 point, float radius) {
        // The sector opens at the origin along +X, reaches 10 and is 90 degrees wide in all, so it
        // spans 315 to 45 degrees through zero. The radius makes the point a disc.
        return MathUtil::IsInArc(point, radius, {}, Vector3::Right(), 10, 90);
    };
    EXPECT_TRUE(touches(Towards(350, 5), 0));
    EXPECT_FALSE(touches(Towards(350, 11), 0));
    EXPECT_FALSE(touches(Towards(50, 5), 0));
    // The nearest side lies at 45 degrees. At distance 5 the point is 5 * sin(5 degrees), about
    // 0.44, away from it, so a disc of radius 1 touches it and a bare point does not.
    EXPECT_TRUE(touches(Towards(50, 5), 1));
    EXPECT_FALSE(touches(Towards(180, 5), 1));
}

TEST(MathUtil, APolygonHoldsItsInsideAndWhatIsNearItsOutline) {
    const DMathPolygon road = MathUtil::CreateMathPolygonLine({0, 0, 0}, {10, 0, 0}, 2);
    EXPECT_TRUE(road.Contains({5, 0, 0}, 0));
    EXPECT_FALSE(road.Contains({5, 0, 2}, 0.5f));
    EXPECT_TRUE(road.Contains({5, 0, 2}, 1.5f));

    // The centre has the same z as two corners, where a test that counts edge crossings can count
    // a corner twice. The points at 0.8 lie in the bounding square but outside the edges, as 0.8 +
    // 0.8 exceeds 1.
    const DMathPolygon diamond{{{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}}};
    EXPECT_TRUE(diamond.Contains({0, 0, 0}, 0)) << "level with two vertices";
    EXPECT_TRUE(diamond.Contains({0, 0, 1}, 0));
    EXPECT_FALSE(diamond.Contains({-0.8f, 0, 0.8f}, 0));
    EXPECT_FALSE(diamond.Contains({0.8f, 0, -0.8f}, 0));
}

TEST(MathUtil, WholeNumbersAreSteppedTowardsZeroWithoutOverflow) {
    EXPECT_EQ(MathUtil::Lerp(uint64_t{10}, uint64_t{0}, 0.25f), 8u);
    EXPECT_EQ(MathUtil::Lerp(int64_t{-10}, int64_t{0}, 0.25f), -8);
    // Half of 2^64 - 1 is cut to 2^63 - 1.
    EXPECT_EQ(MathUtil::Lerp(INT64_MIN, INT64_MAX, 0.5f), -1);
    // The result is strictly greater than the number, so 4 gives 8. Nothing fits an int above
    // 2^30, which therefore gives 0.
    for (const auto [number, next] : {std::pair{0, 0}, {1, 2}, {4, 8}, {1000, 1024}, {1 << 30, 0}}) {
        EXPECT_EQ(MathUtil::GetNextHighestPowerOfTwo(number), next);
    }
}

// The ends of every range, and what is no number at all, give an answer and never undefined behaviour.
TEST(MathUtil, TheEndsOfTheirRangesGiveDefinedAnswers) {
    constexpr int INT_LOW = std::numeric_limits<int>::min();
    constexpr int INT_HIGH = std::numeric_limits<int>::max();
    for (const auto [number, next] :
         {std::pair{INT_LOW, 0}, {-1, 0}, {(1 << 30) - 1, 1 << 30}, {INT_HIGH, 0}}) {
        EXPECT_EQ(MathUtil::GetNextHighestPowerOfTwo(number), next) << number;
    }
    // At most one set bit makes a power of two here, so the lowest int, which is the sign bit
    // alone, and zero both count.
    for (const auto [number, isPower] :
         {std::pair{INT_LOW, true}, {-1, false}, {0, true}, {INT_HIGH, false}}) {
        EXPECT_EQ(MathUtil::IsPowerOfTwo(number), isPower) << number;
    }

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    constexpr uint64_t UNSIGNED_HIGH = std::numeric_limits<uint64_t>::max();
    // Times outside 0..1 give the nearer end and NaN gives the start; converting an infinite
    // product to an integer would be undefined.
    for (const auto [time, value] : {std::pair{nan, uint64_t{0}},
                                     {-infinity, uint64_t{0}},
                                     {infinity, UNSIGNED_HIGH},
                                     {0.5f, (uint64_t{1} << 63) - 1}}) {
        EXPECT_EQ(MathUtil::Lerp(uint64_t{0}, UNSIGNED_HIGH, time), value) << time;
    }
    // The distance covered is cut toward zero: 2^64 - 2^40 - 1 of 2^64 - 1, and 2^63 - 1.
    EXPECT_EQ(MathUtil::Lerp(UNSIGNED_HIGH, uint64_t{0}, 0.99999994f), uint64_t{1} << 40);
    EXPECT_EQ(MathUtil::Lerp(INT64_MAX, INT64_MIN, 0.5f), 0);
    EXPECT_EQ(MathUtil::Lerp(INT64_MAX, INT64_MIN, 1.0f), INT64_MIN);

    EXPECT_EQ(MathUtil::RubberDelta(30, 0), 0) << "a view of no size gives nothing";
    EXPECT_FLOAT_EQ(MathUtil::RubberDelta(infinity, 100), 100);
    EXPECT_FLOAT_EQ(MathUtil::RubberDelta(-infinity, 100), -100);
    EXPECT_FALSE(MathUtil::InBetween(nan, 0, 1));
    // The segment shrinks to the point (1, 0, 1), leaving the squared distance 3 * 3 + 4 * 4 = 25.
    // Projecting onto it would divide 0 by 0.
    EXPECT_FLOAT_EQ(MathUtil::DistSqrToSegment({1, 0, 1}, {1, 0, 1}, {4, 0, 5}), 25)
        << "a segment of no length";

    EXPECT_FALSE(DMathPolygon{}.Contains({}, 10)) << "no vertices hold nothing";
    const DMathPolygon point{{{2, 0, 2}}};
    EXPECT_TRUE(point.Contains({2, 0, 2}, 0));
    EXPECT_TRUE(point.Contains({2, 0, 3}, 1));
    EXPECT_FALSE(point.Contains({2, 0, 3}, 0.5f));
}

// A count is cut, never rounded: at no time does it step past the whole number below the exact value, nor
// past its end, however large it is.
TEST(MathUtil, WholeNumbersAreCutAtTheExactValueOfEveryTime) {
    const std::vector<std::pair<int64_t, int64_t>> counts{
        {0, 1000}, {0, 16'777'215}, {250, 123'456'789}, {123'456'789, 7}, {-(int64_t{1} << 38) - 7, 3}};
    for (const auto [start, end] : counts) {
        SCOPED_TRACE(testing::Message() << start << " to " << end);
        for (int step = 0; step <= 4096; ++step) {
            // Multiples of 1/4096 use few of a float's bits. The nudge on every seventh step fills
            // the low ones, so that products with a long fraction are tried as well.
            const float time = static_cast<float>(step) / 4096 + (step % 7 == 3 ? 1e-7f : 0.0f);
            // Long doubles carry 64 bits: exact for these distances times the 24 of a float.
            const long double exact = static_cast<long double>(end - start) * std::min(time, 1.0f);
            const int64_t expected = start + static_cast<int64_t>(std::trunc(exact));
            ASSERT_EQ(MathUtil::Lerp(start, end, time), expected) << time;
            // The last start is the lowest value in the table. Taking it from both ends makes them
            // non-negative and keeps their distance, so the unsigned steps must match the signed
            // ones, shifted.
            ASSERT_EQ(MathUtil::Lerp(static_cast<uint64_t>(start - counts.back().first),
                                     static_cast<uint64_t>(end - counts.back().first), time),
                      static_cast<uint64_t>(expected - counts.back().first))
                << time;
        }
    }
}

TEST(EaseUtil, CurvesPassThroughTheirKnownPoints) {
    EXPECT_FLOAT_EQ(EaseUtil::EaseInOutSine(1, 10, 4, 2), 12);
    EXPECT_FLOAT_EQ(EaseUtil::EaseOutCubic(1, 10, 8, 2), 17);
    EXPECT_FLOAT_EQ(EaseUtil::EaseOutCirc(5, 10, 8, 2), 18);
    // At time 3 of 2 the curve runs on: 4 / 2 * (1 + 2) = 6 is added to 10, past the full change
    // of 4.
    EXPECT_FLOAT_EQ(EaseUtil::EaseInOutCubic(3, 10, 4, 2), 16) << "it has no clamp";
    EXPECT_GT(EaseUtil::EaseOutElastic(0.15f, 0, 1, 1), 1.3f);
}

TEST(EaseUtil, ACurveOfNoDurationIsAtItsEndOnceItHasStarted) {
    for (const EaseUtil::EaseFunction curve :
         {&EaseUtil::EaseLinear, &EaseUtil::EaseOutElastic, &EaseUtil::EaseOutCubic, &EaseUtil::EaseOutCirc,
          &EaseUtil::EaseInOutSine}) {
        // Time over duration would be 0 / 0 here and infinite on the next line, so a curve has to
        // answer without that division: the start at time 0, and 10 + 4 after it.
        EXPECT_EQ(curve(0, 10, 4, 0), 10);
        EXPECT_EQ(curve(0.1f, 10, 4, 0), 14);
    }
}

TEST(CollectionsUtil, InsertionSortIsStable) {
    using Pairs = std::vector<std::pair<int, char>>;
    Pairs pairs{{2, 'a'}, {1, 'b'}, {2, 'c'}, {0, 'd'}};
    CollectionsUtil::InsertionSort(pairs, [](auto left, auto right) { return left.first - right.first; });
    EXPECT_EQ(pairs, (Pairs{{0, 'd'}, {1, 'b'}, {2, 'a'}, {2, 'c'}}));
}

// A shuffle gives every item once, in an order that the shuffles before it decide and nothing else: a test
// of one seed that draws from the engine's shared generator first, as a sound does, sees the same order.
TEST(CollectionsUtil, AShuffleKeepsEveryItemAndHangsOnNoOtherDraw) {
    const std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
    const auto shuffledAfter = [&](int otherDraws) {
        // Both runs must begin alike. Seeding and resetting undo what the shuffles and draws of an
        // earlier run have moved on, which leaves the extra draws as the one difference.
        Random::SeedAll(1);
        ResetAppStatics();
        for (int draw = 0; draw < otherDraws; ++draw) {
            Random::Shared().NextBits();
        }
        std::vector<int> first = items;
        CollectionsUtil::Shuffle(first);
        return std::pair{first, CollectionsUtil::RandomlyIterateThroughList(items)};
    };
    const auto [first, second] = shuffledAfter(0);
    EXPECT_THAT(first, testing::UnorderedElementsAreArray(items));
    EXPECT_THAT(second, testing::UnorderedElementsAreArray(items));
    EXPECT_NE(first, second) << "each shuffle draws a fresh order";
    EXPECT_EQ(shuffledAfter(3), std::pair(first, second));
}

TEST(CollectionsUtil, ListsOfNoneOrOneItemStayAsTheyAre) {
    std::vector<int> none;
    std::vector<int> one{7};
    const auto byValue = [](int left, int right) { return left - right; };
    CollectionsUtil::InsertionSort(none, byValue);
    CollectionsUtil::InsertionSort(one, byValue);
    CollectionsUtil::Shuffle(none);
    CollectionsUtil::Shuffle(one);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector{7});
    EXPECT_TRUE(CollectionsUtil::RandomlyIterateThroughList(none).empty());
    EXPECT_EQ(CollectionsUtil::RandomlyIterateThroughList(one), std::vector{7});
    EXPECT_THROW(CollectionsUtil::Swap(one, 0, 1), std::out_of_range);
}

TEST(EnumUtil, ReadsNamesAndNumbers) {
    EXPECT_EQ(EnumUtil::Parse(" warn ", LogLevel::None), LogLevel::Warn);
    EXPECT_EQ(EnumUtil::Parse("7", LogLevel::None), static_cast<LogLevel>(7));
    EXPECT_EQ(EnumUtil::Parse("", LogLevel::None), LogLevel::None);
    // None of these is read in part: a number too large, a name with a tail, a fraction and a name
    // with a space inside all give the default.
    for (const std::string_view text : {"99999999999999999999", "warnings", "1.5", "w arn"}) {
        EXPECT_EQ(EnumUtil::Parse(text, LogLevel::None), LogLevel::None) << text;
    }
    EXPECT_EQ(EnumUtil::Parse("-1", LogLevel::None), static_cast<LogLevel>(-1));
}

}  // namespace
}  // namespace Tessark
