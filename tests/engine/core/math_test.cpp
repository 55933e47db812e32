/*
 * Pins the conventions of the scalar and geometry helpers: what clamping makes of NaN, which way
 * and in which order rotations turn, when a ray hits, and which texts read as a vector or a
 * colour. Rotations are compared by distance, since their sines and cosines are inexact.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine {
namespace {

constexpr float TOLERANCE = 1e-3f;

// A share worked out from nothing (0 / 0) or from an endless amount still lands within its bounds.
TEST(Scalars, ClampingKeepsFarValuesWithinTheBounds) {
    constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
    constexpr float ENDLESS = std::numeric_limits<float>::infinity();
    // NaN compares false with everything, so it has to be led to a bound on purpose: it becomes
    // Min. In the last row the bounds are crossed, and Max wins.
    const struct {
        float Value, Min, Max, Clamped;
    } cases[] = {
        {NOT_A_NUMBER, 0, 1, 0}, {ENDLESS, 0, 1, 1},      {-ENDLESS, 0, 1, 0},
        {0.25f, 0, 1, 0.25f},    {NOT_A_NUMBER, 2, 5, 2}, {7, 5, 2, 2},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(Math::Clamp(test.Value, test.Min, test.Max), test.Clamped) << test.Value;
    }
    EXPECT_EQ(Math::Clamp01(NOT_A_NUMBER), 0.0f);
    EXPECT_EQ(Math::Lerp(3.0f, 9.0f, NOT_A_NUMBER), 3.0f);
}

TEST(Geometry, RotationsAreLeftHandedAndTurnAboutZThenXThenY) {
    EXPECT_LT(Distance(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right()), TOLERANCE);
    EXPECT_LT(Distance(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down()), TOLERANCE);
    // The order shows here: Z takes right to up, X takes up to forward, and Y takes forward back
    // to right.
    EXPECT_LT(Distance(Quaternion::Euler(90, 90, 90) * Vector3::Right(), Vector3::Right()), TOLERANCE);
    EXPECT_LT(Distance(Quaternion::Euler(-20, 200, 35).EulerAngles(), {340, 200, 35}), TOLERANCE);
    for (const Vector3 direction : {Vector3(1, 2, -3), Vector3::Up(), Vector3::Back()}) {
        EXPECT_LT(Distance(Quaternion::LookRotation(direction) * Vector3::Forward(), direction.Normalized()),
                  TOLERANCE);
    }
}

TEST(Geometry, RaysMeetPlanesAndBoxesOnlyAhead) {
    const Ray down{{0, 5, 0}, Vector3::Down()};
    EXPECT_EQ(Plane().Raycast(down), 5.0f);
    EXPECT_FALSE(Plane::FromPoint(Vector3::Up(), {0, 9, 0}).Raycast(down));
    // A box of size 2 around the origin has its top at y = 1, four below the ray's start at y = 5.
    EXPECT_EQ((Bounds{{}, {2, 2, 2}}).Raycast(down), 4.0f);
    EXPECT_FALSE((Bounds{{3, 0, 0}, {2, 2, 2}}).Raycast(down));
}

TEST(Geometry, ValuesAreReadFromTextOrRefused) {
    Color color;
    // The short form doubles its digits: f, 8, 0, 8 become FF, 88, 00, 88.
    ASSERT_TRUE(ParseValue("#f808", color));
    EXPECT_EQ(color.ToHexRgba(), "FF880088");
    Vector3 vector;
    ASSERT_TRUE(ParseValue("2", vector));
    EXPECT_EQ(vector, Vector3(2, 2, 2));
    for (const char* text : {"", "1 2", "1 2 3 4 5", "1 2 x", "nan 0 0", "#12", "#gggggg"}) {
        EXPECT_FALSE(ParseValue(text, vector) || ParseValue(text, color)) << text;
    }
}

}  // namespace
}  // namespace Engine
