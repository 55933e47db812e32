/*
 * Turns a click on the skip button into an action, which the controller answers by leaving.
 */
#include "battle/cinematics/show_cinematic_view.h"

namespace Taviolo {

REGISTER_VIEW(ShowCinematicView);

void ShowCinematicView::ViewAssetLoaded() {
    Fields().SkipButton->Clicked.Add(
        {this, [this] { _dispatchSystem->Dispatch(DShowCinematicViewAction{}); }});
}

}  // namespace Taviolo
