#include "framework/util/math_util.h"

#include <gmock/gmock.h>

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
        return MathUtil::IsInArc(point, radius, {}, Vector3::Right(), 10, 90);
    };
    EXPECT_TRUE(touches(Towards(350, 5), 0));
    EXPECT_FALSE(touches(Towards(350, 11), 0));
    EXPECT_FALSE(touches(Towards(50, 5), 0));
    EXPECT_TRUE(touches(Towards(50, 5), 1));
    EXPECT_FALSE(touches(Towards(180, 5), 1));
}

TEST(MathUtil, APolygonHoldsItsInsideAndWhatIsNearItsOutline) {
    const DMathPolygon road = MathUtil::CreateMathPolygonLine({0, 0, 0}, {10, 0, 0}, 2);
    EXPECT_TRUE(road.Contains({5, 0, 0}, 0));
    EXPECT_FALSE(road.Contains({5, 0, 2}, 0.5f));
    EXPECT_TRUE(road.Contains({5, 0, 2}, 1.5f));

    const DMathPolygon diamond{{{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}}};
    EXPECT_TRUE(diamond.Contains({0, 0, 0}, 0)) << "level with two vertices";
    EXPECT_TRUE(diamond.Contains({0, 0, 1}, 0));
    EXPECT_FALSE(diamond.Contains({-0.8f, 0, 0.8f}, 0));
    EXPECT_FALSE(diamond.Contains({0.8f, 0, -0.8f}, 0));
}

TEST(MathUtil, WholeNumbersAreSteppedTowardsZeroWithoutOverflow) {
    EXPECT_EQ(MathUtil::Lerp(uint64_t{10}, uint64_t{0}, 0.25f), 8u);
    EXPECT_EQ(MathUtil::Lerp(int64_t{-10}, int64_t{0}, 0.25f), -8);
    EXPECT_EQ(MathUtil::Lerp(INT64_MIN, INT64_MAX, 0.5f), 0);
    for (const auto [number, next] : {std::pair{0, 0}, {1, 2}, {4, 8}, {1000, 1024}, {1 << 30, 0}}) {
        EXPECT_EQ(MathUtil::GetNextHighestPowerOfTwo(number), next);
    }
}

TEST(EaseUtil, CurvesPassThroughTheirKnownPoints) {
    EXPECT_FLOAT_EQ(EaseUtil::EaseInOutSine(1, 10, 4, 2), 12);
    EXPECT_FLOAT_EQ(EaseUtil::EaseOutCubic(1, 10, 8, 2), 17);
    EXPECT_FLOAT_EQ(EaseUtil::EaseOutCirc(5, 10, 8, 2), 18);
    EXPECT_FLOAT_EQ(EaseUtil::EaseInOutCubic(3, 10, 4, 2), 16) << "it has no clamp";
    EXPECT_GT(EaseUtil::EaseOutElastic(0.15f, 0, 1, 1), 1.3f);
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

TEST(EnumUtil, ReadsNamesAndNumbers) {
    EXPECT_EQ(EnumUtil::Parse(" warn ", LogLevel::None), LogLevel::Warn);
    EXPECT_EQ(EnumUtil::Parse("7", LogLevel::None), static_cast<LogLevel>(7));
    EXPECT_EQ(EnumUtil::Parse("", LogLevel::None), LogLevel::None);
}

}  // namespace
}  // namespace Tessark
