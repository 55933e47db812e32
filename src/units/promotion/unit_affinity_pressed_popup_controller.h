#pragma once

#include "app/kit/pressed/pressed_popup_controller.h"
#include "app/kit/pressed/pressed_popup_view.h"
#include "units/model/unit_details_actions.h"

namespace Taviolo {

/// What the affinities are, in a panel whose whole content is its template.
class UnitAffinityPressedPopupView final : public APressedPopupView {};

/// Shows the affinity panel while a finger holds a unit's affinity.
class UnitAffinityPressedPopupController final : public APressedPopupController<UnitAffinityPressedPopupView>,
                                                 public Handles<DShowUnitAffinityPressedPopupAction> {
private:
    void HandleDispatchAction(DShowUnitAffinityPressedPopupAction) override;
};

}  // namespace Taviolo
