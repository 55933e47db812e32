#pragma once

#include "engine/ui/layout_group.h"
#include "framework/tessark.h"

namespace Tessark::UI {

/// Spreads its active children evenly around its pivot, on a circle as wide as itself, from the top.
class CircleLayoutGroup final : public LayoutGroup {
public:
    void CalculateLayoutInput(Axis axis) override;
    void SetLayout(Axis) override {}

private:
    /// In degrees, counter-clockwise.
    SERIALIZED(float, _startingAngleOffset);
    /// Is added to the radius.
    SERIALIZED(float, _distanceOffset);
    SERIALIZED(bool, _clockwise, true);
};

}  // namespace Tessark::UI
