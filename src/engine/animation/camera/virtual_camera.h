#pragma once

#include "engine/animation/camera/camera_stage.h"

namespace Engine {

/// A point of view that a `CameraBrain` can give to the real camera. Of the enabled ones, that of the highest
/// priority is live; of equals, the one enabled last. It stands where its object stands, unless the
/// `CameraStage`s beside it (`FollowBody`, `Composer`, `GroupComposer`) move and turn it.
class VirtualCamera final : public Component {
public:
    /// Runs the stages, and moves the object to the result. A negative `deltaS` snaps.
    const CameraState& UpdateState(float aspect, float deltaS);
    const CameraState& State() const { return _state; }

    SERIALIZED(int, Priority, 10);
    SERIALIZED(float, FieldOfView, 40);
    SERIALIZED_OPTIONAL(Ref<Transform>, Follow);
    SERIALIZED_OPTIONAL(Ref<Transform>, LookAtTarget);
    /// Seconds that the view takes to glide to this camera and away from it; the brain's when negative.
    SERIALIZED(float, Blend, -1);

private:
    void OnEnable() override;
    void OnDisable() override;

    void RunStage(CameraStageKind kind, float deltaS);

    CameraState _state;
};

}  // namespace Engine
