/*
 * Ties a component to its object's `RectTransform`: attaching adds a missing one, and `HostRect`
 * relies on it afterwards.
 */
#include "engine/ui/ui_component.h"

namespace Engine {

Ref<RectTransform> UiComponent::GetRectTransform() const {
    return &HostRect();
}

void UiComponent::OnAttached() {
    Host().GetOrAddComponent<RectTransform>();
}

RectTransform& UiComponent::HostRect() const {
    return Require(dynamic_cast<RectTransform*>(GetTransform().Get()));
}

}  // namespace Engine
