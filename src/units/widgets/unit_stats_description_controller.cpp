/*
 * Fills a popup with the name and description carried by a stat row's action, setting the text
 * before the popup is shown so that it never opens on the previous stat.
 */
#include "units/widgets/unit_stats_description_controller.h"

namespace Taviolo {

REGISTER_TYPE(UnitStatsDescriptionController);
REGISTER_VIEW(UnitStatsDescriptionView);

void UnitStatsDescriptionView::SetStat(const DUnitStatListItemAction& stat) {
    Fields().StatTitle->SetText(stat.StatName);
    Fields().StatDescription->SetText(stat.StatDescription);
}

void UnitStatsDescriptionController::HandleDispatchAction(DUnitStatListItemAction action) {
    if (_view && _view->HasFields()) {
        _view->SetStat(action);
        _view->Show(true);
    }
}

}  // namespace Taviolo
