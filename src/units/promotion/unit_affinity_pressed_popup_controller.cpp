/*
 * Answers the dispatched show action by showing the popup's view; without a view the action does
 * nothing.
 */
#include "units/promotion/unit_affinity_pressed_popup_controller.h"

namespace Taviolo {

REGISTER_TYPE(UnitAffinityPressedPopupController);
REGISTER_VIEW(UnitAffinityPressedPopupView);

void UnitAffinityPressedPopupController::HandleDispatchAction(DShowUnitAffinityPressedPopupAction) {
    if (_view) {
        _view->Show(true);
    }
}

}  // namespace Taviolo
