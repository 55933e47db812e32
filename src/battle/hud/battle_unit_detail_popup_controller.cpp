#include "battle/hud/battle_unit_detail_popup_controller.h"

#include "battle/hud/battle_unit_detail_popup_view.h"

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
        const bool hasContent = view->ShowForUnit(*request->BattleUnit, request->AnchorPos);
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
