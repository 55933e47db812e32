#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/input.h"

namespace Engine {

class SceneObject;

/// The state of one finger or mouse button, handed to every handler from its press to its release. A
/// handler may keep it in a `Ref`, and may change it: clear `EligibleForClick` to cancel the click, or set
/// `PointerDrag` to hand the drag to another object.
class PointerEvent final : public Object {
public:
    /// A finger's id; negative for a mouse button.
    int PointerId = 0;
    MouseButton Button = MouseButton::Left;

    /// In screen pixels.
    Vector2 Position;
    Vector2 Delta;
    Vector2 PressPosition;
    Vector2 ScrollDelta;

    /// The raycast target under the pointer now, and at the press.
    Ref<SceneObject> Hit;
    Ref<SceneObject> PressHit;

    /// The objects that took the press, that would take the click, and that take the drag.
    Ref<SceneObject> PointerPress;
    Ref<SceneObject> PointerClick;
    Ref<SceneObject> PointerDrag;

    /// The objects that the pointer has entered, from the innermost outwards.
    std::vector<Ref<SceneObject>> Hovered;

    bool EligibleForClick = false;
    bool Dragging = false;
    bool UseDragThreshold = true;

    bool IsMoving() const { return Delta != Vector2{}; }
};

}  // namespace Engine
