#include "battle/hud/battle_unit_detail_popup_controller.h"

#include "battle/hud/battle_unit_detail_popup_view.h"
#include "battle/stage/battle_unit.h"

namespace Taviolo {

class SeekerView;
class TutorialPointAtView;

REGISTER_TYPE(BattleUnitDetailPopupController);

BattleUnitDetailPopupController::Context::Context(BattleUnitDetailPopupController::AnchorPos anchorPos,
                                                  Ref<Taviolo::BattleUnit> battleUnit)
    : AnchorPos(anchorPos),
      BattleUnit(std::move(battleUnit)),
      UnitData(BattleUnit ? BattleUnit->UnitData() : nullptr) {}

void BattleUnitDetailPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    const auto request = Cast<Context>(context);
    if (!request) {
        completed();
        Close();
        return;
    }
    const auto showUnit = [this, request, completed](const Ref<BattleUnitDetailPopupView>& view) {
        // The unit may have died and gone back to its pool while the window loaded, and even stand for a
        // later unit by now: there is nothing left to show of it, and the window must not hold the screen.
        const Ref<BattleUnit>& unit = request->BattleUnit;
        const bool isStillItself = unit && unit->UnitData() && unit->UnitData() == request->UnitData;
        const bool hasContent = isStillItself && view->ShowForUnit(*unit, request->AnchorPos);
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
