#include "engine/ui/rect_mask.h"

#include <algorithm>

namespace Engine {

REGISTER_TYPE(RectMask);

Rect RectMask::ClipRect() const {
    Rect clip = _padding.Shrink(HostRect().GetRect());
    // A host squeezed below its insets lets nothing through. Left inverted, its corners put back in order
    // would clip to the strip beyond it, and whatever slid there to hide would show.
    clip.width = std::max(clip.width, 0.0f);
    clip.height = std::max(clip.height, 0.0f);
    return clip;
}

void RectMask::OnAttached() {
    UiComponent::OnAttached();
    HostRect().Parts().rectMask = this;
}

}  // namespace Engine
