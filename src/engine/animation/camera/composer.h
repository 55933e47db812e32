#pragma once

#include "engine/animation/camera/camera_stage.h"

namespace Engine {

/// Turns the virtual camera so that the state's look-at point stays at a place on the screen. A subclass may
/// set that point and the field of view first, and then call this `MutateState`.
class Composer : public CameraStage {
public:
    CameraStageKind Kind() const override { return CameraStageKind::Aim; }
    void MutateState(CameraState& state, float deltaS) override;

    /// In world units, added to the look-at point.
    SERIALIZED(Vector3, TrackedOffset);
    /// Aims where a moving point will be in that many seconds.
    SERIALIZED(float, LookAhead, 0);
    /// From the bottom left (0, 0) to the top right (1, 1).
    SERIALIZED(Vector2, ScreenPosition, 0.5f, 0.5f);
    /// Shares of the screen round that place: within the dead zone the camera rests, and it never lets the
    /// point leave the soft zone.
    SERIALIZED(Vector2, DeadZone);
    SERIALIZED(Vector2, SoftZone, 0.8f, 0.8f);
    SERIALIZED(float, Damping, 0.5f);

protected:
    /// The point to aim at for `lookAt`, with the offset and the look-ahead; it becomes the tracked point. A
    /// subclass that calls this puts the result into the state.
    Vector3 TrackPoint(Vector3 lookAt, float deltaS);
    Vector3 TrackedPoint() const { return _trackedPoint; }

private:
    Vector3 _trackedPoint;
    Vector3 _lastLookAt;
    Vector3 _velocity;
    bool _isTrackedThisUpdate = false;
};

}  // namespace Engine
