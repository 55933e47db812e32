#pragma once

#include "engine/ui/ui_component.h"
#include "framework/lists/wrapped_scroll_rect.h"

namespace Taviolo {

/// The box around a row of rewards. It narrows to the rewards that its list holds, from the width that the
/// template gave it down to what its caption needs, and stays in the middle of where it stands.
class RewardsBox final : public UiComponent {
public:
    /// The width that the box keeps for a list of that many points.
    static float FittedWidth(float rowsWidth, float listRoom, float templateWidth, float minWidth);

    /// Shows the box around `list` only when there is a reward to show in it: a captioned box with nothing in
    /// it, after a retreat, a quit or a loss that gave nothing, reads as a fault.
    static void ShowAround(const Ref<WrappedScrollRect>& list, bool anyReward);

private:
    void OnLateUpdate() override;

    SERIALIZED(Ref<WrappedScrollRect>, _list);
    SERIALIZED(float, _minWidth, 420.0f);

    /// The template's width, and the room that the box leaves around its list, both found at the first fit.
    float _templateWidth = 0.0f;
    float _listRoom = 0.0f;
};

}  // namespace Taviolo
