#pragma once

#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Tessark::UI {

/// Gives the canvas on its object the main camera, as it wakes.
class CanvasMainCameraBinder final : public Component {
private:
    void OnWake() override;
};

}  // namespace Tessark::UI
