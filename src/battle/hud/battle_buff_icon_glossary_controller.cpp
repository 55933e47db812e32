/*
 * Passes the battle's calls on to the glossary view, which Initialize starts to load; calls that
 * need the view do nothing while there is none.
 */
#include "battle/hud/battle_buff_icon_glossary_controller.h"

#include "battle/hud/battle_buff_icon_glossary_view.h"
#include "home/model/alert_text_actions.h"

namespace Taviolo {

REGISTER_TYPE(BattleBuffIconGlossaryController);

void BattleBuffIconGlossaryController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // The load's result is ignored here, so completed doesn't tell whether there is a view;
    // HasView does.
    LoadView<BattleBuffIconGlossaryView>({this, [completed](const auto&) { completed(); }});
}

void BattleBuffIconGlossaryController::SetActiveBuffTypes(const std::set<uint32_t>& iconTypes) {
    if (const auto view = GetView<BattleBuffIconGlossaryView>()) {
        view->SetActiveBuffTypes(iconTypes);
    }
}

void BattleBuffIconGlossaryController::Show(bool show) {
    if (_view) {
        _view->Show(show);
    }
    if (show) {
        // Hides the alert text on every call to show, even without a view.
        _dispatchSystem->Dispatch(DAlertTextHideAction{});
    }
}

bool BattleBuffIconGlossaryController::IsShowing() const {
    return _view && _view->IsShowing();
}

}  // namespace Taviolo
