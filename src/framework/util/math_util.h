#pragma once

#include <cstdint>

#include "framework/util/math_polygon.h"

/// Geometry on the ground plane (x and z), and helpers for whole numbers.
namespace Tessark::MathUtil {

inline constexpr float TWO_PI = 6.2831855f;

/// Equal but for rounding.
bool IsSamePoint(Vector3 a, Vector3 b);

/// The direction from `origin` to `targetPos`, in radians from 0 up to a full turn.
float NonNegativeAtan2(Vector3 targetPos, Vector3 origin);

bool IsInCircle(Vector3 queryPos, float queryRadius, Vector3 circlePos, float circleRadius);

/// Whether a circle touches the sector that opens from `arcOrigin` towards `arcEndPoint`.
bool IsInArc(Vector3 queryPos, float queryRadius, Vector3 arcOrigin, Vector3 arcEndPoint, float radius,
             float arcSpanDegree);

float DistSqrToSegment(Vector3 segP0, Vector3 segP1, Vector3 point);

/// The rectangle of that width around a line.
DMathPolygon CreateMathPolygonLine(Vector3 lineStartPoint, Vector3 lineEndPoint, float lineWidth);

/// How far a list follows a drag past its end.
float RubberDelta(float overStretching, float viewSize);

/// The time is clamped, and the step from `start` is cut towards zero.
uint64_t Lerp(uint64_t start, uint64_t end, float normalizedTime);
int64_t Lerp(int64_t start, int64_t end, float normalizedTime);

/// Without the ends.
bool InBetween(float value, float min, float max);

/// The first power of two above `number`; 0 for a number below 1, and where that does not fit.
int GetNextHighestPowerOfTwo(int number);

/// True for 0 too.
bool IsPowerOfTwo(int x);

}  // namespace Tessark::MathUtil
