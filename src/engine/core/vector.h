/*
 * Defines the float vectors of two, three and four components as plain values, with their
 * operators inline and the longer calculations declared as free functions. Operators return new
 * vectors, and the compound forms assign the result of the binary ones, so a change to the
 * arithmetic belongs in the binary operators. Nothing checks for division by zero or for bad
 * indices.
 */
#pragma once

#include <string_view>

namespace Engine {

/// A point, size or direction on a plane. `*` between vectors works component by component.
struct Vector2 {
    // The components must stay the only members, in this order: parsing copies an array of floats
    // over the whole struct bit by bit.
    float x = 0.0f;
    float y = 0.0f;

    static constexpr Vector2 Zero() { return {}; }
    static constexpr Vector2 One() { return {1, 1}; }
    // y grows upwards and x to the right, the same as in `Vector3`.
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Down() { return {0, -1}; }
    static constexpr Vector2 Left() { return {-1, 0}; }
    static constexpr Vector2 Right() { return {1, 0}; }

    float Length() const;
    // Spares the square root, which is enough for comparing lengths: (3, 4) gives 25 here and 5
    // from `Length`.
    float LengthSquared() const;
    /// The zero vector when too short to have a direction.
    Vector2 Normalized() const;

    /// Axis 0 is x; any other is y.
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    // For constant vectors, which can hand out only a copy of the component.
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }

    // Exact, without tolerance: results that differ by rounding are unequal, and a vector with a
    // NaN component is unequal even to itself.
    bool operator==(const Vector2&) const = default;
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 v) const { return {x + v.x, y + v.y}; }
    constexpr Vector2 operator-(Vector2 v) const { return {x - v.x, y - v.y}; }
    constexpr Vector2 operator*(Vector2 v) const { return {x * v.x, y * v.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // At run time a zero divisor raises no error but gives infinities or NaN, so check the length
    // before dividing by it, as `Normalized` does.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 v) { return *this = *this + v; }
    constexpr Vector2& operator-=(Vector2 v) { return *this = *this - v; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    // Lets the number stand on the left, which a member operator could not.
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
};

/// A point, size or direction in space.
struct Vector3 {
    // Parsing relies on these three floats being the whole struct, as in `Vector2`.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Has to be spelled out, because the constructors below would otherwise take away the default
    // one that `{}` uses.
    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    // Explicit, so that a `Vector2` cannot slip unnoticed into a function that expects a
    // `Vector3`; the conversion puts it on the plane z = 0 unless told otherwise.
    constexpr explicit Vector3(Vector2 xy, float z = 0.0f) : x(xy.x), y(xy.y), z(z) {}

    static constexpr Vector3 Zero() { return {}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    // Equals the cross product of `Right` and `Up`. The `SignedAngle` of two `Vector2` turns about
    // it, so reversing it would reverse that sign.
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }

    float Length() const;
    float LengthSquared() const;
    /// The zero vector when too short to have a direction.
    Vector3 Normalized() const;
    // Drops z; `Min` and `Max` use it to reuse their versions for two components.
    constexpr Vector2 XY() const { return {x, y}; }

    // Axis 0 is x, 1 is y and any other number is z, so a wrong index reads or writes z without a
    // failure. `SmoothDamp` writes through this reference.
    constexpr float& operator[](int axis) { return axis == 0 ? x : (axis == 1 ? y : z); }
    constexpr float operator[](int axis) const { return axis == 0 ? x : (axis == 1 ? y : z); }

    bool operator==(const Vector3&) const = default;
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(Vector3 v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vector3 operator-(Vector3 v) const { return {x - v.x, y - v.y, z - v.z}; }
    // Does not sum the products, as `Dot` does: (1, 2, 3) * (2, 0, 1) is (2, 0, 3).
    constexpr Vector3 operator*(Vector3 v) const { return {x * v.x, y * v.y, z * v.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 v) { return *this = *this + v; }
    constexpr Vector3& operator-=(Vector3 v) { return *this = *this - v; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
};

/// Four numbers: a homogeneous point, a border or a shader value.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Zero by default like the rest, so a homogeneous point has to set it to 1.
    float w = 0.0f;

    // Leaves w out without dividing by it: (2, 4, 6, 2) gives (2, 4, 6), not (1, 2, 3).
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    bool operator==(const Vector4&) const = default;
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator+(Vector4 v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
    constexpr Vector4 operator-(Vector4 v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
    constexpr Vector4 operator*(Vector4 v) const { return {x * v.x, y * v.y, z * v.z, w * v.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr Vector4& operator+=(Vector4 v) { return *this = *this + v; }
    constexpr Vector4& operator-=(Vector4 v) { return *this = *this - v; }
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }
    friend constexpr Vector4 operator*(float s, Vector4 v) { return v * s; }
};

// Zero for perpendicular vectors and negative when they point more than 90 degrees apart; (1, 2)
// and (3, 4) give 11.
float Dot(Vector2 a, Vector2 b);
float Dot(Vector3 a, Vector3 b);
// The order matters: swapping the arguments reverses the result.
Vector3 Cross(Vector3 a, Vector3 b);
float Distance(Vector2 a, Vector2 b);
float Distance(Vector3 a, Vector3 b);
Vector2 Min(Vector2 a, Vector2 b);
Vector3 Min(Vector3 a, Vector3 b);
Vector2 Max(Vector2 a, Vector2 b);
Vector3 Max(Vector3 a, Vector3 b);

/// `t` is clamped to [0, 1].
Vector2 Lerp(Vector2 from, Vector2 to, float t);
Vector3 Lerp(Vector3 from, Vector3 to, float t);
Vector4 Lerp(Vector4 from, Vector4 to, float t);
// Goes past the ends when `t` leaves [0, 1]: from (0, 0) to (2, 4), 1.5 gives (3, 6).
Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t);
Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t);
Vector4 LerpUnclamped(Vector4 from, Vector4 to, float t);

// A negative `maxDistance` moves away from the target.
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
// The caller keeps `velocity` from one call to the next, one for each value being smoothed; the
// three axes are smoothed independently.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime);
Vector3 ClampLength(Vector3 vector, float maxLength);
// Removes the part of `vector` along `normal`: (1, 2, 3) with normal (0, 5, 0) gives (1, 0, 3).
Vector3 ProjectOnPlane(Vector3 vector, Vector3 normal);
/// Every component a number, and none infinite.
bool IsFinite(Vector3 vector);

/// In degrees, from 0 to 180.
float Angle(Vector3 from, Vector3 to);
/// In degrees, positive for the turn that `Quaternion::AngleAxis` makes about `axis`.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
/// In degrees, positive counter-clockwise.
float SignedAngle(Vector2 from, Vector2 to);

/// Numbers separated by spaces or commas; a single number fills every component.
bool ParseValue(std::string_view text, Vector2& value);
bool ParseValue(std::string_view text, Vector3& value);
// Takes one number or four; three are refused.
bool ParseValue(std::string_view text, Vector4& value);

}  // namespace Engine
