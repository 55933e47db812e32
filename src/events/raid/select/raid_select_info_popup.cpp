/*
 * Joins the localized rules into one label once the popup's asset is loaded, and reports the popup
 * as ready only when its view has arrived.
 */
#include "events/raid/select/raid_select_info_popup.h"

#include "framework/localization/localization_manager.h"

namespace Taviolo {

REGISTER_VIEW(RaidSelectInfoView);
REGISTER_TYPE(RaidSelectInfoController);

void RaidSelectInfoView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    std::string rules;
    // A line break follows each text, so two keys give two lines and an empty key list clears the
    // label.
    for (const std::string& key : fields.RulesLocKeys) {
        rules += _lm->Localize(key);
        rules += '\n';
    }
    fields.RulesLabel->SetText(rules);
}

void RaidSelectInfoView::ViewShuttingDown() {
    APopupView::ViewShuttingDown();
}

void RaidSelectInfoController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    LoadView<RaidSelectInfoView>({this, [this, completed](const Ref<RaidSelectInfoView>& view) {
                                      _view = view;
                                      completed();
                                  }});
}

}  // namespace Taviolo
