#include "engine/ui/rect_mask.h"

namespace Engine {

REGISTER_TYPE(RectMask);

Rect RectMask::ClipRect() const {
    return _padding.Shrink(HostRect().GetRect());
}

void RectMask::OnAttached() {
    UiComponent::OnAttached();
    HostRect().Parts().rectMask = this;
}

}  // namespace Engine
