#pragma once

#include <string_view>

#include "engine/core/vector.h"

namespace Engine {

/// A rotation; none by default. Angles are in degrees.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion Identity() { return {}; }
    /// Turns about z first, then x, then y.
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler({x, y, z}); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Points z along `forward`; no rotation when `forward` is zero.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    /// Each in [0, 360).
    Vector3 EulerAngles() const;
    Quaternion Inverse() const;
    Quaternion Normalized() const;

    bool operator==(const Quaternion&) const = default;
    /// `first` is applied first.
    Quaternion operator*(Quaternion first) const;
    Vector3 operator*(Vector3 vector) const;
};

float Angle(Quaternion a, Quaternion b);
Quaternion Slerp(Quaternion from, Quaternion to, float t);
Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

/// Three Euler angles, or a single angle about z.
bool ParseValue(std::string_view text, Quaternion& value);

}  // namespace Engine
