/*
 * Gives layout groups their shared parts: the list of children to place, the stored totals and the
 * arithmetic of padding and alignment. Changes to settings or children only mark the layout, and
 * the passes run later.
 */
#include "engine/ui/layout_group.h"

namespace Engine {

const LayoutSizes& LayoutGroup::Totals(Axis axis) const {
    return axis == Axis::Horizontal ? _horizontalTotals : _verticalTotals;
}

void LayoutGroup::MarkDirty() {
    Layout::MarkForRebuild(HostRect());
}

void LayoutGroup::OnAttached() {
    UiComponent::OnAttached();
    HostRect().Parts().layoutGroup = this;
}

void LayoutGroup::OnChildrenChanged() {
    if (IsActiveAndEnabled()) {
        MarkDirty();
    }
}

void LayoutGroup::OnEnable() {
    MarkDirty();
}

void LayoutGroup::OnDisable() {
    MarkDirty();
}

std::vector<Ref<RectTransform>> LayoutGroup::LayoutChildren() const {
    const std::vector<RectTransform*>& rects = LayoutChildRects();
    return {rects.begin(), rects.end()};
}

void LayoutGroup::LayoutChildren(std::vector<Ref<RectTransform>>& children) const {
    const std::vector<RectTransform*>& rects = LayoutChildRects();
    children.assign(rects.begin(), rects.end());
}

const std::vector<RectTransform*>& LayoutGroup::LayoutChildRects() const {
    // Refills the one list, so a reference from an earlier call shows the new contents.
    _layoutChildren.clear();
    for (const Ref<Transform>& child : HostRect().Children()) {
        if (auto* rect = dynamic_cast<RectTransform*>(child.Get());
            rect != nullptr && Layout::TakesPart(*rect)) {
            _layoutChildren.push_back(rect);
        }
    }
    return _layoutChildren;
}

void LayoutGroup::SetTotals(Axis axis, const LayoutSizes& totals) {
    (axis == Axis::Horizontal ? _horizontalTotals : _verticalTotals) = totals;
}

float LayoutGroup::StartOffset(Axis axis, float requiredSize) const {
    // With a size of 200, padding of 10 on both sides and content of 100, the surplus is 80, and a
    // factor of 0.5 starts the content at 50. Content too large makes the surplus negative and
    // moves the start towards the front by the same factor.
    const float surplus = Along(HostRect().Size(), axis) - requiredSize - _padding.Total(axis);
    return _padding.Front(axis) + surplus * AlignmentOn(axis);
}

void LayoutGroup::PlaceChild(RectTransform& child, Axis axis, float position, float size) {
    child.SetInsetAndSize(axis == Axis::Horizontal ? Edge::Left : Edge::Top, position, size);
}

}  // namespace Engine
