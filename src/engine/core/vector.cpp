/*
 * Holds the vector arithmetic that needs more than a one-line operator: lengths, products,
 * blending, movement, angles and parsing. The functions keep no state and build on one another, so
 * lengths rest on `Dot`, and whatever needs a direction goes through `UnitOrZero`, which settles
 * the case of a vector too short to have one.
 */
#include "engine/core/vector.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "engine/core/glm_conversions.h"
#include "engine/core/scalar.h"

namespace Engine {
namespace {

// A NaN length fails the comparison as well and gives zero.
template <class Vector>
Vector UnitOrZero(Vector vector) {
    const float length = vector.Length();
    return length > Math::EPSILON ? vector / length : Vector{};
}

// Works for a struct made of nothing but floats, whose size then tells how many numbers to expect.
// For a `Vector3`, "2" gives (2, 2, 2), while "1 2" is refused and leaves `value` untouched.
template <class Vector>
bool ParseVector(std::string_view text, Vector& value) {
    std::array<float, sizeof(Vector) / sizeof(float)> numbers{};
    const std::optional<std::size_t> count = Math::ParseFloats(text, numbers);
    if (count == 1u) {
        numbers.fill(numbers[0]);
    } else if (count != numbers.size()) {
        // An empty `count` equals no number, so text that could not be parsed ends here too.
        return false;
    }
    value = std::bit_cast<Vector>(numbers);
    return true;
}

}  // namespace

float Vector2::Length() const {
    return std::sqrt(LengthSquared());
}

float Vector2::LengthSquared() const {
    return Dot(*this, *this);
}

Vector2 Vector2::Normalized() const {
    return UnitOrZero(*this);
}

float Vector3::Length() const {
    return std::sqrt(LengthSquared());
}

float Vector3::LengthSquared() const {
    return Dot(*this, *this);
}

Vector3 Vector3::Normalized() const {
    return UnitOrZero(*this);
}

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3 Cross(Vector3 a, Vector3 b) {
    return FromGlm(glm::cross(ToGlm(a), ToGlm(b)));
}

float Distance(Vector2 a, Vector2 b) {
    return (a - b).Length();
}

float Distance(Vector3 a, Vector3 b) {
    return (a - b).Length();
}

// Each component is chosen on its own, so the result may be neither argument: (1, 5) and (3, 2)
// give (1, 2).
Vector2 Min(Vector2 a, Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

Vector3 Min(Vector3 a, Vector3 b) {
    return Vector3(Min(a.XY(), b.XY()), std::min(a.z, b.z));
}

Vector2 Max(Vector2 a, Vector2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

Vector3 Max(Vector3 a, Vector3 b) {
    return Vector3(Max(a.XY(), b.XY()), std::max(a.z, b.z));
}

Vector2 Lerp(Vector2 from, Vector2 to, float t) {
    return LerpUnclamped(from, to, Math::Clamp01(t));
}

Vector3 Lerp(Vector3 from, Vector3 to, float t) {
    return LerpUnclamped(from, to, Math::Clamp01(t));
}

Vector4 Lerp(Vector4 from, Vector4 to, float t) {
    return LerpUnclamped(from, to, Math::Clamp01(t));
}

Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t) {
    return from + (to - from) * t;
}

Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t) {
    return from + (to - from) * t;
}

Vector4 LerpUnclamped(Vector4 from, Vector4 to, float t) {
    return from + (to - from) * t;
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    const Vector3 offset = target - current;
    // Returning `target` itself prevents overshooting and lands on it exactly. From 0 to 10 along
    // x with a step of 4, the results are 4, 8 and then 10.
    return offset.Length() <= maxDistance ? target : current + offset.Normalized() * maxDistance;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime) {
    for (int axis = 0; axis < 3; ++axis) {
        // `current` is a copy, so writing to it leaves the caller's vector alone.
        current[axis] = Math::SmoothDamp(current[axis], target[axis], velocity[axis], smoothTime, deltaTime);
    }
    return current;
}

Vector3 ClampLength(Vector3 vector, float maxLength) {
    // (3, 4, 0) has length 5, so a limit of 2 gives (1.2, 1.6, 0).
    return vector.Length() > maxLength ? vector.Normalized() * maxLength : vector;
}

Vector3 ProjectOnPlane(Vector3 vector, Vector3 normal) {
    // Makes the length of `normal` irrelevant; a zero normal stays zero and the vector comes back
    // unchanged.
    const Vector3 unit = normal.Normalized();
    return vector - unit * Dot(vector, unit);
}

bool IsFinite(Vector3 vector) {
    return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

float Angle(Vector3 from, Vector3 to) {
    // Both arguments carry the product of the two lengths, which cancels, so neither vector needs
    // normalizing. An arc cosine would lose precision near 0 and 180 degrees.
    return std::atan2(Cross(from, to).Length(), Dot(from, to)) * Math::RAD_TO_DEG;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The axis only decides the sign; the size is the full angle between the vectors, not the
    // angle seen along the axis.
    return Angle(from, to) * Math::Sign(Dot(axis, Cross(from, to)));
}

float SignedAngle(Vector2 from, Vector2 to) {
    // With z at 0 the cross product lies along z, so its sign alone tells the direction of the
    // turn.
    return SignedAngle(Vector3(from), Vector3(to), Vector3::Forward());
}

bool ParseValue(std::string_view text, Vector2& value) {
    return ParseVector(text, value);
}

bool ParseValue(std::string_view text, Vector3& value) {
    return ParseVector(text, value);
}

bool ParseValue(std::string_view text, Vector4& value) {
    return ParseVector(text, value);
}

}  // namespace Engine
