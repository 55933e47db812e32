#pragma once

#include "app/kit/pressed/pressed_popup_controller.h"
#include "battle/model/battle_hud_actions.h"
#include "battle/widgets/battle_buff_icon_pressed_popup_view.h"

namespace Taviolo {

/// Explains a status effect while a finger is held on a link to it.
class BattleBuffIconPressedPopupController final
    : public APressedPopupController<BattleBuffIconPressedPopupView>,
      public Handles<DShowBattleBuffIconPressedPopupAction> {
private:
    void HandleDispatchAction(DShowBattleBuffIconPressedPopupAction action) override {
        if (_view) {
            _view->ShowBuff(action.BuffIconLocNameKey);
        }
    }
};

}  // namespace Taviolo
