#include "engine/core/saturating.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using I64 = std::numeric_limits<int64_t>;
using U64 = std::numeric_limits<uint64_t>;
using I32 = std::numeric_limits<int32_t>;

TEST(Saturating, SignedCountsStopAtTheEndsOfTheirRange) {
    const struct {
        int64_t left;
        int64_t right;
        int64_t sum;
        int64_t difference;
        int64_t product;
    } cases[] = {
        {2, 3, 5, -1, 6},
        {-7, 0, -7, -7, 0},
        {I64::max(), 1, I64::max(), I64::max() - 1, I64::max()},
        {I64::max(), I64::max(), I64::max(), 0, I64::max()},
        {I64::min(), -1, I64::min(), I64::min() + 1, I64::max()},
        {I64::min(), 1, I64::min() + 1, I64::min(), I64::min()},
        {I64::max(), -1, I64::max() - 1, I64::max(), -I64::max()},
        {-1, I64::min(), I64::min(), I64::max(), I64::max()},
        {3, I64::min(), I64::min() + 3, I64::max(), I64::min()},
        {-2, I64::max(), I64::max() - 2, I64::min(), I64::min()},
        {I64::min(), I64::min(), I64::min(), 0, I64::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " and " << c.right);
        EXPECT_EQ(Saturating::Add<int64_t>(c.left, c.right), c.sum);
        EXPECT_EQ(Saturating::Sub<int64_t>(c.left, c.right), c.difference);
        EXPECT_EQ(Saturating::Mul<int64_t>(c.left, c.right), c.product);
    }
}

TEST(Saturating, UnsignedCostsNeverWrapToSmallOnes) {
    const struct {
        uint64_t left;
        uint64_t right;
        uint64_t sum;
        uint64_t difference;
        uint64_t product;
    } cases[] = {
        {10, 4, 14, 6, 40},
        {4, 10, 14, 0, 40},
        {0, 0, 0, 0, 0},
        // Two costs that a wrapping sum would turn into nothing to pay.
        {U64::max(), 1, U64::max(), U64::max() - 1, U64::max()},
        {uint64_t{1} << 63, uint64_t{1} << 63, U64::max(), 0, U64::max()},
        {uint64_t{1} << 32, uint64_t{1} << 32, uint64_t{1} << 33, 0, U64::max()},
        {0, U64::max(), U64::max(), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " and " << c.right);
        EXPECT_EQ(Saturating::Add<uint64_t>(c.left, c.right), c.sum);
        EXPECT_EQ(Saturating::Sub<uint64_t>(c.left, c.right), c.difference);
        EXPECT_EQ(Saturating::Mul<uint64_t>(c.left, c.right), c.product);
    }
}

TEST(Saturating, OperandsOfMixedTypesAreTakenAsTheyAre) {
    // A held count and a cost that no conversion of either may wrap first.
    EXPECT_EQ(Saturating::Add<int64_t>(int64_t{-5}, U64::max()), I64::max());
    EXPECT_EQ(Saturating::Add<uint64_t>(int64_t{-5}, uint64_t{3}), 0u);
    EXPECT_EQ(Saturating::Add<uint64_t>(int64_t{-5}, uint64_t{8}), 3u);
    EXPECT_EQ(Saturating::Add<uint64_t>(I64::min(), U64::max()), static_cast<uint64_t>(I64::max()));
    EXPECT_EQ(Saturating::Add<int32_t>(int64_t{5}, int32_t{I32::max()}), I32::max());
    EXPECT_EQ(Saturating::Add<int32_t>(int64_t{-5}, int32_t{I32::min()}), I32::min());
    EXPECT_EQ(Saturating::Add<int32_t>(I64::max(), I64::min()), -1);
    EXPECT_EQ(Saturating::Sub<int64_t>(int64_t{3}, U64::max()), I64::min());
    EXPECT_EQ(Saturating::Sub<uint32_t>(int64_t{2}, uint64_t{9}), 0u);
    EXPECT_EQ(Saturating::Sub<uint32_t>(U64::max(), int64_t{-1}), std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(Saturating::Mul<uint64_t>(uint64_t{3}, int64_t{-2}), 0u);
    EXPECT_EQ(Saturating::Mul<int64_t>(U64::max(), int64_t{-1}), I64::min());
    EXPECT_EQ(Saturating::Mul<uint32_t>(uint64_t{1} << 20, uint32_t{1} << 20),
              std::numeric_limits<uint32_t>::max());
}

TEST(Saturating, ACastKeepsWhatFitsAndHoldsTheRestAtTheNearerEnd) {
    EXPECT_EQ(Saturating::Cast<int64_t>(U64::max()), I64::max());
    EXPECT_EQ(Saturating::Cast<int64_t>(uint64_t{42}), 42);
    EXPECT_EQ(Saturating::Cast<uint64_t>(int64_t{-1}), 0u);
    EXPECT_EQ(Saturating::Cast<uint64_t>(I64::max()), static_cast<uint64_t>(I64::max()));
    EXPECT_EQ(Saturating::Cast<int32_t>(I64::min()), I32::min());
    EXPECT_EQ(Saturating::Cast<int32_t>(int64_t{-42}), -42);
    EXPECT_EQ(Saturating::Cast<uint32_t>(uint64_t{1} << 32), std::numeric_limits<uint32_t>::max());
    static_assert(Saturating::Add<int64_t>(I64::max(), 1) == I64::max(), "usable in constant expressions");
}

TEST(Saturating, ARealIsMadeWholeTowardZeroAndHeldAtTheEndsOfTheRange) {
    constexpr float FAR = std::numeric_limits<float>::max();
    constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
    constexpr double INFINITE = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Saturating::Truncate<int32_t>(2.9f), 2);
    EXPECT_EQ(Saturating::Truncate<int32_t>(-2.9f), -2);
    EXPECT_EQ(Saturating::Truncate<int32_t>(FAR), I32::max());
    EXPECT_EQ(Saturating::Truncate<int32_t>(-FAR), I32::min());
    EXPECT_EQ(Saturating::Truncate<int32_t>(2147483647.5), I32::max());
    EXPECT_EQ(Saturating::Truncate<int32_t>(-2147483648.5), I32::min());
    EXPECT_EQ(Saturating::Truncate<uint32_t>(-0.5), 0u);
    EXPECT_EQ(Saturating::Truncate<uint32_t>(-7.0), 0u);
    EXPECT_EQ(Saturating::Truncate<uint32_t>(4294967295.0), std::numeric_limits<uint32_t>::max());
    // 2^63 is the nearest double to the largest signed 64-bit number, and one past it.
    EXPECT_EQ(Saturating::Truncate<int64_t>(9223372036854775807.0), I64::max());
    EXPECT_EQ(Saturating::Truncate<int64_t>(-9223372036854775808.0), I64::min());
    EXPECT_EQ(Saturating::Truncate<int64_t>(9007199254740993.0), 9007199254740992);
    EXPECT_EQ(Saturating::Truncate<uint64_t>(FAR), U64::max());
    EXPECT_EQ(Saturating::Truncate<int64_t>(INFINITE), I64::max());
    EXPECT_EQ(Saturating::Truncate<int64_t>(-INFINITE), I64::min());
    EXPECT_EQ(Saturating::Truncate<int64_t>(NOT_A_NUMBER), 0);
}

}  // namespace
}  // namespace Engine
