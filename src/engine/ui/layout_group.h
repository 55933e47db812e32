#pragma once

#include "engine/ui/layout.h"
#include "engine/ui/ui_component.h"

namespace Engine {

/// The base of components that place their children. A rebuild calls the input pass and then the placement
/// pass for the horizontal axis, and the same two for the vertical one.
class LayoutGroup : public UiComponent {
public:
    const Padding& GetPadding() const { return _padding; }
    void SetPadding(const Padding& padding) { SetProperty(_padding, padding); }
    Alignment ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(Alignment alignment) { SetProperty(_childAlignment, alignment); }

    /// The input pass: measures the children and ends with `SetTotals`.
    virtual void CalculateLayoutInput(Axis axis) = 0;

    /// The placement pass.
    virtual void SetLayout(Axis axis) = 0;

    /// What the last input pass stored.
    const LayoutSizes& Totals(Axis axis) const;

    /// Whether the passes may run now. By default they wait until the component is active and enabled.
    virtual bool CanLayOut() const { return IsActiveAndEnabled(); }

    /// Has the group run at the end of the frame.
    void MarkDirty();

    void OnAttached() override;
    void OnChildrenChanged() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// The active child rectangles that do not ignore layout, in order.
    std::vector<Ref<RectTransform>> LayoutChildren() const;
    /// The same, into a list that the caller keeps, which it empties first.
    void LayoutChildren(std::vector<Ref<RectTransform>>& children) const;
    /// The same, in a list of the group's own that is filled anew at each call, so that a pass allocates
    /// nothing. It holds until the next call.
    const std::vector<RectTransform*>& LayoutChildRects() const;

    void SetTotals(Axis axis, const LayoutSizes& totals);

    /// Where content of that size starts, from the left or the top, by padding and alignment.
    float StartOffset(Axis axis, float requiredSize) const;
    float AlignmentOn(Axis axis) const { return AlignmentFactor(_childAlignment, axis); }

    /// Puts a child `position` from the group's left or top edge, with that size.
    static void PlaceChild(RectTransform& child, Axis axis, float position, float size);

    /// Stores a setting, and marks the group dirty when it changed.
    template <class T>
    void SetProperty(T& field, const std::type_identity_t<T>& value) {
        if (Change(field, value)) {
            MarkDirty();
        }
    }

private:
    mutable std::vector<RectTransform*> _layoutChildren;
    SERIALIZED(Padding, _padding);
    SERIALIZED(Alignment, _childAlignment, Alignment::UpperLeft);
    LayoutSizes _horizontalTotals;
    LayoutSizes _verticalTotals;
};

}  // namespace Engine
