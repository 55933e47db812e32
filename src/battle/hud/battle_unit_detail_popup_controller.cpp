#include "battle/hud/battle_unit_detail_popup_controller.h"

#include "battle/hud/battle_unit_detail_popup_view.h"
#include "battle/stage/battle_unit.h"

namespace Taviolo {

class SeekerView;
class TutorialPointAtView;

REGISTER_TYPE(BattleUnitDetailPopupController);

void BattleUnitDetailPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    const auto request = Cast<Context>(context);
    if (!request) {
        completed();
        Close();
        return;
    }
    const auto showUnit = [this, request, completed](const Ref<BattleUnitDetailPopupView>& view) {
        // The unit may have died and gone back to its pool while the window loaded: there is nothing left to
        // show, and the window must not hold the screen.
        const Ref<BattleUnit>& unit = request->BattleUnit;
        const bool hasContent = unit && unit->UnitData() && view->ShowForUnit(*unit, request->AnchorPos);
        completed();
        if (!hasContent) {
            Close();
        }
    };
    LoadView<BattleUnitDetailPopupView>({this, showUnit});
}

void BattleUnitDetailPopupController::HandleDispatchAction(DViewShownAction action) {
    const Type shown = action.View->GetType();
    if (shown == TypeOf<TutorialPointAtView>() || shown == TypeOf<SeekerView>()) {
        Close();
    }
}

void BattleUnitDetailPopupController::HandleDispatchAction(DBattleUnitDetailPopupControllerAction) {
    Close();
}

}  // namespace Taviolo
