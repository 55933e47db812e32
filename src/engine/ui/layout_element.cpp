/*
 * Holds one object's own size requests and asks for a rebuild when one of them changes or the
 * component is switched on or off, so new values take effect when marked layouts run, not at the
 * call.
 */
#include "engine/ui/layout_element.h"

namespace Engine {

REGISTER_TYPE(LayoutElement);

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (Change(_ignoreLayout, ignore)) {
        MarkDirty();
    }
}

LayoutSizes LayoutElement::Sizes(Axis axis) const {
    if (axis == Axis::Horizontal) {
        return {_minWidth, _preferredWidth, _flexibleWidth};
    }
    return {_minHeight, _preferredHeight, _flexibleHeight};
}

void LayoutElement::OnAttached() {
    UiComponent::OnAttached();
    HostRect().Parts().layoutElement = this;
}

void LayoutElement::OnEnable() {
    MarkDirty();
}

void LayoutElement::OnDisable() {
    MarkDirty();
}

void LayoutElement::SetSize(float& field, float value) {
    if (Change(field, value)) {
        MarkDirty();
    }
}

// The parent too, which has a gap to close when the object leaves its layout.
void LayoutElement::MarkDirty() {
    Layout::MarkForRebuild(HostRect());
    // While the parent's group places this object, both calls reach the same root, which is listed
    // once.
    if (RectTransform* parent = HostRect().ParentRect()) {
        Layout::MarkForRebuild(*parent);
    }
}

}  // namespace Engine
