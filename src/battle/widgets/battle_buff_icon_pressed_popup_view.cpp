/*
 * Looks a status effect up by the key of its name, puts its picture, colour and localized texts
 * into the popup, and shows it only once all are set.
 */
#include "battle/widgets/battle_buff_icon_pressed_popup_view.h"

namespace Taviolo {

REGISTER_VIEW(BattleBuffIconPressedPopupView);

void BattleBuffIconPressedPopupView::ShowBuff(std::string_view locKeyName) {
    const BattleBuffIconUiDatum* datum = Fields().BuffIconUiData->GetFromLocKeyName(locKeyName);
    if (datum == nullptr) {
        return;
    }
    Fields().BuffIcon->SetSprite(datum->Image);
    Fields().BuffIcon->SetColor(datum->Color);
    Fields().BuffName->SetText(_lm->Localize(datum->LocKeyName));
    Fields().BuffDescription->SetText(_lm->Localize(datum->LocKeyDescription));
    Show(true);
}

}  // namespace Taviolo
