#pragma once

#include <optional>

#include "engine/core/math.h"

namespace Engine {

/// Where a virtual camera stands and how it looks, as its stages work that out in turn.
struct CameraState {
    Vector3 Position;
    /// Added to the position, and forgotten after the frame: a shake.
    Vector3 PositionCorrection;
    Quaternion Rotation;
    Vector3 Up = Vector3::Up();
    std::optional<Vector3> LookAt;
    /// Vertical, in degrees.
    float FieldOfView = 40;
    float Aspect = 16.0f / 9.0f;

    Vector3 CorrectedPosition() const { return Position + PositionCorrection; }
};

/// The part of `distance` to cover in `deltaS`, so that a hundredth of it is left after `dampingS`. All of it
/// when there is no damping or `deltaS` is negative, which means "snap".
float Damp(float distance, float dampingS, float deltaS);
Vector3 Damp(Vector3 distance, float dampingS, float deltaS);

}  // namespace Engine
