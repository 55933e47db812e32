/*
 * Aims by two angles, heading and elevation, each corrected on its own. The tracked point and its
 * wanted place on the screen give a goal; what exceeds the soft zone is corrected at once, and
 * what exceeds the dead zone with damping. A subclass may call `TrackPoint` first, and the flag
 * then keeps the offset and look-ahead from being added twice.
 */
#include "engine/animation/camera/composer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

REGISTER_TYPE(Composer);

namespace {

constexpr float VELOCITY_SMOOTHING_S = 0.5f;

// Degrees to the right and upwards.
Vector2 HeadingOf(Vector3 direction) {
    const float level = std::hypot(direction.x, direction.z);
    return Vector2{std::atan2(direction.x, direction.z), std::atan2(direction.y, level)} * Math::RAD_TO_DEG;
}

// The angles between the middle of the picture and a point that lies `shares` of the screen from it.
Vector2 AnglesOf(Vector2 shares, const CameraState& state) {
    // The height of the picture at distance 1. At 90 degrees it is 2, so a share of 0.5, the edge,
    // gives 45 degrees.
    const float height = 2 * std::tan(state.FieldOfView * Math::DEG_TO_RAD / 2);
    return Vector2{std::atan(shares.x * height * state.Aspect), std::atan(shares.y * height)} *
           Math::RAD_TO_DEG;
}

float Beyond(float angle, float limit) {
    // Keeps the sign: for a limit of 10, 12 gives 2, -12 gives -2, and 7 gives 0.
    return angle - Math::Clamp(angle, -limit, limit);
}

}  // namespace

void Composer::MutateState(CameraState& state, float deltaS) {
    if (state.LookAt && !_isTrackedThisUpdate) {
        state.LookAt = TrackPoint(*state.LookAt, deltaS);
    }
    // Cleared before the early return below, or the next update would skip its tracking.
    _isTrackedThisUpdate = false;

    // From the uncorrected position, or the aim would undo a shake.
    const Vector3 direction = state.LookAt.value_or(state.Position) - state.Position;
    if (direction.Length() < Math::EPSILON) {
        return;
    }
    const Vector2 goal = HeadingOf(direction) - AnglesOf(ScreenPosition - Vector2::One() / 2, state);
    // A snap ignores the dead zone and puts the point exactly at its place.
    const Vector2 dead = deltaS < 0 ? Vector2{} : AnglesOf(DeadZone / 2, state);
    const Vector2 soft = AnglesOf(SoftZone / 2, state);

    Vector2 heading = HeadingOf(state.Rotation * Vector3::Forward());
    for (const int axis : {0, 1}) {
        const float error = Math::DeltaAngle(heading[axis], goal[axis]);
        // With an error of 30, a soft limit of 20 and a dead limit of 5, 10 degrees are turned at
        // once, 15 are damped and 5 remain.
        const float forced = Beyond(error, soft[axis]);
        heading[axis] += forced + Damp(Beyond(error - forced, dead[axis]), Damping, deltaS);
    }
    state.Rotation = Quaternion::Euler(-heading.y, heading.x, 0);
}

Vector3 Composer::TrackPoint(Vector3 lookAt, float deltaS) {
    if (deltaS < 0) {
        // After a snap the last point may be far out of date, so no velocity is drawn from it. A
        // step of 0 keeps the old velocity and avoids the division.
        _velocity = {};
    } else if (deltaS > 0) {
        _velocity += Damp((lookAt - _lastLookAt) / deltaS - _velocity, VELOCITY_SMOOTHING_S, deltaS);
    }
    _lastLookAt = lookAt;
    _trackedPoint = lookAt + TrackedOffset + _velocity * LookAhead;
    _isTrackedThisUpdate = true;
    return _trackedPoint;
}

}  // namespace Engine
