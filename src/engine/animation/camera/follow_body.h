#pragma once

#include "engine/animation/camera/camera_stage.h"

namespace Engine {

/// Keeps the virtual camera at an offset from what it follows.
class FollowBody final : public CameraStage {
public:
    CameraStageKind Kind() const override { return CameraStageKind::Body; }
    void MutateState(CameraState& state, float deltaS) override;

    SERIALIZED(Vector3, Offset, 0, 2, -6);
    /// The offset is in the target's axes rather than the world's.
    SERIALIZED(bool, TurnsWithTarget, false);
    SERIALIZED(float, Damping, 0.5f);
};

}  // namespace Engine
