/*
 * Fills one cell of an effect list, or blanks it; cells are reused, so SetData sets every part
 * again.
 */
#include "battle/hud/battle_buff_icon_glossary_list_item.h"

#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_TYPE(BattleBuffIconGlossaryListItem);

void BattleBuffIconGlossaryListItem::SetData(const BattleBuffIconUiDatum& datum, bool isPermanent,
                                             uint32_t duration, bool selected, LocalizationManager& lm) {
    // A cell that SetEmpty blanked before has to be switched on again.
    _root->SetActive(true);
    _icon->SetSprite(datum.Image);
    _icon->SetColor(datum.Color);
    _name->SetText(lm.Localize(datum.LocKeyName));
    _description->SetText(lm.Localize(datum.LocKeyDescription));
    // A duration of 0 is hidden, and so is that of a permanent effect, whatever its number.
    EngineUtil::SetActive(_durationLabel, duration != 0 && !isPermanent);
    TextUtil::SetNumber(_durationLabel, duration);
    _bg->SetColor(ListItemDataIndex() % 2 == 0 ? _evenBgColor : _oddBgColor);
    _unselectedContainer->SetActive(!selected);
}

void BattleBuffIconGlossaryListItem::SetEmpty() {
    _root->SetActive(false);
}

}  // namespace Taviolo
