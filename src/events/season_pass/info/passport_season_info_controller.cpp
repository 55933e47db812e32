/*
 * Loads a popup view that adds no behaviour to its base class, and reports completion from the
 * load callback, so the transition waits until the view is there.
 */
#include "events/season_pass/info/passport_season_info_controller.h"

#include "framework/popups/popup_view.h"

namespace Taviolo {

/// All of its content is in its template.
class PassportSeasonInfoView final : public APopupView {};

REGISTER_VIEW(PassportSeasonInfoView);
REGISTER_TYPE(PassportSeasonInfoController);

void PassportSeasonInfoController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    LoadView<PassportSeasonInfoView>(
        {this, [completed](const Ref<PassportSeasonInfoView>&) { completed(); }});
}

}  // namespace Taviolo
