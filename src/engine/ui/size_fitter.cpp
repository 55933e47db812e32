/*
 * Sets the object's size on an axis from the sizes that Layout reports for it, and marks the
 * object for a rebuild when a fit changes or the fitter is enabled.
 */
#include "engine/ui/size_fitter.h"

#include "engine/ui/layout.h"

namespace Engine {

REGISTER_TYPE(SizeFitter);

void SizeFitter::SetFit(Axis axis, Fit fit) {
    if (Change(axis == Axis::Horizontal ? _horizontalFit : _verticalFit, fit)) {
        Layout::MarkForRebuild(HostRect());
    }
}

void SizeFitter::SetLayout(Axis axis) {
    const Fit fit = GetFit(axis);
    if (fit == Fit::Unconstrained) {
        // An unconstrained axis keeps the size that it was given elsewhere.
        return;
    }
    const LayoutSizes sizes = Layout::SizesOf(HostRect(), axis);
    HostRect().SetSize(axis, fit == Fit::MinSize ? sizes.Min : sizes.Preferred);
}

void SizeFitter::OnAttached() {
    UiComponent::OnAttached();
    HostRect().Parts().sizeFitter = this;
}

void SizeFitter::OnEnable() {
    Layout::MarkForRebuild(HostRect());
}

}  // namespace Engine
