#pragma once

#include "engine/ui/ui_component.h"

namespace Engine {

/// Sizes its object to what its text or its layout group asks for.
class SizeFitter final : public UiComponent {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };

    Fit GetFit(Axis axis) const { return axis == Axis::Horizontal ? _horizontalFit : _verticalFit; }
    void SetFit(Axis axis, Fit fit);

    /// Resizes the object on one axis, now.
    void SetLayout(Axis axis);

    void OnAttached() override;

protected:
    void OnEnable() override;

private:
    SERIALIZED(Fit, _horizontalFit, Fit::Unconstrained);
    SERIALIZED(Fit, _verticalFit, Fit::Unconstrained);
};

}  // namespace Engine
