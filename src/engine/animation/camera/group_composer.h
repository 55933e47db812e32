#pragma once

#include "engine/animation/camera/composer.h"

namespace Engine {

/// A composer that also zooms, so that the `TargetGroup` it looks at fills a share of the screen.
class GroupComposer final : public Composer {
public:
    void MutateState(CameraState& state, float deltaS) override;

    SERIALIZED(float, FramingSize, 0.8f);
    SERIALIZED(float, FrameDamping, 2);
    SERIALIZED(float, MinimumFov, 3);
    SERIALIZED(float, MaximumFov, 60);

private:
    float _fieldOfView = 0;
};

}  // namespace Engine
