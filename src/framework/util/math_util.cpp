/*
 * Answers distance, circle, sector and segment questions, mostly by comparing squared lengths, and
 * interpolates 64-bit integers without rounding them to floats. IsInArc builds on NonNegativeAtan2
 * and DistSqrToSegment. Both Lerp overloads go through LerpInteger, which works on an unsigned
 * distance and leaves the scaling to Covered. Nothing here keeps state between calls.
 */
#include "framework/util/math_util.h"

#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/scalar.h"

namespace Tessark::MathUtil {
namespace {

// A squared length: points closer than about 0.00001 count as the same.
constexpr float SAME_POINT_DISTANCE_SQUARED = 9.9999994e-11f;
constexpr float RUBBER_STIFFNESS = 0.55f;

/// The part of a distance covered at a time between 0 and 1, cut to a whole number; NaN covers none. The
/// product is exact: in floats, a distance beyond 2^24 is rounded before it is multiplied, and the product
/// after, either of which may step past the whole number below it.
uint64_t Covered(uint64_t distance, float normalizedTime) {
    if (!(normalizedTime > 0.0f)) {
        return 0;
    }
    if (normalizedTime >= 1.0f) {
        return distance;
    }
    constexpr int MANTISSA_BITS = std::numeric_limits<float>::digits;
    constexpr int PRODUCT_BITS = 128;
    int exponent = 0;
    const float fraction = std::frexp(normalizedTime, &exponent);
    // The time becomes a whole mantissa over a power of two. For 0.75 that is 12582912 with a
    // shift of 24, so a distance of 10 gives 125829120 >> 24, which is 7.
    const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, MANTISSA_BITS));
    const int shift = MANTISSA_BITS - exponent;
    // Shifting a 128-bit value by 128 or more is undefined. The product stays below 2^88, so 0 is
    // the exact answer here anyway.
    if (shift >= PRODUCT_BITS) {
        return 0;
    }
    return static_cast<uint64_t>((static_cast<unsigned __int128>(distance) * mantissa) >> shift);
}

template <class Integer>
Integer LerpInteger(Integer start, Integer end, float normalizedTime) {
    // Unsigned arithmetic wraps, so even the distance from the lowest int64_t to the highest fits.
    // From 5 to -5 at 0.25, the distance is 10, 2 of it is covered, and the result is 3.
    const auto from = static_cast<uint64_t>(start);
    const auto to = static_cast<uint64_t>(end);
    return static_cast<Integer>(end > start ? from + Covered(to - from, normalizedTime)
                                            : from - Covered(from - to, normalizedTime));
}

}  // namespace

bool IsSamePoint(Vector3 a, Vector3 b) {
    return (a - b).LengthSquared() < SAME_POINT_DISTANCE_SQUARED;
}

float NonNegativeAtan2(Vector3 targetPos, Vector3 origin) {
    const float angle = std::atan2(targetPos.z - origin.z, targetPos.x - origin.x);
    return angle < 0.0f ? angle + TWO_PI : angle;
}

bool IsInCircle(Vector3 queryPos, float queryRadius, Vector3 circlePos, float circleRadius) {
    const float reach = queryRadius + circleRadius;
    // Strict, so circles that only just touch do not count, while IsInArc does count a touch.
    return (queryPos - circlePos).LengthSquared() < reach * reach;
}

bool IsInArc(Vector3 queryPos, float queryRadius, Vector3 arcOrigin, Vector3 arcEndPoint, float radius,
             float arcSpanDegree) {
    const float distanceSquared = (queryPos - arcOrigin).LengthSquared();
    const float reach = queryRadius + radius;
    if (distanceSquared <= queryRadius * queryRadius) {
        return true;
    }
    if (distanceSquared > reach * reach) {
        return false;
    }

    const float center = NonNegativeAtan2(arcEndPoint, arcOrigin);
    const float halfSpan = arcSpanDegree * Math::DEG_TO_RAD * 0.5f;
    const float offCenter = std::abs(NonNegativeAtan2(queryPos, arcOrigin) - center);
    // Takes the shorter way round, as the two angles may lie on either side of the +x axis. At 350
    // and 10 degrees they differ by 340, but the other way by 20, which is within half of a 60
    // degree span.
    if (std::min(offCenter, TWO_PI - offCenter) <= halfSpan) {
        return true;
    }

    const auto touchesEdge = [&](float angle) {
        const Vector3 end{arcOrigin.x + std::cos(angle) * radius, 0.0f,
                          arcOrigin.z + std::sin(angle) * radius};
        return DistSqrToSegment(arcOrigin, end, queryPos) <= queryRadius * queryRadius;
    };
    // The circle's centre lies outside the span here, but its rim may still reach over one of the
    // sector's two straight sides. A radius of 0 has no rim, so the angle has already decided.
    return queryRadius > 0.0f && (touchesEdge(center - halfSpan) || touchesEdge(center + halfSpan));
}

float DistSqrToSegment(Vector3 segP0, Vector3 segP1, Vector3 point) {
    const Vector3 segment = segP1 - segP0;
    const float along = Dot(segment, point - segP0);
    // Also catches a segment whose ends coincide, which would otherwise lead to a division by zero
    // below.
    if (along <= 0.0f) {
        return (point - segP0).LengthSquared();
    }
    if (segment.LengthSquared() <= along) {
        return (point - segP1).LengthSquared();
    }
    return (point - (segP0 + segment * (along / segment.LengthSquared()))).LengthSquared();
}

// The polygon holds its own copy of the four vertices, so that a later line leaves it as it is.
DMathPolygon CreateMathPolygonLine(Vector3 lineStartPoint, Vector3 lineEndPoint, float lineWidth) {
    // The line's ground direction turned by a quarter, with height left out. Half the width goes
    // to each side, and the corners are listed in order around the outline, as DMathPolygon needs
    // them.
    const Vector3 across{lineStartPoint.z - lineEndPoint.z, 0.0f, lineEndPoint.x - lineStartPoint.x};
    const Vector3 offset = across.Normalized() * lineWidth * 0.5f;
    return {{lineStartPoint + offset, lineStartPoint - offset, lineEndPoint - offset, lineEndPoint + offset}};
}

float RubberDelta(float overStretching, float viewSize) {
    if (viewSize == 0.0f) {
        return 0.0f;
    }
    // Gives less the further the drag goes, nearing viewSize. A stretch of 100 in a view of 200
    // gives 1 - 1 / 1.275, about 0.216, so the list follows by about 43.
    const float give = 1.0f - 1.0f / (std::abs(overStretching) * RUBBER_STIFFNESS / viewSize + 1.0f);
    return give * viewSize * Math::Sign(overStretching);
}

uint64_t Lerp(uint64_t start, uint64_t end, float normalizedTime) {
    return LerpInteger(start, end, normalizedTime);
}

int64_t Lerp(int64_t start, int64_t end, float normalizedTime) {
    return LerpInteger(start, end, normalizedTime);
}

bool InBetween(float value, float min, float max) {
    return min < value && value < max;
}

int GetNextHighestPowerOfTwo(int number) {
    if (number < 1 || number > std::numeric_limits<int>::max() / 2) {
        return 0;
    }
    // The bit width makes the result strictly greater: 5 has 3 bits and gives 8, and 8 has 4 bits
    // and gives 16.
    return 1 << std::bit_width(static_cast<unsigned>(number));
}

bool IsPowerOfTwo(int x) {
    return std::popcount(static_cast<unsigned>(x)) <= 1;
}

}  // namespace Tessark::MathUtil
