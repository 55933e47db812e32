/*
 * Narrows a rectangle to its width on late updates, by insetting both sides equally.
 */
#include "engine/ui/width_limit.h"

#include <algorithm>

namespace Engine {

REGISTER_TYPE(WidthLimit);

void WidthLimit::OnLateUpdate() {
    RectTransform& rect = HostRect();
    if (!_measured) {
        _writtenMin = rect.OffsetMin();
        _writtenMax = rect.OffsetMax();
        _measured = true;
    }
    const RectTransform* parent = rect.ParentRect();
    if (parent == nullptr || _width <= 0.0f) {
        return;
    }
    // Worked out from the written offsets, so repeated updates do not shrink it further: a room of
    // 1000 and a width of 600 inset each side by 200.
    const float room = parent->Size().x + _writtenMax.x - _writtenMin.x;
    const float inset = std::max(room - _width, 0.0f) / 2;
    const Vector2 min{_writtenMin.x + inset, _writtenMin.y};
    const Vector2 max{_writtenMax.x - inset, _writtenMax.y};
    if (rect.OffsetMin() != min || rect.OffsetMax() != max) {
        rect.SetOffsets(min, max);
    }
}

}  // namespace Engine
