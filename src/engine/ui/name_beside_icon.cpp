/*
 * Compares the box on each late update with the offsets that the icon's visibility calls for, and
 * corrects it if they differ.
 */
#include "engine/ui/name_beside_icon.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"

namespace Engine {

REGISTER_TYPE(NameBesideIcon);

void NameBesideIcon::OnLateUpdate() {
    RectTransform& rect = HostRect();
    // Taken before the first change, or a widened box would pass for the written one.
    if (!_measured) {
        _writtenMin = rect.OffsetMin();
        _writtenMax = rect.OffsetMax();
        _measured = true;
    }
    const Ref<Graphic> graphic = _icon ? _icon->GetComponent<Graphic>() : nullptr;
    const bool shows = _icon && _icon->IsActiveInHierarchy() && (!graphic || graphic->IsEnabled());
    Vector2 min = _writtenMin;
    Vector2 max = _writtenMax;
    if (!shows) {
        // The icon's end is the one that the written box keeps further from.
        const float across = std::min(_writtenMin.x, -_writtenMax.x);
        // Written offsets of 10 and -40 become 10 and -10.
        min.x = across;
        max.x = -across;
    }
    if (rect.OffsetMin() != min || rect.OffsetMax() != max) {
        rect.SetOffsets(min, max);
    }
}

}  // namespace Engine
