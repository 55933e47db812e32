#pragma once

#include "engine/ui/layout_group.h"

namespace Engine {

/// Sits on the viewport of a scroll view that moves its content up and down, and sizes that viewport by what
/// it shows: it asks of the layout around it the height of its content, between a least and a most, and gives
/// the content the viewport's width and at least its height. A viewport as tall as its content shows all of
/// it; given less room, the content keeps its place and scrolls. A scroll view in the content that takes its
/// spare room, such as a list, counts as long as its rows: the viewport grows to show them, and past its most
/// the list scrolls within the room that it is left.
class ViewportFit final : public LayoutGroup {
public:
    float Least() const { return _least; }
    void SetLeast(float height) { SetProperty(_least, height); }
    /// Negative for no most.
    float Most() const { return _most; }
    void SetMost(float height) { SetProperty(_most, height); }

    void CalculateLayoutInput(Axis axis) override;
    void SetLayout(Axis axis) override;

private:
    RectTransform* ContentRect() const;

    SERIALIZED(float, _least);
    SERIALIZED(float, _most, -1.0f);
};

}  // namespace Engine
