/*
 * Builds, combines and reads rotations, leaving most of the arithmetic to GLM. The right-hand
 * factor of a product acts first, and `EulerAngles` must take angles apart in the same order in
 * which `Euler` multiplies them. `RotateTowards` measures with `Angle` and then moves by
 * `SlerpUnclamped`.
 */
#include "engine/core/quaternion.h"

#include <array>
#include <cmath>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/glm_conversions.h"
#include "engine/core/scalar.h"

namespace Engine {
namespace {

float ToPositiveDegrees(float radians) {
    constexpr float FULL_TURN = 360.0f;
    constexpr float ROUNDING_NOISE = 1e-4f;
    const float degrees = radians * Math::RAD_TO_DEG;
    // A tiny negative angle plus 360 would round to 360 itself, which is outside the promised
    // range.
    if (std::abs(degrees) < ROUNDING_NOISE) {
        return 0.0f;
    }
    return degrees < 0.0f ? degrees + FULL_TURN : degrees;
}

}  // namespace

Quaternion Quaternion::Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, Vector3::Up()) * AngleAxis(degrees.x, Vector3::Right()) *
           AngleAxis(degrees.z, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    // A zero axis would otherwise give a quaternion that is not of unit length.
    if (degrees == 0.0f || unit == Vector3::Zero()) {
        return {};
    }
    return FromGlm(glm::angleAxis(degrees * Math::DEG_TO_RAD, ToGlm(unit)));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 z = forward.Normalized();
    const Vector3 x = Cross(up, z).Normalized();
    // Zero when `forward` is zero or parallel to `up`, which leaves the roll undefined.
    if (x == Vector3::Zero()) {
        return FromToRotation(Vector3::Forward(), z);
    }
    // The columns are the turned axes. The second is computed afresh, as `up` need not be at right
    // angles to `forward`.
    return FromGlm(glm::quat_cast(glm::mat3(ToGlm(x), ToGlm(Cross(z, x)), ToGlm(z))));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    from = from.Normalized();
    to = to.Normalized();
    if (from == Vector3::Zero() || to == Vector3::Zero()) {
        return {};
    }
    return FromGlm(glm::rotation(ToGlm(from), ToGlm(to))).Normalized();
}

Vector3 Quaternion::EulerAngles() const {
    Vector3 radians;
    // Here x comes out between -90 and 90 degrees, so `Euler(100, 0, 0)` can read back as 80, 180,
    // 180: other angles, but the same rotation.
    glm::extractEulerAngleYXZ(glm::mat4_cast(ToGlm(Normalized())), radians.y, radians.x, radians.z);
    return {ToPositiveDegrees(radians.x), ToPositiveDegrees(radians.y), ToPositiveDegrees(radians.z)};
}

// The conjugate is the inverse only of a quaternion of unit length.
Quaternion Quaternion::Inverse() const {
    return FromGlm(glm::conjugate(ToGlm(*this)));
}

Quaternion Quaternion::Normalized() const {
    return FromGlm(glm::normalize(ToGlm(*this)));
}

Quaternion Quaternion::operator*(Quaternion first) const {
    return FromGlm(ToGlm(*this) * ToGlm(first));
}

Vector3 Quaternion::operator*(Vector3 vector) const {
    return FromGlm(ToGlm(*this) * ToGlm(vector));
}

float Angle(Quaternion a, Quaternion b) {
    const Quaternion turn = a.Inverse() * b;
    // A quaternion and its negative are the same rotation, so the sign of w is dropped and the
    // result lies between 0 and 180.
    return 2.0f * std::atan2(Vector3(turn.x, turn.y, turn.z).Length(), std::abs(turn.w)) * Math::RAD_TO_DEG;
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) {
    return SlerpUnclamped(from, to, Math::Clamp01(t));
}

Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t) {
    return FromGlm(glm::slerp(ToGlm(from), ToGlm(to), t)).Normalized();
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // For 90 degrees apart and a limit of 30, t is 1/3. The test for zero prevents a division by
    // zero when `maxDegrees` is negative.
    return angle <= maxDegrees || angle == 0.0f ? to : SlerpUnclamped(from, to, maxDegrees / angle);
}

bool ParseValue(std::string_view text, Quaternion& value) {
    std::array<float, 3> angles{};
    const std::optional<std::size_t> count = Math::ParseFloats(text, angles);
    // An empty count differs from both numbers, so it is refused too, and `value` stays untouched.
    if (count != 1u && count != angles.size()) {
        return false;
    }
    value =
        count == 1u ? Quaternion::Euler(0, 0, angles[0]) : Quaternion::Euler(angles[0], angles[1], angles[2]);
    return true;
}

}  // namespace Engine
