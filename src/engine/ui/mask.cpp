/*
 * Registers the mask among its rectangle's parts and marks the tree changed when its setting does.
 */
#include "engine/ui/mask.h"

namespace Engine {

REGISTER_TYPE(Mask);

void Mask::SetShowMaskGraphic(bool show) {
    if (Change(_showMaskGraphic, show)) {
        HostRect().MarkTreeChanged();
    }
}

void Mask::OnAttached() {
    UiComponent::OnAttached();
    HostRect().Parts().mask = this;
}

}  // namespace Engine
