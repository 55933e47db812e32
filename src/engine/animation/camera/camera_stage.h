#pragma once

#include "engine/animation/camera/camera_state.h"
#include "engine/core/serialized.h"
#include "engine/scene/component.h"

namespace Engine {

/// The body places a virtual camera; the aim then turns it.
enum class CameraStageKind { Body, Aim };

/// A step of the virtual camera on the same object.
class CameraStage : public Component {
public:
    virtual CameraStageKind Kind() const = 0;

    /// `deltaS` is negative when the camera has just gone live and must snap into place.
    virtual void MutateState(CameraState& state, float deltaS) = 0;
};

/// Adjusts the state of the virtual camera on the same object after each stage, whether it has that stage or
/// not.
class CameraExtension : public Component {
public:
    virtual void AfterStage(CameraStageKind stage, CameraState& state, float deltaS) = 0;
};

}  // namespace Engine
