#pragma once

#include "engine/ui/ui_component.h"

namespace Engine {

/// Keeps a rectangle that spans its parent's width no wider than `width`, in the middle of its parent: on a
/// window wider than the widest that a screen was laid out for, as a desktop's 32:9, what it holds stands
/// together under the middle of the screen, and not at its two far ends with the width of a phone between.
/// It stands in the middle of the room that its offsets as its template wrote them leave it, and takes that
/// room whole while it is narrower.
class WidthLimit final : public UiComponent {
public:
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }

private:
    void OnLateUpdate() override;

    SERIALIZED(float, _width);
    /// The offsets as the template wrote them, taken on the first update.
    bool _measured = false;
    Vector2 _writtenMin;
    Vector2 _writtenMax;
};

}  // namespace Engine
