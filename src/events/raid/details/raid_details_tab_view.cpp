/*
 * Shows or hides the panel behind the raid's tabs on request, listening from when it is shown
 * until it shuts down.
 */
#include "events/raid/details/raid_details_tab_view.h"

namespace Taviolo {

REGISTER_VIEW(RaidDetailsTabView);

void RaidDetailsTabView::ViewShown() {
    ATabView::ViewShown();
    _dispatchSystem->Register(this);
}

void RaidDetailsTabView::ViewShuttingDown() {
    ATabView::ViewShuttingDown();
    _dispatchSystem->Unregister(this);
}

void RaidDetailsTabView::HandleDispatchAction(DRaidDetailsShowBackgroundAction action) {
    // Without loaded fields the request is dropped.
    if (HasFields()) {
        Fields().PanelBackground->SetActive(action.Show);
    }
}

}  // namespace Taviolo
