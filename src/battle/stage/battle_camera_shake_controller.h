#pragma once

#include "framework/tessark.h"

namespace Taviolo {

/// Shakes the camera.
class BattleCameraShakeController final : public Object {
public:
    void Initialize();
    void Shutdown();
};

}  // namespace Taviolo
