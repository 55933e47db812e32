#pragma once

#include "engine/ui/ui_component.h"

namespace Engine {

/// While enabled, lets the pointer hit the graphics that the canvas on its object draws.
class GraphicRaycaster final : public UiComponent {
public:
    /// The top-most raycast target of any canvas at a point of the screen, if there is one.
    static Ref<SceneObject> Raycast(Vector2 screenPoint);
};

}  // namespace Engine
