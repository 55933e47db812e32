#pragma once

#include <string>

#include "engine/scene/transform.h"
#include "framework/tessark.h"

namespace Taviolo {

/// A point of view that the preview tool offers by name.
struct VosselCameraInfo {
    Ref<Engine::Transform> Transform{};
    float FieldOfView = 0.0f;
    std::string Name{};
};

/// Asks the preview tool's camera to remember a point of view, forget them all, or go to one.
struct DCameraProxyAction {
    enum class Type { Add, Clear, Goto, GotoDefault };
    Type Action{};
    VosselCameraInfo CameraInfo{};
};

}  // namespace Taviolo
