#pragma once

#include "engine/ui/ui_component.h"

namespace Engine {

/// Cuts the children, and their input, to its object's rectangle.
class RectMask final : public UiComponent {
public:
    /// In the object's own space.
    Rect ClipRect() const;

    void OnAttached() override;

private:
    SERIALIZED(Padding, _padding);
};

}  // namespace Engine
